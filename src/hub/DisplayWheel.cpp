/*
 * Builds a prize wheel and plays a spin whose result is drawn before the disc moves. OnAction
 * picks the index and works out the turn that brings that wedge under the pointer, Update follows
 * the disc's angle to sound ticks and flick the pointer, and OnStop starts the burst and the
 * blink, then hands the reward kind to the caller's action. spinning_ stays true from the draw to
 * the end of the blink and blocks a second spin. kSegments, elements and index_ share one
 * numbering, so their order must agree.
 */
#include "hub/DisplayWheel.h"

#include <cmath>
#include <string>

#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "framework/Math.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Rotation.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"
#include "hub/DisplayWheelElement.h"
#include "hub/HubShow.h"
#include "hub/ParkingManager.h"
#include "hub/WheelParticle.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rewards/WheelDraw.h"

namespace Kestrow::Application {

using namespace Ui;
using platform::Ease;

namespace {

// A row with an empty label stays blank until UpdateLabels fills it; a row with seconds set gets
// the translated unit added after its number in build.
struct Segment {
    DisplayWheel::Type type;
    const char* icon;
    const char* label;  // empty: the gold amount, set from the hub's profit
    platform::Color color;
    bool seconds = false;  // the label is a buff's length
};
// Index i holds kind i + 1; the balls segment is the last (chosen only with room for four).
const Segment kSegments[WheelDraw::kSegments] = {
    {DisplayWheel::Type::Profit4H, UiStyle::coin, "", platform::Color::hex(0xFFC53D)},
    {DisplayWheel::Type::Speed2x, "UI/boost", "150", platform::Color::hex(0x4FB3FF), true},
    {DisplayWheel::Type::Profit24, UiStyle::coin, "", platform::Color::hex(0xFF6F8A)},
    {DisplayWheel::Type::Booster5x, "UI/star", "60", platform::Color::hex(0x5ED36A), true},
    {DisplayWheel::Type::Diamond, UiStyle::diamond, "200", platform::Color::hex(0x8A4FFF)},
    {DisplayWheel::Type::Balls4, "UI/gift_big", "x4", platform::Color::hex(0xFF9F40)},
};
constexpr const char* kWedge = "UI/wheel_segment";
constexpr float kStep = 360.0f / WheelDraw::kSegments;
constexpr int kParticles = 18;
constexpr float kArrowKick = -14.0f;  // degrees the pointer flicks at each tick

// The wedge's apex is at the bottom centre of its picture.
void PivotAtApex(Node* n) {
    if (auto* rt = n->components.rectTransform) rt->pivot = {0.5f, 0.01f};
}

}  // namespace

DisplayWheel* DisplayWheel::build(platform::Object* parent, platform::Vec2 position) {
    const float size = kRadius * 2 + 80;
    platform::Object* o = UiFactory::MakeRect(parent, "DisplayWheel", {{0.5f, 0.5f}, position, {size, size}});
    Node* disc = UiFactory::MakeGroup(o, "Disc", {{0.5f, 0.5f}, {0, 0}, {kRadius * 2, kRadius * 2}});
    std::vector<DisplayWheelElement*> elements;
    for (int i = 0; i < WheelDraw::kSegments; ++i) {
        const Segment& s = kSegments[i];
        Node* wedge =
            UiFactory::MakeIcon(&disc->object(), {.name = "Segment" + std::to_string(i),
                                                  .sprite = kWedge,
                                                  .color = s.color,
                                                  .place = {{0.5f, 0.5f}, {0, 0}, {kRadius, kRadius}}});
        PivotAtApex(wedge);
        // Wedge i is turned by kStep * i about its apex at the disc centre: with steps of 60
        // degrees, wedge 2 stands at 120 and wedge 0 points straight up at the pointer.
        Node_Rotation::SetRotation(wedge, 0, 0, kStep * static_cast<float>(i));
        // The element starts at the wedge's bottom centre, next to the disc centre, so the offsets
        // below are distances along the wedge: about 235 for the icon and 344 for the label.
        platform::Object* eo =
            UiFactory::MakeRect(&wedge->object(), "Element", {{0.5f, 0.0f}, {0, 0}, {10, 10}});
        Node* icon = UiFactory::MakeIcon(
            eo,
            {.name = "Icon", .sprite = s.icon, .place = {{0.5f, 0.5f}, {0, kRadius * 0.56f}, {104, 104}}});
        Entities::Text* label = UiFactory::MakeLabel(
            eo, {.name = "Name",
                 .text = s.seconds ? std::string(s.label) + I18NManager::Instance().GetValue("secondDen")
                                   : std::string(s.label),
                 .size = TextSize::Button,
                 .color = UiStyle::white,
                 .outline = true,
                 .place = {{0.5f, 0.5f}, {0, kRadius * 0.82f}, {230, 64}}});
        auto& e = eo->addComponent<DisplayWheelElement>();
        e.CacheComponents();
        e.autocreate = true;
        e.type = static_cast<int>(s.type);
        e.txtName = label;
        e.icon = icon;
        elements.push_back(&e);
    }
    Node* sel = UiFactory::MakeIcon(&disc->object(), {.name = "Sel",
                                                      .sprite = kWedge,
                                                      .color = platform::Color{1, 1, 1, 0.55f},
                                                      .place = {{0.5f, 0.5f}, {0, 0}, {kRadius, kRadius}}});
    PivotAtApex(sel);
    sel->autocreate = false;
    UiFactory::MakeIcon(&disc->object(),
                        {.name = "Rim",
                         .sprite = "UI/wheel_rim",
                         .place = {{0.5f, 0.5f}, {0, 0}, {kRadius / 0.45f, kRadius / 0.45f}}});
    UiFactory::MakeIcon(o, {.name = "Cap", .sprite = "UI/star", .place = {{0.5f, 0.5f}, {0, 0}, {150, 150}}});
    Node* arrow = UiFactory::MakeIcon(o, {.name = "Arrow",
                                          .sprite = "UI/wheel_pointer",
                                          .place = {{0.5f, 0.5f}, {0, kRadius + 20}, {100, 125}}});
    if (auto* rt = arrow->components.rectTransform) rt->pivot = {0.5f, 0.7f};

    std::vector<WheelParticle*> particles;
    for (int i = 0; i < kParticles; ++i) {
        platform::Object* po = UiFactory::MakeRect(o, "Particle", {{0.5f, 0.5f}, {0, 0}, {64, 64}});
        auto& img = po->addComponent<platform::Image>();
        img.preserveAspect = true;
        img.raycastTarget = false;
        auto& p = po->addComponent<WheelParticle>();
        p.CacheComponents();
        p.sprites = {UiStyle::coin, UiStyle::diamond, "UI/star", "UI/confetti"};
        particles.push_back(&p);
        po->setActive(false);
    }

    auto& tick = o->addComponent<platform::AudioSource>();
    tick.clip = "Sounds/spinTick";
    auto& stop = o->addComponent<platform::AudioSource>();
    stop.clip = "Sounds/spinStop";

    auto& w = o->addComponent<DisplayWheel>();
    w.CacheComponents();
    w.autocreate = true;
    w.background = disc;
    w.nodeArrow = arrow;
    w.nodeSel = sel;
    w.elements = std::move(elements);
    w.particles = std::move(particles);
    w.audioSources = {&tick, &stop};
    return &w;
}

// A factor of 0 marks a segment whose label is not gold and leaves it as build made it. The labels
// hold plain text, so call this again when the profit changes.
void DisplayWheel::UpdateLabels(double profitPerSecond) {
    for (DisplayWheelElement* e : elements) {
        double factor = 0;
        if (e->type == static_cast<int>(Type::Profit4H)) factor = WheelDraw::kProfit4H;
        if (e->type == static_cast<int>(Type::Profit24)) factor = WheelDraw::kProfit24;
        if (factor > 0 && e->txtName)
            e->txtName->SetText(MoneyFormat::Default(WheelDraw::Gold(factor, profitPerSecond)));
    }
}

// The result is fixed here and the animation leads up to it. A call during a spin is dropped
// together with its action.
void DisplayWheel::OnAction(std::function<void(Type, int)> action) {
    if (spinning_ || !background) return;
    ParkingManager* mgr = ParkingManager::Instance;
    // Without a manager the count of empty places is 0, which rules out the segment that needs
    // room for four balls.
    index_ = WheelDraw::Choose(mgr ? mgr->GetEmptyPlaceCount() : 0);
    // Up to 10 degrees either way is well inside the 30 degrees from a wedge's middle to its edge,
    // so the pointer still rests on the chosen wedge.
    const float jitter = Math::Random(-10.0f, 10.0f);
    spinning_ = true;
    turned_ = 0;
    ticks_ = 0;
    lastAngle_ = 0;
    HubShow::Set(nodeSel, true);
    Node_Color::SetFade(nodeSel, 0.0f);
    // This angle is relative to the disc, so it equals the wedge's own and holds however far the
    // disc turns.
    Node_Rotation::SetRotation(nodeSel, 0, 0, kStep * static_cast<float>(index_));
    // The blink frees the wheel after 0.7 s while the old sequence still has its 1 s delay to run,
    // so a quick new spin must stop it. The disc goes back to 0 because RotateBy adds to the
    // present angle, and the offset of the last stop would carry over.
    background->StopTweens(false);
    Node_Rotation::SetRotation(background, 0, 0, 0);
    if (audioSources.action) Audio::Sound::Play(audioSources.action, -1, -1);
    // Ten full turns plus the way to the wedge: index 2 gives -120 - 3600 = -3720, give or take
    // the jitter, which cancels the wedge's own 120 degrees and leaves it at the top.
    const float turn = -kStep * static_cast<float>(index_) - 3600.0f + jitter;
    background->Sequence(
        {Tweener_Rotate::RotateBy(background, kSpinTime, turn).setEase(Ease::OutSine),
         Tweener_Misc::Finish(background, [this, action = std::move(action)] { OnStop(action); }),
         Tweener_Delay::Delay(background, 1.0),
         Tweener_Misc::Finish(background, [this] { Node_Rotation::SetRotation(nodeArrow, 0, 0, 0); }),
         Tweener_Misc::Name(background, kAnimation)});
}

void DisplayWheel::Update() {
    if (!spinning_ || !background || !background->GetTween(kAnimation)) return;
    // A tick each time the pointer passes into the next segment; ticks slow with the disc.
    const float angle = Node_Rotation::GetRotationZ(background);
    // The step since the last frame is wrapped into -180..180, so passing zero does not count as
    // nearly a full turn: from 10 to 350, 340 + 540 = 880, the remainder is 160 and d is -20. It
    // holds while the disc turns less than 180 degrees a frame.
    float d = std::fmod(angle - lastAngle_ + 540.0f, 360.0f) - 180.0f;
    lastAngle_ = angle;
    turned_ += std::fabs(d);
    // This is a loop because a slow frame can cover more than one step: with turned_ at 130 and
    // ticks_ at 0 it runs twice. The tick at 0 degrees was already played by OnAction.
    while (turned_ >= kStep * static_cast<float>(ticks_ + 1)) {
        ticks_ += 1;
        if (audioSources.action) Audio::Sound::Play(audioSources.action, -1, -1);
        if (nodeArrow) {
            nodeArrow->StopTweens(false);
            Node_Rotation::SetRotation(nodeArrow, 0, 0, kArrowKick);
            nodeArrow->Sequence({Tweener_Rotate::Rotate(nodeArrow, 0.08, 0).setEase(Ease::OutSine)});
        }
    }
}

void DisplayWheel::OnStop(std::function<void(Type, int)> action) {
    DisplayWheelElement* e = index_ >= 0 && index_ < static_cast<int>(elements.size())
                                 ? elements[static_cast<size_t>(index_)]
                                 : nullptr;
    if (audioSources.complete) Audio::Sound::Play(audioSources.complete, -1, -1);
    Burst();
    const Type type = e ? static_cast<Type>(e->type) : Type::NONE;
    const int parameter = e ? e->parameter : 0;
    // spinning_ is cleared before the callback runs, so the action may start the next spin at
    // once.
    auto done = [this, type, parameter, action = std::move(action)] {
        spinning_ = false;
        HubShow::Set(nodeSel, false);
        if (action) action(type, parameter);
    };
    if (!nodeSel) {
        done();
        return;
    }
    // Seven fades of 0.1 s, four up and three down; done then runs with the highlight lit and
    // hides it.
    nodeSel->Sequence({Tweener_Color::Fade(nodeSel, 0.1, 1), Tweener_Color::Fade(nodeSel, 0.1, 0),
                       Tweener_Color::Fade(nodeSel, 0.1, 1), Tweener_Color::Fade(nodeSel, 0.1, 0),
                       Tweener_Color::Fade(nodeSel, 0.1, 1), Tweener_Color::Fade(nodeSel, 0.1, 0),
                       Tweener_Color::Fade(nodeSel, 0.1, 1), Tweener_Misc::Finish(nodeSel, std::move(done))});
}

// Throws the particles out from a point half the radius above the centre, which lies on the
// winning wedge once the disc has stopped.
void DisplayWheel::Burst() {
    for (WheelParticle* p : particles) {
        HubShow::Set(p, true);
        // Tweens left from an earlier burst could otherwise fade or hide the particle in the
        // middle of this one.
        p->StopTweens(false);
        p->SetSprite();
        // One angle serves both start and end, so a particle flies straight out, from 84 units to
        // between 378 and 546 units from the burst's centre.
        const float a = Math::Random(0.0f, 6.2831853f);
        const float r0 = kRadius * 0.2f;
        const float r1 = kRadius * Math::Random(0.9f, 1.3f);
        Node_Position::SetPosition(p, std::cos(a) * r0, std::sin(a) * r0 + kRadius * 0.5f);
        Node_Scale::SetScale(p, Math::Random(0.6f, 1.1f));
        Node_Color::SetFade(p, 1.0f);
        // Two sequences run side by side: the move takes 0.7 s, and the fade waits 0.35 s and
        // lasts 0.35 s, so a particle is hidden just as its flight ends.
        p->Spawn(
            {p->Sequence({Tweener_Move::Move(p, 0.7, std::cos(a) * r1, std::sin(a) * r1 + kRadius * 0.5f, 0)
                              .setEase(Ease::OutCubic)}),
             p->Sequence({Tweener_Delay::Delay(p, 0.35), Tweener_Color::Fade(p, 0.35, 0.0f),
                          Tweener_Misc::Finish(p, [p] { HubShow::Set(p, false); })})});
    }
}

}  // namespace Kestrow::Application
