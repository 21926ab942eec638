#pragma once

#include <memory>

#include "application/misc/KsDailyTask.h"
#include "framework/Event.h"
#include "rewards/Mission.h"

namespace Kestrow::Application {

// The task logic: daily rows (KsConfig::dailyTasks, wiped each day), one-off rows
// (KsConfig::missions, gone once claimed) and the game task that mirrors the current run
// mission. Made once by the root (Controller::instance->taskBiz); the run and the hub report
// their events to it. Main thread only.
class DailyTaskBiz {
public:
    using KsDailyTask = Misc::KsDailyTask;

    // oid and taskId of the game task.
    static constexpr int kGameTaskId = 10001;

    // What a claim from the task popup needs refreshed.
    enum class Claim : int { NONE = 0, ROW = 1, MISSION_LIST = 2 };

    // Raised by NoticeMissionComplete while the hub's main layer is up: the side menu shows its
    // task and menu badges.
    static inline Event<> OnTaskBadge;

    DailyTaskBiz();
    virtual ~DailyTaskBiz();

    KsDailyTask gameTask;
    std::unique_ptr<Mission> mission;

    // Run events; OnCurrency, OnScore, OnJump and OnBoost count only while the root is in GAME.
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnCurrency(int value);
    virtual void OnScore(int value);
    virtual void OnJump(int value);
    virtual void OnBoost(int value);
    // Moves on to the mission with the next number (after its reward was paid or claimed).
    virtual void NextMission();
    virtual void SkipMission();
    // Stores the current mission's number.
    virtual void Save();

    // Loads the current mission and builds the game task.
    void InitData();
    void Reset() {}
    Mission* GetCurrentMission() { return mission.get(); }
    void ResetGameTask();

    // A row may be claimed when complete, or still in progress with a full count.
    static bool CanClaim(const KsDailyTask& task);
    // Claims and pays a row; nothing when it cannot be claimed.
    void CompletedTask(KsDailyTask& task);
    // The task popup's claim button: claims, and moves the game task to the next mission.
    Claim ClaimTask(KsDailyTask& task);

    // Hub events.
    void MergedBall();
    void WatchAd();
    // num balls of level lv were placed in the hub.
    void GetBall(int lv, int num);
    void NoticeMissionComplete();

    // The hub's daily reset: when nextDayTime has come, every daily row starts over and
    // nextDayTime moves to tomorrow's first second. True when it reset.
    bool NextDayReset(int& nextDayTime);

private:
    void loadGameTask();
    void dailyStep(KsDailyTask::TaskLogic logic);
    static bool inGame();
};

}  // namespace Kestrow::Application
