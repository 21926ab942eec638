#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/gl/GlRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/web/BrowserLoop.h"

namespace platform {

namespace {
enum { kDown = 0, kMove = 1, kUp = 2 };
}  // namespace

int Window::softwareRasterThreadsFor(unsigned cores) {
    return static_cast<int>(std::clamp(cores / 3, 2u, 4u));
}

Window::Window(Engine& engine, Config config) : engine_(&engine), config_(std::move(config)) {
#if defined(__GLIBC__)
    // Every thread that allocates (audio, ads, rasterizer) would get its own malloc arena.
    if (config_.mallocArenas > 0) mallopt(M_ARENA_MAX, config_.mallocArenas);
    // Large buffers (music being made, pictures being painted) always get pages of their own
    // that go back to the system when freed. Left to itself glibc raises this threshold after
    // the first such free, and the next ones stay in the heap until the game ends.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Read by llvmpipe when the first context is made; spreading a frame over every core costs
    // more CPU in total than it saves in time.
    if (config_.softwareRasterThreads >= 0)
        setenv("LP_NUM_THREADS", std::to_string(config_.softwareRasterThreads).c_str(), 0);
#if defined(__linux__)
    // The game reads no typed text, yet X's input method, which SDL opens for the window, would
    // parse the whole compose table of the locale character by character (20-30 ms of every
    // start). It gets an empty one while the window is made; programs the game opens later get
    // the player's own.
    const bool composeSet = std::getenv("XCOMPOSEFILE") != nullptr;
    if (!composeSet) setenv("XCOMPOSEFILE", "/dev/null", 0);
    struct ComposeReset {
        bool set;
        ~ComposeReset() {
            if (!set) unsetenv("XCOMPOSEFILE");
        }
    } composeReset{composeSet};
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LOG_ERROR("window: SDL video failed: %s", SDL_GetError());
        return;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#else
    // No depth buffer: the renderer draws into a kept image of its own that has one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);  // nothing draws with a stencil
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, config_.width), std::max(1, config_.height), flags);
    if (!window_) {
        LOG_ERROR("window: cannot open: %s", SDL_GetError());
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        LOG_ERROR("window: no GLES 3.0 context: %s", SDL_GetError());
        return;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    vsyncWorks_ = config_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    engine_->setDisplaySize(drawableWidth(), drawableHeight());
    ok_ = true;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::fingerSlot(long long fingerId, bool allocate) {
    for (int i = 1; i < EventSystem::kMaxPointers; ++i)
        if (fingerUsed_[i] && fingers_[i] == fingerId) return i;
    if (!allocate) return -1;
    for (int i = 1; i < EventSystem::kMaxPointers; ++i) {
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return i;
        }
    }
    return -1;  // more fingers than pointers: the extra ones are ignored
}

void Window::handlePointer(int id, int kind, float x, float y) {
    EventSystem& ev = engine_->events();
    // Drawable pixels to the screen inside it (the bars around it take no touches).
    Vec2 p{x - static_cast<float>(engine_->screenLeft()), y - static_cast<float>(engine_->screenTop())};
    if (kind == kDown)
        ev.pointerDown(id, p);
    else if (kind == kMove)
        ev.pointerMove(id, p);
    else
        ev.pointerUp(id, p);
}

bool Window::pollEvents() {
    SDL_Event e;
    int winW = 1, winH = 1;
    if (window_) SDL_GetWindowSize(window_, &winW, &winH);
    // Mouse positions are in window units; the engine works in drawable pixels.
    const float sx = static_cast<float>(drawableWidth()) / std::max(1, winW);
    const float sy = static_cast<float>(drawableHeight()) / std::max(1, winH);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    if (back_)
                        back_();
                    else
                        quit_ = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    handlePointer(EventSystem::kMouse, kDown, e.button.x * sx, e.button.y * sy);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    handlePointer(EventSystem::kMouse, kMove, e.motion.x * sx, e.motion.y * sy);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    handlePointer(EventSystem::kMouse, kUp, e.button.x * sx, e.button.y * sy);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int slot = fingerSlot(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
                if (slot < 0) break;
                float x = e.tfinger.x * static_cast<float>(drawableWidth());
                float y = e.tfinger.y * static_cast<float>(drawableHeight());
                int kind = e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERMOTION ? kMove : kUp;
                handlePointer(slot, kind, x, y);
                if (kind == kUp) fingerUsed_[slot] = false;
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        engine_->setDisplaySize(drawableWidth(), drawableHeight());
                        invalidateRenderer();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        invalidateRenderer();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine_->applicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine_->applicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimised_) engine_->applicationPause(true);
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimised_) engine_->applicationPause(false);
                        minimised_ = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    if (engine_->quitRequested()) quit_ = true;
    return !quit_;
}

void Window::setSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
    // Some servers answer without an event when nothing manages the window: take the new size now.
    engine_->setDisplaySize(drawableWidth(), drawableHeight());
    invalidateRenderer();
}

void Window::pressBack() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    SDL_PushEvent(&e);
}

void Window::pushPointer(Vec2 screen, int kind) {
    if (!window_) return;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    const float sx = static_cast<float>(drawableWidth()) / std::max(1, winW);
    const float sy = static_cast<float>(drawableHeight()) / std::max(1, winH);
    const int x = static_cast<int>((screen.x + static_cast<float>(engine_->screenLeft())) / sx);
    const int y = static_cast<int>((screen.y + static_cast<float>(engine_->screenTop())) / sy);
    SDL_Event e{};
    if (kind == kMove) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_);
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = kind == kDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = kind == kDown ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void Window::invalidateRenderer() {
    if (auto* gl = dynamic_cast<GlRenderer*>(engine_->renderer())) gl->invalidate();
}

bool Window::present() {
    if (!window_) return false;
    // Every frame drawn is shown (the renderer copies its kept image when nothing changed); a
    // frame that drew nothing (a scene switch) leaves the last picture on screen.
    if (auto* gl = dynamic_cast<GlRenderer*>(engine_->renderer()); gl && !gl->takePresented()) return false;
    SDL_GL_SwapWindow(window_);
    return true;
}

int Window::run(int maxFrames, const std::function<void(int)>& afterFrame) {
    if (!ok_) return 0;
#ifdef __EMSCRIPTEN__
    // The browser calls each frame and the page is never closed: no frame limit, no return.
    (void)maxFrames;
    BrowserLoop::run(*this, *engine_, afterFrame);
#endif
    using clock = std::chrono::steady_clock;
    const auto target = std::chrono::microseconds(1000000 / std::max(1, config_.targetFps));
    auto last = lastFrame_.value_or(clock::now());
    auto nextDeadline = clock::now() + target;
    int frames = 0;
    while (pollEvents() && (maxFrames <= 0 || frames < maxFrames)) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine_->frame(dt);
        ++frames;
        if (afterFrame) afterFrame(frames);
        const bool shown = present();
        if (minimised_) {
            SDL_Delay(50);  // nothing is shown: do not spin
        }
        auto after = clock::now();
        if (!shown && !minimised_ && !engine_->drawingHeld()) {
            // A frame that showed nothing but could have (it built a new scene, or the game got
            // ready to be seen during it) is not waited out: the first picture comes at once.
            // Frames held for the game keep the pace, so that frame counts keep meaning time.
            nextDeadline = after + target;
            continue;
        }
        // Under Xvfb or with vsync off the swap returns at once: sleep out the rest of the frame.
        if (after < nextDeadline) std::this_thread::sleep_until(nextDeadline);
        nextDeadline = std::max(nextDeadline + target, clock::now() - target);
    }
    return frames;
}

}  // namespace platform
