#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "application/PersistData.h"
#include "framework/Pool.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/TweenEngine.h"
#include "run/RunFixture.h"
#include "run/entities/Boost.h"
#include "run/entities/Coin.h"
#include "run/entities/FinishPlate.h"
#include "run/entities/Plate.h"
#include "run/entities/Trampoline.h"

using namespace run_test;
using namespace Kestrow::Application;

namespace {

// The run in GAME with the ball live; without track nothing but the test touches the ball.
struct GameFixture : RunFixture {
    explicit GameFixture(bool track = true) {
        root().ChangeState(State::GAME);
        if (!track) sc->elements->RecycleAll();
        game.frames(1);
    }
    Character& b() { return ball(); }
    platform::Rigidbody& body() { return *ball().components.rigidBody; }
    // A contact object with a tag (and optional components put on it by the caller).
    platform::Object* tagged(const char* tag) {
        platform::Object* o = game.engine().createObject(tag);
        o->setTag(tag);
        return o;
    }
    void collide(platform::Object* o) {
        platform::Collision c;
        c.other = o;
        b().OnCollisionEnter(c.other);
    }
};

}  // namespace

TEST(Run_Ball, SpeedsTakenFromPieces) {
    GameFixture f(false);
    EXPECT_NEAR(f.b().speed, f.b().speedStart, f.b().speedDecreaseFactor + 1e-9);  // one airborne frame
    f.collide(f.tagged("BEGIN"));
    EXPECT_EQ(f.b().speed, 5);
    f.collide(f.tagged("SLOP"));
    EXPECT_EQ(f.b().speed, 40);
    EXPECT_TRUE(f.b().ground);
    f.collide(f.tagged("TUNNEL"));
    EXPECT_EQ(f.b().speed, 33);
    EXPECT_TRUE(f.b().tunnel);
    f.b().OnCollisionExit(f.tagged("TUNNEL"));
    EXPECT_EQ(f.b().speed, 40);
    EXPECT_FALSE(f.b().tunnel);
    EXPECT_FALSE(f.b().ground);
    f.collide(f.tagged("UNKNOWN"));
    EXPECT_EQ(f.b().speed, 40);

    // A plate hands over its own speed; off its edge the ball hops.
    auto* plate = static_cast<Entities::Plate*>(f.sc->elements->plate->Create());
    plate->SetSpeed(61);
    plate->transform().setPosition({0, 0, 0});
    f.b().transform().setPosition({0, 0, 0});
    f.body().velocity = {0, -3, 20};
    f.b().OnPlateTrigger(plate);
    EXPECT_EQ(f.b().speed, 61);
    EXPECT_EQ(f.body().velocity.y, -3);
    f.b().transform().setPosition({2.95f, 0, 0});
    f.b().OnPlateTrigger(plate);
    EXPECT_EQ(f.body().velocity.y, 10);
}

TEST(Run_Ball, TrampolineLiftsAndGetsTheBoostBonusBeforeTheFirstLanding) {
    for (bool landedFirst : {false, true}) {
        GameFixture f;
        if (landedFirst) f.collide(f.tagged("SLOP"));  // landing clears the creation boost
        f.b().speed = 50;
        f.body().velocity = {0, -5, 50};
        f.b().OnTrampolineTrigger(nullptr);
        double s = landedFirst ? 50 : 60;
        EXPECT_FLOAT_EQ(f.body().velocity.y, static_cast<float>(s * s / 100 - 5)) << landedFirst;
        EXPECT_EQ(f.b().speed, 0);
        EXPECT_EQ(f.b().trampoline, 1);
        EXPECT_EQ(f.sc->stats.jumps, 1);
        // The lift fades: forward speed is speedMin plus up to 40 over 100 frames.
        f.b().UpdateGame();
        f.b().UpdateGame();
        EXPECT_NEAR(f.body().velocity.z, f.b().speedMin + 40 * 0.99, 1e-3);
    }
}

