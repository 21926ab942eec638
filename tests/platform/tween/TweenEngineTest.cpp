/*
 * Exercises single tweens and shakes on an engine local to each test, where time passes only
 * through update, which takes a game delta and a real delta. A test creates a tween, advances the
 * engine by known amounts, then compares the property and the TweenRef with values worked out from
 * the elapsed time. Handles stay usable after their tween ends, so several tests go on calling
 * them to check that nothing more happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

using namespace platform;
using tweentest::by;
using tweentest::kPosition;
using tweentest::kValue;
using tweentest::run;
using tweentest::Thing;
using tweentest::to;

TEST(Tween_Basics, ToReadsTheStartWhenItStartsAfterItsDelay) {
    TweenEngine e;
    Thing t;
    to(e, t, 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    t.value = 2.0f;  // changed after creation, before the tween starts
    e.update(0.25f, 0.25f);
    EXPECT_EQ(t.value, 2.0f);
    t.value = 4.0f;
    e.update(0.25f, 0.25f);  // delay over: reads 4 and starts
    EXPECT_EQ(t.value, 4.0f);
    // Halfway from the captured 4 to 10 is 4 + 0.5 * 6 = 7. A start read at creation would give 5,
    // and one read before the delay ended would give 6.
    e.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t.value, 7.0f);
    e.update(0.5f, 0.5f);
    EXPECT_EQ(t.value, 10.0f);
    EXPECT_EQ(e.activeCount(), 0);
}

TEST(Tween_Basics, VectorTweensUseTheDefaultEaseAndLandExactly) {
    TweenEngine e;
    Thing t;
    const float end[3] = {1.0f, -2.0f, 3.0f};
    TweenRef r = e.to(&t, kPosition, end, 1.0f);
    e.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t.position.x, evaluateEase(kDefaultEase, 0.5f));
    EXPECT_FLOAT_EQ(t.position.y, -2.0f * evaluateEase(kDefaultEase, 0.5f));
    // The total of 1.25 s runs past the duration of 1 s, and the compare is exact: the last write
    // has to be the end value itself, not a blend that rounds close to it.
    e.update(0.75f, 0.75f);
    EXPECT_EQ(t.position, Vec3(1.0f, -2.0f, 3.0f));
    EXPECT_FALSE(r.isActive());
}

TEST(Tween_Basics, ZeroDurationCompletesOnItsFirstUpdateOnly) {
    TweenEngine e;
    Thing t;
    bool done = false;
    to(e, t, 5.0f, 0.0f).onComplete([&] { done = true; });
    EXPECT_EQ(t.value, 0.0f);  // nothing happens before an update
    // A step of zero still counts as an update, and a tween without length needs no time to
    // finish.
    e.update(0.0f, 0.0f);
    EXPECT_EQ(t.value, 5.0f);
    EXPECT_TRUE(done);
}

TEST(Tween_Basics, RelativeTweensBlendAndKeepOutsideChanges) {
    TweenEngine e;
    Thing t;
    by(e, t, 4.0f, 1.0f).setEase(Ease::Linear);
    by(e, t, -1.0f, 0.5f).setEase(Ease::InQuad);
    e.update(0.25f, 0.25f);
    // The first tween has added 4 * 0.25 = 1. The second is halfway through its 0.5 s, where
    // InQuad gives 0.25 of -1.
    EXPECT_NEAR(t.value, 1.0f - 0.25f, 1e-5f);
    // Relative tweens add only their change since the previous update, so this jump survives: 100
    // + 4 - 1 = 103. Writing start plus offset would wipe it out.
    t.value += 100.0f;  // something else moves the property meanwhile
    run(e, 1.0f);
    EXPECT_NEAR(t.value, 103.0f, 1e-4f);
}

TEST(Tween_Basics, ToFloatDrivesCallbacks) {
    TweenEngine e;
    float volume = 1.0f;
    int owner = 0;
    // Callbacks name no object, so the address of owner serves as the target by which killTarget
    // can find this tween later.
    e.toFloat([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0f, &owner).setEase(Ease::Linear);
    e.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(volume, 0.75f);
    EXPECT_EQ(e.killTarget(&owner), 1);
    e.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(volume, 0.75f);
}

TEST(Tween_Loops, EndValuesAndPassCallbacksForEachLoopType) {
    struct Case {
        LoopType type;
        int loops;
        float midSecondPass;  // value at 1.5 s
        float end;
    };
    // to 10 from 0 over 1 s, linear.
    const Case cases[] = {
        {LoopType::Restart, 2, 5.0f, 10.0f},      {LoopType::Restart, 3, 5.0f, 10.0f},
        {LoopType::Yoyo, 2, 5.0f, 0.0f},          {LoopType::Yoyo, 3, 5.0f, 10.0f},
        {LoopType::Incremental, 2, 15.0f, 20.0f}, {LoopType::Incremental, 3, 15.0f, 30.0f},
    };
    // The property starts at 0, so absolute and relative tweens must agree. Yoyo ends at 0 after
    // two passes but at 10 after three, because odd passes run forward; Incremental starts each
    // pass where the last one ended, so 1.5 s gives 10 + 5.
    for (const Case& c : cases) {
        for (bool relative : {false, true}) {
            TweenEngine e;
            Thing t;
            int steps = 0;
            bool done = false;
            TweenRef r = relative ? by(e, t, 10.0f, 1.0f) : to(e, t, 10.0f, 1.0f);
            r.setEase(Ease::Linear).setLoops(c.loops, c.type).onStep([&] { ++steps; }).onComplete([&] {
                done = true;
            });
            // The default duration includes the loops: 2 passes of 1 s report 2.
            EXPECT_FLOAT_EQ(r.duration(), static_cast<float>(c.loops));
            run(e, 1.5f);
            EXPECT_NEAR(t.value, c.midSecondPass, 1e-4f) << int(c.type) << " " << c.loops << " " << relative;
            // Only the pass boundary at 1 s has been crossed. The end of the final pass counts as
            // a step too, which brings the total to the loop count.
            EXPECT_EQ(steps, 1);
            run(e, 5.0f);
            EXPECT_NEAR(t.value, c.end, 1e-4f) << int(c.type) << " " << c.loops << " " << relative;
            EXPECT_EQ(steps, c.loops);
            EXPECT_TRUE(done);
        }
    }
}

TEST(Tween_Loops, ForeverKeepsGoingAndKillWithCompleteEndsThePass) {
    TweenEngine e;
    Thing t;
    int completes = 0;
    TweenRef r = to(e, t, 1.0f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).onComplete([&] {
        ++completes;
    });
    EXPECT_TRUE(std::isinf(r.duration()));
    // 100.75 s is 201.5 passes of 0.5 s: 201 are done and the next, a backward one, is at its
    // middle, hence 0.5.
    run(e, 100.75f);
    EXPECT_TRUE(r.isActive());
    EXPECT_NEAR(t.value, 0.5f, 1e-4f);
    EXPECT_EQ(completes, 0);
    // An endless tween has no final value to jump to, so completing it settles on the end of the
    // current pass and fires onComplete, which updates alone never do.
    r.kill(true);  // 100.25 s is in a backward pass: its end is the start value
    EXPECT_NEAR(t.value, 0.0f, 1e-5f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(r.isActive());
}

TEST(Tween_Control, KillWithAndWithoutComplete) {
    TweenEngine e;
    Thing a, b;
    int doneA = 0, doneB = 0;
    TweenRef ra = to(e, a, 8.0f, 1.0f).onComplete([&] { ++doneA; });
    TweenRef rb = to(e, b, 8.0f, 1.0f).onComplete([&] { ++doneB; });
    e.update(0.25f, 0.25f);
    // Read back rather than computed, because the tween runs on the default ease; the checks below
    // only need it to stay put.
    float bBefore = b.value;
    ra.kill(true);
    rb.kill();
    EXPECT_EQ(a.value, 8.0f);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(b.value, bBefore);
    EXPECT_EQ(doneB, 0);
    run(e, 2.0f);
    EXPECT_EQ(b.value, bBefore);
    EXPECT_EQ(doneA + doneB, 1);
    ra.kill(true);  // dead: nothing more
    EXPECT_EQ(doneA, 1);
}

TEST(Tween_Control, PausePlayRestartAndIds) {
    TweenEngine e;
    Thing t, u;
    TweenRef r = to(e, t, 4.0f, 1.0f).setEase(Ease::Linear).setId("panel");
    to(e, u, 4.0f, 10.0f).setId("other");
    e.update(0.25f, 0.25f);
    r.pause();
    EXPECT_FALSE(r.isPlaying());
    e.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t.value, 1.0f);
    r.play();
    e.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(t.value, 2.0f);
    // Restart writes the start value at once, without waiting for an update, and leaves the tween
    // playing.
    r.restart();
    EXPECT_FLOAT_EQ(t.value, 0.0f);
    e.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(t.value, 1.0f);
    EXPECT_EQ(r.id(), "panel");
    EXPECT_EQ(e.pauseAll(), 2);
    EXPECT_EQ(e.playAll(), 2);
    EXPECT_EQ(e.killById("panel"), 1);
    EXPECT_FALSE(r.isActive());
    EXPECT_EQ(e.activeCount(), 1);
}

TEST(Tween_Control, TimeScalesAndUnscaledTime) {
    TweenEngine e;
    Thing a, b, c;
    to(e, a, 1.0f, 1.0f).setEase(Ease::Linear);
    to(e, b, 1.0f, 1.0f).setEase(Ease::Linear).setTimeScale(2.0f);
    to(e, c, 1.0f, 1.0f).setEase(Ease::Linear).setUnscaledTime(true);
    e.setTimeScale(0.5f);
    e.update(0.0f, 0.5f);  // game time stopped, real time goes on
    EXPECT_EQ(a.value, 0.0f);
    EXPECT_EQ(b.value, 0.0f);
    // Unscaled tweens follow the second argument, yet the engine's own scale still applies: 0.5 *
    // 0.5 = 0.25.
    EXPECT_FLOAT_EQ(c.value, 0.25f);
    e.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    // Scales multiply: 0.5 s * 0.5 for the engine * 2 for the tween = 0.5, twice what a gets.
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
}

TEST(Tween_Handles, DeadHandlesAreDetectedAfterTheSlotIsReused) {
    TweenEngine e;
    Thing t, u;
    TweenRef old = to(e, t, 1.0f, 1.0f);
    old.kill();
    EXPECT_FALSE(old.isActive());
    e.update(0.1f, 0.1f);  // recycles the slot
    TweenRef fresh = to(e, u, 1.0f, 1.0f).setEase(Ease::Linear);
    // Asserted, since the checks below prove something only if both handles point at the same
    // slot; the generation is then what tells them apart.
    ASSERT_EQ(fresh.index(), old.index());
    EXPECT_NE(fresh.generation(), old.generation());
    EXPECT_FALSE(old.isActive());
    EXPECT_FALSE(old == fresh);
    // Any of these calls reaching the slot would show up in fresh: InQuad would make u 0.25
    // instead of 0.5, and the delay would hold it at 0.
    old.setEase(Ease::InQuad).setDelay(5.0f).setLoops(3).onComplete([] { FAIL(); });
    old.pause();
    old.kill();
    EXPECT_EQ(old.duration(), 0.0f);
    EXPECT_TRUE(old.id().empty());
    e.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(u.value, 0.5f);
    EXPECT_TRUE(fresh.isActive());
    // A default handle belongs to no engine, and calls on it must be harmless too.
    TweenRef none;
    none.kill(true);
    none.append(fresh);
    EXPECT_FALSE(none.isActive());
}

TEST(Tween_Handles, PoolIsReusedInsteadOfGrowing) {
    TweenEngine e;
    Thing t;
    for (int i = 0; i < 10; ++i) to(e, t, 1.0f, 0.1f);
    run(e, 0.25f);
    // Taken after a first full round, when the pool has already grown to hold ten tweens at once;
    // the 500 that follow must fit in the same slots.
    int capacity = e.capacity();
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 10; ++i) to(e, t, 1.0f, 0.1f);
        run(e, 0.25f);
    }
    EXPECT_EQ(e.capacity(), capacity);
    EXPECT_EQ(e.activeCount(), 0);
}

TEST(Tween_Shake, ReturnsToTheStartStaysWithinStrengthAndIsSeeded) {
    // Each call builds its own engine and target, so the seed is the only thing that differs
    // between traces.
    auto shakeTrace = [](uint32_t seed) {
        TweenEngine e;
        e.setSeed(seed);
        Thing t;
        t.position = {1.0f, 2.0f, 3.0f};
        e.shake(&t, kPosition, 1.0f, Vec3(0.5f, 0.25f, 0.0f), 10, 90.0f, true);
        std::vector<float> xs;
        bool moved = false;
        // Sixteen steps of 1/16 s add up to exactly 1 s in binary floats, so the shake is over
        // after the loop and the position can be compared exactly.
        for (int i = 0; i < 16; ++i) {
            e.update(1.0f / 16.0f, 1.0f / 16.0f);
            EXPECT_LE(std::fabs(t.position.x - 1.0f), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(t.position.y - 2.0f), 0.25f + 1e-5f);
            EXPECT_EQ(t.position.z, 3.0f);  // no strength on z
            // Guards against a shake that never moves, which would pass the limits above.
            moved = moved || std::fabs(t.position.x - 1.0f) > 0.05f;
            xs.push_back(t.position.x);
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(t.position, Vec3(1.0f, 2.0f, 3.0f));
        return xs;
    };
    EXPECT_EQ(shakeTrace(7), shakeTrace(7));
    EXPECT_NE(shakeTrace(7), shakeTrace(8));
}
