// Update cost of a warm tween engine, and proof that a warm update allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/tween/TweenEngine.h"

// GCC pairs the inlined std::free with the library's operator new, not with the replacement
// below, and warns about a mismatch that does not exist.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace platform;

struct Body {
    Vec3 position;
    float alpha = 1.0f;
};

const TweenProperty kPosition{
    [](void* t, float* out) {
        const Vec3& p = static_cast<Body*>(t)->position;
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
    },
    [](void* t, const float* in) {
        static_cast<Body*>(t)->position = {in[0], in[1], in[2]};
    },
    3,
};

const TweenProperty kAlpha{
    [](void* t, float* out) { out[0] = static_cast<Body*>(t)->alpha; },
    [](void* t, const float* in) { static_cast<Body*>(t)->alpha = in[0]; },
    1,
};

// 200 running tweens, all looping forever: 80 absolute, 80 relative, 40 inside 20 sequences
// (two tweens, an interval and a callback each).
void build(TweenEngine& engine, std::vector<Body>& bodies, long& callbackCount) {
    const float end[3] = {3.0f, 1.0f, -2.0f};
    const float delta[3] = {0.5f, 0.0f, 0.25f};
    const float fade = 0.0f;
    for (int i = 0; i < 80; ++i) {
        engine.to(&bodies[i], kPosition, end, 0.5f + 0.01f * i)
            .setLoops(-1, LoopType::Yoyo)
            .setEase(Ease::OutBack);
    }
    for (int i = 80; i < 160; ++i) {
        engine.by(&bodies[i], kPosition, delta, 0.3f + 0.01f * (i - 80))
            .setLoops(-1, i % 2 ? LoopType::Incremental : LoopType::Restart);
    }
    for (int i = 160; i < 180; ++i) {
        TweenRef s = engine.sequence();
        s.append(engine.to(&bodies[i], kAlpha, &fade, 0.25f).setEase(Ease::InOutSine));
        s.appendInterval(0.1f);
        s.append(engine.by(&bodies[i], kPosition, delta, 0.4f).setEase(Ease::OutElastic));
        s.appendCallback([&callbackCount] { ++callbackCount; });
        s.setLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
    }
}

// One iteration is one engine update, so the reported time is the time per update.
void BM_TweenUpdate200(benchmark::State& state) {
    TweenEngine engine;
    std::vector<Body> bodies(200);
    long callbacks = 0;
    const long atStart = gAllocations.load();
    build(engine, bodies, callbacks);
    // Shows the counter is live: building the tweens does allocate (the pool, the sequences).
    state.counters["allocs_to_build"] = static_cast<double>(gAllocations.load() - atStart);
    // Warm up: the first updates start every tween and settle the pools.
    for (int i = 0; i < 120; ++i) engine.update(1.0f / 60.0f, 1.0f / 60.0f);
    const long before = gAllocations.load();
    long updates = 0;
    for (auto _ : state) {
        engine.update(1.0f / 60.0f, 1.0f / 60.0f);
        ++updates;
    }
    const long allocations = gAllocations.load() - before;
    benchmark::DoNotOptimize(bodies.data());
    state.counters["tweens"] = static_cast<double>(engine.activeCount());
    state.counters["allocs_per_update"] = updates ? static_cast<double>(allocations) / updates : 0.0;
}
BENCHMARK(BM_TweenUpdate200);

}  // namespace

BENCHMARK_MAIN();
