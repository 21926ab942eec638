// The player's sound and vibration switches, and the rising pitch of quick repeats.
#include <gtest/gtest.h>

#include "framework/audio/Sound.h"
#include "framework/audio/State.h"
#include "framework/audio/Vibration.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/TweenEngine.h"
#include "support/TestGame.h"

namespace {

using Kestrow::Audio::Sound;

// The sound and vibration switches are set through static calls, not through the game object, so
// TearDown puts them back to sound on and vibration off for whichever test runs next. SetUp gives
// the source a volume and pitch that differ from the values the tests pass in, so a write that
// slips past the switch shows.
struct AudioSwitches : ::testing::Test {
    testing_support::TestGame game{false};
    platform::AudioSource* source = nullptr;

    void SetUp() override {
        source = &game.engine().createObject("Speaker")->addComponent<platform::AudioSource>();
        source->clip = "Sounds/gem";
        source->volume = 0.25f;
        source->pitch = 1.0f;
    }
    void TearDown() override {
        Sound::SwitchOn();
        Kestrow::Vibration::SwitchOff();
    }
};

TEST_F(AudioSwitches, SoundOffMakesPlayAndFadeDoNothing) {
    Sound::SwitchOff();
    bool faded = false;
    // A muted Fade must not even start a tween, which the untouched volume alone would not prove.
    int tweensBefore = game.engine().tweens().activeCount();
    Sound::Play(source, 0.8, 1.5);
    Sound::Play(nullptr, source);
    Sound::Fade(
        source, 0.5, 0.0, 1.0, [&](platform::AudioSource*) { faded = true; }, true);
    game.seconds(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    EXPECT_FALSE(faded);
    EXPECT_EQ(game.engine().tweens().activeCount(), tweensBefore);

    // Switched on, the same calls play and fade.
    Sound::SwitchOn();
    Sound::Play(source, 0.8, 1.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    Sound::Fade(
        source, 0.5, 0.0, 1.0, [&](platform::AudioSource*) { faded = true; }, true);
    game.seconds(1);
    EXPECT_TRUE(faded);
}

TEST_F(AudioSwitches, VibrationsCloserThanASecondGiveOne) {
    // Puts the last vibration far in the past, so that one from an earlier test cannot hold back
    // the first request here.
    Kestrow::Platform::Vibration::lastVibration = -1000.0f;
    const int before = platform::Haptics::requestCount();
    Kestrow::Vibration::SwitchOff();
    Kestrow::Vibration::Vibrate(Kestrow::Vibration::Style::LIGHT);
    EXPECT_EQ(platform::Haptics::requestCount(), before) << "the switch is off";

    Kestrow::Vibration::SwitchOn();
    Kestrow::Vibration::Vibrate(Kestrow::Vibration::Style::LIGHT);
    game.seconds(0.5);
    Kestrow::Vibration::Vibrate(Kestrow::Vibration::Style::HEAVY);
    EXPECT_EQ(platform::Haptics::requestCount(), before + 1);
    // Now 1.1 s have passed since the vibration that counted, but only 0.6 s since the one that
    // was held back. The request goes through only because a held-back call does not start the
    // second again.
    game.seconds(0.6);
    Kestrow::Vibration::Vibrate(Kestrow::Vibration::Style::LIGHT);
    EXPECT_EQ(platform::Haptics::requestCount(), before + 2);
}

TEST_F(AudioSwitches, RepeatsClimbAPitchLadderThatRestartsAfterAPause) {
    Kestrow::Audio::State ladder;
    ladder.pause = 0.5;
    // Update returns the pitch first and climbs afterwards, so the first call gives 1.0 and the
    // step shows from the second on.
    EXPECT_DOUBLE_EQ(ladder.Update(0.02), 1.0);
    EXPECT_DOUBLE_EQ(ladder.Update(0.02), 1.02);
    game.seconds(0.3);  // quick repeats keep climbing
    EXPECT_DOUBLE_EQ(ladder.Update(0.02), 1.04);
    // 0.7 s is longer than the pause of 0.5, where the 0.3 s above was not.
    game.seconds(0.7);
    EXPECT_DOUBLE_EQ(ladder.Update(0.02), 1.0) << "a pause starts the ladder again";

    Kestrow::Audio::State endless;  // without a pause it climbs until reset
    for (int i = 0; i < 10; ++i) endless.Update(0.02);
    // Ten updates came before, so the eleventh returns 1 + 10 * 0.02 = 1.2.
    EXPECT_NEAR(endless.Update(0.02), 1.2, 1e-9);
    endless.Reset();
    EXPECT_DOUBLE_EQ(endless.Update(0.02), 1.0);
}

}  // namespace
