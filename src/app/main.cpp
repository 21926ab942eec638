// rollmerge: starts the engine with the player's data, boots the root controller and runs the
// frame loop, in a window or headless.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AdsSetup.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/SessionReport.h"
#include "app/StopSignals.h"
#include "application/Controller.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "content/BallCatalog.h"
#include "content/ContentLibrary.h"
#include "content/UiAtlas.h"
#include "content/gallery/GalleryScene.h"
#include "framework/Math.h"
#include "hub/HubScene.h"
#include "platform/AllocatorSettings.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/Engine.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/assets/ImagePrefetch.h"
#include "platform/audio/AudioFactory.h"
#include "platform/audio/SdlHaptics.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/window/Window.h"
#include "rewards/RewardsInstaller.h"
#include "run/RunScene.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;
constexpr int kDefaultScreenshotFrames = 300;
constexpr int kHeadlessShotWidth = 1080;
constexpr int kHeadlessShotHeight = 1920;
// The game is laid out for portrait phones: from 9:20 to 9:16. A window of another shape shows
// it centred, with bars of the scene's backdrop colour.
constexpr float kNarrowestScreen = 9.0f / 20.0f;
constexpr float kWidestScreen = 9.0f / 16.0f;
// Frame time the first picture waits at most for the scene's first state (it comes 0.1 s after
// the scene starts).
constexpr double kFirstStateWait = 1.0;

