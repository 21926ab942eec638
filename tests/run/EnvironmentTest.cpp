/*
 * Checks what happens around the ball during a run: where a lost run leads, how pausing guards the
 * start of a game, and how sky, fog and camera background agree. Apart from the first test, which
 * calls a static rule directly, each builds a fixture, writes the values it needs into the shared
 * state and then resets or runs frames before reading the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ThemePalette.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "run/RunFixture.h"

using namespace run_test;
using namespace Kestrow::Application;

// The cases sit on both sides of each limit: 199 against 200 points, and 2 against 3 revives with
// points to spare, so moving either limit by one fails.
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
        // Set after the frame and right before the loss, so no frame of play can alter the score
        // that decides the route.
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
    // Written directly, without ChangeState, so the pause stays on and the next call is a change
    // into GAME from another state; the games count must not move.
    f.root().state = State::FINISH;
    f.root().ChangeState(State::GAME);
    EXPECT_EQ(f.sc->stats.games, games);
    f.sc->Resume();
    EXPECT_FALSE(f.ball().pause.state);
}

TEST(Run_Environment, EveryThemeShowsItsSkyAndFadesTheTrackIntoItsHorizon) {
    RunFixture f;
    Environment& env = *f.sc->environment;
    ASSERT_NE(env.sky, nullptr);
    for (int theme = 0; theme < content::ThemePalette::kThemeCount; ++theme) {
        f.counter().values.colorIndex = theme;
        // Theme 4 picks another of its sky colours at every reset.
        for (int reset = 0; reset < (theme == 4 ? 3 : 1); ++reset) {
            // The index left by the previous reset; comparing with it three times in a row shows
            // that a sky colour is not repeated back to back.
            const int before = env.colorIndex;
            env.Reset();
            const platform::Color fog = f.game.engine().activeScene().renderSettings().fogColor;
            EXPECT_EQ(f.sc->cameraMain->background, fog) << theme;
            EXPECT_NE(fog, platform::Color::black()) << theme;
            if (theme == 4) {
                EXPECT_NE(env.colorIndex, before);
                EXPECT_EQ(env.sky->material.texture, "Sky/4/" + std::to_string(env.colorIndex));
                EXPECT_EQ(fog, env.colors[static_cast<size_t>(env.colorIndex)]);
            } else {
                EXPECT_EQ(env.sky->material.texture, "Sky/" + std::to_string(theme));
                EXPECT_EQ(fog, content::ThemePalette::horizon(theme, 0));
            }
        }
    }
}

TEST(Run_Environment, SkyFillsTheViewAtEveryFieldOfView) {
    RunFixture f;
    platform::Object* sky = &f.sc->environment->sky->object();
    const float aspect = static_cast<float>(f.game.engine().screenWidth()) / f.game.engine().screenHeight();
    // The run's own views (60, 70), the boost's 80 and the ring's 120.
    for (float fov : {60.0f, 80.0f, 120.0f}) {
        f.sc->cameraMain->fieldOfView = fov;
        f.game.frames(1);
        const platform::Vec3 size = sky->transform().localScale();
        const float distance = sky->transform().localPosition().z;
        // Half the view's height at distance 1, with degrees turned into radians: about 0.58 at 60
        // degrees and 1.73 at 120. Half the sky's size over its distance must reach that, and
        // aspect times that sideways.
        const float reach = std::tan(fov * 0.5f * 0.0174533f);
        EXPECT_GE(size.y / 2 / distance, reach) << fov;
        EXPECT_GE(size.x / 2 / distance, reach * aspect) << fov;
        EXPECT_LT(distance, f.sc->cameraMain->farClip) << fov;
    }
}
