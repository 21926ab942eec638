/*
 * Checks the root controller's state changes, its bonus ball and old-player reward rules, and the
 * saved counters behind them. Each test builds a TestGame first and then takes
 * Controller::Instance(), setting up a situation by writing straight into counter->values and
 * dao->GameData. Calls that the controller and the counters make to the run scene are caught by a
 * fake placed in slopeController, which a test must take out again before the fake goes out of
 * scope. Tests about saved values call Save() and then Reset(), so that what they check has been
 * through storage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "application/Controller.h"
#include "application/KsConfig.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/RunSceneController.h"
#include "framework/Storage.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using State = Controller::State;
using testing_support::TestGame;

namespace {
// Stands in for the run scene and notes each callback in call order, so a test can compare the
// whole sequence. OnMissionComplete leaves no entry and so cannot disturb such a comparison.
struct FakeRun : RunSceneController {
    std::vector<const char*> calls;
    void OnLose() override { calls.push_back("lose"); }
    void OnMenu() override { calls.push_back("menu"); }
    void OnReady() override { calls.push_back("ready"); }
    void OnGame() override { calls.push_back("game"); }
    void OnFinish() override { calls.push_back("finish"); }
    void OnRevive() override { calls.push_back("revive"); }
    void OnWin() override { calls.push_back("win"); }
    void OnMissionComplete() override {}
    void OnBest() override { calls.push_back("best"); }
};
}  // namespace

TEST(Controller_StateMachine, IgnoresSameStateAndNoneGoesBack) {
    TestGame game;
    Controller& root = Controller::Instance();
    EXPECT_EQ(game.find("MainController"), &root.object());
    EXPECT_TRUE(root.object().isPersistent());
    EXPECT_TRUE(root.states.create);

    root.ChangeState(State::NONE);  // fresh: nothing to go back to
    EXPECT_EQ(root.state, State::NONE);
    EXPECT_EQ(root.stateChanges, 0);

    FakeRun run;
    root.slopeController = &run;
    root.ChangeState(State::MENU);
    root.ChangeState(State::MENU);
    EXPECT_EQ(run.calls, (std::vector<const char*>{"menu"}));
    EXPECT_EQ(root.p, State::NONE) << "the ignored request left p alone";

    root.ChangeState(State::GAME);
    // From GAME the first NONE returns to MENU, and the second returns from MENU to GAME. Going
    // back therefore swaps the last two states instead of walking down a history, and each swap
    // calls the scene again, which makes four calls in all.
    root.ChangeState(State::NONE);
    root.ChangeState(State::NONE);
    EXPECT_EQ(root.state, State::GAME);
    EXPECT_EQ(root.p, State::MENU);
    EXPECT_EQ(run.calls, (std::vector<const char*>{"menu", "game", "menu", "game"}));

    root.ChangeState(State::STORE);  // no hub loaded: the state is kept, nobody is called
    EXPECT_EQ(root.state, State::STORE);
    EXPECT_EQ(run.calls.size(), 4u);
    // Locals are destroyed in reverse order, so run goes before game. Clearing the pointer keeps
    // the controller from holding a dead object while the game shuts down.
    root.slopeController = nullptr;
}

TEST(Controller_BonusBall, LevelOfTheBonusBallFollowsTheHighestBall) {
    TestGame game;
    Controller& root = Controller::Instance();
    // Each row is {highest ball, expected bonus level}. Rows 3 and 29 give two levels less (1 and
    // 27), 1 gives 2, and from 29 to 30 the answer drops from 27 back to 1.
    const int cases[][2] = {{1, 2}, {2, 1}, {3, 1}, {29, 27}, {30, 1}, {50, 1}};
    for (auto [top, expected] : cases) {
        root.dao->GameData.level = top;
        EXPECT_EQ(root.GetNewGameAddBallLv(), expected) << "highest ball " << top;
    }
}

TEST(Controller_BonusBall, NoMergesYetMeansDueEvenWhenEveryPlaceIsFull) {
    TestGame game;
    Controller& root = Controller::Instance();
    root.counter->values.level = 5;
    Kestrow::GameDataModel& data = root.dao->GameData;
    data.nextMergedUiNotify = 0;
    data.mergedCount = 0;
    int open = Misc::KsConfig::CalOpenPlaneCount(data.playerLevel);
    // The last open place is indexed below as open - 1, which needs at least one open place; with
    // 0 the cast to size_t would wrap to a huge index.
    ASSERT_GE(open, 1);
    for (int i = 0; i < open; ++i) data.plantLvs[static_cast<size_t>(i)] = 3;
    EXPECT_TRUE(root.HasNewGameAddBall());
    auto before = data.plantLvs;
    root.AddNewGameAddBall(2);
    EXPECT_EQ(data.plantLvs, before) << "no empty open place: nothing changes";

    // With a merge on record the answer depends on room: no ball is due while the open places are
    // full, and one is due as soon as the last of them is set to 0, which marks it empty.
    data.mergedCount = 1;
    EXPECT_FALSE(root.HasNewGameAddBall());
    data.plantLvs[static_cast<size_t>(open - 1)] = 0;
    EXPECT_TRUE(root.HasNewGameAddBall());
    root.AddNewGameAddBall(7);
    EXPECT_EQ(data.plantLvs[static_cast<size_t>(open - 1)], 7);
    root.AddNewGameAddBall(50);  // outside 0..49
    root.counter->values.level = 4;
    EXPECT_FALSE(root.HasNewGameAddBall());
}

TEST(Controller_OldPlayer, FreshInstallNeverGetsTheReward) {
    TestGame game;
    Controller& root = Controller::Instance();
    EXPECT_FALSE(root.IsOldPlayer());
    // The flag is already stored at this point, so raising the level to 7 afterwards cannot turn a
    // new player into an old one.
    EXPECT_TRUE(Kestrow::Storage::GetBool("ksOldPlayerDealed"));
    root.counter->values.level = 7;
    EXPECT_FALSE(root.IsOldPlayer());
    int diamonds = root.dao->GameData.diamond;
    root.DealOldPlayer();
    EXPECT_EQ(root.dao->GameData.diamond, diamonds);
}

TEST(Controller_OldPlayer, PlayerFromEarlierVersionIsPaidOnce) {
    // Passing false puts off the start, so the old values are in storage before boot() reads them.
    TestGame game{false};
    Kestrow::Storage::SetInt("values.level", 4);
    Kestrow::Storage::SetInt("values.currency", 30);
    game.boot();
    Controller& root = Controller::Instance();
    ASSERT_TRUE(root.IsOldPlayer());
    // The stored currency of 30 plus 400 and 1000 makes the 1430 diamonds expected below. The
    // second DealOldPlayer() must add nothing to that.
    EXPECT_EQ(root.GetOldPlayerMoney(), 30 + 400 + 1000);
    int diamonds = root.dao->GameData.diamond;
    root.DealOldPlayer();
    root.DealOldPlayer();
    EXPECT_EQ(root.dao->GameData.diamond, diamonds + 1430);
    EXPECT_FALSE(root.IsOldPlayer());
}

TEST(KsData_Counters, FirstStartRefillsTicketsOnceADay) {
    TestGame game;
    KsData& counter = *Controller::Instance().counter;
    EXPECT_EQ(counter.values.level, 1);
    EXPECT_FLOAT_EQ(counter.values.levelDistance, 1200.0f);
    EXPECT_EQ(counter.values.ticket, 2);
    // Three differs from the refill amount of 2, so an unwanted refill on the same day would show.
    counter.values.ticket = 3;
    counter.Save();
    counter.Reset();  // same day: no refill
    EXPECT_EQ(counter.values.ticket, 3);
    game.clock().advance(24 * 3600);
    counter.values.ticket = 0;
    counter.Save();
    counter.Reset();
    EXPECT_EQ(counter.values.ticket, 2);
}

TEST(KsData_Counters, WinAlwaysChangesTheColourAndRevivesAddUp) {
    TestGame game;
    KsData& counter = *Controller::Instance().counter;
    // The colour is set back to 4 before each win, which gives a pick that could repeat it fifty
    // chances to fail.
    for (int i = 0; i < 50; ++i) {
        counter.values.colorIndex = 4;
        counter.OnWin();
        EXPECT_NE(counter.values.colorIndex, 4);
    }
    // Fifty wins on top of the starting level 1 give 51. The value is read from storage although
    // the test never calls Save(), so OnWin() has to store it.
    EXPECT_EQ(Kestrow::Storage::GetInt("values.level", 0), 51);
    counter.values.charactorRevivePostionZ = 0;
    counter.addCharactorReviveDistance(700);
    counter.addCharactorReviveDistance(1300);
    EXPECT_FLOAT_EQ(counter.values.charactorRevivePostionZ, 1900.0f);
}

TEST(KsData_Counters, BestIsAnnouncedOncePerAttempt) {
    TestGame game;
    Controller& root = Controller::Instance();
    FakeRun run;
    root.slopeController = &run;
    // A best to beat (a first game sets one quietly), kept and read back as a new attempt does.
    root.counter->values.score.best = 4;
    root.counter->Save();
    root.counter->Reset();
    root.ChangeState(State::MENU);
    root.ChangeState(State::GAME);
    // The ten updates take the best score from 4 to 10. Every update past 4 sets a new best, yet
    // the scene may hear of it once.
    for (int i = 0; i < 10; ++i) root.counter->UpdateGame();
    // Comparing with a string_view matches the text of the recorded names, not their addresses.
    EXPECT_EQ(std::count(run.calls.begin(), run.calls.end(), std::string_view("best")), 1);
    EXPECT_EQ(root.counter->values.score.best, 10);
    root.slopeController = nullptr;
}

TEST(KsData_Counters, RateIsOfferedOnTheFourthCallOnly) {
    TestGame game;
    KsData& counter = *Controller::Instance().counter;
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(counter.AutoShowRate());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false, false}));
}
