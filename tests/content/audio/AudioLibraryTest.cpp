#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/AudioLibrary.h"
#include "content/audio/Composer.h"
#include "content/audio/Mastering.h"
#include "content/audio/Mix.h"
#include "content/audio/MusicLoops.h"
#include "content/audio/PingPongDelay.h"
#include "content/audio/SoundEffects.h"
#include "platform/assets/Resources.h"

namespace {

using content::audio::musicLoops;
using content::audio::soundEffects;

// The sounds the screens and the run ask for by name.
const std::vector<std::string> kRequired = {
    "Sounds/button",  "Sounds/coinIn",     "Sounds/gem",   "Sounds/merge",      "Sounds/boxDrop",
    "Sounds/boxOpen", "Sounds/recycle",    "Sounds/boost", "Sounds/trampoline", "Sounds/landing",
    "Sounds/win",     "Sounds/reviveTick", "Sounds/error", "Sounds/spin",       "Sounds/spinStop",
    "Sounds/reward",  "bgm/bj0",           "bgm/bj1",      "bgm/bj2",           "bgm/bj3",
    "bgm/hub0",       "bgm/hub1",          "bgm/hub2",     "bgm/hub3",          "bgm/hub4",
    "bgm/hub5",
};

// Made once: rendering every loop is the slow part of these tests.
class AudioLibrary : public ::testing::Test {
protected:
    static platform::Resources& resources() {
        static platform::Resources r;
        static const bool registered = (content::registerAudio(r), true);
        (void)registered;
        return r;
    }
};

int longestFullScaleRun(const std::vector<int16_t>& s) {
    int best = 0, run = 0;
    for (int16_t v : s) {
        run = std::abs(static_cast<int>(v)) >= 32000 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST_F(AudioLibrary, RegistersEverySoundAudibleWithHeadroom) {
    for (const std::string& path : kRequired) EXPECT_TRUE(resources().hasSound(path)) << path;
    const std::vector<std::string> paths = resources().soundPaths();
    EXPECT_EQ(paths.size(), soundEffects().size() + musicLoops().size()) << "a path is registered twice";

    for (const std::string& path : paths) {
        const platform::SoundData* sound = resources().sound(path);
        ASSERT_NE(sound, nullptr) << path;
        const bool music = path.rfind("bgm/", 0) == 0;
        EXPECT_EQ(sound->sampleRate, 44100) << path;
        EXPECT_EQ(sound->channels, music ? 2 : 1) << path;
        ASSERT_FALSE(sound->samples.empty()) << path;
        if (music) {
            EXPECT_GE(sound->seconds(), 20.0) << path;
            EXPECT_LE(sound->seconds(), 40.0) << path;
        }
        const content::audio::Loudness loudness = content::audio::measure(*sound);
        EXPECT_GT(loudness.shortTermRmsDb, -30.0f) << path << " is nearly silent";
        EXPECT_LT(loudness.peakDb, -0.5f) << path << " has no headroom";
        EXPECT_LT(longestFullScaleRun(sound->samples), 2) << path << " clips";
        double sum = 0.0;
        for (int16_t v : sound->samples) sum += v;
        // An offset wastes headroom and thumps when a source starts or stops.
        EXPECT_LT(std::abs(sum / sound->samples.size()) / 32768.0, 0.01) << path << " carries DC";
    }
}

TEST_F(AudioLibrary, EffectsShareOneLoudness) {
    for (const auto& effect : soundEffects()) {
        const content::audio::Loudness l = content::audio::measure(*resources().sound(effect.path));
        // Spiky one-shots (ticks) may stop short of the target to keep their peaks under the ceiling.
        EXPECT_NEAR(l.shortTermRmsDb, -13.0f, 3.0f) << effect.path;
    }
}

TEST_F(AudioLibrary, MusicLoopsAreWholeBarsAndSeamless) {
    for (const auto& loop : musicLoops()) {
        const platform::SoundData& sound = *resources().sound(loop.path);
        const size_t frames = sound.samples.size() / 2;
        EXPECT_EQ(frames, static_cast<size_t>(loop.bars) * loop.barFrames()) << loop.path;
        EXPECT_EQ(frames % loop.barFrames(), 0u) << loop.path;

        for (int c = 0; c < 2; ++c) {
            std::vector<int> steps;
            steps.reserve(frames);
            auto at = [&](size_t f) { return static_cast<int>(sound.samples[(f % frames) * 2 + c]); };
            for (size_t f = 0; f + 1 < frames; ++f) steps.push_back(std::abs(at(f + 1) - at(f)));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            const int typicalLargeStep = steps[steps.size() * 999 / 1000];
            // The last frames run into the first as they would while the loop plays on.
            int seam = 0;
            for (size_t f = frames - 4; f < frames + 4; ++f)
                seam = std::max(seam, std::abs(at(f + 1) - at(f)));
            EXPECT_LE(seam, typicalLargeStep) << loop.path << " clicks at the loop point, channel " << c;
        }
    }
}

TEST_F(AudioLibrary, RenderingIsDeterministicOnAnyThread) {
    std::vector<platform::SoundData> first, second;
    auto renderAll = [](std::vector<platform::SoundData>& out) {
        for (const auto& e : soundEffects()) out.push_back(e.render());
        for (const auto& l : musicLoops()) out.push_back(l.render());
    };
    std::thread worker(renderAll, std::ref(second));
    renderAll(first);
    worker.join();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].samples, second[i].samples) << "sound " << i;
    }
    // And the registry hands out exactly what the renderers make.
    EXPECT_EQ(resources().sound("Sounds/gem")->samples, soundEffects()[2].render().samples);
}

