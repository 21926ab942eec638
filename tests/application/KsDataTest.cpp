/*
 * Runs KsData, which keeps level, score, tickets, distance and contest times, against a
 * preferences file, a clock set by hand and recorded analytics. The fixture swaps these into the
 * global service tables before a test and puts the old ones back afterwards. A typical test writes
 * preferences, loads them with SetUpReset or Reset, runs an operation and compares the values in
 * memory with the stored keys. The controller's current and previous state decide whether points
 * count and whether a game start is a new attempt.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>

#include <filesystem>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/KsData.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "support/TempFolder.h"

using Kestrow::Storage;
using Kestrow::Application::Controller;
using Kestrow::Application::KsData;

namespace {

// 2019-06-10 12:00:00 local; day starts are multiples of 86400.
constexpr int kNoonDay = 1560124800 + 12 * 3600;
constexpr int kMidnight = 1560124800;

// Turns each event into one line of text, its name followed by name=value pairs, so a test can
// compare "levelFail level=1 score=100" as a string.
struct RecordingAnalytics : platform::Analytics {
    std::vector<std::string> lines;
    void record(std::string_view event, std::initializer_list<platform::AnalyticsParam> params) override {
        std::string line(event);
        for (const auto& p : params) {
            line += ' ';
            line += p.name;
            line += '=';
            line += std::to_string(p.value);
        }
        lines.push_back(line);
    }
};

class KsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both service tables are saved whole and by value, so TearDown undoes whatever a test
        // changed in them and not just the fields set here.
        saved = platform::services();
        platform::services().preferences = &prefs;
        platform::services().clock = &clock;
        // A fixed noon makes the day boundaries predictable: the next midnight is exactly 12 hours
        // away.
        clock.setLocalNow(kNoonDay);
        savedAds = platform::adServices();
        platform::adServices().analytics = &analytics;
        // A fixed seed makes random choices repeat from run to run.
        Kestrow::Math::SetSeed(7);
        root = &engine.createObject("MainController")->addComponent<Controller>();
        // The controller is published through a static pointer. TearDown clears it before the
        // engine that made the object is destroyed.
        Controller::instance = root;
    }
    void TearDown() override {
        Controller::instance = nullptr;
        platform::services() = saved;
        platform::adServices() = savedAds;
    }
    // Moves the current state into p before changing it, because OnGame goes by the state the game
    // came from. The fields are set directly, so no transition code of the controller runs.
    void enter(Controller::State state) {
        root->p = root->state;
        root->state = state;
    }

    platform::Services saved;
    platform::AdServices savedAds;
    // A file-backed store, so that flushes show as no pending changes.
    testing_support::TempFolder folder{"ksdata"};
    platform::Preferences prefs{(folder.path() / "prefs.sqlite").string()};
    platform::Clock clock;
    RecordingAnalytics analytics;
    platform::Engine engine;
    Controller* root = nullptr;
    // Built before SetUp runs, when the services are not swapped yet, so stored values come in
    // only through a later Reset or SetUpReset.
    KsData counter;
};

}  // namespace

TEST_F(KsDataTest, FirstStartGivesLevelOneTwoTicketsAndTomorrowsRefill) {
    counter.SetUpReset();
    EXPECT_EQ(counter.values.level, 1);
    EXPECT_FLOAT_EQ(counter.values.levelDistance, 1200.0f);
    EXPECT_EQ(counter.values.ticket, 2);
    EXPECT_EQ(counter.values.score.best, 0);
    EXPECT_EQ(counter.values.score.endlessBest, 0);
    // The next refill is due one minute past the coming midnight: a day of 86400 seconds plus 60.
    EXPECT_EQ(counter.values.nextTickTime, kMidnight + 86400 + 60);
    EXPECT_EQ(counter.values.rankEndTime, 1574640000);
    // The refill is stored and flushed at once.
    EXPECT_EQ(prefs.getInt("values.ticket"), 2);
    EXPECT_EQ(prefs.getInt("values.nextTickTime"), kMidnight + 86400 + 60);
    EXPECT_EQ(prefs.pendingChanges(), 0u);
}

TEST_F(KsDataTest, StoredValuesAreReadBackAndBadLevelsBecomeOne) {
    struct Case {
        int stored;
        int level;
        float distance;
    };
    // A stored level of 0 or below is read as 1 and so gets the distance of level 1, which is
    // 1200. Large levels are kept: 100 stays 100.
    for (Case c :
         {Case{0, 1, 1200}, Case{-3, 1, 1200}, Case{4, 4, 1600}, Case{9, 9, 2000}, Case{100, 100, 4800}}) {
        prefs.setInt("values.level", c.stored);
        counter.Reset();
        EXPECT_EQ(counter.values.level, c.level) << c.stored;
        EXPECT_FLOAT_EQ(counter.values.levelDistance, c.distance) << c.stored;
    }
    // An endless game takes a fixed distance and ignores the level, which is still 100 from the
    // last case.
    counter.gameType = KsData::GameType::ENDLESS;
    counter.Reset();
    EXPECT_FLOAT_EQ(counter.values.levelDistance, 90000000.0f);

    prefs.setInt("values.score.best", 321);
    prefs.setInt("values.score.endlessBest", 654);
    prefs.setInt("values.currency", 12);
    prefs.setInt("values.levelTryCount", 3);
    prefs.setInt("values.levelReviveCount", 1);
    prefs.setInt("ks.rank.notifyTime", 11);
    prefs.setInt("ks.rank.nextRankManualTime", 22);
    prefs.setInt("ks.rank.winer", 1);
    counter.SetUpReset();
    EXPECT_EQ(counter.values.score.best, 321);
    EXPECT_EQ(counter.values.score.endlessBest, 654);
    EXPECT_EQ(counter.values.currency, 12);
    EXPECT_EQ(counter.values.levelTryCount, 3);
    EXPECT_EQ(counter.values.levelReviveCount, 1);
    EXPECT_EQ(counter.values.rankNotifyTime, 11);
    EXPECT_EQ(counter.values.nextRankManualTime, 22);
    EXPECT_EQ(counter.values.rankWiner, 1);
}

TEST_F(KsDataTest, DailyRefillKeepsLargeStocksAndRunsOncePerDay) {
    struct Case {
        int held;
        int after;
    };
    // The refill raises the stock to 2 and does not add to it: 1 becomes 2, while 3 stays 3.
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 3}}) {
        // Clearing the store also removes the time of the next refill, so a refill is due again in
        // each round.
        prefs.deleteAll();
        prefs.setInt("values.ticket", c.held);
        counter.Reset();
        EXPECT_EQ(counter.values.ticket, c.after) << c.held;
    }
    // Spent tickets are not refilled again on the same day, nor before 00:01 of the next.
    counter.values.ticket = 0;
    // Reset reads the store again, so the spent tickets must be saved first or the old count would
    // come back.
    counter.Save();
    // An hour later, the last second of the day and 59 seconds past midnight, which is one second
    // too early.
    for (int t : {kNoonDay + 3600, kMidnight + 86400 - 1, kMidnight + 86400 + 59}) {
        clock.setLocalNow(t);
        counter.Reset();
        EXPECT_EQ(counter.values.ticket, 0) << t;
    }
    // The due second itself counts. The following refill is then set from the new day, again at
    // one minute past midnight.
    clock.setLocalNow(kMidnight + 86400 + 60);
    counter.Reset();
    EXPECT_EQ(counter.values.ticket, 2);
    EXPECT_EQ(counter.values.nextTickTime, kMidnight + 2 * 86400 + 60);
}

// Each operation and the keys it writes.
TEST_F(KsDataTest, OperationsWriteTheirKeys) {
    counter.SetUpReset();
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<std::pair<const char*, int>> keys;
        bool flushed;
    };
    // The cases share one counter and build on each other, so their order matters: buy takes the
    // two tickets to 3, use brings them back to 2, and save then finds that 2 and the one revive.
    // The two notice times, 12 hours and one hour from now, are written but left unflushed.
    std::vector<Case> cases = {
        {"revive", [&] { counter.addCharactorReviveDistance(700); }, {{"values.levelReviveCount", 1}}, true},
        {"notice", [&] { counter.ShowRankNotify(); }, {{"ks.rank.notifyTime", kNoonDay + 43200}}, false},
        {"manual",
         [&] { counter.ShowRankNotifyManual(); },
         {{"ks.rank.nextRankManualTime", kNoonDay + 3600}},
         false},
        {"prize", [&] { counter.AddRankFirstPrize(); }, {{"ks.rank.winer", 1}}, true},
        {"buy", [&] { counter.BuyTicket(); }, {{"values.ticket", 3}}, true},
        {"use", [&] { counter.UseTicket(); }, {{"values.ticket", 2}}, true},
        {"save",
         [&] {
             counter.values.score.best = 5;
             counter.values.score.endlessBest = 6;
             counter.values.level = 7;
             counter.values.levelTryCount = 8;
             counter.values.currency = 99;
             counter.Save();
         },
         {{"values.score.best", 5},
          {"values.score.endlessBest", 6},
          {"values.level", 7},
          {"values.levelTryCount", 8},
          {"values.levelReviveCount", 1},
          {"values.ticket", 2},
          {"values.nextTickTime", kMidnight + 86400 + 60}},
         true},
    };
    for (auto& c : cases) {
        // Flushes what earlier steps left pending, so that pendingChanges speaks only of the
        // operation that follows.
        prefs.save();
        c.run();
        // The fallback -1 is none of the expected values, so a key that was not written fails the
        // check.
        for (auto& [key, value] : c.keys) EXPECT_EQ(prefs.getInt(key, -1), value) << c.what << " " << key;
        EXPECT_EQ(prefs.pendingChanges() == 0, c.flushed) << c.what;
    }
    EXPECT_FALSE(prefs.hasKey("values.currency"));  // read, never written
}

TEST_F(KsDataTest, UseTicketNeverGoesBelowZero) {
    // The count is set in memory without a load, so no refill can lift it above zero first.
    counter.values.ticket = 0;
    counter.UseTicket();
    EXPECT_EQ(counter.values.ticket, 0);
}

TEST_F(KsDataTest, RevivesAddTheirDistanceLessFifty) {
    // The two distances add up, each less 50: 650 from the first revive and 1250 from the second
    // make 1900.
    counter.addCharactorReviveDistance(700);
    counter.addCharactorReviveDistance(1300);
    EXPECT_FLOAT_EQ(counter.values.charactorRevivePostionZ, 1900.0f);
    EXPECT_EQ(counter.values.levelReviveCount, 2);
}

TEST_F(KsDataTest, OnGameStartsAnAttemptOnlyFromMenuOrFinish) {
    counter.SetUpReset();
    struct Case {
        Controller::State previous;
        bool resets;
        int resetTime;
    };
    // After the menu or a finish the score is cleared and resetTime goes back to 0. After a revive
    // the score stays and resetTime counts on from 3 to 4. After a loss both stay as they are.
    for (Case c : {Case{Controller::State::MENU, true, 0}, Case{Controller::State::FINISH, true, 0},
                   Case{Controller::State::REVIVE, false, 4}, Case{Controller::State::LOSE, false, 3}}) {
        counter.resetTime = 3;
        counter.values.score.current = 50;
        root->p = c.previous;
        counter.OnGame();
        EXPECT_EQ(counter.values.score.current, c.resets ? 0 : 50) << static_cast<int>(c.previous);
        EXPECT_EQ(counter.resetTime, c.resetTime) << static_cast<int>(c.previous);
    }
}

TEST_F(KsDataTest, ScoreCountsOnlyInGameAndAnnouncesABestOnce) {
    prefs.setInt("values.score.best", 2);
    counter.SetUpReset();
    int scored = 0;
    counter.hooks.taskScore = [&](int v) { scored += v; };
    enter(Controller::State::MENU);
    // Outside GAME this call adds nothing; in GAME each call adds one point, so the five calls
    // below give a score of 5.
    counter.UpdateGame();
    EXPECT_EQ(counter.values.score.current, 0);
    enter(Controller::State::GAME);
    for (int i = 0; i < 5; ++i) counter.UpdateGame();
    EXPECT_EQ(counter.values.score.current, 5);
    EXPECT_EQ(counter.values.score.best, 5);
    EXPECT_TRUE(counter.values.score.update);
    EXPECT_EQ(scored, 5);
    // Endless games count against their own best.
    counter.gameType = KsData::GameType::ENDLESS;
    // Reset goes back to the stored values and clears the score, which is why the 3 points that
    // follow make an endless best of exactly 3.
    counter.Reset();
    counter.OnScore(3);
    EXPECT_EQ(counter.values.score.endlessBest, 3);
    EXPECT_EQ(counter.values.score.best, 2);  // reloaded: the 5 was never saved
}

TEST_F(KsDataTest, ANewBestIsAnnouncedOnlyOverABestThatExisted) {
    struct Case {
        KsData::GameType type;
        int stored, scored;
        bool announced;
    } cases[] = {
        {KsData::GameType::NORMAL, 0, 14, false},  // the very first game
        {KsData::GameType::NORMAL, 10, 10, false},  {KsData::GameType::NORMAL, 10, 11, true},
        {KsData::GameType::ENDLESS, 0, 300, false}, {KsData::GameType::ENDLESS, 250, 300, true},
    };
    for (const Case& c : cases) {
        // Both bests are written in each round, the one of the other mode as 0, so a value left by
        // an earlier case cannot decide the result.
        prefs.setInt("values.score.best", c.type == KsData::GameType::NORMAL ? c.stored : 0);
        prefs.setInt("values.score.endlessBest", c.type == KsData::GameType::ENDLESS ? c.stored : 0);
        counter.gameType = c.type;
        counter.SetUpReset();
        enter(Controller::State::GAME);
        for (int i = 0; i < c.scored; ++i) counter.UpdateGame();
        const KsData::Score& s = counter.values.score;
        // Equalling the best is not enough: 10 over 10 stays quiet and 11 is announced. A stored 0
        // counts as no best yet, so a first game raises the best without announcing it.
        EXPECT_EQ(s.update, c.announced) << c.stored << " then " << c.scored;
        EXPECT_EQ(c.type == KsData::GameType::NORMAL ? s.best : s.endlessBest, std::max(c.stored, c.scored));
    }
}

// The endless buttons show the longest endless way in metres: kept over attempts and stored with
// the counters; a normal level's way and a shorter endless one leave it.
TEST_F(KsDataTest, TheLongestEndlessWayIsKeptInWholeMetres) {
    prefs.setInt("values.distance.endlessBest", 120);
    counter.gameType = KsData::GameType::ENDLESS;
    counter.SetUpReset();
    EXPECT_EQ(counter.values.endlessBestDistance, 120);
    counter.OnDistance(80.0f);
    EXPECT_EQ(counter.values.endlessBestDistance, 120);
    // The fraction is cut off and not rounded: 203.7 counts as 203.
    counter.OnDistance(203.7f);
    EXPECT_EQ(counter.values.endlessBestDistance, 203);
    // OnLose writes the counters, which puts the new best in the store before Reset reads it
    // again.
    counter.OnLose();
    EXPECT_EQ(prefs.getInt("values.distance.endlessBest"), 203);
    counter.Reset();  // the next attempt starts from nothing, the best stays
    EXPECT_FLOAT_EQ(counter.values.distance, 0.0f);
    counter.OnDistance(150.0f);
    EXPECT_EQ(counter.values.endlessBestDistance, 203);
    counter.gameType = KsData::GameType::NORMAL;
    counter.Reset();
    counter.OnDistance(5000.0f);
    EXPECT_EQ(counter.values.endlessBestDistance, 203);
}

TEST_F(KsDataTest, WinRaisesTheLevelChangesTheColourAndSaves) {
    counter.SetUpReset();
    // Forty wins in a row give a wrong colour many chances to show: the new one must differ from
    // the last and lie in 0 .. 4. The level rises by one per win, from 1 to 41.
    for (int i = 0; i < 40; ++i) {
        int before = counter.values.colorIndex;
        counter.OnWin();
        EXPECT_NE(counter.values.colorIndex, before);
        EXPECT_GE(counter.values.colorIndex, 0);
        EXPECT_LE(counter.values.colorIndex, 4);
    }
    EXPECT_EQ(counter.values.level, 41);
    EXPECT_EQ(prefs.getInt("values.level"), 41);
    EXPECT_EQ(counter.values.levelTryCount, 1);
    EXPECT_TRUE(counter.isGameWin);
    // Both events of the first win name level 1, the one just finished, so the number is taken
    // before the level goes up.
    EXPECT_EQ(analytics.lines[0], "levelComplete level=1 score=100");
    EXPECT_EQ(analytics.lines[1], "highestLevel level=1");
}

TEST_F(KsDataTest, LossCountsTheAttemptAndReportsAnEndlessBest) {
    counter.SetUpReset();
    counter.OnLose();
    // The count goes from 0 to 1 and is read from the store, which shows that OnLose saves it.
    EXPECT_EQ(prefs.getInt("values.levelTryCount"), 1);
    EXPECT_EQ(analytics.lines, std::vector<std::string>{"levelFail level=1 score=100"});
    counter.gameType = KsData::GameType::ENDLESS;
    // Set by hand, as if a best had been beaten in this game. The event then carries endlessBest
    // and not the current score.
    counter.values.score.update = true;
    counter.values.score.endlessBest = 77;
    counter.OnLose();
    EXPECT_EQ(analytics.lines.back(), "highestScore score=77");
}

TEST_F(KsDataTest, RankNoticesEndWithTheContest) {
    counter.SetUpReset();
    clock.setLocalNow(1574640000 - 100);
    EXPECT_TRUE(counter.CanAutoShowRankNotify());
    // Showing the notice puts off the next one by 12 hours, so the second question gets a no
    // although the contest still has 100 seconds to run.
    counter.ShowRankNotify();
    EXPECT_FALSE(counter.CanAutoShowRankNotify());
    // With the waiting time cleared, only the end of the contest can give a no. The end second
    // itself already counts as over.
    counter.values.rankNotifyTime = 0;
    clock.setLocalNow(1574640000);
    EXPECT_FALSE(counter.CanAutoShowRankNotify());
}

TEST_F(KsDataTest, RatePromptComesOnTheFourthCallOnly) {
    std::vector<bool> answers;
    // The answer depends on how often the method was asked before, so a call is not a mere query:
    // asking once more uses up one of the calls before the prompt.
    for (int i = 0; i < 6; ++i) answers.push_back(counter.AutoShowRate());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(prefs.getInt("rateShow.day"), 10);
}

// Counters a damaged store holds at the edges neither wrap nor stay negative.
TEST_F(KsDataTest, CountersAtTheEdgesSaturateAndNegativesBecomeZero) {
    // Adding 1 to INT_MAX overflows a signed int, which C++ leaves undefined, so a counter has to
    // be checked against the top before it is raised.
    prefs.setInt("values.levelTryCount", INT_MAX);
    prefs.setInt("values.level", INT_MAX);
    prefs.setInt("values.score.best", -40);
    prefs.setInt("values.ticket", -3);
    counter.SetUpReset();
    EXPECT_EQ(counter.values.score.best, 0);
    EXPECT_EQ(counter.values.ticket, 2);  // refilled from zero
    // Points count only in GAME, so the state is needed for the OnScore call at the end.
    enter(Controller::State::GAME);
    counter.OnLose();
    EXPECT_EQ(counter.values.levelTryCount, INT_MAX);
    counter.OnWin();
    EXPECT_EQ(counter.values.level, INT_MAX);
    // Room for just one more point: adding 5 must end at INT_MAX and not wrap to a negative score.
    counter.values.score.current = INT_MAX - 1;
    counter.OnScore(5);
    EXPECT_EQ(counter.values.score.current, INT_MAX);
}
