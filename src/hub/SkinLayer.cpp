/*
 * Builds and drives a horizontal strip of balls in a clipped view, where the ball nearest the
 * centre is the current one. build lays out the nodes, OnContent fills the strip once, and each
 * showing runs OnUpdateData to return to the ball in use. Strip movement reports to OnVal, which
 * derives curIndex from the strip's x; drags and arrows choose a target in dragEndX, and Update
 * glides the strip there. curIndex is the ball being looked at, curSelIndex the one in use, and
 * the latter changes only in OnSel and OnUpdateData.
 */
#include "hub/SkinLayer.h"

#include <algorithm>
#include <cmath>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/BallName.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Rotation.h"
#include "framework/entities/Text.h"
#include "hub/DisplaySkin.h"
#include "hub/PageView.h"
#include "hub/ParkingManager.h"
#include "hub/screen/StoreLayout.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ads/AdServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;
using Root = ::Kestrow::Application::Controller;

namespace {
constexpr float kSnapRate = 14.0f;  // share of the way to the snapped place covered per second
}

SkinLayer* SkinLayer::build(platform::Object* canvas) {
    const StoreLayout& k = StoreLayout::Default();
    platform::Object* o = MakeHost(canvas, "SkinLayer");
    auto& s = o->addComponent<SkinLayer>();
    platform::Object* root = s.BuildFrame(I18NManager::Key("SKINS"));
    s.skinLight = UiFactory::MakeIcon(
        root, {.name = "SkinLight",
               .sprite = UiStyle::glow,
               .color = platform::Color{1.0f, 0.95f, 0.6f, 0.9f},
               .place = {{0.5f, 0.5f}, k.skinLightPos, {k.skinLightSize, k.skinLightSize}}});

    // The scroll view and its strip: the strip's pivot is its left edge, so that strip x = -(i + 1) w
    // puts ball i under the centre.
    s.section1 = UiFactory::MakeGroup(root, "Section1", {{0.5f, 0.5f}, k.skinViewPos, k.skinViewSize});
    platform::Object* view = &s.section1->object();
    // The fully transparent image still takes raycasts, so a swipe that starts in the gap between
    // two balls reaches the view.
    auto& catcher = view->addComponent<platform::Image>();
    catcher.color = platform::Color{0, 0, 0, 0};
    catcher.raycastTarget = true;
    view->addComponent<platform::RectMask>();
    s.sectionContent1 =
        UiFactory::MakeRect(view, "Content", {{0.5f, 0.5f}, {0, 0}, {k.skinStep, k.skinViewSize.y}});
    s.sectionContent1->getComponent<platform::RectTransform>()->pivot = {0.0f, 0.5f};
    s.rect = &view->addComponent<PageView>();
    s.rect->content = s.sectionContent1->getComponent<platform::RectTransform>();
    s.rect->horizontal = true;
    s.rect->vertical = false;
    s.rect->OnDragBegin.push_back([p = &s] { p->OnDragBegin(); });
    s.rect->OnDragEnd.push_back([p = &s] { p->OnDragEnd(); });
    s.rect->valueChanged = [p = &s](platform::Vec2) { p->OnVal(); };

    s.buttons.left = UiFactory::MakeButton(root, {.name = "Left",
                                                  .sprite = UiStyle::buttonBlue,
                                                  .icon = "UI/arrow_left",
                                                  .iconSize = 70,
                                                  .place = {{0.5f, 0.5f}, k.skinArrowLeft, k.skinArrowSize},
                                                  .onClick = [p = &s] { p->OnArrow(-1); }});
    s.buttons.right = UiFactory::MakeButton(root, {.name = "Right",
                                                   .sprite = UiStyle::buttonBlue,
                                                   .icon = "UI/arrow_right",
                                                   .iconSize = 70,
                                                   .place = {{0.5f, 0.5f}, k.skinArrowRight, k.skinArrowSize},
                                                   .onClick = [p = &s] { p->OnArrow(1); }});
    s.texts.name = UiFactory::MakeLabel(root, {.name = "Name",
                                               .size = TextSize::Title,
                                               .color = UiStyle::ink,
                                               .place = {{0.5f, 0.5f}, k.skinNamePos, {640, 110}}});
    s.texts.control = UiFactory::MakeLabel(
        root,
        {.name = "Control", .color = UiStyle::inkSoft, .place = {{0.5f, 0.5f}, k.skinControlPos, {860, 80}}});
    s.buttons.sel = UiFactory::MakeButton(root, {.name = "Sel",
                                                 .sprite = UiStyle::buttonGreen,
                                                 .text = I18NManager::Key("SELECT"),
                                                 .localize = true,
                                                 .place = {{0.5f, 0.5f}, k.skinSelPos, k.skinSelSize},
                                                 .onClick = [p = &s] { p->OnSel(); }});
    s.texts.sel = s.buttons.sel->label;
    s.buttons.close = UiFactory::MakeButton(root, {.name = "Close",
                                                   .sprite = UiStyle::buttonRed,
                                                   .icon = UiStyle::close,
                                                   .iconSize = 70,
                                                   .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                                   .onClick = [p = &s] { p->OnClose(); }});
    return &s;
}

