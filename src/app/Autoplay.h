#pragma once

#include <memory>
#include <string>

#include "app/Tour.h"
#include "run/RunBot.h"

namespace platform {
class Engine;
class Report;
}  // namespace platform

namespace Kestrow::Application {
class HubBot;
}  // namespace Kestrow::Application

// `--autoplay MODE`: attaches the bot of that mode once its scene is loaded and adds what it did
// to the session report.
class Autoplay {
public:
    Autoplay(platform::Engine& engine, std::string mode);

    // After every frame: attaches the bot when its scene is there (again after a scene switch).
    void afterFrame();
    void addTo(platform::Report& report) const;
    static bool known(const std::string& mode);
    // How the tour reaches the window; without it the tour drives the engine directly.
    void setTourHooks(Tour::Hooks hooks);

private:
    platform::Engine& engine_;
    std::string mode_;
    Kestrow::Application::RunBot* runBot_ = nullptr;
    Kestrow::Application::HubBot* hubBot_ = nullptr;
    const void* botScene_ = nullptr;
    // The run's counts go with its scene: those of earlier run scenes (a win may lead to the hub
    // and back) are kept here, the live scene's as of the last frame.
    Kestrow::Application::RunBot::Stats runDone_{}, runLive_{};
    bool runSeen_ = false;
    std::unique_ptr<Tour> tour_;  // --autoplay tour
};
