#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioFactory.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/StreamPlayer.h"
#include "support/CountingStream.h"

using namespace platform;

namespace {

SoundData tone(double seconds, int rate, int channels) {
    SoundData d;
    d.sampleRate = rate;
    d.channels = channels;
    const size_t frames = static_cast<size_t>(seconds * rate);
    d.samples.resize(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        const auto v =
            static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(f) / rate));
        for (int c = 0; c < channels; ++c) d.samples[f * channels + c] = v;
    }
    return d;
}

// The dummy driver mixes in real time without a sound card, as on CI.
class Audio_Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        mixer = MixerAudio::open(MixerAudio::Settings{}, &why);
        if (!mixer) GTEST_SKIP() << "no mixer: " << why;
        resources.addSound("fx/long", [] { return tone(3.0, 44100, 2); });
        resources.addSound("fx/mono22k", [] { return tone(1.0, 22050, 1); });
        resources.addSound("bgm/loop", [] {
            // Music is slow to make; the mixer must not wait for it on the main thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return tone(2.0, 44100, 2);
        });
    }
    void TearDown() override { mixer.reset(); }

    void frame() { mixer->update(resources, 1.0f / 60.0f); }

    // Frames until the worker has made every clip asked for; bounded so a fault fails, not hangs.
    void frameUntilLoaded() {
        for (int i = 0; i < 500 && mixer->loading(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            frame();
        }
        ASSERT_FALSE(mixer->loading());
        frame();
    }

    Resources resources;
    std::unique_ptr<MixerAudio> mixer;
};

}  // namespace

TEST_F(Audio_Mixer, PlaysManySourcesAndTakesOverTheOldestWhenFull) {
    const MixerAudio::Settings settings;
    const int effectChannels = settings.channels - settings.musicChannels;
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < effectChannels + 8; ++i) {
        sources.push_back(std::make_unique<AudioSource>());
        sources.back()->clip = "fx/long";
    }
    for (int i = 0; i < effectChannels; ++i) sources[static_cast<size_t>(i)]->play();
    frame();
    EXPECT_EQ(mixer->busyChannels(), effectChannels);

    // Eight more: the eight oldest give up their channels and end.
    for (size_t i = static_cast<size_t>(effectChannels); i < sources.size(); ++i) sources[i]->play();
    frame();
    EXPECT_EQ(mixer->busyChannels(), effectChannels);
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(sources[i]->isPlaying(), i >= 8) << i;
    for (size_t i = 8; i < sources.size(); ++i) {
        const int ch = mixer->channelOf(*sources[i]);
        EXPECT_GE(ch, settings.musicChannels) << "effects never take a music channel";
    }

    // A destroyed source frees its channel; a stopped one too.
    const int channel = mixer->channelOf(*sources.back());
    sources.pop_back();
    sources.back()->stop();
    frame();
    EXPECT_EQ(mixer->busyChannels(), effectChannels - 2);
    EXPECT_FALSE(mixer->channelPaused(channel));
}

TEST_F(Audio_Mixer, PitchResamplesTheClipLength) {
    AudioSource gem;
    gem.clip = "fx/mono22k";
    struct Case {
        float pitch;
        double seconds;
    };
    for (const Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.02f, 1.0 / 1.02}}) {
        gem.pitch = c.pitch;
        gem.play();
        frame();
        EXPECT_NEAR(mixer->convertedSeconds("fx/mono22k", c.pitch), c.seconds, 1e-3) << c.pitch;
        EXPECT_TRUE(gem.isPlaying());
    }
    // 1.00, 1.02, 1.04 ... are separate entries; the same pitch again is served from the cache.
    const size_t cached = mixer->cachedClips();
    gem.pitch = 1.02f;
    gem.play();
    frame();
    EXPECT_EQ(mixer->cachedClips(), cached);

    // A clip no channel plays is dropped on demand; the playing one stays.
    mixer->releaseCache();
    EXPECT_EQ(mixer->cachedClips(), 1u);
    EXPECT_GT(mixer->convertedSeconds("fx/mono22k", 1.02f), 0.0);
}

