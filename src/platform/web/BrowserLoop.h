#pragma once

#include <functional>

namespace platform {

class Engine;
class Window;

// The frame loop of the browser build. A page cannot run a loop of its own: each frame is one
// call from the browser's animation frames, and the page is never closed by the game. The
// player's folder is written back to the browser's storage every few seconds and whenever the
// page is hidden; a hidden page counts as the app going to the background (the game saves).
class BrowserLoop {
public:
    // Hands the frames to the browser; does not return (the stack of the caller stays alive).
    [[noreturn]] static void run(Window& window, Engine& engine, std::function<void(int frame)> afterFrame);
    // Asks for the player's folder to be written to the browser's storage now.
    static void storeData();

    // Seconds between two writes of the player's folder while the page is shown.
    static constexpr double kStoreInterval = 2.0;
};

}  // namespace platform
