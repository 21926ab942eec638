/*
 * Plays the entrance and exit of popups, the reveal of a reward and the shake of a refused
 * control. Each function sets a start pose where it needs one, queues tweens on the nodes and
 * returns without waiting. Background, glow and main node are animated independently, and a null
 * one is skipped. The resting position is passed in by the caller instead of being read from the
 * node, so an interrupted motion does not shift where a popup settles.
 */
#include "application/ui/UiAnimations.h"

#include <utility>

#include "framework/Node.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"

namespace Kestrow::Application::Ui {

using platform::Ease;

namespace {
// Sequences take a callback only when there is one.
platform::TweenRef appendDone(Node* node, std::function<void()>& callback) {
    if (callback) Tweener_Misc::Finish(node, std::move(callback));
    return {};
}
}  // namespace

void UiAnimations::PopupEnter(Node* root, Node* background, platform::Vec2 rest, std::function<void()> done,
                              float backgroundAlpha) {
    if (background) {
        background->StopTweens(false);
        Node_Color::SetFade(background, 0.0f);
        background->Sequence({Tweener_Color::Fade(background, UiStyle::popupEnterTime, backgroundAlpha)});
    }
    // With nothing to move, done is called at once so that the caller's next step is not lost.
    if (!root) {
        if (done) done();
        return;
    }
    root->StopTweens(false);
    // Read and passed back to the move, so the slide changes x and y while the node keeps its
    // depth.
    float z = Node_Position::GetPositionZ(root);
    // Placed off its rest by popupDrop in y, after the old tweens are stopped so that they cannot
    // move it again. With rest.y 40 and a drop of 1000 it would travel from 1040 to 40.
    Node_Position::SetPosition(root, rest.x, rest.y + UiStyle::popupDrop);
    root->Sequence({Tweener_Move::Move(root, UiStyle::popupEnterTime, rest.x, rest.y, z)
                        .setEase(Ease::OutElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod),
                    appendDone(root, done), Tweener_Misc::Name(root, kEnter)});
}

void UiAnimations::PopupExit(Node* root, Node* background, platform::Vec2 rest, std::function<void()> done) {
    if (background) {
        background->StopTweens(false);
        background->Sequence({Tweener_Color::Fade(background, UiStyle::popupExitTime, 0.0f)});
    }
    if (!root) {
        if (done) done();
        return;
    }
    // The start is not reset here: a popup closed during its entrance leaves from where it is,
    // towards the same offset point the entrance starts from.
    root->StopTweens(false);
    float z = Node_Position::GetPositionZ(root);
    root->Sequence({Tweener_Move::Move(root, UiStyle::popupExitTime, rest.x, rest.y + UiStyle::popupDrop, z)
                        .setEase(Ease::InElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod),
                    appendDone(root, done), Tweener_Misc::Name(root, kExit)});
}

void UiAnimations::RewardReveal(Node* background, Node* reward, Node* glow, std::function<void()> done) {
    if (background) {
        background->StopTweens(false);
        Node_Color::SetColor(background, UiStyle::rewardStart);
        background->Sequence({Tweener_Color::Color(background, UiStyle::rewardFadeTime, UiStyle::rewardDim)});
    }
    if (glow) {
        // Stops the named turn alone, leaving the glow's other tweens running. Without this a
        // repeated reveal would add a second endless turn and the glow would spin faster.
        glow->StopTween(kGlow);
        // One second per turn step, linear and incremental: a steady 10° a second.
        glow->Sequence(
            {Tweener_Rotate::RotateBy(glow, 1.0, UiStyle::glowDegreesPerSecond).setEase(Ease::Linear),
             Tweener_Misc::Loops(glow, -1, platform::LoopType::Incremental),
             Tweener_Misc::Name(glow, kGlow)});
    }
    if (!reward) {
        if (done) done();
        return;
    }
    reward->StopTweens(false);
    // Scaled to zero right away so the reward is not seen at full size before its first tween
    // step.
    Node_Scale::SetScale(reward, {0.0f, 0.0f, 0.0f});
    reward->Sequence({Tweener_Scale::Scale(reward, UiStyle::rewardScaleTime, 1.0f)
                          .setEase(Ease::OutElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod),
                      appendDone(reward, done)});
}

void UiAnimations::ShakeRefusal(Node* control) {
    // A shake in progress is left to finish. The steps are relative, so overlapping shakes would
    // add up their offsets.
    if (!control || control->GetTween(kShake)) return;
    const double t = UiStyle::shakeStepTime;
    const float* s = UiStyle::shakeSteps;
    // Four moves in a row, each starting where the last ended, so the offsets must sum to zero for
    // the control to return to its place: -10, 20, -20, 10 would pass through -10, 10, -10 and 0.
    // The table needs at least four entries.
    control->Sequence({Tweener_Move::MoveBy(control, t, s[0], 0.0f).setEase(Ease::Linear),
                       Tweener_Move::MoveBy(control, t, s[1], 0.0f).setEase(Ease::Linear),
                       Tweener_Move::MoveBy(control, t, s[2], 0.0f).setEase(Ease::Linear),
                       Tweener_Move::MoveBy(control, t, s[3], 0.0f).setEase(Ease::Linear),
                       Tweener_Misc::Name(control, kShake)});
}

}  // namespace Kestrow::Application::Ui
