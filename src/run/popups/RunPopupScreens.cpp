/*
 * Forwards the run flow's popup requests to RunPopups, whose AsScreens sets the pointer. Without
 * it, the unlock and the card draw fall back to the base class, the mission reward goes straight
 * to FINISH so that the flow does not stop, and the other requests do nothing.
 */
#include "run/popups/RunPopupScreens.h"

#include <utility>

#include "application/Controller.h"
#include "platform/Log.h"
#include "run/popups/RunPopups.h"

namespace Kestrow::Application {

void RunPopupScreens::ShowUnlock(int ballIndex, std::function<void()> onClose) {
    if (popups) {
        popups->ShowUnlock(ballIndex, std::move(onClose));
    } else {
        RunScreens::ShowUnlock(ballIndex, std::move(onClose));
    }
}

void RunPopupScreens::ShowGacha() {
    if (popups) {
        popups->ShowGacha();
    } else {
        RunScreens::ShowGacha();
    }
}

bool RunPopupScreens::MissionComplete() {
    return popups && popups->MissionComplete();
}

void RunPopupScreens::ShowMissionReward() {
    if (popups) {
        popups->ShowMissionReward();
    } else if (Controller::instance) {
        Controller::instance->ChangeState(Controller::State::FINISH, 0);
    }
}

void RunPopupScreens::ShowUpdateInfo() {
    if (popups) popups->ShowUpdateInfoIfOldPlayer();
}

void RunPopupScreens::ShowPromotion(int value) {
    if (popups) popups->ShowPromotion(value);
}

// Any nonzero parameter counts as true, so 2 saves the counters just as 1 does.
void RunPopupScreens::ShowRandomUnlock(int type, int parameter) {
    if (popups) popups->ShowRandomUnlock(type, parameter != 0);
}

void RunPopupScreens::ShowPresent() {
    if (popups) popups->TapPresent();
}

}  // namespace Kestrow::Application