void SkinLayer::OnCreate() {
    if (!hasInit) OnContent();
}

void SkinLayer::OnContent() {
    hasInit = true;
    const StoreLayout& k = StoreLayout::Default();
    auto& balls = Misc::KsConfig::Instance().ballLst;
    // With 60 balls in the config the last ten get no element; with 12 the carousel ends at index
    // 11.
    const size_t count = std::min<size_t>(balls.size(), kMaxIndex + 1);
    singleWidth = k.skinStep;
    const float w = singleWidth;
    // The strip is 51 steps wide whatever the count, which leaves one step before ball 0 and one
    // after ball 49.
    if (auto* rt = sectionContent1->getComponent<platform::RectTransform>())
        rt->sizeDelta = {w * static_cast<float>(kMaxIndex + 2), k.skinViewSize.y};
    halfWidth = w * static_cast<float>(kMaxIndex + 2) / 2;
    // Ball x is counted from the strip's middle, so beginX is its left edge. With a step of 200
    // the strip is 10200 wide, beginX is -5100 and ball 0 lies at -4900, one step inside.
    beginX = -halfWidth;
    elements.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        DisplaySkin* e = DisplaySkin::build(sectionContent1, balls[i].level,
                                            beginX + w * static_cast<float>(i + 1), k.skinY, k.skinBallSize);
        // The element gets the address of the config's own entry, not a copy, so ballLst must not
        // reallocate while the strip exists.
        e->SetItem(&balls[i]);
        elements.push_back(e);
    }
    rect->minPosition = {-w * static_cast<float>(count), 0};
    rect->maxPosition = {-w, 0};
}

void SkinLayer::OnShowing() {
    platform::analytics().record("screenSkin", {{"value", 0}});
    if (skinLight) {
        skinLight->Create(true);
        Node_Rotation::SetRotation(skinLight, {0, 0, 0});
    }
    OnUpdateData();
}

// Puts the strip straight onto the ball in use, without a glide. Clearing both cached balls makes
// OnVal and RefreshSelectButton write their texts again even when the same ball is centred.
void SkinLayer::OnUpdateData() {
    shownBall_ = nullptr;  // the ball states may have changed since the last show
    selButtonBall_ = nullptr;
    if (sectionContent1) {
        if (Node* n = sectionContent1->getComponent<Node>()) n->StopTweens(false);
    }
    if (curSkin) curSkin->SetBallScale(1);
    const Misc::KsBall* sel = ParkingManager::Instance ? ParkingManager::Instance->curSelBall : nullptr;
    curSkin = nullptr;
    for (size_t i = 0; i < elements.size(); ++i) {
        DisplaySkin* e = elements[i];
        e->OnUpdateData();
        if (sel && e->item && e->item->oid == sel->oid) {
            curSkin = e;
            curIndex = static_cast<int>(i);
        } else {
            e->OnUnSel();
            e->SetBallScale(1);
        }
    }
    // With no manager or no matching ball the last index is kept, clamped to the list, and that
    // ball then counts as the selected one. The empty check also keeps std::clamp from getting an
    // upper bound of -1, below its lower bound.
    if (!curSkin && !elements.empty()) {
        curIndex = std::clamp(curIndex, 0, LastIndex());
        curSkin = elements[static_cast<size_t>(curIndex)];
    }
    curSelIndex = curIndex;
    if (curSkin) curSkin->OnSel();
    if (rect) rect->StopMovement();
    const float x = -static_cast<float>(curIndex + 1) * singleWidth;
    // Update glides toward dragEndX, so it must equal the new x or the strip would drift off on
    // the next frame. inDrag starts out true, which holds Update back until this first placement.
    dragEndX = x;
    inDrag = false;
    SetStripX(x);
    // Set at once instead of tweened; OnVal then finds the index unchanged and starts no scale
    // animation.
    if (curSkin) curSkin->SetBallScale(StoreLayout::Default().skinScaleCentre);
    OnVal();
}

float SkinLayer::StripX() const {
    return rect ? rect->Position().x : 0.0f;
}

void SkinLayer::SetStripX(float x) {
    if (rect) rect->SetPosition({x, 0});
}

int SkinLayer::LastIndex() const {
    return std::min(kMaxIndex, static_cast<int>(elements.size()) - 1);
}

void SkinLayer::OnVal() {
    if (elements.empty() || singleWidth <= 0) return;
    curX = StripX();
    // With a step of 200, x = -690 gives 490 / 200 = 2.45, so ball 2 stays current, while x = -710
    // gives 2.55 and ball 3 takes over. The clamp covers a strip pulled past either end.
    int index = static_cast<int>(std::lround(-(curX + singleWidth) / singleWidth));
    index = std::clamp(index, 0, LastIndex());
    tmpIndex = index;
    if (index != curIndex || !curSkin) {
        if (curSkin) curSkin->BallScaleTo(1);
        curIndex = index;
        curSkin = elements[static_cast<size_t>(index)];
        curSkin->BallScaleTo(StoreLayout::Default().skinScaleCentre);
    }
    // Comes before the early return below because the button keeps its own cache, and its look can
    // change for a ball whose texts are already shown.
    RefreshSelectButton();
    const Misc::KsBall* ball = curSkin ? curSkin->item : nullptr;
    // The strip moves every frame of a swipe: the texts change only with the ball.
    if (!ball || ball == shownBall_) return;
    shownBall_ = ball;
    if (texts.name) texts.name->SetText(Misc::BallName::Text(*ball));
    if (texts.control)
        texts.control->SetText(
            Misc::KsFormat(I18NManager::Instance().GetValue(I18NManager::Key("Control +{0}%")),
                           {std::to_string(ball->control)}));
}

