/*
 * Runs the wheel screen from opening to payout. CustomShow restores a due free spin and animates
 * the screen in; OnAction2 then spends that spin or plays a video, and Spin locks the buttons and
 * starts the wheel. The wheel calls back into OnWheelFinish, which gives the prize and unlocks the
 * buttons. Gold takes a longer path: its factor waits in wheelGoldParameter until AddWheelGold
 * pays it, either when the coin display calls back or when the player closes the screen.
 */
#include "hub/Wheel.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/misc/DisplayCurrency.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Times.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/entities/Text.h"
#include "hub/HubShow.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/WheelBox.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ads/AdServices.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "rewards/WheelDraw.h"

namespace Kestrow::Application {

using namespace Ui;
using platform::Ease;

namespace {
// CustomShow raises the root by this much and then moves it down by the same amount, so it comes
// to rest at y 0.
constexpr float kRootDrop = 300.0f;
constexpr float kBackgroundAlpha = 0.75f;
constexpr platform::Vec2 kWheelAt{0, 60};

// Returns the manager only when its data exists as well, so callers can use Data() after a single
// null check.
ParkingManager* Mgr() {
    ParkingManager* m = ParkingManager::Instance;
    return m && m->data ? m : nullptr;
}
}  // namespace

Wheel* Wheel::build(platform::Object* canvas) {
    platform::Object* o = UiFactory::MakeRect(canvas, "Wheel", {});
    o->getComponent<platform::RectTransform>()->stretch();
    Node* dim = UiFactory::MakeDim(o, "Background");
    Node* root = UiFactory::MakeGroup(o, "Root", {{0.5f, 0.5f}, {0, 0}, UiStyle::reference});
    platform::Object* r = &root->object();
    UiFactory::MakePanel(r, {.name = "Ribbon",
                             .sprite = "UI/title_4",
                             .blocksTouches = false,
                             .place = {{0.5f, 0.5f}, {0, 760}, {760, 160}}});
    Entities::Text* title = UiFactory::MakeLabel(r, {.name = "Title",
                                                     .text = I18NManager::Key("LUCKY WHEEL"),
                                                     .localize = true,
                                                     .size = TextSize::Title,
                                                     .color = UiStyle::white,
                                                     .place = {{0.5f, 0.5f}, {0, 766}, {680, 110}}});
    Entities::Text* freeCount = UiFactory::MakeLabel(r, {.name = "FreeCount",
                                                         .size = TextSize::Body,
                                                         .color = UiStyle::white,
                                                         .outline = true,
                                                         .place = {{0.5f, 0.5f}, {0, 610}, {800, 70}}});
    DisplayWheel* wheel = DisplayWheel::build(r, kWheelAt);
    Entities::Text* time = UiFactory::MakeLabel(r, {.name = "Time",
                                                    .size = TextSize::Body,
                                                    .color = UiStyle::white,
                                                    .outline = true,
                                                    .place = {{0.5f, 0.5f}, {0, -450}, {860, 70}}});
    // Added before the buttons because their click handlers capture its address.
    auto& w = o->addComponent<Wheel>();
    UiButton* free = UiFactory::MakeButton(r, {.name = "Free",
                                               .sprite = UiStyle::buttonGreen,
                                               .text = I18NManager::Key("SPIN"),
                                               .localize = true,
                                               .place = {{0.5f, 0.5f}, {0, -600}, {460, 160}},
                                               .onClick = [p = &w] { p->OnAction2(); }});
    UiButton* video = UiFactory::MakeButton(r, {.name = "Video",
                                                .sprite = UiStyle::buttonOrange,
                                                .text = I18NManager::Key("SPIN"),
                                                .localize = true,
                                                .icon = "UI/video",
                                                .iconSize = 90,
                                                .place = {{0.5f, 0.5f}, {0, -600}, {460, 160}},
                                                .onClick = [p = &w] { p->OnAction2(); }});
    // Both spin buttons sit in the same place and call the same method. They start hidden, and
    // SetUpSpinButtons shows the one that fits the free count.
    free->autocreate = video->autocreate = false;
    UiButton* close = UiFactory::MakeButton(r, {.name = "Close",
                                                .sprite = UiStyle::buttonRed,
                                                .icon = UiStyle::close,
                                                .iconSize = 70,
                                                .place = {{0.5f, 0.5f}, {440, 800}, {110, 110}},
                                                .onClick = [p = &w] { p->OnClose(); }});
    w.CacheComponents();
    w.background = dim;
    w.rootNode = root;
    w.wheel = wheel;
    w.texts = {title, freeCount, time};
    // The order must follow the fields of Buttons: close, action2, btnFree. Swapping the last two
    // would compile and show the wrong button.
    w.buttons = {close, video, free};
    o->setActive(false);
    return &w;
}

bool Wheel::CustomShow() {
    Create(true);
    wheelGoldParameter = 0;
    HubShow::Set(background, true);
    Node_Color::SetColor(background, 0, 0, 0, 0);
    if (ParkingManager* mgr = Mgr()) {
        GameDataModel& d = mgr->Data();
        // Has to run before ShowFreeCount and SetUpSpinButtons, since both read the count that may
        // be restored here.
        WheelDraw::Recover(d.freeWheelCount, d.nextWheelCountRecove, Times::Now());
        if (wheel) wheel->UpdateLabels(d.profitPerSecond);
    }
    ShowFreeCount();
    // Forced, because the seconds may equal those last shown and the text would then be skipped.
    ShowTime(true);
    // The dim goes from alpha 0 to 0.75 in 0.2 seconds, and its end triggers OnShow. The root's
    // own tweens take 0.3 seconds, so OnShow comes while the root is still settling.
    if (background)
        background->Sequence({Tweener_Color::Fade(background, 0.2, kBackgroundAlpha),
                              Tweener_Misc::Finish(background, [this] { OnShow(); })});
    if (rootNode) {
        // Tweens left from an earlier opening are stopped before the position is set. MoveBy is
        // relative, so a leftover move would make the root rest in the wrong place.
        rootNode->StopTweens(false);
        Node_Color::SetFade(rootNode, 0.0f);
        Node_Position::SetPosition(rootNode, 0, kRootDrop);
        rootNode->Spawn(
            {rootNode->Sequence(
                 {Tweener_Move::MoveBy(rootNode, 0.3, 0, -kRootDrop).setEase(Ease::InElastic, 0.0f, 0.6f)}),
             rootNode->Sequence(
                 {Tweener_Color::Fade(rootNode, 0.3, 1.0f).setEase(Ease::InElastic, 0.0f, 0.6f)})});
    }
    if (buttons.close) buttons.close->interactable = true;
    SetUpSpinButtons();
    return true;
}

void Wheel::OnShow() {
    // counted_ pairs each increment with one decrement: a repeated OnShow adds nothing, and a hide
    // that comes before OnShow takes nothing away.
    if (!counted_ && ParkingManager::Instance) {
        ParkingManager::Instance->popLayerNum += 1;
        counted_ = true;
    }
    Screen::OnShow();
}

void Wheel::OnHide() {
    if (counted_) {
        counted_ = false;
        if (ParkingManager* m = ParkingManager::Instance; m && m->popLayerNum > 0) m->popLayerNum -= 1;
    }
    Screen::OnHide();
    // Called after the base class has handled the hide, so the listener runs as the last step.
    if (onClosed) onClosed();
}

// With one spin left the English pattern reads FREE COUNT(1/1). The maximum is a fixed text here,
// and a missing manager counts as 0 spins.
void Wheel::ShowFreeCount() {
    ParkingManager* mgr = Mgr();
    const int free = mgr ? mgr->Data().freeWheelCount : 0;
    if (texts.txtFreeCount)
        texts.txtFreeCount->SetText(Misc::KsFormat(I18NManager::Instance().GetValue("FREE COUNT({0}/{1})"),
                                                   {std::to_string(free), "1"}));
}

void Wheel::ShowTime(bool force) {
    ParkingManager* mgr = Mgr();
    if (!mgr || !texts.txtTime) return;
    // Past the recovery instant the countdown stays at zero until the next show restores the spin.
    const int64_t t = Times::FromStored(mgr->Data().nextWheelCountRecove);
    // Clamped while still 64 bits wide: a past instant gives 0 and a very distant one cannot
    // overflow the int.
    const int left = static_cast<int>(std::clamp<int64_t>(t - Times::Now(), 0, INT32_MAX));
    // Update calls this repeatedly, so the text is rebuilt only when the whole second has changed.
    if (!force && left == shownSeconds_) return;
    shownSeconds_ = left;
    // 28799 seconds split into 7 hours, 59 minutes and 59 seconds.
    const int h = left / 3600, m = (left % 3600) / 60, s = left % 60;
    texts.txtTime->SetText(I18NManager::Instance().GetValue("NEXT SPIN IN") + " " + Times::Decorate(h) + ":" +
                           Times::Decorate(m) + ":" + Times::Decorate(s));
}

void Wheel::Update() {
    ShowTime(false);
}

// Shows exactly one of the two spin buttons and makes it tappable again after OnWheelStart.
// Without a manager it falls to the video button.
void Wheel::SetUpSpinButtons() {
    ParkingManager* mgr = Mgr();
    const bool free = mgr && mgr->Data().freeWheelCount > 0;
    HubShow::Set(buttons.btnFree, free);
    HubShow::Set(buttons.action2, !free);
    if (buttons.btnFree) buttons.btnFree->interactable = free;
    if (buttons.action2) buttons.action2->interactable = !free;
}

// Close is locked along with the spin buttons; OnWheelFinish gives them back.
void Wheel::OnWheelStart() {
    if (buttons.close) buttons.close->interactable = false;
    if (buttons.action2) buttons.action2->interactable = false;
    if (buttons.btnFree) buttons.btnFree->interactable = false;
}

// The result is not known here. It arrives through the callback, which leads to the payout.
void Wheel::Spin() {
    OnWheelStart();
    if (wheel)
        wheel->OnAction([this](DisplayWheel::Type type, int parameter) { OnWheelFinish(type, parameter); });
}

void Wheel::OnAction2() {
    // A tap is ignored while the screen is down, the wheel turns or a video runs, so two spins
    // cannot overlap.
    if (!states.create || IsSpinning() || inVideo_) return;
    ParkingManager* mgr = Mgr();
    if (!mgr) return;
    GameDataModel& d = mgr->Data();
    if (d.freeWheelCount > 0) {
        // The spin is taken before the wheel turns, and the label follows at once. The matching
        // button is swapped only later, when OnWheelFinish calls SetUpSpinButtons.
        d.freeWheelCount -= 1;
        ShowFreeCount();
        Spin();
        return;
    }
    AdsManager* ads = Controller::instance ? Controller::instance->adsManager : nullptr;
    if (!ads) {
        LOG_INFO("no ad facade: the wheel video fails");
        UiAnimations::ShakeRefusal(buttons.action2);
        return;
    }
    // Set before the request, because the callback clears it. In the other order, a callback that
    // ran immediately would leave the flag stuck on.
    inVideo_ = true;
    ads->ShowRewardedVideo([this](bool ok) {
        inVideo_ = false;
        // The screen is checked again because time has passed since the tap; the wheel must not
        // start on a screen that is no longer up.
        if (!ok || !states.create) {
            UiAnimations::ShakeRefusal(buttons.action2);
            return;
        }
        ShowFreeCount();
        platform::analytics().record(UMConstants::umVideo, {{"type", static_cast<int>(UMConstants::wheel)}});
        Spin();
    });
}

void Wheel::OnAction1() {
    if (!states.create || IsSpinning() || inVideo_) return;
    ParkingManager* mgr = Mgr();
    // The balance is checked before anything is taken, so a refused spin costs nothing.
    if (!mgr || !mgr->CheckEnoughDiamond(kDiamondSpinPrice)) return;
    mgr->SubDiamond(kDiamondSpinPrice);
    Spin();
}

// Chooses the payout by type alone; the parameter is ignored and the amounts come from constants.
// Prizes with no counter to show them also open wheelBox, after they have been given and saved.
void Wheel::OnWheelFinish(DisplayWheel::Type type, int) {
    ParkingManager* mgr = Mgr();
    if (mgr) {
        switch (type) {
            case DisplayWheel::Type::Profit4H:
            case DisplayWheel::Type::Profit24: {
                // Keeps the factor rather than an amount. AddWheelGold works out the gold from the
                // profit per second at the moment of paying.
                wheelGoldParameter =
                    type == DisplayWheel::Type::Profit4H ? WheelDraw::kProfit4H : WheelDraw::kProfit24;
                Misc::DisplayCurrency* display = controller ? controller->displayCurrency : nullptr;
                if (display) {
                    // The coin display pays through its callback, and saving happens there too.
                    // Without a display the gold is paid directly.
                    display->ShowAddGoldBuff(wheel, 0, 0, 0, [this] { AddWheelGold(); });
                } else {
                    AddWheelGold();
                }
                break;
            }
            case DisplayWheel::Type::Speed2x:
                mgr->UseSpeedBuff(kSpeedSeconds);
                mgr->Save();
                if (wheelBox) wheelBox->Show(WheelBox::SPEED);
                break;
            case DisplayWheel::Type::Booster5x:
                mgr->UseDoubleBuff(kBoosterSeconds);
                mgr->Save();
                if (wheelBox) wheelBox->Show(WheelBox::GOLD);
                break;
            case DisplayWheel::Type::Diamond:
                // When payDiamonds is set it takes over the whole payment, so this branch neither
                // adds nor saves. No done callback is needed because nothing here waits for it.
                if (payDiamonds) {
                    payDiamonds(kDiamondPrize, nullptr);
                } else {
                    mgr->AddDiamond(kDiamondPrize);
                    mgr->Save();
                }
                break;
            case DisplayWheel::Type::Balls4:
                mgr->AddWheelBalls();
                mgr->Save();
                if (wheelBox) wheelBox->Show(WheelBox::BALLS);
                break;
            default:
                mgr->Save();  // the spin itself is spent
                break;
        }
    }
    // Runs even without a manager, so the player is not left with locked buttons. It does not wait
    // for gold in flight.
    if (buttons.close) buttons.close->interactable = true;
    SetUpSpinButtons();
}

void Wheel::AddWheelGold() {
    if (wheelGoldParameter <= 0) return;
    ParkingManager* mgr = Mgr();
    const double factor = wheelGoldParameter;
    // Cleared before paying, so the second of the two possible callers, the coin display or
    // OnClose, finds 0 and returns. This keeps one prize from being paid twice.
    wheelGoldParameter = 0;
    if (!mgr) return;
    mgr->AddGold(WheelDraw::Gold(factor, mgr->Data().profitPerSecond));
    mgr->Save();
}

// Returns true in both cases, so the back press is used up here. It is also held back while a
// video is running.
bool Wheel::OnBack() {
    if (IsSpinning() || inVideo_) return true;
    OnClose();
    return true;
}

void Wheel::OnClose() {
    // Closing is refused during a spin because the prize is given only when the wheel reports its
    // result.
    if (!states.create || IsSpinning()) return;
    // Gold still flying to the counter is paid now: leaving must not lose it.
    AddWheelGold();
    Hide();
}

}  // namespace Kestrow::Application
