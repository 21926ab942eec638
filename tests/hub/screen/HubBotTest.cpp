#include "hub/HubBot.h"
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
