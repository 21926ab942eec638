/*
 * Drives a session without a player, in the mode chosen at construction. The tour mode hands each
 * frame to a Tour; the other modes attach a hub or run bot to the active scene and attach again
 * when the scene changes. Bots belong to their scene, so the run's numbers are copied out while it
 * lives and added up across scenes. The report joins those sums with the bot still attached, so it
 * has to be filled before the scene goes.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "hub/HubBot.h"
#include "platform/Engine.h"
#include "platform/Report.h"
#include "run/RunBot.h"

Autoplay::Autoplay(platform::Engine& engine, std::string mode) : engine_(engine), mode_(std::move(mode)) {
    if (mode_ == "tour") tour_ = std::make_unique<Tour>(engine_, Tour::Hooks{});
}

// The empty mode counts as known: it means that no bot plays.
bool Autoplay::known(const std::string& mode) {
    return mode.empty() || mode == "run" || mode == "run-endless" || mode == "hub" || mode == "tour";
}

// Replaces the Tour with a new one, which starts its script over, so set the hooks before the
// first frame. In other modes the call does nothing.
void Autoplay::setTourHooks(Tour::Hooks hooks) {
    if (tour_) tour_ = std::make_unique<Tour>(engine_, std::move(hooks));
}

void Autoplay::afterFrame() {
    if (tour_) {
        tour_->afterFrame();
        return;
    }
    // A scene switch takes the bot with the old scene; attach a new one to the new scene.
    const void* scene = &engine_.activeScene();
    // While the scene stays the same, the run bot's numbers are copied each frame: after a switch
    // the bot can no longer be asked.
    if (botScene_ == scene) {
        if (runBot_) runLive_ = runBot_->GetStats();
        return;
    }
    // Here runBot_ may point to a bot already gone, so it is tested but not followed. Counts add
    // up (3 games, then 2, make 5), records keep the maximum, and level and lastScore take the
    // latest value.
    if (runBot_) {
        runDone_.games += runLive_.games;
        runDone_.wins += runLive_.wins;
        runDone_.deaths += runLive_.deaths;
        runDone_.gems += runLive_.gems;
        runDone_.wonLevel = std::max(runDone_.wonLevel, runLive_.wonLevel);
        runDone_.bestScore = std::max(runDone_.bestScore, runLive_.bestScore);
        runDone_.level = runLive_.level;
        runDone_.lastScore = runLive_.lastScore;
        runLive_ = {};
    }
    // Clearing all three makes a failed attach try again next frame, and keeps the finished
    // scene's counts from being added twice.
    runBot_ = nullptr;
    hubBot_ = nullptr;
    botScene_ = nullptr;
    const std::string& name = engine_.activeScene().name();
    if ((mode_ == "run" || mode_ == "run-endless") && name == "Application") {
        runBot_ = Kestrow::Application::AttachRunBot(engine_);
        if (runBot_) {
            runBot_->endless = mode_ == "run-endless";
            botScene_ = scene;
            runSeen_ = true;
        }
    } else if (mode_ == "run" && name == "Menu") {
        // A won level may bring a new ball and lead to the hub: play on from there.
        hubBot_ = Kestrow::Application::AttachHubBot(engine_);
        if (hubBot_) {
            hubBot_->playRun = true;
            botScene_ = scene;
        }
    } else if (mode_ == "hub" && name == "Menu") {
        hubBot_ = Kestrow::Application::AttachHubBot(engine_);
        if (hubBot_) {
            // Headless frames are game time: the hub's timers read the wall clock.
            hubBot_->advanceClock = true;
            // Under --time-scale a frame is several frames of game time: the bot acts at about the
            // same pace in game seconds (at most once a frame).
            const float scale = std::max(1.0f, engine_.time().timeScale);
            hubBot_->framesPerAction =
                std::max(1, static_cast<int>(std::lround(hubBot_->framesPerAction / scale)));
            botScene_ = scene;
        }
    }
}

void Autoplay::addTo(platform::Report& report) const {
    if (tour_) tour_->addTo(report);
    if (mode_.empty()) return;
    report.set("autoplay", mode_);
    if (hubBot_) {
        auto h = hubBot_->GetStats();
        report.set("hub.buys", static_cast<int64_t>(h.buys));
        report.set("hub.merges", static_cast<int64_t>(h.merges));
        report.set("hub.boosters", static_cast<int64_t>(h.boosters));
        report.set("hub.highestBallLevel", static_cast<int64_t>(h.highestBallLevel));
        report.set("hub.playerLevel", static_cast<int64_t>(h.playerLevel));
        report.set("hub.gold", h.gold);
        report.set("hub.secondsToBall", h.secondsToBall);
        report.set("hub.buysFirst10Minutes", static_cast<int64_t>(h.buysFirst10Minutes));
        report.set("hub.mergesFirst10Minutes", static_cast<int64_t>(h.mergesFirst10Minutes));
        report.set("hub.tasksClaimed", static_cast<int64_t>(h.tasksClaimed));
        report.set("hub.wheelSpins", static_cast<int64_t>(h.wheelSpins));
        report.set("hub.checkIns", static_cast<int64_t>(h.checkIns));
        report.set("hub.windfallSeconds", h.windfallSeconds);
        report.set("hub.windfallDays", h.windfallDays);
    }
    if (!runSeen_) return;
    // Without a bot, runLive_ is the last copy, or zeros once it has been added to runDone_, so
    // the sums below count no game twice.
    const auto live = runBot_ ? runBot_->GetStats() : runLive_;
    report.set("run.games", static_cast<int64_t>(runDone_.games + live.games));
    report.set("run.wins", static_cast<int64_t>(runDone_.wins + live.wins));
    report.set("run.deaths", static_cast<int64_t>(runDone_.deaths + live.deaths));
    report.set("run.gems", static_cast<int64_t>(runDone_.gems + live.gems));
    report.set("run.wonLevel", static_cast<int64_t>(std::max(runDone_.wonLevel, live.wonLevel)));
    report.set("run.level", static_cast<int64_t>(runBot_ ? live.level : runDone_.level));
    report.set("run.bestScore", static_cast<int64_t>(std::max(runDone_.bestScore, live.bestScore)));
    report.set("run.lastScore", static_cast<int64_t>(runBot_ ? live.lastScore : runDone_.lastScore));
}
