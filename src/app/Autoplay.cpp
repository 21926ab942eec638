#include "app/Autoplay.h"

#include "hub/HubBot.h"
#include "platform/Engine.h"
#include "platform/Report.h"
#include "run/RunBot.h"

Autoplay::Autoplay(platform::Engine& engine, std::string mode) : engine_(engine), mode_(std::move(mode)) {}

bool Autoplay::known(const std::string& mode) {
    return mode.empty() || mode == "run" || mode == "run-endless" || mode == "hub";
}

void Autoplay::afterFrame() {
    // A scene switch takes the bot with the old scene; attach a new one to the new scene.
    const void* scene = &engine_.activeScene();
    if (botScene_ == scene) return;
    runBot_ = nullptr;
    hubBot_ = nullptr;
    botScene_ = nullptr;
    const std::string& name = engine_.activeScene().name();
    if ((mode_ == "run" || mode_ == "run-endless") && name == "Application") {
        runBot_ = Kestrow::Application::AttachRunBot(engine_);
        if (runBot_) {
            runBot_->endless = mode_ == "run-endless";
            botScene_ = scene;
        }
    } else if (mode_ == "hub" && name == "Menu") {
        hubBot_ = Kestrow::Application::AttachHubBot(engine_);
        if (hubBot_) {
            // Headless frames are game time: the hub's timers read the wall clock.
            hubBot_->advanceClock = true;
            botScene_ = scene;
        }
    }
}

void Autoplay::addTo(platform::Report& report) const {
    if (mode_.empty()) return;
    report.set("autoplay", mode_);
    if (hubBot_) {
        auto h = hubBot_->GetStats();
        report.set("hub.buys", static_cast<int64_t>(h.buys));
        report.set("hub.merges", static_cast<int64_t>(h.merges));
        report.set("hub.highestBallLevel", static_cast<int64_t>(h.highestBallLevel));
        report.set("hub.playerLevel", static_cast<int64_t>(h.playerLevel));
        report.set("hub.gold", h.gold);
    }
    if (!runBot_) return;
    auto s = runBot_->GetStats();
    report.set("run.games", static_cast<int64_t>(s.games));
    report.set("run.wins", static_cast<int64_t>(s.wins));
    report.set("run.deaths", static_cast<int64_t>(s.deaths));
    report.set("run.gems", static_cast<int64_t>(s.gems));
    report.set("run.wonLevel", static_cast<int64_t>(s.wonLevel));
    report.set("run.level", static_cast<int64_t>(s.level));
    report.set("run.bestScore", static_cast<int64_t>(s.bestScore));
    report.set("run.lastScore", static_cast<int64_t>(s.lastScore));
}