TEST(Run_Ball, BoostRingAndJump) {
    GameFixture f;
    f.b().speed = 50;
    f.b().OnBoostTrigger(nullptr);
    EXPECT_EQ(f.b().speed, 70);
    EXPECT_TRUE(f.b().GetBoost());
    EXPECT_TRUE(f.sc->cameras.main->GetTween("animation.boost"));
    EXPECT_EQ(f.sc->stats.boosts, 1);

    f.b().speed = 40;
    f.b().OnCircleTrigger();
    EXPECT_EQ(f.b().speed, 100);
    f.b().speed = 130;
    f.b().OnCircleTrigger();
    EXPECT_EQ(f.b().speed, 130);

    platform::Object* jump = f.tagged("JUMP");
    auto& trigger = jump->addComponent<platform::BoxCollider>();
    f.body().velocity = {1, -2, 95};
    f.b().OnTriggerExit(trigger);
    EXPECT_EQ(f.body().velocity.x, 1);
    EXPECT_EQ(f.body().velocity.y, 240);  // 3 x clamp(95, 50, 80)
    EXPECT_EQ(f.body().velocity.z, 10);
    EXPECT_EQ(f.b().speed, 0);
    EXPECT_FALSE(f.b().ground);
}

TEST(Run_Ball, GemIsCreditedAsTwoDiamonds) {
    GameFixture f;
    int before = f.root().dao->GameData.diamond;
    auto* gem = static_cast<Entities::Coin*>(f.sc->elements->coin->Create());
    ASSERT_NE(gem, nullptr);
    auto& trigger = *gem->object().getComponent<platform::Collider>();
    f.b().OnTriggerEnter(trigger);
    EXPECT_EQ(f.root().dao->GameData.diamond, before + 2);
    EXPECT_FALSE(gem->states.create);
    EXPECT_EQ(f.sc->stats.gems, 1);
}

TEST(Run_Ball, GemSoundsClimbAPitchLadderThatStartsAgainAfterAGap) {
    GameFixture f;
    auto pick = [&f] {
        auto* gem = static_cast<Entities::Coin*>(f.sc->elements->coin->Create());
        f.b().OnTriggerEnter(*gem->object().getComponent<platform::Collider>());
        return gem->audioSources.coin ? gem->audioSources.coin->pitch : 0.0f;
    };
    EXPECT_FLOAT_EQ(pick(), 1.0f);
    EXPECT_FLOAT_EQ(pick(), 1.02f);
    EXPECT_FLOAT_EQ(pick(), 1.04f);
    // Only the restart timer of the ladder is advanced: the game itself stands still.
    f.game.engine().tweens().update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(pick(), 1.06f) << "half a second between gems keeps climbing";
    f.game.engine().tweens().update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(pick(), 1.0f) << "after a gap the ladder starts again";
}

TEST(Run_Ball, DangerEndsTheRunOnce) {
    GameFixture f;
    f.collide(f.tagged("DANGER"));
    EXPECT_EQ(f.root().state, State::LOSE);
    int changes = f.root().stateChanges;
    f.collide(f.tagged("DANGER"));
    EXPECT_EQ(f.root().stateChanges, changes);
}

TEST(Run_Ball, FallBelowTheHeadEndsTheRunAsLoseOrWinByDistance) {
    for (bool covered : {false, true}) {
        GameFixture f;
        f.counter().values.levelDistance = covered ? 10 : 5000;
        float headY = f.plate().position.y;
        f.b().transform().setPosition({0, headY - 31, covered ? 20.0f : 0.0f});
        f.b().UpdateGame();
        EXPECT_EQ(f.root().state, covered ? State::GAMEWIN : State::LOSE) << covered;
    }
}

