// run_bench: the bot plays the run headless without rendering, with the Bullet physics backend.
// Prints frames per second on this thread's CPU time, apart for the frames in which the bot
// plays (state GAME) and those of the screens between games, heap allocations per frame of the
// frame thread once warm (the target is zero; the save writer's thread has its own buffers) and
// the pool capacities over ten simulated minutes, which must stay bounded.
//     run_bench [MINUTES] [normal]   (default 10 minutes of ENDLESS; normal: levels back to back)
// RUN_BENCH_BALL=1 prints where the ball is each minute with the pieces around it.
#include <execinfo.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/KsData.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "framework/Pool.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/TweenEngine.h"
#include "rewards/RewardsInstaller.h"
#include "run/Character.h"
#include "run/Elements.h"
#include "run/Environment.h"
#include "run/RunBot.h"
#include "run/RunScene.h"
#include "run/SlopeController.h"

namespace {
std::atomic<long> allocations{0};
// Only the frame thread counts: the save file is written on a thread of its own.
thread_local bool countAllocations = false;
// RUN_BENCH_TRACE=N prints the call stacks of the first N allocations once warm.
std::atomic<int> traceLeft{0};
// Set while a stack is being printed. The printing may itself allocate and come back into operator
// new, which would otherwise trace itself again.
thread_local bool tracing = false;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts and traces only on a thread that has switched countAllocations on; elsewhere it is a
// plain malloc. A request for zero bytes asks for one, so that null can only mean failure.
void* operator new(std::size_t n) {
    if (countAllocations) allocations.fetch_add(1, std::memory_order_relaxed);
    if (countAllocations && traceLeft.load(std::memory_order_relaxed) > 0 && !tracing) {
        tracing = true;
        traceLeft.fetch_sub(1);
        void* frames[24];
        int depth = backtrace(frames, 24);
        std::fprintf(stderr, "alloc %zu bytes\n", n);
        // Writes the symbols straight to descriptor 2 (stderr); unlike backtrace_symbols it does
        // not return a malloc'ed array.
        backtrace_symbols_fd(frames, depth, 2);
        tracing = false;
    }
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

using namespace Kestrow::Application;
using State = Controller::State;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// CPU time of the calling thread alone: time spent blocked, and work done on other threads, is
// left out, so results depend less on what else the machine is running.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Names and pools are matched by index. Empty slots and pools with no capacity are skipped, so the
// line lists only pools in use.
void printPools(const Elements& e, const char* when) {
    std::printf("  pools %s:", when);
    const auto& names = Elements::Names();
    auto all = e.All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i]->parameters.capacity > 0)
            std::printf(" %s %d", names[i], all[i]->parameters.capacity);
    std::printf("\n");
}

// Holds everything a headless game needs. The stores, clock and ad network are declared before the
// engine because the global services keep plain pointers to them: members are destroyed in reverse
// order, so these outlive the engine. Check sc and bot before use, since either may be null.
struct Session {
    platform::Preferences preferences;
    platform::Clock clock;
    platform::ScriptedAdNetwork ads;
    platform::Engine engine;
    SlopeController* sc = nullptr;
    RunBot* bot = nullptr;

    explicit Session(const std::filesystem::path& data, bool endless)
        : preferences((data / "prefs.sqlite").string()) {
        platform::services().preferences = &preferences;
        platform::services().clock = &clock;
        platform::adServices().network = &ads;
        // A fixed seed makes the random sequence the same from run to run, so timings can be
        // compared.
        Kestrow::Math::SetSeed(1);
        AdsInstaller::Install();
        RewardsInstaller::Install();
        platform::BulletPhysics::install(engine);
        content::registerContent(engine.resources());
        RegisterRunScene(engine);
        Controller::settings().dataFolder = data.string();
        Controller::Instance();
        engine.scenes().load("Application");
        // Loading takes effect at the end of a frame, so the first frame brings the scene in and
        // the second runs it; only then is the object below looked up.
        engine.runFrames(2, kFrame);
        platform::Object* o = engine.find("SlopeController");
        sc = o ? o->getComponent<SlopeController>() : nullptr;
        bot = AttachRunBot(engine);
        if (bot) bot->endless = endless;
    }
    // The body runs before any member is destroyed, so the controller is reset while the
    // preferences, ad network and engine still exist.
    ~Session() {
        Controller::ResetForTests();
        platform::adServices().network = nullptr;
    }
    // Lets the ad network go idle before the engine moves on. Time blocked in that wait does not
    // show in the figures, which use thread CPU time.
    void frame() {
        ads.waitIdle();
        engine.frame(kFrame);
    }
};

}  // namespace

