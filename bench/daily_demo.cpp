// daily_demo: the hub's daily rewards in headless screenshots: the task popup, the lucky wheel
// in the middle of its spin and the seven-day check-in, in one language.
//     daily_demo [OUT_DIR] [LANGUAGE]   writes OUT_DIR/daily_*_LANGUAGE.png
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "application/ui/UiButton.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "framework/entities/Button.h"
#include "hub/DailyTask.h"
#include "hub/HubScene.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "hub/PromotionLayer.h"
#include "hub/Wheel.h"
#include "hub/WheelBox.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Locale.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/physics/BulletPhysics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/RewardsInstaller.h"

using namespace Kestrow::Application;
using Kestrow::GameDataModel;

namespace {

// Starts the hub on a throwaway data folder with a set clock and random seed, fills the player
// record, and loads the scene again so that it opens on that record. It then drives the popups
// through the hub's controller, letting frames pass between steps for the animations. The Demo
// struct carries the engine, renderer and output settings through these steps. A missing popup or
// failed screenshot is counted, the remaining sections still run, and any failure makes the exit
// code 1.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kNow = 1773144000;  // 2026-03-10 12:00 local

// Holds the engine and renderer without owning them. main fills it by position, so the order of
// the first five members has to match that initializer.
struct Demo {
    platform::Engine* engine = nullptr;
    platform::GlRenderer* renderer = nullptr;
    std::filesystem::path out;
    int failures = 0;
    std::string lang;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    }
    // Saves the current picture under the shot's name and language; a failure is counted and the
    // run goes on.
    void shot(const std::string& name) {
        std::filesystem::path file = out / ("daily_" + name + "_" + lang + ".png");
        if (renderer->saveScreenshot(file.string())) {
            std::printf("wrote %s\n", file.string().c_str());
        } else {
            std::fprintf(stderr, "hub_demo: could not write %s\n", file.string().c_str());
            ++failures;
        }
    }
    ParkingManager* mgr() { return ParkingManager::Instance; }
    // Gives the live record, not a copy, so writes through it change the game's state.
    // Controller::instance must be set by then.
    GameDataModel& data() { return Controller::instance->dao->GameData; }
    void loadHub() {
        engine->scenes().load("Menu");
        frames(90);  // the scene, MERGED after 0.1 s, the screen's entrance
    }
    // An object without a RectTransform yields a default Vec2 instead of an error.
    platform::Vec2 centre(platform::Object& o) {
        auto* rt = o.getComponent<platform::RectTransform>();
        return rt ? rt->screenRect().center() : platform::Vec2{};
    }
    // Presses and releases at the centre of a widget, then lets its tweens run.
    void tap(Kestrow::Node* node) {
        // A missing widget is passed over without being counted as a failure.
        if (!node) return;
        platform::Vec2 at = centre(node->object());
        engine->events().pointerDown(0, at);
        // Puts the press and the release in different frames, as a real tap would.
        frames(1);
        engine->events().pointerUp(0, at);
        frames(60);
    }
};

