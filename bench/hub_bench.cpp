// A hub frame with twelve harvesting balls (flying gold labels and hops included): time per
// frame and heap allocations per frame once warm (the target is zero).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/PersistData.h"
#include "framework/Math.h"
#include "hub/ParkingLayout.h"
#include "hub/ParkingManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
// Measures frames of a hub board built from a temporary data folder. The replaced operator new
// counts only on threads that have raised their own flag, which the benchmark does for its thread.
// The shared services point at locals of the benchmark, so they are set before the engine is built
// and reset to null after its scope ends, before those locals go away.
std::atomic<long> allocations{0};
// Only the frame's own thread counts: the save file is written on a thread of its own.
thread_local bool countAllocations = false;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // The flag starts out false on each new thread, so background threads allocate uncounted.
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

using namespace Kestrow::Application;

void BM_HubFrameTwelveBalls(benchmark::State& state) {
    countAllocations = true;
    // The process id keeps the folders of two benchmark processes running at once apart.
    auto folder = std::filesystem::temp_directory_path() / ("rollmerge-hub-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Clock clock;
    clock.setLocalNow(1773144000);
    platform::Preferences prefs((folder / "prefs.sqlite").string());
    platform::services().preferences = &prefs;
    platform::services().clock = &clock;
    Kestrow::Math::SetSeed(1);
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();
    {
        platform::Engine engine;
        // The library may call this function several times to find an iteration count, so each
        // call drops the former controller before naming its own folder.
        Controller::ResetForTests();
        Controller::settings().dataFolder = folder.string();
        Controller::Instance();
        auto& d = Controller::instance->dao->GameData;
        d.playerLevel = 9;  // twelve open places
        d.level = 14;
        // Gives the places different balls, levels 1 to 12; the record is filled before InitData
        // sets up the board.
        for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = 1 + i;
        platform::Object* canvas = engine.createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        canvas->addComponent<platform::RectTransform>();
        ParkingManager* mgr = ParkingLayout::Build(engine, canvas);
        // Answers true throughout, so the board counts as being in the merged state on each frame.
        mgr->hooks.isMergedState = [] { return true; };
        mgr->InitData();
        // 1200 frames are 20 simulated seconds.
        for (int i = 0; i < 1200; ++i) engine.frame(1.0f / 60.0f);  // warm up: pools and labels grow
        long before = allocations.load();
        long frames = 0;
        for (auto _ : state) {
            engine.frame(1.0f / 60.0f);
            ++frames;
        }
        // Only allocations since the warm-up count, and the fallback to 1 avoids a division by
        // zero if no frame ran.
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations.load() - before) / static_cast<double>(frames ? frames : 1);
        state.counters["places"] = mgr->planeCount;
        // Drops the controller while the engine is still alive.
        Controller::ResetForTests();
    }
    platform::adServices().network = nullptr;
    platform::services().preferences = nullptr;
    platform::services().clock = nullptr;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HubFrameTwelveBalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
