/*
 * Builds the shared parts of the popups and plays their motions as tween sequences on the nodes
 * themselves. Steps within one sequence follow each other, so motions that must overlap, such as a
 * scale and a fade, are started as separate sequences with the same delay. The calls return at
 * once and the motion runs on afterwards. Some helpers stop the node's earlier tweens first and
 * others add to them, which decides the order in which they may be combined. MakeRewardFace
 * supplies the nodes and the pool that PopIn, Glow and Shower then animate.
 */
#include "application/ui/PopupFx.h"

#include <utility>

#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Math.h"
#include "framework/Node.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Rotation.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Sound.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using platform::Ease;
using Ui::UiStyle;

namespace {
constexpr platform::Color kDark{0.12f, 0.12f, 0.12f, 1.0f};
// Used by PopOut and by the end of each shower diamond. Popups that destroy themselves after a
// PopOut count on it: a delay of 0.3 s ends at 0.5 s.
constexpr double kHideTime = 0.2;
constexpr float kDiamondSize = 96.0f;
}  // namespace

Node* PopupFx::MakeFadeGroup(platform::Object* parent, std::string name, const Ui::Place& place) {
    platform::Object* o = Ui::UiFactory::MakeRect(parent, std::move(name), place);
    o->addComponent<platform::CanvasGroup>();
    auto& node = o->addComponent<Node>();
    // Called after the canvas group is added so that the node's cached components can include it;
    // FadingButton caches again for the same reason.
    node.CacheComponents();
    node.autocreate = true;
    return &node;
}

Node* PopupFx::MakeBackdrop(platform::Object* parent, std::string name) {
    return Ui::UiFactory::MakeDim(parent, std::move(name));
}

Ui::UiButton* PopupFx::FadingButton(Ui::UiButton* button) {
    if (!button || !button->components.imageRenderer) return button;
    const std::string sprite = button->components.imageRenderer->sprite;
    // With one sprite for both states, switching between enabled and disabled leaves the picture
    // as it was. A button without an image has been returned unchanged above.
    button->buttonSprites.onEnabled = sprite;
    button->buttonSprites.onDisabled = sprite;
    // The test keeps a second call on the same button from adding another group.
    if (!button->object().getComponent<platform::CanvasGroup>()) {
        button->object().addComponent<platform::CanvasGroup>();
        button->CacheComponents();
    }
    return button;
}

platform::AudioSource* PopupFx::AddAudio(platform::Object* o, const char* clip) {
    if (!o) return nullptr;
    auto& source = o->addComponent<platform::AudioSource>();
    source.clip = clip;
    return &source;
}

void PopupFx::Play(platform::AudioSource* source) {
    if (source) Audio::Sound::Play(source, 1.0, 1.0);
}

// Hides the node at once, so it stays unseen during the delay, then runs scale and fade side by
// side. With delay 0.5 and time 0.6 it starts to appear at 0.5 s and settles at 1.1 s. Running
// tweens are not stopped here; a caller replaying the motion does that first, as Glow does.
void PopupFx::PopIn(Node* node, double delay, double time, float scale, float fade) {
    if (!node) return;
    Node_Color::SetFade(node, 0.0f);
    Node_Scale::SetScale(node, 0.0f);
    const float a = UiStyle::elasticAmplitude;
    const float p = UiStyle::elasticPeriod;
    node->Sequence({Tweener_Delay::Delay(node, delay),
                    Tweener_Scale::Scale(node, time, scale).setEase(Ease::OutElastic, a, p)});
    node->Sequence({Tweener_Delay::Delay(node, delay),
                    Tweener_Color::Fade(node, time, fade).setEase(Ease::OutElastic, a, p)});
}

void PopupFx::PopOut(Node* node, double delay, bool shrink) {
    if (!node) return;
    // Ends an unfinished PopIn or Glow's endless turn, which would otherwise go on working against
    // the exit. The fade then starts from whatever value the node has reached.
    node->StopTweens(false);
    const float a = UiStyle::elasticAmplitude;
    const float p = UiStyle::elasticPeriod;
    node->Sequence({Tweener_Delay::Delay(node, delay),
                    Tweener_Color::Fade(node, kHideTime, 0.0f).setEase(Ease::InElastic, a, p)});
    if (shrink) {
        node->Sequence({Tweener_Delay::Delay(node, delay),
                        Tweener_Scale::Scale(node, kHideTime, 0.0f).setEase(Ease::InElastic, a, p)});
    }
}

void PopupFx::Glow(Node* glow, double delay) {
    if (!glow) return;
    // Must come before PopIn, since stopping the tweens later would also end the reveal it starts.
    glow->StopTweens(false);
    Node_Rotation::SetRotation(glow, 0.0f, 0.0f, 0.0f);
    PopIn(glow, delay, UiStyle::rewardScaleTime, 1.0f, 0.4f);
    // The turn is a sequence of its own and starts at once, while the glow is still invisible.
    // Incremental loops carry on from the angle the last one reached instead of jumping back to 0
    // every second.
    glow->Sequence({Tweener_Rotate::RotateBy(glow, 1.0, UiStyle::glowDegreesPerSecond).setEase(Ease::Linear),
                    Tweener_Misc::Loops(glow, -1, platform::LoopType::Incremental),
                    Tweener_Misc::Name(glow, kGlowTurn)});
}

void PopupFx::WhiteToDark(Node* background) {
    if (!background) return;
    background->StopTweens(false);
    Node_Color::SetColor(background, platform::Color::white());
    background->Sequence(
        {Tweener_Delay::Delay(background, 0.05), Tweener_Color::Color(background, 0.3, kDark)});
}