// One line a second of play for scripts that watch the game (the kill test): game time and
// what the hub record holds.
void printProgress(platform::Engine& engine, double& next) {
    const double now = engine.time().realtimeSinceStartup;
    if (now < next) return;
    next = now + 1.0;
    auto* root = Kestrow::Application::Controller::instance;
    if (!root || !root->dao) return;
    const Kestrow::GameDataModel& d = root->dao->GameData;
    std::printf("progress t=%.3f level=%d merges=%d diamond=%d\n", now, d.level, d.mergedCountAcc, d.diamond);
    std::fflush(stdout);
}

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
    // Before the image painters start (the window sets the same once more).
    platform::applyAllocatorSettings(platform::Window::Config{}.mallocArenas);
    Options options;
    if (auto code = parseOptions(argc, argv, options)) return *code;
    if (!Autoplay::known(options.autoplay)) {
        std::fprintf(stderr, "rollmerge: no bot plays '%s'\n", options.autoplay.c_str());
        return 2;
    }
    if (options.verbose) platform::setLogLevel(platform::LogLevel::Debug);

    std::string dataFolder;
    try {
        dataFolder = platform::DataFolder::resolve(options.dataDir).path();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rollmerge: %s\n", e.what());
        return 1;
    }
    // Two copies on one folder would overwrite each other's progress.
    platform::DataFolderLock folderLock;
    {
        std::string lockError;
        switch (folderLock.acquire(dataFolder, lockError)) {
            case platform::DataFolderLock::Result::Held:
                break;
            case platform::DataFolderLock::Result::InUse:
                if (!options.readOnly) {
                    std::fprintf(stderr,
                                 "rollmerge: the data folder %s is in use by another copy of the game; close "
                                 "it first, or start with --read-only to play without saving\n",
                                 dataFolder.c_str());
                    return 2;
                }
                LOG_WARN("the data folder %s is in use by another copy of the game; playing read-only",
                         dataFolder.c_str());
                break;
            case platform::DataFolderLock::Result::Failed:
                LOG_WARN("the data folder cannot be locked (%s); another copy of the game could write it too",
                         lockError.c_str());
                break;
        }
    }
    StopSignals::Install();
    if (options.seed) Kestrow::Math::SetSeed(*options.seed);
    if (!options.lang.empty()) platform::Locale::setOverride(options.lang);

    platform::Preferences preferences(dataFolder + "/prefs.sqlite");
    if (options.readOnly) preferences.setReadOnly(true);
    platform::Clock clock;
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;
    if (options.clockStart >= 0) clock.setLocalNow(options.clockStart);

    // The ad network must outlive the root object that listens to it: declared before the engine.
    std::optional<AdsSetup> ads;
    platform::Engine engine;
    platform::BulletPhysics::install(engine);
    ads.emplace(engine, options.headless, platform::parseAdsBehaviour(options.ads), dataFolder,
                !options.readOnly);
    content::registerContent(engine.resources());
    // ROLLMERGE_GALLERY_PAGE=N opens the gallery at page N (for screenshots of each page).
    const char* galleryPage = std::getenv("ROLLMERGE_GALLERY_PAGE");
    content::registerGalleryScene(engine, 0, galleryPage ? std::atoi(galleryPage) : 0);
    Kestrow::Application::RegisterRunScene(engine);
    Kestrow::Application::RegisterHubScene(engine);
    std::string scene = firstScene(engine, options.scene);
    if (!scene.empty() && !engine.scenes().hasScene(scene)) {
        std::fprintf(stderr, "rollmerge: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    // What the first frame draws is made on other cores while the window opens: the UI atlases,
    // and for the hub the balls of the record.
    std::optional<platform::ImagePrefetch> prefetch;
    if (!options.headless || !options.screenshot.empty()) {
        prefetch.emplace(engine.resources(),
                         platform::ImagePrefetch::threadsFor(std::thread::hardware_concurrency()));
        for (const char* atlas : content::UiAtlas::kTextures) prefetch->add(atlas);
    }

    // The record is read before the window opens (it needs no window), so that the pictures of
    // its balls are made meanwhile.
    try {
        Kestrow::Application::RewardsInstaller::Install();
        Kestrow::Application::Controller::settings().dataFolder = dataFolder;
        Kestrow::Application::Controller::settings().readOnly = options.readOnly;
        Kestrow::Application::Controller::Instance();
    } catch (const Kestrow::Application::ConfigError& e) {
        std::fprintf(stderr, "rollmerge: %s\n", e.what());
        return 1;
    }
    if (prefetch && scene == "Menu") {
        if (auto* root = Kestrow::Application::Controller::instance; root && root->dao) {
            for (int code : root->dao->GameData.plantLvs)
                if (code >= 1 && code <= content::BallCatalog::kCount)
                    prefetch->add("Skin/" + content::BallCatalog::look(code).pic());
        }
    }

    // A window, or headless with an offscreen context when a screenshot is asked for. The GL
    // context must outlive the renderer, which is dropped explicitly before the context goes.
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::OffscreenContext> offscreen;
    platform::GlRenderer* renderer = nullptr;
    engine.setScreenShapeRange(kNarrowestScreen, kWidestScreen);
    platform::Window::Config windowConfig;
    windowConfig.fullscreen = options.fullscreen;
    if (options.width > 0) {
        windowConfig.width = options.width;
        windowConfig.height = options.height;
    }
    // Long headless bot runs: every frame plays timeScale frames' worth of game time.
    engine.setTimeScale(static_cast<float>(options.timeScale));
    if (!scene.empty()) engine.scenes().load(scene);

    // In a window of a size known beforehand the scene is built and started before the window
    // opens: the hub and the run ask for their first state a moment after they start, and that
    // moment passes while SDL and the GL driver load.
    int framesBeforeWindow = 0;
    const bool startBeforeWindow = !options.headless && !options.fullscreen && !scene.empty();
    if (startBeforeWindow) {
        engine.setDisplaySize(windowConfig.width, windowConfig.height);
        engine.frame(0.0f);  // builds the scene
        engine.frame(0.0f);  // starts it
        framesBeforeWindow = 2;
    }
    const auto lastFrameBeforeWindow = std::chrono::steady_clock::now();
    if (!options.headless) {
        window = std::make_unique<platform::Window>(engine, windowConfig);
        if (!window->ok()) {
            std::fprintf(stderr, "rollmerge: no window could be opened (no display?); try --headless\n");
            return 1;
        }
    } else if (!options.screenshot.empty()) {
        const int w = options.width > 0 ? options.width : kHeadlessShotWidth;
        const int h = options.height > 0 ? options.height : kHeadlessShotHeight;
        offscreen = std::make_unique<platform::OffscreenContext>(w, h);
        if (offscreen->ok()) {
            engine.setDisplaySize(w, h);
        } else {
            LOG_WARN("no offscreen GL context: the screenshot cannot be made headless");
            offscreen.reset();
        }
    }
    if (window || offscreen) {
        auto gl = std::make_unique<platform::GlRenderer>(engine);
        renderer = gl.get();
        engine.setRenderer(std::move(gl));
    }
    if (window) platform::installSdlHaptics();
    // After the window: the hub's music starts being made when it is first played (in the first
    // frame, as before), not during the window's start, where its buffers added ~3 MiB to the
    // peak and its worker competed with the start for the machine.
    platform::installAudio(engine, options.headless);
    if (window && startBeforeWindow) window->continueFrom(lastFrameBeforeWindow);
    // No picture of the hub or the run before they show their screens (and the record) in
    // their first state.
    if (window && (scene == "Menu" || scene == "Application")) {
        engine.holdDrawingUntil(
            [] {
                auto* root = Kestrow::Application::Controller::instance;
                return !root || root->state != Kestrow::Application::Controller::State::NONE;
            },
            kFirstStateWait);
    }
    if (prefetch) prefetch->wait();

    int frames = options.frames;
    if (frames < 0 && !options.screenshot.empty()) frames = kDefaultScreenshotFrames;
    bool shotSaved = false;
    auto takeShot = [&] {
        if (renderer && !options.screenshot.empty()) shotSaved = renderer->saveScreenshot(options.screenshot);
    };
    Autoplay autoplay(engine, options.autoplay);
    double nextProgress = 0;
    if (window) {
        // Escape and a phone's back button go to the game; a scene without a controller quits.
        window->setBackHandler([&window] {
            auto* root = Kestrow::Application::Controller::instance;
            if (!root || !root->Back()) window->requestQuit();
        });
        platform::Window* w = window.get();
        autoplay.setTourHooks({.resize = [w](int width, int height) { w->setSize(width, height); },
                               .back = [w] { w->pressBack(); },
                               .pointer = [w](platform::Vec2 at, int kind) { w->pushPointer(at, kind); }});
        // --frames counts the frames run before the window too.
        const int windowFrames = frames < 0 ? 0 : std::max(1, frames - framesBeforeWindow);
        window->run(windowFrames, [&](int frame) {
            autoplay.afterFrame();
            if (options.progress) printProgress(engine, nextProgress);
            if (frame == windowFrames) takeShot();
            if (StopSignals::Requested()) window->requestQuit();
        });
    } else {
        if (frames < 0) frames = kDefaultHeadlessFrames;
        for (int i = 0; i < frames && !StopSignals::Requested() && !engine.quitRequested(); ++i) {
            engine.frame(kHeadlessFrame);
            autoplay.afterFrame();
            if (options.progress) printProgress(engine, nextProgress);
        }
        takeShot();
    }
    if (StopSignals::Requested()) LOG_INFO("stopped by signal %d; saving", StopSignals::Which());
    // Closing the window, a stop signal or the end of a headless run counts as going to the
    // background: the root saves the record and the preferences in any scene.
    engine.applicationPause(true);
    if (auto* root = Kestrow::Application::Controller::instance; root && root->dao) root->dao->Flush();
    bool shotMissing = !options.screenshot.empty() && !shotSaved;
    if (shotMissing) LOG_ERROR("no screenshot was written to %s", options.screenshot.c_str());

    preferences.save();
    bool reported = options.report.empty() || writeSessionReport(engine, options.report, renderer, &autoplay);
    engine.setRenderer(nullptr);
    if (window) platform::shutdownSdlHaptics();
    return reported && !shotMissing ? 0 : 1;
}
