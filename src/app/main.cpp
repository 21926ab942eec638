// rollmerge: starts the engine with the player's data, boots the root controller and runs the
// frame loop, in a window or headless.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/AdsSetup.h"
#include "app/Options.h"
#include "app/SessionReport.h"
#include "application/Controller.h"
#include "application/KsConfig.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/audio/AudioFactory.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;

// The first scene that exists of those the player would see first.
std::string firstScene(platform::Engine& engine, const std::string& asked) {
    if (!asked.empty()) return asked;
    for (const char* name : {"Menu", "Application", "Gallery"}) {
        if (engine.scenes().hasScene(name)) return name;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = parseOptions(argc, argv, options)) return *code;
    if (options.verbose) platform::setLogLevel(platform::LogLevel::Debug);

    std::string dataFolder;
    try {
        dataFolder = platform::DataFolder::resolve(options.dataDir).path();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rollmerge: %s\n", e.what());
        return 1;
    }
    if (options.seed) Kestrow::Math::SetSeed(*options.seed);
    if (!options.lang.empty()) platform::Locale::setOverride(options.lang);

    platform::Preferences preferences(dataFolder + "/prefs.sqlite");
    platform::Clock clock;
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;

    // The ad network must outlive the root object that listens to it: declared before the engine.
    std::optional<AdsSetup> ads;
    platform::Engine engine;
    ads.emplace(engine, options.headless, platform::parseAdsBehaviour(options.ads), dataFolder);
    content::registerContent(engine.resources());
    // Frames run on a fixed clock without a window, so nothing is heard.
    platform::installAudio(engine, /*headless=*/true);

    std::string scene = firstScene(engine, options.scene);
    if (!scene.empty() && !engine.scenes().load(scene)) {
        std::fprintf(stderr, "rollmerge: no scene named '%s'\n", scene.c_str());
        return 2;
    }

    try {
        Kestrow::Application::Controller::settings().dataFolder = dataFolder;
        Kestrow::Application::Controller::Instance();
    } catch (const Kestrow::Application::ConfigError& e) {
        std::fprintf(stderr, "rollmerge: %s\n", e.what());
        return 1;
    }

    int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
    engine.runFrames(frames, kHeadlessFrame);

    preferences.save();
    if (!options.report.empty() && !writeSessionReport(engine, options.report)) return 1;
    return 0;
}
