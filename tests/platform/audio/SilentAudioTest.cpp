/*
 * Steps the silent audio backend by hand and checks that it still keeps time for AudioSources:
 * one-shots end, loops wrap and pauses hold the position. Sources are never handed to the backend;
 * calling play on them is enough for advance to move them. The first two tests call advance
 * directly, while the last installs the backend in an Engine and lets its frames drive it.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "platform/Engine.h"
#include "platform/audio/AudioFactory.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"

using namespace platform;

namespace {

// Many short steps instead of one long one, so ends and wraps happen part way through a run, as
// they do in a game.
void run(SilentAudio& audio, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) audio.advance(dt);
}

}  // namespace

TEST(Audio_SilentBackend, EndsOneShotsAfterTheirLengthAndKeepsLoops) {
    // Only "known" reports a length; "unmade" must fall back to the default second.
    SilentAudio audio([](std::string_view clip) { return clip == "known" ? 0.25 : -1.0; });
    AudioSource shortShot, fastShot, unmade, loop;
    shortShot.clip = "known";
    fastShot.clip = "known";
    fastShot.pitch = 2.0f;
    unmade.clip = "unmade";
    loop.clip = "known";
    loop.loop = true;
    for (AudioSource* s : {&shortShot, &fastShot, &unmade, &loop}) s->play();

    run(audio, 1);  // 0.1 s
    EXPECT_TRUE(shortShot.isPlaying());
    EXPECT_TRUE(fastShot.isPlaying());
    EXPECT_NEAR(fastShot.time, 0.2, 1e-6);  // pitch 2 moves through the clip twice as fast

    run(audio, 1);  // 0.2 s
    // At pitch 2 the clip has moved 0.4 s after 0.2 s, past its length of 0.25 s. It ends with its
    // time held at the length, not at 0.4.
    EXPECT_FALSE(fastShot.isPlaying());
    EXPECT_DOUBLE_EQ(fastShot.time, 0.25);
    EXPECT_TRUE(shortShot.isPlaying());

    run(audio, 1);  // 0.3 s
    EXPECT_FALSE(shortShot.isPlaying());
    EXPECT_TRUE(unmade.isPlaying());

    // Eleven steps in all make 1.1 s, just beyond the one second given to a clip of unknown
    // length.
    run(audio, 8);  // 1.1 s
    EXPECT_FALSE(unmade.isPlaying());
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_GE(loop.time, 0.0);
    // After 1.1 s the loop has gone round four times and stands near 0.1 s.
    EXPECT_LT(loop.time, 0.25);  // wrapped, not growing

    // Playing again restarts from the beginning.
    shortShot.play();
    run(audio, 1);
    EXPECT_TRUE(shortShot.isPlaying());
    EXPECT_NEAR(shortShot.time, 0.1, 1e-6);
}

TEST(Audio_SilentBackend, PauseAllAndDevicePauseHoldTime) {
    SilentAudio audio;
    AudioSource music, effect, pausedByGame;
    music.clip = "bgm";
    music.loop = true;
    music.music = true;
    effect.clip = "fx";
    pausedByGame.clip = "fx";
    pausedByGame.loop = true;
    for (AudioSource* s : {&music, &effect, &pausedByGame}) s->play();
    run(audio, 2);
    // Must come before pauseAll, so that this source is already paused by its own call when the
    // others are held.
    pausedByGame.pause();

    AudioSource::pauseAll();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isPaused());
    const double musicAt = music.time;
    const double effectAt = effect.time;
    run(audio, 20);  // far past the effect's length: a paused one-shot does not end
    EXPECT_DOUBLE_EQ(music.time, musicAt);
    EXPECT_DOUBLE_EQ(effect.time, effectAt);
    EXPECT_TRUE(effect.isPaused());

    AudioSource::resumeAll();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(pausedByGame.isPaused());  // paused by the game itself before: stays paused
    run(audio, 1);
    // Only the one step after resuming counts; the twenty steps while paused are not caught up.
    EXPECT_NEAR(music.time, musicAt + 0.1, 1e-6);

    audio.setDevicePaused(true);
    run(audio, 5);
    EXPECT_NEAR(music.time, musicAt + 0.1, 1e-6);
    // So isPlaying cannot tell whether time is moving: here it stays true while the device pause
    // holds the position.
    EXPECT_TRUE(music.isPlaying());  // the device pause leaves the sources' flags alone
    audio.setDevicePaused(false);
    run(audio, 1);
    EXPECT_NEAR(music.time, musicAt + 0.2, 1e-6);
}

TEST(Audio_SilentBackend, EngineRunsItAndPausesTheDeviceInTheBackground) {
    Engine engine;
    AudioBackend* audio = installAudio(engine, /*headless=*/true);
    // The returned pointer is the engine's own backend, so the test can watch it while the engine
    // runs it.
    ASSERT_EQ(engine.audio(), audio);
    EXPECT_STREQ(audio->name(), "silent");
    AudioSource loop;
    loop.clip = "bgm";
    loop.loop = true;
    loop.play();
    engine.runFrames(3, 0.1f);
    // The engine advances the backend once a frame: three frames of 0.1 s. The tolerance allows
    // for 0.1f not being exact.
    EXPECT_NEAR(loop.time, 0.3, 1e-5);

    engine.applicationPause(true);
    EXPECT_TRUE(audio->devicePaused());
    // Frames still run in the background, but the paused device keeps the loop at 0.3 s; one frame
    // after the return brings 0.4 s.
    engine.runFrames(3, 0.1f);
    EXPECT_NEAR(loop.time, 0.3, 1e-5);
    engine.applicationPause(false);
    engine.runFrames(1, 0.1f);
    EXPECT_NEAR(loop.time, 0.4, 1e-5);
}
