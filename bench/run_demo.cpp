// run_demo: the bot plays the run in a phone-shaped offscreen window and screenshots are saved at
// a few moments of the game.
//     run_demo [OUT_DIR] [LEVEL] [THEME]   writes OUT_DIR/run_*.png (default run_demo_out, level 1,
//                                          the player's theme; THEME 0..4 forces a colour theme)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/KsData.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/physics/BulletPhysics.h"
#include "rewards/RewardsInstaller.h"
#include "run/Character.h"
#include "run/RunBot.h"
#include "run/RunScene.h"
#include "run/SlopeController.h"

using namespace Kestrow::Application;
using State = Controller::State;

namespace {
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Each engine step covers this much game time however long drawing takes, so the waits below are
// counted in frames: 120 frames are 2 seconds of play.
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR [LEVEL [THEME]]]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "run_demo_out";
    // atoi turns text that is not a number into 0. As a level that changes nothing, but as a theme
    // 0 is valid and forces theme 0; leaving the argument out gives -1, which forces none.
    int level = argc > 2 ? std::atoi(argv[2]) : 1;
    int theme = argc > 3 ? std::atoi(argv[3]) : -1;
    std::filesystem::create_directories(out);
    std::filesystem::path data = out / "data";
    // Only the data folder is wiped, so each run starts from empty preferences while other files
    // in OUT_DIR stay.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    platform::Preferences preferences((data / "prefs.sqlite").string());
    platform::Clock clock;
    // The services hold plain pointers to these locals, which are declared before the engine and
    // therefore outlive it.
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;
    Kestrow::Math::SetSeed(1);
    // The level goes in as a stored preference, ahead of the first Controller::Instance() call
    // below. A level of 1 or less writes nothing.
    if (level > 1) preferences.setInt(KsData::kKeyLevel, level);
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();
    RewardsInstaller::Install();

    platform::Engine engine;
    platform::BulletPhysics::install(engine);
    content::registerContent(engine.resources());
    RegisterRunScene(engine);
    platform::OffscreenContext offscreen(kWidth, kHeight);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "run_demo: no offscreen GL context\n");
        return 1;
    }
    engine.setScreenSize(kWidth, kHeight);
    auto gl = std::make_unique<platform::GlRenderer>(engine);
    // The engine takes ownership of the renderer, so this pointer for the screenshots is good only
    // until setRenderer(nullptr) at the end.
    platform::GlRenderer* renderer = gl.get();
    engine.setRenderer(std::move(gl));

    Controller::settings().dataFolder = data.string();
    Controller& root = Controller::Instance();
    if (theme >= 0 && theme <= 4) root.counter->values.colorIndex = theme;
    engine.scenes().load("Application");
    engine.runFrames(2, kFrame);
    RunBot* bot = AttachRunBot(engine);
    if (!bot) {
        std::fprintf(stderr, "run_demo: the run scene did not load\n");
        return 1;
    }

    int shots = 0;
    // The counter goes up even when a save fails, so a number belongs to a moment: run_1_menu.png,
    // then run_2_start.png. A failed save is reported but does not change the exit code.
    auto shot = [&](const std::string& name) {
        std::filesystem::path file = out / ("run_" + std::to_string(++shots) + "_" + name + ".png");
        if (!renderer->saveScreenshot(file.string()))
            std::fprintf(stderr, "run_demo: %s not written\n", file.c_str());
        auto s = bot->GetStats();
        std::printf("%s  (state %d, score %d, level %d)\n", file.c_str(), static_cast<int>(root.state),
                    root.counter->values.score.current, s.level);
        SlopeController* sc = bot->controller;
        platform::Vec3 b = sc->character->transform().position();
        platform::Vec3 v = sc->character->Velocity();
        platform::Vec3 c = sc->cameras.main->transform().position();
        std::printf(
            "    ball (%.1f %.1f %.1f) v (%.1f %.1f %.1f) speed %.1f ground %d; camera (%.1f %.1f %.1f)\n",
            b.x, b.y, b.z, v.x, v.y, v.z, sc->character->speed, sc->character->ground, c.x, c.y, c.z);
    };
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            ads.waitIdle();
            engine.frame(kFrame);
        }
    };
    const char* moments[] = {"menu", "start", "plates", "running", "fast", "later"};
    // Each wait counts from the previous picture, so the pictures fall 20, 140, 440, 840, 1340 and
    // 2040 frames into this loop, the last after 34 seconds. The names are labels only; the
    // printed state shows where the game really was.
    const int waits[] = {20, 120, 300, 400, 500, 700};
    for (int i = 0; i < 6; ++i) {
        run(waits[i]);
        shot(moments[i]);
    }

    // The context was declared after the engine and is destroyed before it, so the renderer has to
    // go first, while its GL context still exists.
    engine.setRenderer(nullptr);
    Controller::ResetForTests();
    platform::adServices().network = nullptr;
    return 0;
}