TEST_F(Audio_Mixer, OneShotEndsWhenTheClipRunsOut) {
    resources.addSound("fx/blip", [] { return tone(0.05, 44100, 2); });
    AudioSource blip;
    blip.clip = "fx/blip";
    blip.pitch = 2.0f;
    blip.play();
    for (int i = 0; i < 400 && blip.isPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    EXPECT_FALSE(blip.isPlaying());
    EXPECT_NEAR(blip.time, 0.05, 1e-3);
    EXPECT_EQ(mixer->busyChannels(), 0);
}

TEST_F(Audio_Mixer, MusicLoadsOffThreadFollowsFadesAndPauses) {
    AudioSource music, effect;
    music.clip = "bgm/loop";
    music.music = true;
    music.loop = true;
    music.volume = 0.0f;
    effect.clip = "fx/long";
    music.play();
    effect.play();
    frame();
    EXPECT_EQ(mixer->channelOf(music), -1);  // still being made on the worker
    EXPECT_DOUBLE_EQ(music.time, 0.0);
    frameUntilLoaded();
    const int channel = mixer->channelOf(music);
    ASSERT_GE(channel, 0);
    EXPECT_LT(channel, MixerAudio::Settings{}.musicChannels);

    // A fade is the game tweening the volume; every step reaches the channel.
    for (int step = 0; step <= 10; ++step) {
        music.volume = static_cast<float>(step) / 10.0f;
        frame();
        EXPECT_EQ(mixer->channelVolume(channel), static_cast<int>(std::lround(music.volume * 128))) << step;
    }
    EXPECT_GT(music.time, 0.0);

    AudioSource::pauseAll();
    frame();
    EXPECT_TRUE(mixer->channelPaused(channel));
    EXPECT_TRUE(mixer->channelPaused(mixer->channelOf(effect)));
    const double heldAt = music.time;
    frame();
    EXPECT_DOUBLE_EQ(music.time, heldAt);
    AudioSource::resumeAll();
    frame();
    EXPECT_FALSE(mixer->channelPaused(channel));
    EXPECT_FALSE(mixer->channelPaused(mixer->channelOf(effect)));

    mixer->setDevicePaused(true);
    EXPECT_TRUE(mixer->channelPaused(channel));
    frame();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(effect.isPlaying());  // a held one-shot is not taken for ended
    mixer->setDevicePaused(false);
    frame();
    EXPECT_FALSE(mixer->channelPaused(channel));
    EXPECT_TRUE(effect.isPlaying());
}

// Music is held once, by the mixer; a new scene drops the clips the last one left behind.
TEST_F(Audio_Mixer, MusicIsHeldOnceAndAClipLeftBehindGoesWithTheScene) {
    Engine engine;
    int made = 0;
    engine.resources().addSound("bgm/suite", [&made] {
        ++made;
        return tone(0.5, 44100, 2);
    });
    engine.resources().addSound("bgm/other", [] { return tone(0.5, 44100, 2); });
    engine.scenes().registerScene("One", [](Engine&, Scene&) {});
    engine.scenes().registerScene("Two", [](Engine&, Scene&) {});
    ASSERT_TRUE(engine.scenes().load("One"));
    engine.frame(1.0f / 60.0f);
    AudioSource music;
    music.clip = "bgm/suite";
    music.music = true;
    music.loop = true;
    music.play();
    mixer->preload("bgm/other");  // the next section, made ahead
    for (int i = 0; i < 500 && mixer->loading(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        mixer->update(engine);
    }
    mixer->update(engine);
    ASSERT_GE(mixer->channelOf(music), 0);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(mixer->cachedClips(), 2u);
    // The resources kept no copy of their own: asked again, they make it again.
    ASSERT_NE(engine.resources().sound("bgm/suite"), nullptr);
    EXPECT_EQ(made, 2);
    engine.resources().releaseSound("bgm/suite");

    // Still playing across the switch: kept; the section made ahead goes.
    ASSERT_TRUE(engine.scenes().load("Two"));
    engine.frame(1.0f / 60.0f);
    mixer->update(engine);
    EXPECT_EQ(mixer->cachedClips(), 1u);
    EXPECT_GT(mixer->convertedSeconds("bgm/suite", 1.0f), 0.0);
    music.stop();
    mixer->update(engine);
    EXPECT_EQ(mixer->cachedClips(), 1u);  // only a scene change drops it
    ASSERT_TRUE(engine.scenes().load("One"));
    engine.frame(1.0f / 60.0f);
    mixer->update(engine);
    EXPECT_EQ(mixer->cachedClips(), 0u);
}

// Streamed music plays from its ring through a channel, topped up by the worker: it stands still
// while paused, a section played once ends after its lap, and played again it starts from the top.
TEST_F(Audio_Mixer, StreamedMusicPlaysPausesEndsAndStartsAgain) {
    mixer.reset();
    MixerAudio::Settings settings;
    settings.streamAheadFrames = 8192;
    mixer = MixerAudio::open(settings);
    ASSERT_NE(mixer, nullptr);
    static constexpr int kLap = 4 * 8192;  // four rings: it ends only if the worker tops it up
    resources.addSound("bgm/streamed", [] { return tone(0.25, 44100, 2); });  // not used while streamable
    resources.addStream("bgm/streamed", [] { return std::make_unique<test_support::CountingStream>(kLap); });
    AudioSource music;
    music.clip = "bgm/streamed";
    music.music = true;
    music.play();
    frame();
    frameUntilLoaded();
    const StreamPlayer* stream = mixer->streamOf("bgm/streamed");
    ASSERT_NE(stream, nullptr);
    EXPECT_DOUBLE_EQ(mixer->convertedSeconds("bgm/streamed", 1.0f), kLap / 44100.0);
    const int channel = mixer->channelOf(music);
    ASSERT_GE(channel, 0);
    for (int i = 0; i < 200 && stream->played() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    ASSERT_GT(stream->played(), 0);

    music.pause();
    frame();
    EXPECT_TRUE(mixer->channelPaused(channel));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a buffer being mixed finishes
    const int64_t heldAt = stream->played();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(stream->played(), heldAt);
    music.unpause();

    for (int i = 0; i < 800 && music.isPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(stream->finished());
    EXPECT_EQ(stream->played(), kLap);
    EXPECT_EQ(mixer->busyChannels(), 0);

    music.play();
    frame();
    frameUntilLoaded();
    ASSERT_EQ(mixer->streamOf("bgm/streamed"), stream);
    EXPECT_GE(mixer->channelOf(music), 0);
    EXPECT_FALSE(stream->finished());
    EXPECT_LT(stream->played(), kLap);
}

TEST_F(Audio_Mixer, MissingClipsStaySilentAndAreLoggedOnce) {
    AudioSource shot, loop, empty;
    shot.clip = "fx/none";
    loop.clip = "fx/none";
    loop.loop = true;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        shot.play();
        loop.play();
        empty.play();
        frame();
        frame();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(loop.isPlaying());  // a loop goes on silently, with its time
    EXPECT_GT(loop.time, 0.0);
    EXPECT_EQ(mixer->busyChannels(), 0);
    size_t mentions = 0;
    for (size_t at = log.find("fx/none"); at != std::string::npos; at = log.find("fx/none", at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << log;
}

TEST(Audio_Factory, HeadlessIsSilentAndADeviceGivesTheMixer) {
    EXPECT_FALSE(createAudioSystem(true)->producesSound());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = createAudioSystem(false);
    EXPECT_STREQ(audio->name(), "mixer");
    audio.reset();
    // A driver that cannot open falls back to silence.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio = createAudioSystem(false);
    EXPECT_STREQ(audio->name(), "silent");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
