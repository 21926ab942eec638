/*
 * Plays a short burst of light and stars on a reusable node. build lays out the parts once and
 * leaves them hidden; OnCreate then resets each part and starts its tweens afresh, so one copy can
 * be played many times. Returning the copy afterwards is left to whoever took it.
 */
#include "hub/BuffAnim.h"

#include <cmath>
#include <numbers>

#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace Kestrow::Application {

using namespace Ui;
using platform::Ease;

namespace {
constexpr float kLightSize = 220;
constexpr float kStarSize = 46;
constexpr float kStarReach = 150;
constexpr double kBurstTime = 0.7;
}  // namespace

BuffAnim* BuffAnim::build(platform::Object* parent) {
    platform::Object* o =
        UiFactory::MakeRect(parent, "BuffAnim", {{0.5f, 0.5f}, {}, {kLightSize, kLightSize}});
    auto& a = o->addComponent<BuffAnim>();
    a.CacheComponents();
    a.autocreate = false;
    a.light = UiFactory::MakeIcon(o, {.name = "Light",
                                      .sprite = UiStyle::glow,
                                      .color = UiStyle::gold,
                                      .place = {{0.5f, 0.5f}, {}, {kLightSize, kLightSize}}});
    for (Node*& s : a.stars) {
        s = UiFactory::MakeIcon(
            o, {.name = "Star", .sprite = "UI/star", .place = {{0.5f, 0.5f}, {}, {kStarSize, kStarSize}}});
    }
    o->setActive(false);
    return &a;
}

void BuffAnim::OnCreate() {
    if (light) {
        // A reused copy still has the end state of its last burst, enlarged and faded out, so
        // tweens, scale and fade are reset before the new ones start.
        light->StopTweens(false);
        Node_Scale::SetScale(light, 0.3f);
        Node_Color::SetFade(light, 1.0f);
        light->Sequence({Tweener_Scale::Scale(light, kBurstTime, 1.4f).setEase(Ease::OutSine)});
        // A second sequence on the same node, so the light fades while it grows. The 0.2 s wait
        // and 0.5 s fade end with the growth at 0.7 s.
        light->Sequence(
            {Tweener_Delay::Delay(light, 0.2), Tweener_Color::Fade(light, kBurstTime - 0.2, 0.0f)});
    }
    for (int i = 0; i < kStars; ++i) {
        Node* s = stars[static_cast<size_t>(i)];
        if (!s) continue;
        // The stars leave at even angles: with six, star 1 goes at 60 degrees and travels about
        // (75, 130) of its 150 reach. MoveBy is relative, hence the return to the centre first.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kStars;
        s->StopTweens(false);
        Node_Position::SetPosition(s, 0.0f, 0.0f);
        Node_Scale::SetScale(s, 1.0f);
        Node_Color::SetFade(s, 1.0f);
        s->Sequence(
            {Tweener_Move::MoveBy(s, kBurstTime, kStarReach * std::cos(angle), kStarReach * std::sin(angle))
                 .setEase(Ease::OutCubic)});
        s->Sequence({Tweener_Delay::Delay(s, 0.3), Tweener_Color::Fade(s, kBurstTime - 0.3, 0.0f)});
        s->Sequence({Tweener_Delay::Delay(s, 0.3), Tweener_Scale::Scale(s, kBurstTime - 0.3, 0.4f)});
    }
}

}  // namespace Kestrow::Application
