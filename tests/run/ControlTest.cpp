#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "run/RunFixture.h"

using namespace run_test;
using namespace Kestrow::Application;

TEST(Run_Control, DragMovesTheTargetByDistanceOverScaleInFactorFrames) {
    RunFixture f;
    f.root().ChangeState(State::GAME);
    f.game.frames(1);
    Control& c = *f.sc->control;
    auto& events = f.game.engine().events();
    float cx = f.sc->GetWidth() / 2;
    f.ball().transform().setPosition({0, 0, 0});
    // Through the touch area, as a finger does: each frame dispatches, then slides one step.
    events.pointerDown(0, {cx, 900});
    f.game.frames(1);
    EXPECT_TRUE(c.bind);
    events.pointerMove(0, {cx + 2 * c.scale, 900});
    f.game.frames(1);
    EXPECT_FLOAT_EQ(c.current.x, 2);
    EXPECT_NEAR(f.ball().transform().position().x, 2 / c.factor, 1e-4);
    f.game.frames(static_cast<int>(c.factor) - 1);
    EXPECT_NEAR(f.ball().transform().position().x, 2, 1e-4);
    // Float steps may leave a hair of distance: the slide then ends one frame later, less
    // than one step past the target (one step at most, in floats).
    f.game.frames(1);
    EXPECT_FALSE(c.state);
    EXPECT_LE(f.ball().transform().position().x, 2 + 2 / c.factor + 1e-4f);

    // Lifting the finger mid-slide stops it on the next frame.
    events.pointerMove(0, {cx - 2 * c.scale, 900});
    f.game.frames(1);
    events.pointerUp(0, {cx - 2 * c.scale, 900});
    f.game.frames(1);
    float x = f.ball().transform().position().x;
    f.game.frames(3);
    EXPECT_FLOAT_EQ(f.ball().transform().position().x, x);
    EXPECT_LT(x, 2);
    EXPECT_FALSE(c.state);
    EXPECT_FALSE(c.bind);
}

TEST(Run_Control, TouchesOutsideTheGameDoNothing) {
    RunFixture f;
    ASSERT_EQ(f.root().state, State::MENU);
    f.sc->control->OnPointerDown();
    EXPECT_FALSE(f.sc->control->bind);
}
