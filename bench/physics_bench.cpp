// A ball rolling fast over a track of 200 box plates with 50 trigger gems, the pieces behind it
// moved ahead as a pool does: time per physics step and heap allocations per step once warm
// (the engine's operator new and Bullet's own allocator, counted apart).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {
// Bumped on whichever thread allocates, so it is atomic; relaxed order is enough for a plain tally
// that is only read as a difference between two loads.
std::atomic<long> allocations{0};
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the global allocator for the whole program. The standard array form forwards here, so
// arrays are counted too. A zero-byte request becomes one byte, because malloc(0) may return null
// and null has to mean out of memory here.
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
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

using namespace platform;

constexpr int kPlates = 200;
constexpr int kGems = 50;
constexpr float kPlateLength = 4.0f;
constexpr float kTrack = kPlates * kPlateLength;
// 800 units of track over 50 gems gives one gem every 16 units, or every fourth plate.
constexpr float kGemSpacing = kTrack / kGems;
constexpr float kSpeed = 40.0f;
constexpr float kStep = 1.0f / 60.0f;

struct Counts : Component {
    long enters = 0, exits = 0, triggers = 0;
    void onCollisionEnter(const Collision&) override { ++enters; }
    void onCollisionExit(const Collision&) override { ++exits; }
    void onTriggerEnter(Collider&) override { ++triggers; }
};

// One ball and a fixed set of pieces that are moved and never recreated, so a warm step has no
// object creation of its own. The engine is declared first because the physics reference is bound
// from it.
struct Track {
    Engine engine;
    BulletPhysics& physics = BulletPhysics::install(engine);
    std::vector<Object*> pieces;  // plates and gems, recycled ahead of the ball
    Object* ball = nullptr;
    Rigidbody* body = nullptr;
    Counts* counts = nullptr;

    Track() {
        physics.setGravity({0, -30, 0});
        Object* parent = engine.createObject("track");
        for (int i = 0; i < kPlates; ++i) {
            Object* o = engine.createObject("plate", parent);
            o->setTag("PLATE");
            // Spacing equals the box length, so the plates lie end to end from z = 0 to 796 with
            // no gap.
            o->transform().setLocalPosition({0, 0, i * kPlateLength});
            auto& c = o->addComponent<BoxCollider>();
            c.size = {6, 1, kPlateLength};
            pieces.push_back(o);
        }
        for (int i = 0; i < kGems; ++i) {
            Object* o = engine.createObject("gem", parent);
            o->setTag("COIN");
            o->transform().setLocalPosition({0, 1.0f, 8.0f + i * kGemSpacing});
            auto& c = o->addComponent<BoxCollider>();
            c.isTrigger = true;
            pieces.push_back(o);
        }
        ball = engine.createObject("ball");
        ball->setTag("BALL");
        ball->transform().setLocalPosition({0, 1.5f, 2});
        body = &ball->addComponent<Rigidbody>();
        ball->addComponent<SphereCollider>().radius = 0.5f;
        counts = &ball->addComponent<Counts>();
    }

    void step() {
        // Set again before each simulation step so that contacts cannot slow the ball for good; 40
        // units a second is about 0.67 units a step.
        body->velocity.z = kSpeed;  // the game sets the forward speed every step
        float z = ball->transform().position().z;
        for (Object* o : pieces) {
            Vec3 p = o->transform().localPosition();
            // A jump of exactly one track length keeps the spacing: the plate at 0 goes to 800
            // once the ball is past 12, right after the plate at 796.
            if (p.z < z - 12.0f) o->transform().setLocalPosition({p.x, p.y, p.z + kTrack});
        }
        // Keep coordinates small over long runs: shift everything back now and then.
        if (z > 4000.0f) {
            // Pieces and ball move by the same 4000 units, so their relative positions, and thus
            // the contacts, carry on as before.
            for (Object* o : pieces)
                o->transform().setLocalPosition(o->transform().localPosition() - Vec3{0, 0, 4000});
            ball->transform().setPosition(ball->transform().position() - Vec3{0, 0, 4000});
        }
        physics.step(kStep);
    }
};

void BM_RollingBallStep(benchmark::State& state) {
    {
        Track track;
        for (int i = 0; i < 600; ++i) track.step();  // warm up: a full lap of the pool
        // Baselines are taken after the warm-up, so what setup and the first steps allocate stays
        // out of the per-step figures.
        long before = allocations.load();
        long bulletBefore = BulletMemory::freshBlocks();
        long triggersBefore = track.counts->triggers;
        long steps = 0;
        for (auto _ : state) {
            track.step();
            ++steps;
        }
        double n = static_cast<double>(steps);
        state.counters["allocs/step"] = static_cast<double>(allocations.load() - before) / n;
        state.counters["bullet_allocs/step"] =
            static_cast<double>(BulletMemory::freshBlocks() - bulletBefore) / n;
        // Per simulated second, not wall time: at 40 units a second and 16 units between gems, a
        // ball that touches every gem gives 2.5.
        state.counters["gems/s"] = static_cast<double>(track.counts->triggers - triggersBefore) / (n * kStep);
        state.counters["ball_y"] = track.ball->transform().position().y;
        state.counters["contacts"] = static_cast<double>(track.physics.contactCount());
    }
}
BENCHMARK(BM_RollingBallStep);

}  // namespace

BENCHMARK_MAIN();
