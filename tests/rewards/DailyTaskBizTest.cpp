/*
 * Checks task rows, reward claims, the daily reset and the current mission against a booted game.
 * Reports such as MergedBall and GetBall raise the counts of the rows held by the KsConfig
 * singleton, which are mirrored in Storage under "task.<id>." keys, and ClaimTask pays into the
 * player's saved data. Run reports such as OnJump go to the current mission instead, and
 * ResetGameTask copies the mission's figures into gameTask, the row through which it is claimed.
 * The tests set the controller's state by hand, because badges and mission progress depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/RunSceneController.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "rewards/DailyTaskBiz.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using Kestrow::Storage;
using Kestrow::Times;
using Misc::KsConfig;
using Misc::KsDailyTask;
using State = Controller::State;
using testing_support::TestGame;

namespace {
// Counts mission notices; the other callbacks are empty so that a run can be attached without a
// scene.
struct FakeRun : RunSceneController {
    int missionNotices = 0;
    void OnLose() override {}
    void OnMenu() override {}
    void OnReady() override {}
    void OnGame() override {}
    void OnFinish() override {}
    void OnRevive() override {}
    void OnWin() override {}
    void OnMissionComplete() override { ++missionNotices; }
    void OnBest() override {}
};

// Looks through the daily and the one-off list and returns the live row, so a test sees what the
// service changes in it. Null means that neither list holds the id, which is how a claimed one-off
// row shows.
KsDailyTask* row(int taskId) {
    KsConfig& config = KsConfig::Instance();
    for (auto* list : {&config.dailyTasks, &config.missions}) {
        for (KsDailyTask* t : *list) {
            if (t->taskId == taskId) return t;
        }
    }
    return nullptr;
}

// A booted game whose current mission is stored up front.
struct MissionGame {
    // Passing false leaves the game unbooted, so the constructor body can fill Storage before
    // boot() creates the controller and loads the mission. Written after boot, these values would
    // come too late.
    TestGame game{false};
    MissionGame(Mission::Type type, int complete, int currency = 40) {
        Storage::SetInt(Mission::Key(1), 1);
        Storage::SetInt(Mission::Key(1, "type"), static_cast<int>(type));
        Storage::SetInt(Mission::Key(1, "behaviour"), static_cast<int>(Mission::Behaviour::PROGRESSIVE));
        Storage::SetInt(Mission::Key(1, "state"), static_cast<int>(Mission::State::NORMAL));
        Storage::SetInt(Mission::Key(1, "values.complete"), complete);
        Storage::SetInt(Mission::Key(1, "values.currency"), currency);
        game.boot();
    }
    Controller& root() { return *Controller::instance; }
    DailyTaskBiz& biz() { return *root().taskBiz; }
};
}  // namespace

// A default TestGame has already booted, so the controller and its services exist right after
// construction.
TEST(Rewards_DailyTaskBiz, RootMakesTasksAndCardDrawAtStart) {
    TestGame game;
    Controller& root = *Controller::instance;
    ASSERT_NE(root.taskBiz, nullptr);
    ASSERT_NE(root.gachaBiz, nullptr);
    ASSERT_NE(root.taskBiz->GetCurrentMission(), nullptr);
    EXPECT_EQ(root.taskBiz->GetCurrentMission()->GetIndex(), 1);
    EXPECT_EQ(root.taskBiz->gameTask.taskId, DailyTaskBiz::kGameTaskId);
    EXPECT_EQ(root.taskBiz->gameTask.oid, DailyTaskBiz::kGameTaskId);
}

TEST(Rewards_DailyTaskBiz, MergesAdvanceDailyRowsUntilComplete) {
    TestGame game;
    Controller& root = *Controller::instance;
    DailyTaskBiz& biz = *root.taskBiz;
    KsDailyTask* small = row(1001);  // 30 merges
    KsDailyTask* big = row(1002);    // 100 merges
    ASSERT_TRUE(small && big);
    int badges = 0;
    // OnTaskBadge is static and outlives this test, while the callback refers to a local counter;
    // it has to be removed before the test returns.
    int token = DailyTaskBiz::OnTaskBadge.add([&] { ++badges; });

    root.state = State::MERGED;
    // 29 merges leave the 30-merge row one short; the next one completes it and raises a single
    // notice.
    for (int i = 0; i < 29; ++i) biz.MergedBall();
    EXPECT_EQ(small->state, 0);
    EXPECT_EQ(badges, 0);
    biz.MergedBall();
    EXPECT_EQ(small->state, 1);
    EXPECT_EQ(small->completeNum, 30);
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(Storage::GetInt("task.1001.state"), 1);
    EXPECT_EQ(Storage::GetInt("task.1001.complete"), 30);

    biz.MergedBall();  // a complete row counts no further
    EXPECT_EQ(small->completeNum, 30);
    // Both rows count the same merges: after 31 of them the small row has stopped at 30 and the
    // big one goes on.
    EXPECT_EQ(big->completeNum, 31);
    biz.WatchAd();  // no row of that logic
    EXPECT_EQ(big->completeNum, 31);

    // Outside the hub's main layer the notice shows nothing.
    root.state = State::GAME;
    // 31 + 69 = 100 completes the big row, yet the badge count stays at 1.
    for (int i = 0; i < 69; ++i) biz.MergedBall();
    EXPECT_EQ(big->state, 1);
    EXPECT_EQ(badges, 1);
    DailyTaskBiz::OnTaskBadge.remove(token);
}

TEST(Rewards_DailyTaskBiz, ClaimPaysOnceAndOnlyWhenComplete) {
    TestGame game;
    Controller& root = *Controller::instance;
    DailyTaskBiz& biz = *root.taskBiz;
    KsDailyTask* task = row(1001);  // 30 diamonds
    int diamonds = root.dao->GameData.diamond;

    // The count is set directly and the row's state stays 0, so this tries a claim at 29 of 30.
    task->completeNum = 29;
    EXPECT_EQ(biz.ClaimTask(*task), DailyTaskBiz::Claim::NONE);
    EXPECT_EQ(root.dao->GameData.diamond, diamonds);

    // A full count still stored as in progress can be claimed.
    task->completeNum = 30;
    EXPECT_EQ(biz.ClaimTask(*task), DailyTaskBiz::Claim::ROW);
    EXPECT_EQ(root.dao->GameData.diamond, diamonds + 30);
    // A row's state goes from 0 in progress to 1 complete to 2 claimed, and 2 bars any further
    // payment, also through CompletedTask below.
    EXPECT_EQ(task->state, 2);
    EXPECT_EQ(Storage::GetInt("task.1001.state"), 2);
    EXPECT_EQ(biz.ClaimTask(*task), DailyTaskBiz::Claim::NONE);
    biz.CompletedTask(*task);
    EXPECT_EQ(root.dao->GameData.diamond, diamonds + 30);
    // The reward is in the saved record, not only in memory.
    PersistData reread(game.dataFolder().string(), {});
    // A second PersistData on the same folder reads what was written to disk, independent of the
    // controller's copy.
    reread.Load();
    EXPECT_EQ(reread.GameData.diamond, diamonds + 30);
}

TEST(Rewards_DailyTaskBiz, DailyRowsStartOverAtTheFirstSecondOfTheNextDay) {
    TestGame game;
    Controller& root = *Controller::instance;
    DailyTaskBiz& biz = *root.taskBiz;
    // A reference to the live field, so the checks below see the new time once a reset has moved
    // it.
    int& next = root.dao->GameData.nextDayTime;
    int tomorrow = Times::DayFirstSecond() + Times::Hours(24);
    ASSERT_EQ(next, tomorrow);
    // 30 merges complete row 1001 and leave 1002 at 30 of 100, so the reset is tried on a finished
    // and on an unfinished row.
    for (int i = 0; i < 30; ++i) biz.MergedBall();
    biz.GetBall(3, 1);
    ASSERT_EQ(row(1001)->state, 1);
    ASSERT_EQ(row(2003)->state, 1);

    EXPECT_FALSE(biz.NextDayReset(next));  // same day
    // One second before the stored time nothing may reset; at exactly that time it must.
    game.clock().setLocalNow(tomorrow - 1);
    EXPECT_FALSE(biz.NextDayReset(next));
    EXPECT_EQ(row(1001)->completeNum, 30);

    game.clock().setLocalNow(tomorrow);
    EXPECT_TRUE(biz.NextDayReset(next));
    for (int id : {1001, 1002}) {
        EXPECT_EQ(row(id)->state, 0);
        EXPECT_EQ(row(id)->completeNum, 0);
        EXPECT_EQ(Storage::GetInt("task." + std::to_string(id) + ".complete"), 0);
    }
    EXPECT_EQ(row(2003)->state, 1);  // one-off rows stay
    EXPECT_EQ(next, tomorrow + Times::Hours(24));
    // The first reset moved the stored time a day ahead, so a second call at the same moment does
    // nothing.
    EXPECT_FALSE(biz.NextDayReset(next));
}

TEST(Rewards_DailyTaskBiz, OneOffRowsCountPlacedBallsAndLeaveOnceClaimed) {
    TestGame game;
    Controller& root = *Controller::instance;
    DailyTaskBiz& biz = *root.taskBiz;
    auto& missions = KsConfig::Instance().missions;
    size_t rows = missions.size();

    biz.GetBall(45, 1);  // no row names level 45
    // One report feeds both rows for level 6: two balls finish the row that needs one and leave
    // the other at 2 of 3.
    biz.GetBall(6, 2);   // 2006 needs one, 2106 needs three
    EXPECT_EQ(row(2006)->state, 1);
    EXPECT_EQ(row(2106)->state, 0);
    EXPECT_EQ(row(2106)->completeNum, 2);
    EXPECT_EQ(Storage::GetInt("task.2106.complete"), 2);

    double gold = root.dao->GameData.gold;
    KsDailyTask* claimed = row(2006);  // 12800 gold
    // Claiming a one-off row takes it out of the list, so the result is MISSION_LIST where a daily
    // row gives ROW.
    EXPECT_EQ(biz.ClaimTask(*claimed), DailyTaskBiz::Claim::MISSION_LIST);
    EXPECT_DOUBLE_EQ(root.dao->GameData.gold, gold + 12800);
    EXPECT_EQ(missions.size(), rows - 1);
    // The old pointer is compared by address and not read, since its row has left the list.
    EXPECT_EQ(std::find(missions.begin(), missions.end(), claimed), missions.end());

    // Claimed rows are not loaded again; the others keep their progress.
    KsConfig::Instance().InitData();
    EXPECT_EQ(KsConfig::Instance().missions.size(), rows - 1);
    EXPECT_EQ(row(2006), nullptr);
    EXPECT_EQ(row(2106)->completeNum, 2);
}

TEST(Rewards_DailyTaskBiz, RunEventsReachTheMissionOnlyInGame) {
    // The member pointer lets one loop drive four different reports, each against the mission type
    // that counts it.
    struct Case {
        Mission::Type type;
        void (DailyTaskBiz::*report)(int);
    };
    const Case cases[] = {
        {Mission::Type::CURRENCY, &DailyTaskBiz::OnCurrency},
        {Mission::Type::SCORE, &DailyTaskBiz::OnScore},
        {Mission::Type::JUMP, &DailyTaskBiz::OnJump},
        {Mission::Type::BOOST, &DailyTaskBiz::OnBoost},
    };
    for (const Case& c : cases) {
        MissionGame g(c.type, 3);
        DailyTaskBiz& biz = g.biz();
        g.root().state = State::MENU;
        // OnGame opens the game for the mission, but the reports made in MENU and REVIVE are
        // dropped, so current is still 0 when GAME begins.
        biz.OnGame();
        (biz.*c.report)(1);
        g.root().state = State::REVIVE;
        (biz.*c.report)(1);
        EXPECT_EQ(biz.mission->values.current, 0);
        g.root().state = State::GAME;
        (biz.*c.report)(2);
        EXPECT_EQ(biz.mission->values.current, 2);
        // Copies the mission's progress into gameTask; 2 of 3 keeps the row in progress.
        biz.ResetGameTask();
        EXPECT_EQ(biz.gameTask.completeNum, 2);
        EXPECT_EQ(biz.gameTask.needNum, 3);
        EXPECT_EQ(biz.gameTask.state, 0);
    }
}

// Score reaches the mission through the counters and completes it mid-run.
TEST(Rewards_DailyTaskBiz, ScoreCompletesTheMissionDuringTheRun) {
    MissionGame g(Mission::Type::SCORE, 1000, 30);
    FakeRun run;
    g.root().slopeController = &run;
    g.root().state = State::GAME;
    g.biz().OnGame();
    // 999 of 1000 points leave the mission open, the next point completes it, and the 200 after
    // that must not raise a second notice.
    for (int i = 0; i < 999; ++i) g.root().counter->OnScore(1);
    EXPECT_EQ(g.biz().mission->state, Mission::State::NORMAL);
    g.root().counter->OnScore(1);
    EXPECT_EQ(g.biz().mission->state, Mission::State::COMPLETE);
    EXPECT_EQ(run.missionNotices, 1);
    g.root().counter->OnScore(200);
    EXPECT_EQ(run.missionNotices, 1);
    // The run is declared after the game and so is destroyed first; the controller must let go of
    // it before that.
    g.root().slopeController = nullptr;
}

TEST(Rewards_DailyTaskBiz, ClaimingTheGameTaskPaysAndMovesToTheNextMission) {
    MissionGame g(Mission::Type::JUMP, 2, 40);
    // The language has to be loaded before ResetGameTask, which fills in the name and description
    // checked below.
    I18NManager::Instance().Load(I18NManager::english);
    DailyTaskBiz& biz = g.biz();
    biz.ResetGameTask();
    EXPECT_EQ(biz.gameTask.taskName, "You Jump,I Jump!");
    EXPECT_EQ(biz.gameTask.taskDesc, "JUMP 2 TIMES");
    EXPECT_EQ(biz.gameTask.awardNum, 40);
    EXPECT_EQ(biz.gameTask.missionIcon, "task-1");
    EXPECT_EQ(biz.ClaimTask(biz.gameTask), DailyTaskBiz::Claim::NONE);

    g.root().state = State::GAME;
    biz.OnGame();
    biz.OnJump(1);
    biz.OnJump(1);
    ASSERT_EQ(biz.mission->state, Mission::State::COMPLETE);
    // The row takes over the mission's completion here, which makes it claimable.
    biz.ResetGameTask();
    EXPECT_EQ(biz.gameTask.state, 1);

    int diamonds = g.root().dao->GameData.diamond;
    g.root().state = State::MERGED;
    EXPECT_EQ(biz.ClaimTask(biz.gameTask), DailyTaskBiz::Claim::ROW);
    EXPECT_EQ(g.root().dao->GameData.diamond, diamonds + 40);
    EXPECT_EQ(biz.mission->GetIndex(), 2);
    // The stored index counts from 0, so 1 means mission 2.
    EXPECT_EQ(Storage::GetInt("missions.index"), 1);
    // The claim has already refilled the row from the next mission, which is why claiming again at
    // once pays nothing.
    EXPECT_EQ(biz.gameTask.state, 0);
    EXPECT_EQ(biz.gameTask.taskDesc, biz.mission->GetDescription());
    EXPECT_EQ(biz.ClaimTask(biz.gameTask), DailyTaskBiz::Claim::NONE);
    EXPECT_EQ(g.root().dao->GameData.diamond, diamonds + 40);
}

TEST(Rewards_DailyTaskBiz, CurrentMissionIsRestoredAtStart) {
    TestGame game(false);
    // A stored index of 4 stands for mission 5, which does not exist yet and is made and stored
    // during boot.
    Storage::SetInt("missions.index", 4);
    game.boot();
    EXPECT_EQ(Controller::instance->taskBiz->GetCurrentMission()->GetIndex(), 5);
    EXPECT_EQ(Storage::GetInt("missions.5"), 1);
}