TEST(Run_Ball, FinishBrakesOnceAndWinsAfterTheCelebration) {
    GameFixture f(false);
    auto* finish = static_cast<Entities::FinishPlate*>(f.sc->elements->finishPlate->Create());
    f.b().speed = 60;
    f.b().OnFinishTrigger(finish);
    EXPECT_TRUE(f.b().hasEnd);
    EXPECT_EQ(f.b().speed, 60);
    EXPECT_GT(f.b().finishBrake, 0);
    f.game.seconds(0.5);
    const double braking = f.b().speed;
    EXPECT_LT(braking, 60);
    // A second touch does not start another win, and a bounce off the plate (leaving its
    // trigger) does not give the ball its airborne minimum speed back.
    f.b().OnFinishTrigger(finish);
    f.b().OnFinishTriggerLeave();
    f.game.frames(1);
    EXPECT_LT(f.b().speed, braking);
    EXPECT_LT(f.b().speed, f.b().speedMin);
    f.game.seconds(f.b().winDelay - 0.6);
    EXPECT_EQ(f.root().state, State::GAME);
    f.game.seconds(0.15);
    EXPECT_EQ(f.root().state, State::GAMEWIN);
    EXPECT_EQ(f.sc->stats.wins, 1);
}

TEST(Run_Ball, FinishPlateStopsTheBallPastTheGateUnderConfettiAndFireworks) {
    GameFixture f(false);
    auto* finish = static_cast<Entities::FinishPlate*>(f.sc->elements->finishPlate->Create());
    const platform::Vec3 at = f.b().transform().position();
    // The plate's top (local y 0) just under the ball, which rolls in at full speed.
    finish->transform().setPosition({0, at.y - 1.05f, at.z - 1});
    f.b().speed = 60;
    f.body().velocity = {0, 0, 60};
    std::vector<int> most(finish->fireworks.size() + finish->confetti.size(), 0);
    for (double t = 0; t < f.b().winDelay - 0.1; t += 1.0 / 60) {
        f.game.frames(1);
        for (size_t i = 0; i < finish->fireworks.size(); ++i)
            most[i] = std::max(most[i], finish->fireworks[i]->particleCount());
        for (size_t i = 0; i < finish->confetti.size(); ++i)
            most[finish->fireworks.size() + i] =
                std::max(most[finish->fireworks.size() + i], finish->confetti[i]->particleCount());
    }
    ASSERT_TRUE(f.b().hasEnd);
    EXPECT_EQ(f.root().state, State::GAME);
    const platform::Vec3 rest = f.b().transform().position();
    EXPECT_NEAR(rest.z, finish->transform().position().z + f.b().winStopZ, 2.5);
    EXPECT_NEAR(rest.y, finish->transform().position().y + 1, 0.5);  // on the plate, not fallen
    EXPECT_LT(f.b().Velocity().z, 0.5f);
    for (size_t i = 0; i < most.size(); ++i) EXPECT_GT(most[i], 0) << "effect " << i << " never played";
    // The win comes after the celebration; the plate goes back to its pool and nothing of the
    // celebration is left moving.
    f.game.seconds(0.15);
    EXPECT_EQ(f.root().state, State::GAMEWIN);
    for (platform::ParticleSystem* p : finish->fireworks) EXPECT_FALSE(p->isAlive());
    for (platform::ParticleSystem* p : finish->confetti) EXPECT_FALSE(p->isAlive());
}

TEST(Run_Ball, TrailsNeverGrowPastTheirLength) {
    struct Case {
        platform::Vec3 velocity;
        bool clamped;
    };
    // Rolling at play speed the trails keep their time; a fast fall would lay them up past the
    // camera, so they get shorter in time and keep their length.
    for (Case c : {Case{{0, -10, 30}, false}, Case{{0, -220, 10}, true}, Case{{0, 240, 10}, true}}) {
        GameFixture f(false);
        f.body().velocity = c.velocity;
        f.b().Update();
        const float time = f.b().trail1->time;
        EXPECT_EQ(f.b().trail2->time, time);
        if (c.clamped) {
            EXPECT_NEAR(time * c.velocity.length(), f.b().trailLength, 1e-3) << c.velocity.y;
        } else {
            EXPECT_EQ(time, f.b().trailTime) << c.velocity.y;
        }
    }
}
