// run_screens_demo: loads the run scene headless with its real screens and saves screenshots of
// the start screen, the game screen, pause, the revive offer and the finish screen.
//     run_screens_demo [OUT_DIR]   writes OUT_DIR/run_screens_*.png (default: run_screens_out)
#include <algorithm>
#include <cstdio>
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
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "rewards/RewardsInstaller.h"
#include "run/Character.h"
#include "run/RunScene.h"
#include "run/RunScreensUi.h"
#include "run/SlopeController.h"
#include "run/screens/Pause.h"

using namespace Kestrow::Application;
using State = Controller::State;

namespace {
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "run_screens_out";
    std::filesystem::create_directories(out);
    std::filesystem::path data = out / "data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    platform::Preferences preferences((data / "prefs.sqlite").string());
    platform::Clock clock;
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;
    Kestrow::Math::SetSeed(11);
    // A player a few levels in, so the endless choice and the hub ball show.
    preferences.setInt(KsData::kKeyLevel, 6);
    preferences.setInt(KsData::kKeyScoreBest, 1840);
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();
    RewardsInstaller::Install();

    platform::Engine engine;
    content::registerContent(engine.resources());
    RegisterRunScene(engine);
    platform::OffscreenContext offscreen(kWidth, kHeight);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "run_screens_demo: no offscreen GL context\n");
        return 1;
    }
    engine.setScreenSize(kWidth, kHeight);
    auto gl = std::make_unique<platform::GlRenderer>(engine);
    platform::GlRenderer* renderer = gl.get();
    engine.setRenderer(std::move(gl));

    Controller::settings().dataFolder = data.string();
    Controller& root = Controller::Instance();
    engine.scenes().load("Application");
    engine.runFrames(2, kFrame);
    platform::Object* canvas = engine.find("Canvas");
    platform::Object* scObj = engine.find("SlopeController");
    SlopeController* sc = scObj ? scObj->getComponent<SlopeController>() : nullptr;
    if (!canvas || !sc) {
        std::fprintf(stderr, "run_screens_demo: the run scene has no canvas or controller\n");
        return 1;
    }
    std::unique_ptr<RunScreensUi> ui = BuildRunScreens(engine, canvas, sc);
    sc->screens = ui.get();
    engine.runFrames(10, kFrame);

    int shots = 0;
    auto shot = [&](const char* name) {
        std::filesystem::path file = out / ("run_screens_" + std::to_string(++shots) + "_" + name + ".png");
        if (!renderer->saveScreenshot(file.string()))
            std::fprintf(stderr, "run_screens_demo: %s not written\n", file.c_str());
        std::printf("%s\n", file.c_str());
    };

    engine.runFrames(90, kFrame);
    shot("menu");
    ui->Play();
    engine.runFrames(150, kFrame);
    shot("game");
    sc->Pause();
    engine.runFrames(40, kFrame);
    shot("pause");
    sc->Resume();
    if (ui->pause) ui->pause->Hide();
    engine.runFrames(30, kFrame);
    root.counter->values.score.current = std::max(root.counter->values.score.current, 640);
    root.ChangeState(State::LOSE);
    engine.runFrames(150, kFrame);
    shot("revive");
    engine.runFrames(300, kFrame);
    shot("finish");

    engine.setRenderer(nullptr);
    Controller::ResetForTests();
    platform::adServices().network = nullptr;
    return 0;
}
