// What saving costs the frame: the coalesced save's check every frame, its work on the main
// thread when a write is due (encoding and handing over), against a synchronous write with its
// flushes to disk, the cost that would land in one frame without the writer thread. Main-thread
// allocations are counted (the writer thread's are not frame work).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "application/PersistData.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {
std::atomic<long> allocations{0};
thread_local bool countAllocations = false;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (countAllocations) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using Kestrow::Application::PersistData;

std::filesystem::path Folder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

PersistData::Hooks FixedHooks() {
    PersistData::Hooks h;
    h.now = [] { return int64_t{1773144000}; };
    h.random = [](int min, int) { return min; };
    return h;
}

// A frame in which a write is due: the main thread encodes and hands the bytes over. The
// previous write is waited for outside the timing, as a real second would have let it finish.
void BM_SaveDueFrame(benchmark::State& state) {
    auto folder = Folder("rollmerge-save-bench-due");
    PersistData pd(folder.string(), FixedHooks());
    pd.Load();
    double t = 0;
    long long frame = 0;
    for (int i = 0; i < 10; ++i) {  // warm: the writer thread and the buffers exist
        pd.GameData.gold += 1;
        pd.SaveIfDue(t += 1.0, ++frame);
        pd.WaitForWrites();
    }
    long before = allocations.load();
    countAllocations = true;
    for (auto _ : state) {
        pd.GameData.gold += 1;
        pd.SaveIfDue(t += 1.0, ++frame);
        state.PauseTiming();
        countAllocations = false;
        pd.WaitForWrites();
        countAllocations = true;
        state.ResumeTiming();
    }
    countAllocations = false;
    state.counters["allocs_per_save"] = static_cast<double>(allocations.load() - before) /
                                        static_cast<double>(state.iterations() ? state.iterations() : 1);
    pd.WaitForWrites();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveDueFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Every other frame: the check that finds the last write too recent, or the record unchanged.
void BM_SaveCheckFrame(benchmark::State& state) {
    auto folder = Folder("rollmerge-save-bench-check");
    PersistData pd(folder.string(), FixedHooks());
    pd.Load();
    long long frame = 0;
    double t = 100;
    for (auto _ : state) {
        pd.SaveIfDue(t += 1.0, ++frame);  // due by time, nothing changed: compares the record
        benchmark::DoNotOptimize(pd.GameData);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveCheckFrame)->Unit(benchmark::kNanosecond);

// The whole write on the calling thread: temporary, flush, two renames, folder flush.
void BM_SynchronousSave(benchmark::State& state) {
    auto folder = Folder("rollmerge-save-bench-sync");
    PersistData pd(folder.string(), FixedHooks());
    pd.Load();
    for (auto _ : state) {
        pd.GameData.gold += 1;
        benchmark::DoNotOptimize(pd.Save());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SynchronousSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The preference store's flush of a few changed keys on the calling thread.
void BM_PreferencesFlush(benchmark::State& state) {
    auto folder = Folder("rollmerge-save-bench-prefs");
    platform::Preferences prefs((folder / "prefs.sqlite").string());
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) prefs.setInt("task." + std::to_string(k) + ".complete", ++n);
        benchmark::DoNotOptimize(prefs.save());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the frame pays for the same flush handed to the store's writer thread, as the save
// scheduler does at most once a second.
void BM_PreferencesFlushInBackground(benchmark::State& state) {
    auto folder = Folder("rollmerge-save-bench-prefs-bg");
    platform::Preferences prefs((folder / "prefs.sqlite").string());
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 5; ++k) prefs.setInt("task." + std::to_string(k) + ".complete", ++n);
        state.ResumeTiming();
        prefs.saveInBackground();
        state.PauseTiming();
        prefs.waitForWrites();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesFlushInBackground)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