// The move is relative to where the node stands, so the caller places it first: from x 50 with dx
// 100 it ends at 150. Earlier tweens are left running.
void PopupFx::SlideFade(Node* node, double delay, double time, float dx, float dy, float fade, bool easeIn) {
    if (!node) return;
    const Ease ease = easeIn ? Ease::InElastic : Ease::OutElastic;
    const float a = UiStyle::elasticAmplitude;
    const float p = UiStyle::elasticPeriod;
    node->Sequence(
        {Tweener_Delay::Delay(node, delay), Tweener_Move::MoveBy(node, time, dx, dy).setEase(ease, a, p)});
    node->Sequence(
        {Tweener_Delay::Delay(node, delay), Tweener_Color::Fade(node, time, fade).setEase(ease, a, p)});
}

void PopupFx::Later(Node* host, double seconds, std::function<void()> action) {
    // Without a host there is no clock to wait on, so the action runs immediately and the caller's
    // flow still goes on.
    if (!host) {
        if (action) action();
        return;
    }
    // The wait is a tween of the host, so it is subject to StopTweens on that node. Choose a host
    // whose tweens are not stopped while the action is due.
    host->Sequence({Tweener_Delay::Delay(host, seconds), Tweener_Misc::Finish(host, std::move(action))});
}

Pool* PopupFx::MakeDiamondPool(platform::Object* parent) {
    platform::Object* o = parent->engine().createObject("Diamonds", parent);
    o->addComponent<platform::RectTransform>().stretch();
    auto& pool = o->addComponent<Pool>();
    // Makes one diamond whenever the pool calls for a new copy; Shower sets its place, scale and
    // fade on each use.
    pool.reference = [](platform::Engine&, platform::Object* p) {
        Node* icon = Ui::UiFactory::MakeIcon(
            p,
            {"Diamond", UiStyle::diamond, UiStyle::white, {{0.5f, 0.5f}, {}, {kDiamondSize, kDiamondSize}}});
        icon->autocreate = false;  // a spare copy stays out of sight until the pool hands it out
        icon->object().setActive(false);
        return &icon->object();
    };
    return &pool;
}

void PopupFx::Shower(Pool* pool, int count, float yMin, float yMax, float scaleAmplitude) {
    if (!pool) {
        LOG_WARN("diamond shower without a pool: the diamonds are paid without the show");
        return;
    }
    for (int i = 0; i < count; ++i) {
        Node* d = pool->Create();
        // A pool that gives no more diamonds ends the burst early; those already started play on.
        if (!d) return;
        // A reused diamond comes back faded out, moved and perhaps with old tweens, so everything
        // the burst changes is reset here.
        d->StopTweens(false);
        Node_Color::SetFade(d, 1.0f);
        Node_Scale::SetScale(d, 0.0f);
        Node_Rotation::SetRotation(d, 0.0f, 0.0f, 0.0f);
        Node_Position::SetPosition(d, Math::Random(-400.0f, 400.0f), Math::Random(yMin, yMax));
        // Drawn once and kept, because both sequences below need the same waits to stay in step.
        const double wait1 = Math::Random(0.0, 0.1);
        const double wait2 = Math::Random(0.0, 0.2);
        const double pop = UiStyle::rewardScaleTime;
        d->Sequence({Tweener_Delay::Delay(d, wait1),
                     Tweener_Scale::Scale(d, pop, 1.0f).setEase(Ease::OutElastic, scaleAmplitude, 0.0f),
                     Tweener_Delay::Delay(d, wait2),
                     Tweener_Color::Fade(d, kHideTime, 0.0f).setEase(Ease::InSine),
                     Tweener_Misc::Finish(d, [d] { d->Destroy(true); })});
        // The fall starts together with the fade of the first sequence. With waits of 0.05 and 0.1
        // s and a pop of 0.6 s, both begin at 0.75 s and end at 0.95 s, when the diamond goes back
        // to the pool.
        d->Sequence(
            {Tweener_Delay::Delay(d, wait1 + pop + wait2),
             Tweener_Move::MoveBy(d, kHideTime, 0.0f, Math::Random(-400.0f, -200.0f)).setEase(Ease::InSine)});
    }
}

PopupFx::RewardFace PopupFx::MakeRewardFace(platform::Object* o, Node* background,
                                            std::string_view titleKey) {
    using namespace Ui;
    RewardFace face;
    UiFactory::MakeLabel(o, {.name = "Title",
                             .text = titleKey,
                             .localize = true,
                             .size = TextSize::Title,
                             .color = UiStyle::white,
                             .place = {{0.5f, 0.5f}, {0, 560}, {900, 120}}});
    face.decoration1 = UiFactory::MakeIcon(
        o, {"Decoration1", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {0, 120}, {900, 900}}});
    face.decoration2 = UiFactory::MakeIcon(
        o, {"Decoration2", UiStyle::glow, UiStyle::white, {{0.5f, 0.5f}, {0, 120}, {460, 460}}});
    face.currency = UiFactory::MakeIcon(
        o, {"Currency", UiStyle::diamond, UiStyle::white, {{0.5f, 0.5f}, {0, 120}, {300, 300}}});
    face.amount = UiFactory::MakeLabel(o, {.name = "Amount",
                                           .text = "+^1",
                                           .size = TextSize::Title,
                                           .color = UiStyle::white,
                                           .place = {{0.5f, 0.5f}, {0, -110}, {600, 120}}});
    // The pool hangs under the background's object rather than the popup's, so background must
    // exist before the face is made.
    face.shower = MakeDiamondPool(&background->object());
    return face;
}

}  // namespace Kestrow::Application
