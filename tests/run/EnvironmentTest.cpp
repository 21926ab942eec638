#include <gtest/gtest.h>

#include "run/RunFixture.h"

using namespace run_test;
using namespace Kestrow::Application;

TEST(Run_Environment, ReviveOfferedBelowThreeRevivesAndFrom200Points) {
    struct Case {
        int revives, score;
        bool offer;
    };
    for (Case c : {Case{0, 199, false}, Case{0, 200, true}, Case{2, 5000, true}, Case{3, 5000, false}})
        EXPECT_EQ(Environment::OffersRevive(c.revives, c.score), c.offer) << c.revives << " " << c.score;
}

TEST(Run_Environment, LoseRoutesToReviveOrFinish) {
    for (int score : {100, 300}) {
        RunFixture f;
        f.root().ChangeState(State::GAME);
        f.game.frames(1);
        f.counter().values.score.current = score;
        f.root().ChangeState(State::LOSE);
        f.game.seconds(0.2);
        EXPECT_EQ(f.root().state, score >= 200 ? State::REVIVE : State::FINISH) << score;
    }
}

TEST(Run_Environment, PauseInGameFreezesAndEnteringGameWhilePausedDoesNothing) {
    RunFixture f;
    f.root().ChangeState(State::GAME);
    f.game.frames(1);
    f.sc->Pause();
    EXPECT_TRUE(f.ball().pause.state);
    int games = f.sc->stats.games;
    f.root().state = State::FINISH;
    f.root().ChangeState(State::GAME);
    EXPECT_EQ(f.sc->stats.games, games);
    f.sc->Resume();
    EXPECT_FALSE(f.ball().pause.state);
}
