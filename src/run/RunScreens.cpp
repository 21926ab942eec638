/*
 * Moves a run from state to state when no real screen does it. A timed step is queued on the
 * environment's node and checks the root's state again when it fires, because the state may have
 * changed during the wait.
 */
#include "run/RunScreens.h"

#include "application/Controller.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "run/Environment.h"
#include "run/SlopeController.h"

namespace Kestrow::Application {

using State = Controller::State;

namespace {

// With no environment node to carry the wait, the action runs at once, inside this call.
void later(SlopeController* controller, double seconds, std::function<void()> action) {
    Kestrow::Node* host = controller ? static_cast<Kestrow::Node*>(controller->environment) : nullptr;
    if (!host) {
        action();
        return;
    }
    Tweener_Delay::Delay(host, seconds);
    Tweener_Misc::Finish(host, std::move(action));
    host->Sequence({});
}

void change(State s) {
    if (Controller::instance) Controller::instance->ChangeState(s);
}

}  // namespace

// Outside MENU and READY the call does nothing, so a repeated press can't restart a running game.
void RunScreens::Play() {
    Controller* root = Controller::instance;
    if (root && (root->state == State::MENU || root->state == State::READY)) change(State::GAME);
}

void RunScreens::ShowRevive() {
    later(controller, reviveDeclineDelay, [] {
        if (Controller::instance && Controller::instance->state == State::REVIVE) change(State::FINISH);
    });
}

void RunScreens::ShowFinish() {
    SlopeController* c = controller;
    later(controller, finishRestartDelay, [c] {
        Controller* root = Controller::instance;
        if (!root || root->state != State::FINISH) return;
        if (c && c->environment) c->environment->ChangeBgm();
        change(State::GAME);
    });
}

void RunScreens::ShowUnlock(int, std::function<void()> onClose) {
    if (onClose) onClose();
}

void RunScreens::ShowGacha() {
    change(State::FINISH);
}

}  // namespace Kestrow::Application