void SkinLayer::RefreshSelectButton() {
    const Misc::KsBall* ball = curSkin ? curSkin->item : nullptr;
    const bool open = ball && ball->state >= 1;
    // Packs the look into one number: 1 for an open ball, 2 for the one in use, 3 for both. The
    // starting value -1 matches none of these, so the first call writes the button.
    const int shown = (open ? 1 : 0) + (curIndex == curSelIndex ? 2 : 0);
    if (ball == selButtonBall_ && shown == selButtonLook_) return;
    selButtonBall_ = ball;
    selButtonLook_ = shown;
    if (buttons.sel) buttons.sel->interactable = open;
    if (texts.sel) {
        Node_Color::SetColor(texts.sel, open ? colorEnable : colorDisable);
        // The ball already in use says so.
        texts.sel->SetText(I18NManager::Instance().GetValue(
            curIndex == curSelIndex ? I18NManager::Key("SELECTED") : I18NManager::Key("SELECT")));
    }
}

void SkinLayer::OnDragBegin() {
    inDrag = true;
    dragBeginX = StripX();
    // OnVal goes on changing curIndex during the swipe, so OnDragEnd needs this copy of the
    // starting ball to tell the direction.
    lastIndex = curIndex;
}

void SkinLayer::OnDragEnd() {
    inDrag = false;
    const float w = singleWidth;
    // Only the direction counts, not the distance. With a step of 200, a swipe from ball 2 as far
    // as ball 5 ends at -200 * 4 = -800, which is ball 3; one that stays nearest ball 2 returns to
    // -600.
    if (curIndex > lastIndex) {
        dragEndX = -w * static_cast<float>(lastIndex + 2);
    } else if (curIndex == lastIndex) {
        dragEndX = -w * static_cast<float>(lastIndex + 1);
    } else {
        dragEndX = -w * static_cast<float>(lastIndex);
    }
    // One drag moves by one ball at most, and never past either end.
    dragEndX = std::clamp(dragEndX, -w * static_cast<float>(LastIndex() + 1), -w);
}

// Only the target changes here; Update does the moving. Steps count from the ball nearest the
// centre, so a second press before the strip passes halfway aims at the same ball again.
void SkinLayer::OnArrow(int step) {
    if (inDrag || elements.empty()) return;
    const int target = std::clamp(curIndex + (step < 0 ? -1 : 1), 0, LastIndex());
    dragEndX = -singleWidth * static_cast<float>(target + 1);
}

void SkinLayer::Update() {
    if (!states.create || inDrag || !rect) return;
    rect->StopMovement();
    const float x = StripX();
    if (x == dragEndX) return;
    // Glides into place over a few frames rather than jumping there.
    const float dt = engine().time().unscaledDeltaTime;
    // At 60 frames per second t is about 0.23, so 200 units left become about 153. A frame longer
    // than 1/14 s is capped at 1 and lands exactly. Unscaled time keeps the glide independent of
    // the game's time scale.
    const float t = std::min(1.0f, dt * kSnapRate);
    float next = x + (dragEndX - x) * t;
    // A step that is a share of the remaining way never quite arrives, so the last half unit is
    // jumped and the equality test above can end the glide.
    if (std::abs(dragEndX - next) < 0.5f) next = dragEndX;
    SetStripX(next);
}

void SkinLayer::OnSel() {
    if (curIndex > kMaxIndex || !curSkin || !curSkin->item || curSkin->item->state < 1) return;
    if (curIndex == curSelIndex) {
        OnClose();
        return;
    }
    if (ParkingManager* mgr = ParkingManager::Instance) {
        // The strip index is also the ball's index in ballLst, because OnContent built the
        // elements in that order.
        mgr->SelBall(curIndex);
        // The choice outlives a crash or a kill as well as the way to the run.
        mgr->Save();
    }
    // The old mark is removed while curSelIndex still names the old ball. Once it is updated, the
    // look goes from 1 to 3, so RefreshSelectButton rewrites the button although the ball is the
    // same.
    if (curSelIndex >= 0 && curSelIndex < static_cast<int>(elements.size()))
        elements[static_cast<size_t>(curSelIndex)]->OnUnSel();
    curSkin->OnSel();
    curSelIndex = curIndex;
    RefreshSelectButton();
}

void SkinLayer::OnClose() {
    if (!IsOpen()) return;
    Hide([] {
        if (Root::instance) Root::instance->ChangeState(Root::State::NONE);
    });
}

}  // namespace Kestrow::Application
