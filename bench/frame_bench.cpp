// A headless frame with 300 live nodes and 200 running tweens: time per frame and heap
// allocations per frame once warm (the target is zero).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "framework/Node.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "platform/Engine.h"

namespace {
// Counts calls to the replaced operator new while stepping an engine full of nodes, and reports
// the count per frame. Spinner gives all 300 nodes an Update that moves them, and the first 200
// also run a looping tween sequence. The counter is read after a warm-up and again after the timed
// loop, so only the difference is reported and setup stays out of it.
std::atomic<long> allocations{0};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// A node that does a little work every frame, as game objects do.
struct Spinner : Kestrow::Node {
    float phase = 0;
    void Update() override {
        phase += 0.01f;
        Kestrow::Node_Position::SetPositionY(this, phase);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < 300; ++i) {
        platform::Object* o = engine.createObject("node");
        auto& n = o->addComponent<Spinner>();
        n.autocreate = true;
        if (i < 200) {
            using namespace Kestrow;
            n.Sequence({Tweener_Move::MoveBy(&n, 0.5, 1, 0, 0), Tweener_Scale::Scale(&n, 0.5, 1.2f),
                        Tweener_Rotate::RotateBy(&n, 0.5, 90.0f),
                        Tweener_Misc::Loops(&n, -1, platform::LoopType::Yoyo)});
        }
    }
    // 120 frames are two simulated seconds, longer than the 0.5 s of each single tween.
    for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60.0f);  // warm up
    long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    state.counters["objects"] = static_cast<double>(engine.liveObjectCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
