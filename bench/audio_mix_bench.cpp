// Costs of the audio backends: converting clips for a pitch (paid once per clip and pitch step)
// and the per-frame update with many sources, which must not allocate once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioResampler.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"

// GCC pairs the replaced operator delete's free() with its own view of new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> g_allocations{0};

platform::SoundData tone(double seconds, int rate, int channels) {
    platform::SoundData d;
    d.sampleRate = rate;
    d.channels = channels;
    const size_t frames = static_cast<size_t>(seconds * rate);
    d.samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < d.samples.size(); ++i)
        d.samples[i] = static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.031));
    return d;
}

}  // namespace

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

static void BM_ResampleEffect(benchmark::State& state) {
    // A gem pick-up: 0.3 s mono at 44.1 kHz, at the second pitch step.
    const platform::SoundData clip = tone(0.3, 44100, 1);
    std::vector<int16_t> out;
    for (auto _ : state) {
        platform::AudioResampler::convert(clip, 1.02f, 44100, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("0.3 s mono, pitch 1.02");
}
BENCHMARK(BM_ResampleEffect)->Unit(benchmark::kMicrosecond);

static void BM_ResampleMusic(benchmark::State& state) {
    // A 30 s stereo music loop, converted on the worker thread.
    const platform::SoundData clip = tone(30.0, 44100, 2);
    std::vector<int16_t> out;
    const float pitch = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        platform::AudioResampler::convert(clip, pitch, 44100, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampleMusic)->Arg(100)->Arg(102)->Unit(benchmark::kMillisecond);

template <class Update>
static void runUpdates(benchmark::State& state, Update&& update) {
    std::vector<std::unique_ptr<platform::AudioSource>> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto s = std::make_unique<platform::AudioSource>();
        s->clip = "fx/loop";
        s->loop = true;
        s->pitch = 1.0f + 0.02f * static_cast<float>(i % 10);
        s->play();
        sources.push_back(std::move(s));
    }
    for (int i = 0; i < 10; ++i) update();  // warm: clips converted, voices made
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        // A fade in progress on every source, so volumes change each frame.
        for (auto& s : sources) s->volume = static_cast<float>(frames % 64) / 64.0f;
        update();
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("update allocated once warm");
}

static void BM_MixerUpdate(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Resources resources;
    resources.addSound("fx/loop", [] { return tone(0.5, 44100, 2); });
    auto mixer = platform::MixerAudio::open();
    if (!mixer) {
        state.SkipWithError("no audio device");
        return;
    }
    runUpdates(state, [&] { mixer->update(resources, 1.0f / 60.0f); });
}
BENCHMARK(BM_MixerUpdate)->Arg(8)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

static void BM_SilentUpdate(benchmark::State& state) {
    platform::SilentAudio silent;
    runUpdates(state, [&] { silent.advance(1.0f / 60.0f); });
}
BENCHMARK(BM_SilentUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