TEST(AudioMix, LoopWrapsTailsToTheStartOneShotDropsThem) {
    const std::vector<float> note(6, 1.0f);
    content::audio::Mix loop(1, 10, true), once(1, 10, false);
    loop.add(note, 7, 0.5f);
    once.add(note, 7, 0.5f);
    const std::vector<float> wrapped = {0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f};
    const std::vector<float> dropped = {0, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(loop.samples(), wrapped);
    EXPECT_EQ(once.samples(), dropped);
}

// A ducked voice goes through the curve of the bus frames it lands on, the wrapped part too:
// the same as a bus of its own multiplied afterwards.
TEST(AudioMix, CurveOnTheWayInEqualsDuckingTheSumAfter) {
    const std::vector<float> note = {1.0f, 0.5f, -1.0f, 0.25f, 1.0f};
    std::vector<float> curve(8);
    for (size_t i = 0; i < curve.size(); ++i) curve[i] = 0.1f * static_cast<float>(i + 1);
    content::audio::Mix direct(2, 8, true), bus(2, 8, true);
    direct.add(note, 5, 0.8f, 0.3f, &curve);
    direct.add(note, 1, 0.5f, -0.6f, &curve);
    bus.add(note, 5, 0.8f, 0.3f);
    bus.add(note, 1, 0.5f, -0.6f);
    bus.multiply(curve);
    for (size_t i = 0; i < bus.samples().size(); ++i)
        EXPECT_FLOAT_EQ(direct.samples()[i], bus.samples()[i]) << i;
}

// A deferred send heard through an effect gives the very samples a send bus of samples does:
// sounds across its blocks, across a loop's end, panned, ducked, on one or two channels.
TEST(AudioMix, DeferredSendsSoundLikeBusesOfSamples) {
    std::vector<float> note(700), curve(10000);
    for (size_t i = 0; i < note.size(); ++i) note[i] = std::sin(0.05f * static_cast<float>(i));
    for (size_t i = 0; i < curve.size(); ++i)
        curve[i] = 0.5f + 0.5f * std::cos(0.001f * static_cast<float>(i));
    for (int channels : {1, 2})
        for (bool loops : {true, false}) {
            content::audio::Mix plain(channels, 10000, loops);
            content::audio::Mix deferred = content::audio::Mix::deferred(channels, 10000, loops);
            for (content::audio::Mix* bus : {&plain, &deferred}) {
                bus->add(note, 4000, 0.7f, -0.4f);         // across a block
                bus->add(note, 9700, 0.5f, 0.8f, &curve);  // across the end
                bus->add(note, -300, 0.9f);                // before the start
            }
            content::audio::Mix a(2, 10000, loops), b(2, 10000, loops);
            content::audio::PingPongDelay echoA(900, 0.4f, 0.3f), echoB(900, 0.4f, 0.3f);
            a.addThrough(echoA, plain, echoA.tailFrames(), 1.0f);
            b.addThrough(echoB, deferred, echoB.tailFrames(), 1.0f);
            EXPECT_TRUE(deferred.samples().empty());
            EXPECT_EQ(a.samples(), b.samples()) << channels << (loops ? " loop" : " one-shot");
        }
}

TEST(AudioMix, EffectTailsOfALoopRingIntoItsStart) {
    for (bool loops : {true, false}) {
        content::audio::Mix send(2, 10, loops), out(2, 10, loops);
        send.samples()[9 * 2] = 1.0f;  // an impulse on the last frame, left
        content::audio::PingPongDelay echo(3, 0.5f, 0.0f);
        out.addThrough(echo, send, echo.tailFrames(), 1.0f);
        // First echo three frames later: frame 12, which a loop plays as frame 2.
        EXPECT_EQ(out.samples()[2 * 2] != 0.0f, loops) << (loops ? "loop" : "one-shot");
        EXPECT_FLOAT_EQ(out.samples()[9 * 2], 0.0f);
    }
}

TEST(AudioComposer, ScaleDegreesAndVoicings) {
    content::audio::Composer c(1000, 4, 60, content::audio::kMajor);
    c.setChords({0, 4, 5, 3});
    struct Case {
        int degree, midi;
    } cases[] = {{0, 60}, {2, 64}, {7, 72}, {-1, 59}, {-3, 55}, {-7, 48}, {9, 76}};
    for (const Case& k : cases) EXPECT_EQ(c.degreeMidi(k.degree, 60), k.midi) << k.degree;
    EXPECT_EQ(c.voicing(1, 55), (std::vector<int>{55, 59, 62}));  // G major around G3
    EXPECT_EQ(c.voicing(2, 55), (std::vector<int>{57, 60, 64}));  // A minor
    EXPECT_EQ(c.voicing(4, 55), (std::vector<int>{55, 60, 64}));  // bar 4 wraps to C major
    EXPECT_EQ(c.frames(), 4 * 16 * 1000);
}

}  // namespace
