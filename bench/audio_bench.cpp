// Time to synthesize each sound effect and music loop, single-threaded.
#include <benchmark/benchmark.h>

#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"

namespace {

// Measures rendering in two ways: one benchmark that goes through the whole list of effects per
// iteration, registered by macro, and one benchmark per effect and per music loop, registered at
// run time under the sound's path. main has to call registerEach before it runs the benchmarks, or
// the single sounds would be missing from the results.
void allEffects(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& effect : content::audio::soundEffects()) benchmark::DoNotOptimize(effect.render());
}
BENCHMARK(allEffects)->Unit(benchmark::kMillisecond);

void registerEach() {
    // The lambda keeps its own copy of render, because it runs only later, when this loop is long
    // over.
    for (const auto& effect : content::audio::soundEffects())
        benchmark::RegisterBenchmark(effect.path, [render = effect.render](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(render());
        })->Unit(benchmark::kMillisecond);
    for (const auto& loop : content::audio::musicLoops())
        benchmark::RegisterBenchmark(loop.path, [render = loop.render](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(render());
        })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    registerEach();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
