#include "platform/web/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/window/Window.h"

// web/library.js: brings in the helpers SDL's browser audio calls.
extern "C" void rollmerge_web_deps();

namespace platform {

namespace {

struct LoopState {
    Window* window = nullptr;
    Engine* engine = nullptr;
    std::function<void(int)> afterFrame;
    double lastMs = 0;
    double nextStoreMs = 0;
    int frames = 0;
    bool hidden = false;
    bool quitSeen = false;
};

LoopState g_loop;

// The game's writes (on its writer threads) reach the file system a moment after the pause.
constexpr int kStoreAfterPauseMs = 300;

void storeLater(void*) {
    BrowserLoop::storeData();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    if (hidden == g_loop.hidden) return EM_FALSE;
    g_loop.hidden = hidden;
    // Animation frames stop while the page is hidden: the game hears of it here, not in a frame.
    g_loop.engine->applicationPause(hidden);
    if (hidden) {
        BrowserLoop::storeData();
        emscripten_async_call(storeLater, nullptr, kStoreAfterPauseMs);
    } else {
        g_loop.lastMs = emscripten_get_now();
    }
    return EM_FALSE;
}

// The page fills the browser's window; SDL follows later resizes of the window itself.
void fitToPage() {
    const int w = EM_ASM_INT({ return window.innerWidth | 0; });
    const int h = EM_ASM_INT({ return window.innerHeight | 0; });
    if (w > 0 && h > 0) g_loop.window->setSize(w, h);
}

void frame(void*) {
    LoopState& s = g_loop;
    const double now = emscripten_get_now();
    s.window->pollEvents();
    if (s.window->quitRequested() && !s.quitSeen) {
        // A page cannot close itself: asking to quit saves, and the game goes on.
        s.quitSeen = true;
        LOG_INFO("quit asked in the browser: saving instead");
        s.engine->applicationPause(true);
        s.engine->applicationPause(false);
        emscripten_async_call(storeLater, nullptr, kStoreAfterPauseMs);
    }
    const float dt = static_cast<float>(std::max(0.0, now - s.lastMs) / 1000.0);
    s.lastMs = now;
    s.engine->frame(dt);
    ++s.frames;
    if (s.afterFrame) s.afterFrame(s.frames);
    s.window->present();
    if (now >= s.nextStoreMs) {
        s.nextStoreMs = now + BrowserLoop::kStoreInterval * 1000.0;
        BrowserLoop::storeData();
    }
}

}  // namespace

void BrowserLoop::storeData() {
    EM_ASM({
        if (Module['rollmergeSync']) Module['rollmergeSync']();
    });
}

void BrowserLoop::run(Window& window, Engine& engine, std::function<void(int)> afterFrame) {
    rollmerge_web_deps();
    g_loop.window = &window;
    g_loop.engine = &engine;
    g_loop.afterFrame = std::move(afterFrame);
    g_loop.lastMs = emscripten_get_now();
    g_loop.nextStoreMs = g_loop.lastMs + kStoreInterval * 1000.0;
    fitToPage();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    EM_ASM({
        if (Module['rollmergeStarted']) Module['rollmergeStarted']();
    });
    // 0: at the browser's display rate; true: unwinds the caller's stack without destroying it.
    emscripten_set_main_loop_arg(frame, nullptr, 0, EM_TRUE);
    __builtin_unreachable();
}

}  // namespace platform

#endif
