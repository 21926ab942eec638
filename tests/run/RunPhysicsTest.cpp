// The run on the real physics backend: contacts come from the track's colliders, not from the
// test calling the ball's handlers.
#include <gtest/gtest.h>

#include "framework/Pool.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/RunBot.h"
#include "run/RunFixture.h"
#include "run/entities/Boost.h"
#include "run/entities/Plate.h"
#include "run/entities/Trampoline.h"

using namespace run_test;
using namespace Kestrow::Application;

namespace {

// The ball stands on a plate group: grounded with the speed the group's first segment hands over.
bool onPlate(RunFixture& f) {
    if (!f.ball().ground) return false;
    Kestrow::Pool* pool = f.sc->elements->plate;
    for (int i = 0; i < pool->Count(); ++i) {
        auto* p = static_cast<Entities::Plate*>(pool->Element(i));
        if (p->GetSpeed() > 0 && p->GetSpeed() == f.ball().speed) return true;
    }
    return false;
}

}  // namespace

TEST(Run_Physics, SceneGravityIsApplied) {
    RunFixture f;
    platform::PhysicsWorld* world = platform::PhysicsWorld::of(f.game.engine());
    ASSERT_NE(world, nullptr);
    EXPECT_LT(world->gravity().y, -100);
}

TEST(Run_Physics, BallLeavesTheStartAndLandsOnThePlates) {
    RunFixture f;
    // The bot presses play and steers with the finger; the flight off the start ramp clears the
    // first plates, and the ball comes down on the track further on.
    RunBot* bot = AttachRunBot(f.game.engine());
    ASSERT_NE(bot, nullptr);
    int frames = 0;
    while (frames < 900 && !(f.root().state == State::GAME && onPlate(f))) {
        f.game.frames(1);
        ++frames;
    }
    ASSERT_TRUE(onPlate(f)) << "ball at z " << f.ball().transform().position().z << " after " << frames;
    EXPECT_EQ(f.sc->stats.deaths, 0);
    // On the plate it rolls forward and down the slope, held up by the solid collider.
    platform::Vec3 before = f.ball().transform().position();
    f.game.frames(6);
    platform::Vec3 after = f.ball().transform().position();
    EXPECT_GT(after.z, before.z + 2);
    EXPECT_LT(after.y, before.y);
    EXPECT_GT(after.y, before.y - 10);  // not falling through
    EXPECT_EQ(f.root().state, State::GAME);
}

// In a game, the ball moved 40 units to the side of the track, and left there; returns where it was.
platform::Vec3 PutTheBallBesideTheTrack(RunFixture& f) {
    f.root().ChangeState(State::GAME);
    f.game.frames(1);
    const platform::Vec3 p = f.ball().transform().position();
    f.ball().transform().setPosition({40, p.y, p.z});
    f.sc->control->elementPositionRange = 50;  // let it stay out there
    return p;
}

TEST(Run_Physics, FallingBesideTheTrackEndsTheRun) {
    RunFixture f;
    PutTheBallBesideTheTrack(f);
    f.game.seconds(6);
    EXPECT_NE(f.root().state, State::GAME);
    EXPECT_EQ(f.sc->stats.deaths, 1);
}

// Off the track with nothing it could still be steered onto, the ball is lost within a few
// frames of falling, not after the long drop to below the far end of the track.
TEST(Run_Physics, AFallWithNoTrackAlongTheWayEndsTheRunAtOnce) {
    RunFixture f;
    const platform::Vec3 p = PutTheBallBesideTheTrack(f);
    f.game.seconds(0.5);
    EXPECT_NE(f.root().state, State::GAME);
    EXPECT_EQ(f.sc->stats.deaths, 1);
    EXPECT_GT(f.ball().transform().position().y, p.y - 25) << "a short drop, not a long one";
}

TEST(Run_Physics, PlatePadsStayOnTheirPlate) {
    RunFixture f;
    auto* plate = static_cast<Entities::Plate*>(f.sc->elements->plate->Create());
    plate->transform().setPosition({3, -50, 200});
    plate->boost->Create(true);
    plate->trampoline->Create(true);
    EXPECT_EQ(plate->boost->transform().parent(), &plate->transform());
    EXPECT_EQ(plate->trampoline->transform().parent(), &plate->transform());
    EXPECT_NEAR(plate->boost->transform().position().z, 200, 20);
}

TEST(Run_Physics, FreshTrackAfterAReviveIsLaidFromTheOrigin) {
    RunFixture f;
    f.root().ChangeState(State::GAME);
    f.game.frames(1);
    // The rig stays where the ball died.
    f.sc->cameras.parent->transform().setPosition({0, -4000, 5000});
    f.counter().values.score.current = 500;
    f.root().ChangeState(State::LOSE);
    f.game.seconds(0.3);
    ASSERT_EQ(f.root().state, State::REVIVE);
    f.root().ChangeState(State::GAME);
    f.game.frames(2);
    EXPECT_LT(f.plate().position.z, 1500);
    EXPECT_LT(f.sc->elements->plate->Count(), 60);
}
