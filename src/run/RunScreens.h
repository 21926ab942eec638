#pragma once

#include <functional>

namespace Kestrow::Application {

class SlopeController;

// The screens and popups that the run's states show. The real screens plug in through this;
// the defaults keep whole runs going without them: the menu waits for Play(), a revive offer
// is declined, the finish screen starts the next game after a moment, and the popups after a
// win close at once.
class RunScreens {
public:
    virtual ~RunScreens() = default;

    SlopeController* controller = nullptr;
    double reviveDeclineDelay = 1.0;  // seconds
    double finishRestartDelay = 1.0;  // seconds

    virtual void ShowMenu() {}
    virtual void ShowGame() {}
    virtual void HideGame() {}
    virtual void GameOnLose() {}
    virtual void GameOnWin() {}
    virtual void ShowPause() {}
    virtual void ShowRevive();
    virtual void ShowFinish();
    // The unlock popup for the ball at table row `ballIndex`; onClose continues the flow.
    virtual void ShowUnlock(int ballIndex, std::function<void()> onClose);
    virtual void ShowGacha();
    // The current mission, while missions are not in the run yet: none is complete.
    virtual bool MissionComplete() { return false; }
    virtual void ShowMissionReward() {}
    // A score or mission banner.
    virtual void ShowNotification(int) {}
    // The update-info popup for a player of an earlier version.
    virtual void ShowUpdateInfo() {}
    // The promotion reward popup paying `value` diamonds.
    virtual void ShowPromotion(int /*value*/) {}
    // The random-unlock popup: type 1 ball, 2 plate.
    virtual void ShowRandomUnlock(int /*type*/, int /*parameter*/) {}
    // The timed present popup.
    virtual void ShowPresent() {}

    // The menu's play action: starts the game.
    virtual void Play();
    // Back that no popup or screen took: one step back from the state's screen.
    virtual bool Back() { return false; }
};

}  // namespace Kestrow::Application