// A record with every place open and a board full of balls around level 12.
void FillBoard(GameDataModel& d) {
    d.playerLevel = 9;
    d.exp = 0;
    d.level = 14;
    // The selected ball is set one below the level, 13 here.
    d.selBall = d.level - 1;
    d.gold = 4.2e7;
    d.diamond = 260;
    const int lv[12] = {12, 12, 11, 10, 13, 9, 8, 11, 100, 7, 101, 10};
    // plantLvs needs at least twelve entries, one for each level in the table.
    for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = lv[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR [LANGUAGE]]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "daily_demo_out";
    std::string lang = argc > 2 ? argv[2] : "English";
    std::filesystem::create_directories(out);
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("rollmerge-daily-demo-" + lang);
    // Clears what an earlier run in this language left behind, so old preferences or saves can't
    // alter the pictures.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::Locale::setOverride(lang);

    platform::Preferences preferences((data / "prefs.sqlite").string());
    platform::Clock clock;
    clock.setLocalNow(kNow);
    platform::services().preferences = &preferences;
    platform::services().clock = &clock;
    Kestrow::Math::SetSeed(1);
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();
    RewardsInstaller::Install();

    platform::Engine engine;
    platform::BulletPhysics::install(engine);
    content::registerContent(engine.resources());
    // Comes before the first load of "Menu" further down, which asks for the scene by name.
    RegisterHubScene(engine);
    platform::OffscreenContext offscreen(kWidth, kHeight);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "daily_demo: no offscreen GL context\n");
        return 1;
    }
    engine.setScreenSize(kWidth, kHeight);
    auto gl = std::make_unique<platform::GlRenderer>(engine);
    Demo demo{&engine, gl.get(), out, 0, lang};
    engine.setRenderer(std::move(gl));

    engine.scenes().load("Menu");
    // Set before Instance() is called here, so that the controller's settings already name the
    // demo's folder.
    Controller::settings().dataFolder = data.string();
    Controller::Instance();
    demo.frames(30);
    // The record can be filled only once the controller exists, by which time the hub has already
    // been loaded. Hence the save and the second load.
    FillBoard(demo.data());
    Controller::instance->dao->Save();
    demo.loadHub();

    // Tasks: one merge row done, the other part way.
    for (int i = 0; i < 40; ++i) Controller::instance->taskBiz->MergedBall();
    auto* mc = Controller::instance->mergedController;
    // Gives null if there is no controller or it has another type; each section below tests for
    // that and reports it.
    auto* hub = dynamic_cast<MergedController*>(mc);
    if (hub && hub->popups.dailyTask) {
        hub->ShowDailyTask();
        demo.frames(60);
        demo.shot("tasks");
        hub->popups.dailyTask->OnSection2();
        demo.frames(10);
        demo.shot("achievements");
        // Closes the popup and gives it a second, so that it isn't left over the wheel in the next
        // pictures.
        hub->popups.dailyTask->OnClose();
        demo.frames(60);
    } else {
        std::fprintf(stderr, "daily_demo: no task popup\n");
        ++demo.failures;
    }

    // The wheel: the screen, then the disc part way through its free spin.
    if (hub && hub->screens.wheel) {
        hub->OnWheel();
        demo.frames(40);
        demo.shot("wheel");
        demo.tap(hub->screens.wheel->buttons.btnFree);
        // tap has already run 60 frames after the release, so the picture is taken 80 frames,
        // about 1.3 s, after it.
        demo.frames(20);
        demo.shot("wheel_spin");
        // Six more seconds take the wheel from mid-spin to its prize.
        demo.frames(360);
        demo.shot("wheel_prize");
    } else {
        std::fprintf(stderr, "daily_demo: no wheel\n");
        ++demo.failures;
    }

    // The check-in on its third day: two cards taken, today's waiting.
    if (hub && hub->popups.promotionLayer) {
        // The prize box and the wheel are put away first, with frames in between, so that the
        // check-in is shown on its own.
        if (hub->popups.wheelBox) hub->popups.wheelBox->Hide();
        demo.frames(240);
        if (hub->screens.wheel) hub->screens.wheel->OnClose();
        demo.frames(30);
        demo.data().checkInDay = 2;
        // Sets the next check-in a minute before the demo's set time, so it is already due.
        demo.data().nextCheckInTime = static_cast<int>(kNow) - 60;
        hub->ShowPromotionLayer();
        demo.frames(60);
        demo.shot("checkin");
    } else {
        std::fprintf(stderr, "daily_demo: no check-in\n");
        ++demo.failures;
    }

    // offscreen was declared after engine and is destroyed before it. Removing the renderer here
    // keeps it from outliving its GL context.
    engine.setRenderer(nullptr);
    return demo.failures == 0 ? 0 : 1;
}
