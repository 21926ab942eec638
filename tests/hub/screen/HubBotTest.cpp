#include <array>

#include "application/KsConfig.h"
#include "hub/HubBot.h"
#include "hub/HubPopups.h"
#include "hub/UpgradeAllBallLayer.h"
#include "hub/UpgradeLv.h"
#include "hub/Store.h"
#include "hub/screen/HubSceneFixture.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;

TEST_F(HubScene, TheBotIsOnlyAttachedToTheHub) {
    EXPECT_EQ(AttachHubBot(game.engine()), nullptr);
    Load();
    EXPECT_NE(AttachHubBot(game.engine()), nullptr);
}

// Five minutes of active play from a new save reach at least the pace of the tables (ball level
// 5 after about a minute and a half), through the pointer only.
TEST_F(HubScene, TheBotPlaysTheHubThroughThePointer) {
    Load();
    HubBot* bot = AttachHubBot(game.engine());
    ASSERT_NE(bot, nullptr);
    bot->advanceClock = true;
    const int64_t start = game.clock().localNow();
    game.frames(5 * 60 * 60);
    const HubBot::Stats s = bot->GetStats();
    EXPECT_NEAR(static_cast<double>(game.clock().localNow() - start), 300, 2);
    EXPECT_GE(s.buys, 5);
    EXPECT_GT(s.merges, 10);
    EXPECT_GE(s.highestBallLevel, 5);
    EXPECT_GE(s.playerLevel, 3);
    EXPECT_EQ(s.gold, data().gold);
}

TEST_F(HubScene, TheBotBuysTheBoostersItsDiamondsPayFor) {
    data().diamond = 360;  // the first money card (200) and the first discount card (150)
    Load();
    HubBot* bot = AttachHubBot(game.engine());
    ASSERT_NE(bot, nullptr);
    game.seconds(20);
    EXPECT_EQ(data().boosterMoneyLv, 1);
    EXPECT_EQ(data().discountLv, 1);
    EXPECT_EQ(bot->GetStats().boosters, 2);
    EXPECT_FALSE(hub()->screens.store->IsOpen());
    EXPECT_GT(bot->GetStats().merges + bot->GetStats().buys, 0);  // and back to the board
}

// The same seed plays the same game: every draw of the hub (gift boxes and their balls
// included) comes from the seeded game draw.
TEST(HubBotReplay, AFixedSeedReplaysTheSameHub) {
    struct Outcome {
        std::array<int, 12> board{};
        double gold = 0;
        int merges = 0;
    };
    auto play = [] {
        testing_support::TestGame game(true, 7);
        RegisterHubScene(game.engine());
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
        HubBot* bot = AttachHubBot(game.engine());
        bot->advanceClock = true;
        game.frames(6 * 60 * 60);
        Outcome o;
        const auto& d = Kestrow::Application::Controller::instance->dao->GameData;
        for (size_t i = 0; i < 12; ++i) o.board[i] = d.plantLvs[i];
        o.gold = d.gold;
        o.merges = bot->GetStats().merges;
        return o;
    };
    const Outcome a = play(), b = play();
    EXPECT_GT(a.merges, 10);
    EXPECT_EQ(a.board, b.board);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.merges, b.merges);
}

// The day's check-in, the wheel's free spin and the finished tasks are taken along the way, and
// the bot goes back to the board afterwards.
TEST_F(HubScene, TheBotTakesTheDailyRewards) {
    data().playerLevel = 5;  // the wheel is open
    data().diamond = 0;
    Load();
    HubBot* bot = AttachHubBot(game.engine());
    ASSERT_NE(bot, nullptr);
    bot->advanceClock = true;
    game.frames(4 * 60 * 60);
    const HubBot::Stats s = bot->GetStats();
    EXPECT_EQ(s.checkIns, 1);
    EXPECT_EQ(data().checkInDay, 1);
    EXPECT_EQ(s.wheelSpins, 1);
    EXPECT_EQ(data().freeWheelCount, 0);
    EXPECT_GT(s.tasksClaimed, 0);
    EXPECT_GT(s.merges, 10) << "the rewards do not hold up the play";
}

// An offer that opens over the level-up popup covers its button: the bot closes the offer first
// (the one a finger reaches), then collects, and goes back to the board.
TEST_F(HubScene, TheBotClearsPopupsThatLieOverEachOther) {
    for (int& lv : data().plantLvs) lv = 0;
    data().plantLvs[0] = data().plantLvs[1] = 3;
    Load();
    hub()->parkingMgr->popups->ShowUpgradeLv(Kestrow::Application::Misc::KsConfig::Instance().levelLst[0]);
    hub()->parkingMgr->popups->ShowUpgradeAllBall();
    game.seconds(1);
    ASSERT_TRUE(hub()->popups.upgradeLv->IsOpen());
    ASSERT_TRUE(hub()->popups.upgradeAllBall->IsOpen());
    HubBot* bot = AttachHubBot(game.engine());
    ASSERT_NE(bot, nullptr);
    game.seconds(10);
    EXPECT_FALSE(hub()->popups.upgradeLv->IsOpen());
    EXPECT_FALSE(hub()->popups.upgradeAllBall->IsOpen());
    EXPECT_GE(bot->GetStats().merges, 1) << "back to the board";
}
