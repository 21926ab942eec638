// A whole run played through its screens: taps on widgets, deaths and the win come from the ball
// itself (a danger hit), the ads from the scripted network.
#include <gtest/gtest.h>

#include "run/RunFixture.h"
#include "run/screens/Finish.h"

using namespace run_test;

namespace {

struct FlowFixture : RunFixture {
    State state() { return root().state; }
    void tap(const char* path) { ASSERT_TRUE(game.tap(path)) << path; }
    void die() {
        ball().OnDangerHit();
        game.seconds(1.0);
    }
};

}  // namespace

TEST(Run_Flow, DeathsRevivesAndAWinThroughTheScreens) {
    FlowFixture f;
    f.game.seconds(1.0);
    ASSERT_EQ(f.state(), State::MENU);

    // A death before 200 points goes straight to the finish screen.
    f.tap("Canvas/Menu/Buttom/Play");
    f.game.seconds(0.8);
    ASSERT_EQ(f.state(), State::GAME);
    f.die();
    EXPECT_EQ(f.state(), State::FINISH);
    EXPECT_EQ(f.counter().values.levelTryCount, 1);

    // Retry; deaths after 200 points offer the revive, which keeps the score.
    f.game.seconds(1.0);
    f.tap("Canvas/Finish/Restart");
    f.game.seconds(1.0);
    ASSERT_EQ(f.state(), State::GAME);
    for (int revive = 1; revive <= 2; ++revive) {
        f.game.seconds(4.0);
        int score = f.counter().values.score.current;
        ASSERT_GE(score, 200);
        f.die();
        ASSERT_EQ(f.state(), State::REVIVE) << "revive " << revive;
        f.game.seconds(1.8);  // the revive button fades in first
        f.tap("Canvas/Revive/Revive");
        f.game.seconds(1.5);
        ASSERT_EQ(f.state(), State::GAME);
        EXPECT_GE(f.counter().values.score.current, score) << "the score survives the revive";
        EXPECT_EQ(f.counter().resetTime, revive);
        EXPECT_EQ(f.counter().values.levelReviveCount, revive);
    }

    // The fourth death: the offer is left alone until its countdown runs out.
    f.game.seconds(1.0);
    f.die();
    ASSERT_EQ(f.state(), State::REVIVE);
    f.game.seconds(8.0);
    EXPECT_EQ(f.state(), State::FINISH);

    // A death once the level's distance is covered counts as the win: the level goes up and
    // the finish screen offers the next one.
    int level = f.counter().values.level;
    f.game.seconds(1.0);
    f.tap("Canvas/Finish/Restart");
    f.game.seconds(1.0);
    ASSERT_EQ(f.state(), State::GAME);
    f.counter().values.levelDistance = 0.0f;
    f.die();
    f.game.seconds(2.0);
    if (f.state() == State::GAMEWIN) {
        // The card draw may follow a win (30 %): it is closed once dealt.
        f.game.seconds(2.5);
        f.tap("Canvas/RunPopups/GachaPop/Close");
        f.game.seconds(1.0);
    }
    EXPECT_EQ(f.state(), State::FINISH);
    EXPECT_EQ(f.counter().values.level, level + 1);
    EXPECT_STREQ(Kestrow::Application::Screens::Finish::RestartKey(), "NEXT");
    f.tap("Canvas/Finish/Restart");
    f.game.seconds(1.0);
    EXPECT_EQ(f.state(), State::GAME);
    EXPECT_EQ(f.counter().values.level, level + 1);
}
