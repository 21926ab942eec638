#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/math/Vec2.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace Kestrow::Application {

class MergedController;
class Store;

// Plays the hub as an active player through the pointer only: taps the main buy button, drags
// equal balls onto each other, sells the cheapest ball when the board is full, opens boxes and
// collects the offline, level and box popups (closing the offers it does not take), and buys
// the next permanent booster in the store whenever its diamonds pay for one. It also claims the
// finished tasks, takes the wheel's free spin and the day's check-in. Of popups that lie over
// each other it taps the one a finger reaches, the top one.
class HubBot : public platform::Component {
public:
    struct Stats {
        int buys = 0;
        int merges = 0;
        int highestBallLevel = 1;
        int playerLevel = 1;
        double gold = 0;
        // Pace: game seconds to the first ball of each level (index = level, -1 not yet) and the
        // buys and merges of the first ten minutes (-1 before ten minutes have passed).
        std::vector<int> secondsToBall = std::vector<int>(51, -1);
        int buysFirst10Minutes = -1;
        int mergesFirst10Minutes = -1;
        int boosters = 0;  // bought in the store
        int tasksClaimed = 0;
        int wheelSpins = 0;  // free spins taken
        int checkIns = 0;
        // Game seconds of each profit prize of the wheel (gold worth days of profit at once) and
        // its size in days of profit (10 or 60), one entry each.
        std::vector<int> windfallSeconds;
        std::vector<int> windfallDays;
    };

    MergedController* controller = nullptr;
    // Headless frames are game time only; the hub's timers read the wall clock, so the bot
    // moves it along with the frames when this is set.
    bool advanceClock = false;
    int framesPerAction = 4;
    // Only goes back to the run: closes what pops up and presses play (for the run bot, whose
    // wins may lead to the hub).
    bool playRun = false;

    void onUpdate() override;
    Stats GetStats() const;

private:
    enum class Step { Idle, Pressed, Moving, Release };
    void Act();
    bool CollectPopups();
    // True when a tap at the target's centre reaches it (nothing lies over it).
    bool Reachable(platform::Object* target);
    // In the store: buys the affordable booster, then leaves.
    void ShopBoosters(Store& store);
    // The task popup, the wheel and the check-in while one of them is open.
    bool DailyRewards();
    // Opens one of them when it has something to take; true when it tapped.
    bool OpenDailyRewards();
    void Tap(platform::Object* target);
    void Drag(platform::Object* from, platform::Vec2 to);
    void StepPointer();
    void CheckPending();
    void TrackPace(float dt);

    Step step_ = Step::Idle;
    platform::Vec2 from_{}, to_{};
    int moveFrames_ = 0;
    int wait_ = 0;
    double clockCarry_ = 0;
    double gameSeconds_ = 0;
    // What the last action should have changed, checked before the next one.
    int pendingBuyEmpty_ = -1;
    int pendingMergePlace_ = -1, pendingMergeLevel_ = 0;
    Stats stats_;
    const void* lastBox_ = nullptr;
    int boxTaps_ = 0;
    // A claim, spin or check-in tapped, checked before the next action.
    const void* pendingTask_ = nullptr;
    int pendingMission_ = -1;
    bool pendingSpin_ = false;
    int pendingCheckInDay_ = -1;
    bool windfallSeen_ = false;
    double nextDailyLook_ = 0;  // game seconds: when to look at the task button again
};

// Finds the hub scene's controller and attaches a bot to it; null when "Menu" is not loaded.
HubBot* AttachHubBot(platform::Engine& engine);

}  // namespace Kestrow::Application
