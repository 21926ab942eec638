// Whole-process render measurement, run under Xvfb by scripts/bench_render.sh:
// time from process start to the first frame shown, CPU cores used while an idle screen holds
// 60 fps, draw calls per frame, heap allocations per frame once warm (the game's, through
// operator new; the GL driver's own mallocs are not counted) and peak resident memory. Prints
// one JSON object.
//   render_bench [--seconds S] [--scene Demo|Gallery] [--filter linear|nearest|mipmap] [--scale F]
//                [--ui sharp|scaled] [--threads N] [--skip on|off] [--content demo|game]
//                [--release on|off]
// "--content game" registers the game's own content, as the program does, before the scene.
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "../bench/render_demo_content.h"
#include "content/ContentLibrary.h"
#include "content/gallery/GalleryScene.h"
#include "platform/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/window/Window.h"

namespace {
std::atomic<long> allocations{0};
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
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

// Seconds since this process was started by the kernel.
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) start = std::stoull(field);
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/self/status in MiB ("VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem").
double statusMib(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0.0;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    // Phases on the steady clock from main, which the kernel's start time (10 ms steps) cannot give.
    const double atMain = secondsSinceProcessStart();
    const auto mainClock = std::chrono::steady_clock::now();
    auto since = [&] {
        return atMain + std::chrono::duration<double>(std::chrono::steady_clock::now() - mainClock).count();
    };
    std::string scene = "Demo", filter = "linear", ui = "sharp", skip = "on", content = "demo",
                release = "on";
    float scale = platform::GlRenderer::Config{}.renderScale;
    int threads = platform::Window::Config{}.softwareRasterThreads;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--seconds")
            seconds = std::stod(argv[i + 1]);
        else if (a == "--scene")
            scene = argv[i + 1];
        else if (a == "--filter")
            filter = argv[i + 1];
        else if (a == "--scale")
            scale = std::stof(argv[i + 1]);
        else if (a == "--ui")
            ui = argv[i + 1];
        else if (a == "--threads")
            threads = std::stoi(argv[i + 1]);
        else if (a == "--skip")
            skip = argv[i + 1];
        else if (a == "--content")
            content = argv[i + 1];
        else if (a == "--release")
            release = argv[i + 1];
    }
    platform::Engine engine;
    if (content == "game")
        content::registerContent(engine.resources());
    else
        demo::registerResources(engine.resources());
    engine.scenes().registerScene("Demo", demo::buildDemo);
    content::registerGalleryScene(engine, 0);
    platform::Window::Config wc;
    wc.width = 1080;
    wc.height = 1920;
    wc.softwareRasterThreads = threads;
    platform::Window window(engine, wc);
    if (!window.ok()) return 1;
    const double atWindow = since();
    const double hwmWindow = statusMib("VmHWM");
    platform::GlRenderer::Config rc;
    rc.filtering.linear = filter != "nearest";
    rc.filtering.mipmaps = filter == "mipmap";
    rc.renderScale = scale;
    rc.sharpUi = ui == "sharp";
    rc.skipUnchanged = skip == "on";
    rc.releaseCpuImages = release == "on";
    auto r = std::make_unique<platform::GlRenderer>(engine, rc);
    platform::GlRenderer* gl = r.get();
    engine.setRenderer(std::move(r));
    const double atRenderer = since();
    const double hwmRenderer = statusMib("VmHWM");
    engine.scenes().load(scene);
    window.pollEvents();
    engine.frame(1.0f / 60.0f);  // the scene is built at the end of this one
    const double atScene = since();
    const double hwmScene = statusMib("VmHWM");
    engine.frame(1.0f / 60.0f);
    const double atDrawn = since();
    const double hwmDrawn = statusMib("VmHWM");
    window.present();
    const double firstFrame = secondsSinceProcessStart();
    const double hwmShown = statusMib("VmHWM");

    // Warm up, then measure the idle screen.
    const int warm = 30;
    window.run(warm);
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    const int drawn0 = gl->frameCount();
    const long allocs0 = allocations.load();
    const int frames = window.run(static_cast<int>(seconds * 60));
    const long allocs = allocations.load() - allocs0;
    const int drawn = gl->frameCount() - drawn0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpuSeconds() - cpu0;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const char* lp = std::getenv("LP_NUM_THREADS");
    std::printf(
        "{\"scene\": \"%s\", \"filter\": \"%s\", \"scale\": %.2f, \"ui\": \"%s\", \"skip\": \"%s\", "
        "\"lp_threads\": \"%s\", \"first_frame_s\": %.3f, \"fps\": %.1f, \"frames_drawn\": %.2f, "
        "\"cpu_cores\": %.3f, \"cpu_ms_per_frame\": %.2f, \"allocs_per_frame\": %.3f, \"draw_calls\": %d, "
        "\"peak_rss_mib\": %.1f, "
        "\"start_s\": {\"main\": %.3f, \"window\": %.3f, \"renderer\": %.3f, \"scene\": %.3f, \"drawn\": "
        "%.3f}, \"hwm_mib\": {\"window\": %.1f, \"renderer\": %.1f, \"scene\": %.1f, \"drawn\": %.1f, "
        "\"shown\": %.1f}, \"end_mib\": {\"rss\": %.1f, \"anon\": %.1f, \"file\": %.1f, \"shmem\": %.1f}}\n",
        scene.c_str(), filter.c_str(), scale, ui.c_str(), skip.c_str(), lp ? lp : "all", firstFrame,
        frames / wall, frames ? static_cast<double>(drawn) / frames : 0.0, cpu / wall, cpu * 1000.0 / frames,
        frames ? static_cast<double>(allocs) / frames : 0.0, gl->drawCalls(), u.ru_maxrss / 1024.0, atMain,
        atWindow, atRenderer, atScene, atDrawn, hwmWindow, hwmRenderer, hwmScene, hwmDrawn, hwmShown,
        statusMib("VmRSS"), statusMib("RssAnon"), statusMib("RssFile"), statusMib("RssShmem"));
    return 0;
}