namespace {
// Declared ahead so that main can come first; the definition further down is in the same unnamed
// namespace.
int play(const std::filesystem::path& data, int minutes, bool endless);
}

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[MINUTES] [normal]")) return *code;
    int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
    // atoi gives 0 for text that is not a number, so such an argument, like a zero or negative
    // one, means 10 minutes.
    if (minutes <= 0) minutes = 10;
    // A folder of its own, so that runs side by side on other cores do not share one.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("run_bench_data_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    // Looked for only as the second argument, so MINUTES has to be given before it.
    bool endless = !(argc > 2 && std::string(argv[2]) == "normal");
    // The session lives inside play, so the preferences database is closed by the time the folder
    // is removed.
    int code = play(data, minutes, endless);
    std::filesystem::remove_all(data);
    return code;
}

namespace {

// Warms up for one simulated minute, takes baselines, then runs the measured minutes and reports
// the differences. Returns 1 without measuring when the scene or the bot is missing.
int play(const std::filesystem::path& data, int minutes, bool endless) {
    Session s(data, endless);
    if (!s.sc || !s.bot) {
        std::fprintf(stderr, "run_bench: the run scene did not load\n");
        return 1;
    }
    // Warm up: the first games fill the pools and the physics world.
    for (int i = 0; i < 3600; ++i) s.frame();
    printPools(*s.sc->elements, "after 1 min");

    const int framesPerMinute = 3600;
    long objectsWarm = static_cast<long>(s.engine.liveObjectCount());
    // Switched on only now and only for this thread, so setup and warm-up do not count; the trace
    // limit below is likewise set after the warm-up.
    countAllocations = true;
    long allocsBefore = allocations.load();
    if (const char* trace = std::getenv("RUN_BENCH_TRACE")) traceLeft = std::atoi(trace);
    long bulletBefore = platform::BulletMemory::freshBlocks();
    double t0 = threadSeconds();
    // A frame counts as playing when the bot plays before and after it (as in the allocation
    // tests); those that start or end a game count with the screens between games. The thread
    // clock is read once a frame (about 0.3 us, in the figures).
    struct Share {
        long frames = 0;
        double seconds = 0;
        long allocations = 0;
    } playing, between;
    // Each frame is timed from the end of the one before, which is why one clock reading a frame
    // is enough. Work done between two frames, such as the prints at the end of a minute, falls to
    // the following frame.
    double frameStart = t0;
    std::string perMinute;
    // Room is taken up front so that appending the minute totals does not normally allocate while
    // allocations are being counted.
    perMinute.reserve(256);
    for (int m = 1; m <= minutes; ++m) {
        long minuteStart = allocations.load();
        for (int i = 0; i < framesPerMinute; ++i) {
            const bool before = Controller::instance->state == State::GAME;
            // Read right before the frame, so unlike the time, the allocations of a share are
            // strictly those made inside s.frame().
            const long made = allocations.load(std::memory_order_relaxed);
            s.frame();
            const double end = threadSeconds();
            Share& share = before && Controller::instance->state == State::GAME ? playing : between;
            ++share.frames;
            share.seconds += end - frameStart;
            share.allocations += allocations.load(std::memory_order_relaxed) - made;
            frameStart = end;
        }
        perMinute += ' ' + std::to_string(allocations.load() - minuteStart);
        char when[32];
        // The warm-up was the first minute, hence m + 1: the pools printed at m = 3 are labelled
        // "after 4 min". A stack buffer avoids a heap string.
        std::snprintf(when, sizeof when, "after %d min", m + 1);
        // Every third minute and the last: with 10 minutes that is m = 3, 6, 9 and 10.
        if (m == minutes || m % 3 == 0) printPools(*s.sc->elements, when);
        if (std::getenv("RUN_BENCH_BALL")) {
            platform::Vec3 b = s.sc->character->transform().position();
            std::printf("  ball (%.1f, %.1f, %.1f) speed %.1f, state %d, level %d\n", b.x, b.y, b.z,
                        s.sc->character->speed, static_cast<int>(Controller::instance->state),
                        Controller::instance->counter->values.level);
            if (auto* world = platform::PhysicsWorld::of(s.engine)) {
                const platform::Vec3 dirs[] = {{0, -1, 0}, {0, 0, 1}, {1, 0, 0},
                                               {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
                for (platform::Vec3 d : dirs) {
                    // Starts 1.05 units out from the ball's centre instead of inside it, so with a
                    // length of 6 the ray reaches 7.05 units from the centre.
                    platform::Vec3 from = b + d * 1.05f;
                    if (auto hit = world->raycast(from, d, 6.0f, true))
                        std::printf(
                            "    ray (%.0f %.0f %.0f): %s '%s' at %.2f, trigger %d, enabled %d, active %d, "
                            "object at (%.1f, %.1f, %.1f)\n",
                            d.x, d.y, d.z, hit.object->name().c_str(), hit.object->tag().c_str(),
                            hit.distance, hit.collider->isTrigger, hit.collider->enabled(),
                            hit.object->activeInHierarchy(), hit.object->transform().position().x,
                            hit.object->transform().position().y, hit.object->transform().position().z);
                }
            }
            auto all = s.sc->elements->All();
            for (size_t i = 0; i < all.size(); ++i) {
                for (int k = 0; all[i] && k < all[i]->Count(); ++k) {
                    platform::Vec3 q = all[i]->Element(k)->transform().position();
                    // Keeps the list short: only pieces from 80 units below the ball's z to 20
                    // above it, leaving out the pools at index 0 and 9.
                    if (q.z > b.z - 80 && q.z < b.z + 20 && i != 0 && i != 9)
                        std::printf("    %s (%.1f, %.1f, %.1f)\n", Elements::Names()[i], q.x, q.y, q.z);
                }
            }
        }
    }
    // Switched off before the report, so that nothing allocated while printing it is counted.
    countAllocations = false;
    double cpu = threadSeconds() - t0;
    long frames = static_cast<long>(minutes) * framesPerMinute;
    long allocs = allocations.load() - allocsBefore;
    auto stats = s.bot->GetStats();
    // Both helpers give 0 for an empty share, for instance when the bot was never in GAME, instead
    // of dividing by zero.
    auto rate = [](long n, double seconds) { return seconds > 0 ? static_cast<double>(n) / seconds : 0.0; };
    auto perFrame = [](long n, long f) { return f > 0 ? static_cast<double>(n) / static_cast<double>(f) : 0.0; };
    std::printf("%s bot, %d simulated minutes after a 1 min warm-up (%ld frames, %ld in GAME)\n",
                endless ? "ENDLESS" : "NORMAL", minutes, frames, playing.frames);
    std::printf("  playing: %.0f frames/s on one core (%.1f us a frame), %.3f heap allocations a frame\n",
                rate(playing.frames, playing.seconds), 1e6 / std::max(1.0, rate(playing.frames, playing.seconds)),
                perFrame(playing.allocations, playing.frames));
    std::printf("  between games (%ld frames): %.0f frames/s, %.3f heap allocations a frame\n", between.frames,
                rate(between.frames, between.seconds), perFrame(between.allocations, between.frames));
    std::printf("  all frames: %.0f frames/s on one core (%.1f us a frame)\n", static_cast<double>(frames) / cpu,
                cpu / static_cast<double>(frames) * 1e6);
    std::printf("  %.3f heap allocations a frame on the frame thread (%ld in all), Bullet's own %ld\n",
                static_cast<double>(allocs) / static_cast<double>(frames), allocs,
                platform::BulletMemory::freshBlocks() - bulletBefore);
    std::printf("  heap allocations per minute:%s\n", perMinute.c_str());
    // The two counts should stay close: a number that grows with the minutes would mean objects
    // are created and not released.
    std::printf("  objects %ld warm, %zu at the end\n", objectsWarm, s.engine.liveObjectCount());
    std::printf("  tweens %d live, %d slots\n", s.engine.tweens().activeCount(), s.engine.tweens().capacity());
    std::printf("  games %d, deaths %d, gems %d, best score %d\n", stats.games, stats.deaths, stats.gems,
                stats.bestScore);
    return 0;
}

}  // namespace
