#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/math/Vec2.h"

struct SDL_Window;

namespace platform {

class Engine;

// The desktop window over SDL2 with a GLES 3.0 context. The mouse is pointer 0 and touch
// fingers are pointers 1..9; resizes, focus, minimise, Escape ("back") and quit are forwarded.
class Window {
public:
    struct Config {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool vsync = true;
        std::string title = "Rollmerge";
        int targetFps = 60;  // frames are paced to this when the swap does not wait for vsync
        // Threads of Mesa's software rasterizer (LP_NUM_THREADS) unless the environment sets it;
        // 0 rasterizes on the calling thread, negative leaves Mesa its default (every core).
        // Hardware drivers ignore it.
        int softwareRasterThreads = softwareRasterThreadsFor(std::thread::hardware_concurrency());
        // malloc arenas of the whole process (glibc's M_ARENA_MAX), set when the window is made;
        // 0 leaves glibc's default (eight per core).
        int mallocArenas = 2;
    };

    // Rasterizer threads for a machine of `cores`: a third of them, from 2 to 4. The run's frames
    // are mostly pixels and got faster up to four; more bought nothing (the frame waits for the
    // main thread by then) and each one holds a few MiB of its own.
    static int softwareRasterThreadsFor(unsigned cores);

    Window(Engine& engine, Config config);
    explicit Window(Engine& engine) : Window(engine, Config{}) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when SDL or the GL context could not be started (logged).
    bool ok() const { return ok_; }
    int drawableWidth() const;
    int drawableHeight() const;

    // Called for Escape / the back button. Without a handler, Escape quits.
    void setBackHandler(std::function<void()> handler) { back_ = std::move(handler); }
    // Handles pending events; false once quit was asked.
    bool pollEvents();
    // Shows the frame just drawn; does nothing and returns false when the frame drew nothing
    // (a scene switch leaves the last picture on screen).
    bool present();
    void requestQuit() { quit_ = true; }
    // Resizes the window as a player dragging its corner would (scripted plays).
    void setSize(int width, int height);
    // Queues an Escape press, handled by the next pollEvents as a real one (scripted plays).
    void pressBack();
    // Queues a left-button press (kind 0), a move with the button held (1) or the release (2)
    // at a point of the engine's screen, in its pixels, as the mouse would send it (scripted plays).
    void pushPointer(Vec2 screen, int kind);
    bool quitRequested() const { return quit_; }

    // Runs frames with real frame times until quit, or until maxFrames (0: no limit). afterFrame
    // runs after each frame is drawn and before it is shown (for screenshots). Returns frames run.
    int run(int maxFrames = 0, const std::function<void(int frame)>& afterFrame = {});
    // The engine ran frames at `at`, before the window opened: the first frame's time counts
    // from there, so the time the window took to open passes in the game too.
    void continueFrom(std::chrono::steady_clock::time_point at) { lastFrame_ = at; }

private:
    void handlePointer(int id, int kind, float x, float y);
    int fingerSlot(long long fingerId, bool allocate);
    void invalidateRenderer();

    Engine* engine_;
    Config config_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ok_ = false;
    bool quit_ = false;
    bool minimised_ = false;
    bool vsyncWorks_ = false;
    long long fingers_[10] = {};
    bool fingerUsed_[10] = {};
    std::function<void()> back_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace platform
