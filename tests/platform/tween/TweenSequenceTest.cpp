/*
 * Drives sequences, which place tweens, intervals, callbacks and other sequences on one timeline.
 * The tests build a sequence, advance the engine and check property values, the order and number
 * of callbacks, and which handles are still active. Once appended, a tween no longer runs by
 * itself: its parent decides its time, and pausing or killing the parent takes it along. Two tests
 * have callbacks that kill, create or append while an update is in progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"

using namespace platform;
using tweentest::by;
using tweentest::run;
using tweentest::Thing;
using tweentest::to;

namespace {

// Records what happened and when, in engine seconds advanced by the fixture.
struct Timeline {
    TweenEngine engine;
    float now = 0.0f;
    std::vector<std::string> events;

    // The returned callback keeps a pointer to this Timeline, so the object must stay in place
    // while the engine can still fire it. The time is read when the callback runs, not when it is
    // made.
    std::function<void()> mark(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(now)); };
    }
    void advance(float seconds, float step = 0.125f) {
        for (float done = 0.0f; done < seconds; done += step) {
            // The clock moves before the engine does, so an event carries the time at the end of
            // the step that fired it. Steps of 0.125 are exact in binary, which keeps the stamps
            // free of rounding.
            now += step;
            engine.update(step, step);
        }
    }
    // Formats the time as mark does, since events are compared as whole strings.
    static std::string at(const char* name, float t) { return std::string(name) + "@" + std::to_string(t); }
};

}  // namespace

TEST(Tween_Sequence, PlaysInCallOrderWithIntervalsAndCallbacksAtExactTimes) {
    Timeline tl;
    Thing t;
    TweenRef s = tl.engine.sequence();
    s.appendCallback(tl.mark("begin"));
    s.append(to(tl.engine, t, 1.0f, 0.5f).setEase(Ease::Linear).onComplete(tl.mark("up")));
    s.appendInterval(0.25f);
    s.appendCallback(tl.mark("mid"));
    s.append(to(tl.engine, t, 0.0f, 0.5f).setEase(Ease::Linear).setDelay(0.25f));
    s.onComplete(tl.mark("done"));
    // The second tween's delay takes up room on the timeline: 0.5 + 0.25 + (0.25 + 0.5) = 1.5.
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    tl.advance(0.25f);
    EXPECT_FLOAT_EQ(t.value, 0.5f);
    tl.advance(0.5f);
    EXPECT_FLOAT_EQ(t.value, 1.0f);
    t.value = 2.0f;  // during the interval and the second tween's own delay
    tl.advance(0.25f);
    EXPECT_FLOAT_EQ(t.value, 2.0f);  // it read its start at 1.0 s
    // At 1.25 s the second tween is halfway from the 2 it captured down to 0.
    tl.advance(0.25f);
    EXPECT_FLOAT_EQ(t.value, 1.0f);
    tl.advance(0.25f);
    EXPECT_EQ(t.value, 0.0f);
    // The opening callback sits at time 0 but fires in the first update, hence the stamp 0.125.
    const std::vector<std::string> expected = {Timeline::at("begin", 0.125f), Timeline::at("up", 0.5f),
                                               Timeline::at("mid", 0.75f), Timeline::at("done", 1.5f)};
    EXPECT_EQ(tl.events, expected);
    EXPECT_FALSE(s.isActive());
}

TEST(Tween_Sequence, JoinAndInsertRunInParallel) {
    TweenEngine e;
    Thing a, b, c;
    TweenRef s = e.sequence();
    s.append(to(e, a, 1.0f, 1.0f).setEase(Ease::Linear));
    // Join starts b together with the last appended tween, at 0, while insert takes an absolute
    // time. The sequence lasts until the latest end, max(1, 0.5, 0.75) = 1.
    s.join(to(e, b, 1.0f, 0.5f).setEase(Ease::Linear));
    s.insert(0.25f, to(e, c, 1.0f, 0.5f).setEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    e.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    // c began at 0.25, so at 0.5 it has played 0.25 of its 0.5 s.
    EXPECT_FLOAT_EQ(c.value, 0.5f);
}

TEST(Tween_Sequence, LoopsFireCallbacksOncePerPassAndYoyoEndsAtTheStart) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
        TweenEngine e;
        Thing t;
        int first = 0, last = 0, steps = 0, done = 0;
        std::vector<int> order;
        TweenRef s = e.sequence();
        s.appendCallback([&] { order.push_back(1), ++first; });
        s.append(by(e, t, 2.0f, 0.5f).setEase(Ease::Linear));
        s.appendCallback([&] { order.push_back(2), ++last; });
        s.setLoops(3, type).onStep([&] { ++steps; }).onComplete([&] { ++done; });
        run(e, 0.75f);
        // Halfway through the second pass, Restart has dropped the first pass's 2 and added 1,
        // Yoyo has taken 1 back from 2, and Incremental has added 1 on top of 2.
        EXPECT_NEAR(t.value, type == LoopType::Incremental ? 3.0f : 1.0f, 1e-5f) << int(type);
        run(e, 2.0f);
        EXPECT_EQ(first, 3);
        EXPECT_EQ(last, 3);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(done, 1);
        // Three passes leave Yoyo at the end of a forward one, so it finishes at 2 like Restart;
        // Incremental keeps all three gains of 2.
        const float end = type == LoopType::Incremental ? 6.0f : 2.0f;
        EXPECT_NEAR(t.value, end, 1e-4f) << int(type);
        if (type == LoopType::Yoyo) {
            EXPECT_EQ(order, (std::vector<int>{1, 2, 2, 1, 1, 2}));  // the middle pass plays backward
        } else {
            EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1, 2}));
        }
    }
}

TEST(Tween_Sequence, ForeverLoopWithAbsoluteTweensRestartsFromTheCapturedStart) {
    TweenEngine e;
    Thing t;
    t.value = 1.0f;
    int passes = 0;
    TweenRef s = e.sequence();
    s.append(to(e, t, 3.0f, 0.5f).setEase(Ease::Linear));
    s.append(to(e, t, 5.0f, 0.5f).setEase(Ease::Linear));
    s.appendCallback([&] { ++passes; });
    s.setLoops(-1);
    run(e, 10.25f);
    EXPECT_EQ(passes, 10);
    // Ten passes of 1 s are done and the first tween is halfway from 1 to 3. Had it read its start
    // again on looping, it would go from 5 to 3 and show 4.
    EXPECT_FLOAT_EQ(t.value, 2.0f);
    EXPECT_TRUE(s.isActive());
}

TEST(Tween_Sequence, PauseKillAndCompleteActOnTheWholeSequence) {
    TweenEngine e;
    Thing t;
    int done = 0, tail = 0;
    TweenRef s = e.sequence();
    TweenRef inner = to(e, t, 1.0f, 1.0f).setEase(Ease::Linear);
    s.append(inner).appendCallback([&] { ++tail; }).onComplete([&] { ++done; });
    e.update(0.25f, 0.25f);
    s.pause();
    e.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t.value, 0.25f);
    // The child reports its parent's pause although pause was never called on it.
    EXPECT_FALSE(inner.isPlaying());
    s.play();
    e.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(t.value, 0.5f);
    // Completing plays out the rest of the timeline, so the callback after the tween fires before
    // the sequence counts as done.
    s.kill(true);
    EXPECT_EQ(t.value, 1.0f);
    EXPECT_EQ(tail, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(inner.isActive());

    TweenRef s2 = e.sequence();
    // Append returns the sequence, not the tween, so this onComplete belongs to s2.
    s2.append(to(e, t, 0.0f, 1.0f)).onComplete([&] { ++done; });
    e.update(0.25f, 0.25f);
    float mid = t.value;
    s2.kill();
    run(e, 2.0f);
    EXPECT_EQ(t.value, mid);
    EXPECT_EQ(done, 1);
}

TEST(Tween_Sequence, KillTargetStopsTheTweenButKeepsTheTimeline) {
    Timeline tl;
    Thing a, b;
    TweenRef s = tl.engine.sequence();
    TweenRef ta = to(tl.engine, a, 1.0f, 1.0f).setEase(Ease::Linear);
    s.append(ta).append(to(tl.engine, b, 1.0f, 0.5f).setEase(Ease::Linear)).appendCallback(tl.mark("end"));
    tl.advance(0.5f);
    // The killed tween leaves its full 1 s on the timeline, so b and the end callback keep their
    // times.
    EXPECT_EQ(tl.engine.killTarget(&a), 1);
    EXPECT_FALSE(ta.isActive());
    EXPECT_TRUE(s.isActive());
    tl.advance(0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);  // no longer touched
    EXPECT_EQ(b.value, 0.0f);        // b still starts at 1 s
    tl.advance(0.5f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(tl.events, std::vector<std::string>{Timeline::at("end", 1.5f)});
}

TEST(Tween_Sequence, AppendRulesForPlayingDeadAndUsedTweens) {
    TweenEngine e;
    Thing t, u, w;
    TweenRef s = e.sequence();
    s.append(to(e, t, 1.0f, 0.5f).setEase(Ease::Linear));
    e.update(0.25f, 0.25f);
    // Appending to a playing sequence extends it.
    TweenRef late = to(e, u, 1.0f, 0.5f).setEase(Ease::Linear);
    // The new tween goes to the end of the timeline, at 0.5 s, although the sequence is only at
    // 0.25 s.
    s.append(late);
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    // A tween already in a sequence, or already updated, is refused.
    TweenRef other = e.sequence();
    other.append(late);
    TweenRef started = to(e, w, 1.0f, 1.0f).setEase(Ease::Linear);
    e.update(0.25f, 0.25f);
    s.append(started);
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    EXPECT_FLOAT_EQ(other.duration(), 0.0f);
    // The ease a caller sets after appending still applies.
    late.setEase(Ease::InQuad);
    // The sequence is now at 0.75 s, so late is halfway and InQuad gives 0.25; its earlier Linear
    // would give 0.5.
    e.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(u.value, 0.25f);
    EXPECT_FLOAT_EQ(w.value, 0.5f);  // the refused tween goes on by itself
    run(e, 0.5f);
    EXPECT_EQ(u.value, 1.0f);
    EXPECT_FALSE(s.isActive());
    // Appending to a dead sequence does nothing: the tween plays on its own.
    TweenRef orphan = to(e, t, 7.0f, 0.0f);
    s.append(orphan);
    e.update(0.0f, 0.0f);
    EXPECT_EQ(t.value, 7.0f);
    // No cycles.
    TweenRef outer = e.sequence();
    TweenRef inner = e.sequence();
    inner.appendInterval(1.0f);
    outer.append(inner);
    inner.append(outer);
    inner.append(inner);
    // Lengths unchanged at 1 show that neither refused append left anything behind.
    EXPECT_FLOAT_EQ(inner.duration(), 1.0f);
    EXPECT_FLOAT_EQ(outer.duration(), 1.0f);
}

TEST(Tween_Sequence, NestedSequencesAreDrivenByTheirParent) {
    TweenEngine e;
    Thing t;
    int innerPasses = 0;
    TweenRef inner = e.sequence();
    inner.append(by(e, t, 1.0f, 0.25f).setEase(Ease::Linear)).appendCallback([&] { ++innerPasses; });
    inner.setLoops(2);
    TweenRef outer = e.sequence();
    outer.appendInterval(0.5f).append(inner).setLoops(2);
    // Passing false leaves out the outer loops: the 0.5 s interval plus two inner passes of 0.25
    // s.
    EXPECT_FLOAT_EQ(outer.duration(false), 1.0f);
    run(e, 0.625f);
    EXPECT_FLOAT_EQ(t.value, 0.5f);
    // At 0.75 s the inner sequence stands exactly on the border between its passes, which counts
    // as the start of the second.
    run(e, 0.125f);
    EXPECT_FLOAT_EQ(t.value, 0.0f);  // the inner restart takes back what its first pass added
    run(e, 1.25f);
    // Two inner passes in each of two outer ones. Both levels restart, so only the last pass's
    // gain of 1 remains.
    EXPECT_EQ(innerPasses, 4);
    EXPECT_NEAR(t.value, 1.0f, 1e-5f);
    EXPECT_FALSE(inner.isActive());
}

TEST(Tween_Reentrancy, CallbackKillsItsOwnSequence) {
    for (bool complete : {false, true}) {
        TweenEngine e;
        Thing a, b;
        int done = 0, after = 0;
        TweenRef s = e.sequence();
        s.append(to(e, a, 1.0f, 0.25f));
        // With complete set, the rest of the timeline plays from inside this callback: the later
        // callback fires, b reaches its end and onComplete runs once. Without it, everything after
        // this point is dropped, while a keeps its finished value.
        s.appendCallback([&] { s.kill(complete); });
        s.appendCallback([&] { ++after; });
        s.append(to(e, b, 1.0f, 0.5f));
        s.onComplete([&] { ++done; });
        run(e, 2.0f);
        EXPECT_FALSE(s.isActive());
        EXPECT_EQ(a.value, 1.0f);
        EXPECT_EQ(b.value, complete ? 1.0f : 0.0f);
        EXPECT_EQ(after, complete ? 1 : 0);
        EXPECT_EQ(done, complete ? 1 : 0);
        EXPECT_EQ(e.activeCount(), 0);
    }
}

TEST(Tween_Reentrancy, CallbacksCreateKillAndAppendDuringUpdate) {
    TweenEngine e;
    Thing a, b, c, d;
    TweenRef made;
    // Declared empty first so that the callback below can capture it by reference; the tween is
    // assigned only after the sequence is built.
    TweenRef victim;
    TweenRef s = e.sequence();
    // Created from a callback: starts on the next update.
    to(e, a, 1.0f, 0.25f).onComplete([&] { made = to(e, b, 1.0f, 0.5f).setEase(Ease::Linear); });
    // Kills a tween that comes later in this very update, and extends its own sequence.
    s.appendCallback([&] {
        victim.kill();
        s.append(to(e, d, 1.0f, 0.25f).setEase(Ease::Linear));
        s.appendInterval(0.25f);
        s.appendCallback([&] { e.killAll(); });
    });
    // Created last, so its turn in the update comes after the sequence that kills it, and c must
    // stay at 0.
    victim = to(e, c, 1.0f, 1.0f);
    e.update(0.25f, 0.25f);
    EXPECT_TRUE(made.isActive());
    EXPECT_EQ(b.value, 0.0f);
    EXPECT_EQ(c.value, 0.0f);
    EXPECT_FALSE(victim.isActive());
    EXPECT_FLOAT_EQ(d.value, 1.0f);  // the appended part played in the same update: it is on the timeline
    // The nested callback sits at 0.25 + 0.25 = 0.5 s on the timeline, which this second update
    // reaches.
    e.update(0.25f, 0.25f);
    EXPECT_FALSE(s.isActive());  // the appended callback killed everything, itself included
    EXPECT_FALSE(made.isActive());
    EXPECT_EQ(e.activeCount(), 0);
}

TEST(Tween_Sequence, KillTargetWithCompleteFinishesOnlyThatTween) {
    TweenEngine e;
    Thing a, b;
    int aDone = 0;
    TweenRef s = e.sequence();
    s.append(to(e, a, 4.0f, 1.0f).onComplete([&] { ++aDone; }));
    s.join(to(e, b, 1.0f, 1.0f).setEase(Ease::Linear));
    e.update(0.25f, 0.25f);
    // Completes a inside the running sequence: it jumps to 4 and fires its callback now. The
    // sequence must not fire it again, and b goes on undisturbed.
    EXPECT_EQ(e.killTarget(&a, true), 1);
    EXPECT_EQ(a.value, 4.0f);
    EXPECT_EQ(aDone, 1);
    e.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_EQ(aDone, 1);
    EXPECT_TRUE(s.isActive());
}
