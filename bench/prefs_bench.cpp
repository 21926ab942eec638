// Preference store and money formatting costs: reads on the per-frame path, saves of a few
// changed keys among many, and the gold label.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/MoneyFormat.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

std::string tempDir() {
    char pattern[] = "/tmp/rollmerge-prefs-bench-XXXXXX";
    return mkdtemp(pattern);
}

void BM_GetInt(benchmark::State& state) {
    platform::Preferences prefs;
    for (int i = 0; i < 500; ++i) prefs.setInt("missions." + std::to_string(i) + ".state", i);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("missions.250.state", 0));
}
BENCHMARK(BM_GetInt);

// A save after a handful of changes in a store of `range(0)` keys: the cost should follow the
// changed keys, not the store size.
void BM_SaveChanged(benchmark::State& state) {
    std::string dir = tempDir();
    {
        platform::Preferences prefs(dir + "/prefs.sqlite");
        const int keys = static_cast<int>(state.range(0));
        for (int i = 0; i < keys; ++i) prefs.setInt("key." + std::to_string(i), i);
        prefs.save();
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < 5; ++k) prefs.setInt("key." + std::to_string(k), round);
            if (!prefs.save()) state.SkipWithError("save failed");
        }
        state.counters["rows/save"] = prefs.lastSaveWrites();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveChanged)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Open(benchmark::State& state) {
    std::string dir = tempDir();
    const std::string path = dir + "/prefs.sqlite";
    {
        platform::Preferences prefs(path);
        for (int i = 0; i < state.range(0); ++i)
            prefs.setString("store.element." + std::to_string(i), "state");
        prefs.save();
    }
    for (auto _ : state) {
        platform::Preferences prefs(path);
        benchmark::DoNotOptimize(prefs.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Open)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_MoneyDefault(benchmark::State& state) {
    const std::vector<double> amounts{999, 12345, 123456, 1234567, 1.5e15, 4.56e92};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kestrow::MoneyFormat::Default(amounts[i]));
        i = (i + 1) % amounts.size();
    }
}
BENCHMARK(BM_MoneyDefault);

}  // namespace

BENCHMARK_MAIN();
