// run_frame_bench: one frame of the run, played headless by the bot to a fixed frame with a fixed
// seed, then drawn again and again into an offscreen 1080x1920 context (Mesa's llvmpipe). Whole
// runs vary by a quarter between repetitions; one frame drawn over and over is what shows the
// cost of a change in the 3D pass. Prints the median wall and process CPU time a frame (with
// glFinish, so the rasterizer's threads are in it), the draw calls, and saves the frame as PNG.
//     run_frame_bench [--frame N] [--theme 0..4] [--seed S] [--reps R] [--size WxH] [--shot FILE]
// LP_NUM_THREADS=0 keeps llvmpipe on this thread: CPU then equals wall time, the least noisy.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/KsData.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/physics/BulletPhysics.h"
#include "rewards/RewardsInstaller.h"
#include "run/RunBot.h"
#include "run/RunScene.h"

using namespace Kestrow::Application;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames drawn before the measured one, so that trails and particles have their history.
constexpr int kDrawnBefore = 30;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Options {
    int frame = 1500;
    int theme = -1;  // as the record has it
    unsigned seed = 1;
    int reps = 20;
    int width = 1080, height = 1920;
    std::string shot;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--frame" && v) {
            o.frame = std::max(kDrawnBefore + 1, std::atoi(v));
        } else if (a == "--theme" && v) {
            o.theme = std::clamp(std::atoi(v), 0, 4);
        } else if (a == "--seed" && v) {
            o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
        } else if (a == "--reps" && v) {
            o.reps = std::max(1, std::atoi(v));
        } else if (a == "--size" && v && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2) {
        } else if (a == "--shot" && v) {
            o.shot = v;
        } else {
            std::fprintf(stderr,
                         "usage: run_frame_bench [--frame N] [--theme 0..4] [--seed S] [--reps R] [--size WxH] "
                         "[--shot FILE]\n");
            return false;
        }
        ++i;
    }
    return o.width > 0 && o.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("run_frame_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    int code = 0;
    {
        platform::Preferences preferences((data / "prefs.sqlite").string());
        platform::Clock clock;
        platform::ScriptedAdNetwork ads;
        platform::services().preferences = &preferences;
        platform::services().clock = &clock;
        platform::adServices().network = &ads;
        platform::OffscreenContext context(o.width, o.height);
        if (!context.ok()) {
            std::fprintf(stderr, "run_frame_bench: no offscreen GL context\n");
            code = 1;
        }
        if (context.ok()) {
            platform::Engine engine;
            engine.setDisplaySize(o.width, o.height);
            engine.setScreenShapeRange(9.0f / 20.0f, 9.0f / 16.0f);
            Kestrow::Math::SetSeed(o.seed);
            AdsInstaller::Install();
            RewardsInstaller::Install();
            platform::BulletPhysics::install(engine);
            content::registerContent(engine.resources());
            RegisterRunScene(engine);
            Controller::settings().dataFolder = data.string();
            Controller::Instance();
            if (o.theme >= 0) Controller::instance->counter->values.colorIndex = o.theme;
            engine.scenes().load("Application");
            engine.runFrames(2, kFrame);
            RunBot* bot = AttachRunBot(engine);
            if (!bot) {
                std::fprintf(stderr, "run_frame_bench: the run scene did not load\n");
                code = 1;
            }
            for (int i = 2; bot && i < o.frame - kDrawnBefore; ++i) {
                ads.waitIdle();
                engine.frame(kFrame);
            }
            auto owned = std::make_unique<platform::GlRenderer>(engine);
            platform::GlRenderer* renderer = owned.get();
            engine.setRenderer(std::move(owned));
            for (int i = 0; bot && i < kDrawnBefore; ++i) {
                ads.waitIdle();
                engine.frame(kFrame);
            }
            std::vector<double> wall, cpu;
            for (int r = 0; bot && r < o.reps + 2; ++r) {
                renderer->invalidate();
                const double c0 = cpuSeconds();
                const auto t0 = std::chrono::steady_clock::now();
                renderer->render(engine);
                glFinish();
                const auto t1 = std::chrono::steady_clock::now();
                const double c1 = cpuSeconds();
                if (r < 2) continue;  // shader variants are made on first use
                wall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                cpu.push_back((c1 - c0) * 1e3);
            }
            if (bot) {
                const KsData* k = Controller::instance->counter;
                std::printf("{\"frame\": %d, \"seed\": %u, \"theme\": %d, \"state\": %d, \"wall_ms\": %.2f, "
                            "\"cpu_ms\": %.2f, \"min_wall_ms\": %.2f, \"draw_calls\": %d}\n",
                            o.frame, o.seed, k ? k->values.colorIndex : -1,
                            static_cast<int>(Controller::instance->state), median(wall), median(cpu),
                            wall.empty() ? 0.0 : *std::min_element(wall.begin(), wall.end()),
                            renderer->drawCalls());
                if (!o.shot.empty() && !renderer->saveScreenshot(o.shot)) code = 1;
            }
            engine.setRenderer(nullptr);
            Controller::ResetForTests();
        }
        platform::adServices().network = nullptr;
    }
    std::filesystem::remove_all(data);
    return code;
}
