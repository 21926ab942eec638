#include "app/Autoplay.h"

#include "platform/Engine.h"
#include "platform/Report.h"
#include "run/RunBot.h"

Autoplay::Autoplay(platform::Engine& engine, std::string mode) : engine_(engine), mode_(std::move(mode)) {}

bool Autoplay::known(const std::string& mode) {
    return mode.empty() || mode == "run";
}

void Autoplay::afterFrame() {
    if (mode_ != "run") return;
    // A scene switch takes the bot with the old scene; attach a new one to the new scene.
    const void* scene = &engine_.activeScene();
    if (runBot_ && botScene_ == scene) return;
    runBot_ = nullptr;
    if (engine_.activeScene().name() != "Application") return;
    runBot_ = Kestrow::Application::AttachRunBot(engine_);
    botScene_ = runBot_ ? scene : nullptr;
}

void Autoplay::addTo(platform::Report& report) const {
    if (mode_.empty()) return;
    report.set("autoplay", mode_);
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
