/*
 * Steers in two stages: pointer events only work out a target and a step, and UpdateGame applies
 * them to the ball and camera rig. A press must come first, since it sets bind and the offset that
 * later updates build on. Each update aims afresh from the ball's current x, replacing any slide
 * in progress.
 */
#include "run/Control.h"

#include <cmath>

#include "application/Controller.h"
#include "framework/Math.h"
#include "platform/Object.h"
#include "run/Character.h"
#include "run/SlopeController.h"

namespace Kestrow::Application {

float Control::U(float px) {
    float width = controller ? controller->GetWidth() : 0.0f;
    return (px - width / 2) / scale;
}

bool Control::InGame() const {
    return Controller::instance && Controller::instance->state == Controller::State::GAME;
}

bool Control::BallLive() const {
    return controller && controller->character && controller->character->states.create;
}

void Control::OnPointerDown() {
    if (!InGame() || !BallLive()) return;
    bind = true;
    position = controller->character->transform().position().x - U(controller->GetMousePosition().x);
}

void Control::OnPointerMove() {
    OnPointerUpdate();
}

void Control::OnPointerUpdate() {
    if (!InGame() || !bind || !BallLive()) return;
    state = true;
    // The half width inside U cancels against the one in position, leaving only finger travel.
    // With the ball pressed at x 2, an 80 pixel drag right targets 4: destination -2, step 0.5,
    // four frames.
    current = {position + U(controller->GetMousePosition().x), 0};
    platform::Vec3 ball = controller->character->transform().position();
    start = {ball.x, ball.y};
    destination = ball.x - current.x;
    direction = destination < 0;
    step = std::fabs(destination) / factor;
}

void Control::OnPointerUp() {
    Reset();
}

// Leaves state alone; with destination and step at zero, the next UpdateGame ends the slide
// without moving the ball.
void Control::Reset() {
    bind = false;
    destination = 0;
    step = 0;
}

void Control::UpdateGame() {
    if (!BallLive()) return;
    Character* ball = controller->character;
    platform::Vec3 p = ball->transform().position();
    float x = p.x;
    if (state) {
        if (direction) {
            destination += step;
            x += step;
            if (destination >= 0) {
                state = false;
                start = current;
            }
        } else {
            destination -= step;
            x -= step;
            if (destination <= 0) {
                state = false;
                start = current;
            }
        }
    }
    ball->transform().setPosition({Math::Range(x, -elementPositionRange, elementPositionRange), p.y, p.z});
    if (Kestrow::Node* rig = controller->cameras.parent) {
        float r = cameraPositionRange;
        // With the defaults, x 10 is held to 6, then scaled to 3.6.
        float cx = Math::Range(Math::Range(x, -r, r) * cameraPositionFactor, -r, r);
        rig->transform().setPosition({cx, p.y, p.z});
    }
}

}  // namespace Kestrow::Application
