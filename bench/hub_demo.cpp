// hub_demo: boots the game as the program does, loads the hub "Menu" and saves headless
// screenshots of it: a new player, twelve open places, a ball being dragged, the offline popup
// and the level-up popup, at 1080 x 1920 and at the window's 540 x 960.
//     hub_demo [OUT_DIR]   writes OUT_DIR/hub_*.png (default: hub_demo_out)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "framework/entities/Button.h"
#include "hub/HubPopups.h"
#include "hub/HubScene.h"
#include "hub/MergedController.h"
#include "hub/OfflineLayer.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "hub/UpgradeLv.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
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
#include "rewards/RewardsInstaller.h"

using namespace Kestrow::Application;
using Kestrow::GameDataModel;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kNow = 1773144000;  // 2026-03-10 12:00 local

struct Demo {
    platform::Engine* engine = nullptr;
    platform::GlRenderer* renderer = nullptr;
    std::filesystem::path out;
    int failures = 0;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    }
    void shot(const std::string& name) {
        std::filesystem::path file = out / ("hub_" + name + ".png");
        if (renderer->saveScreenshot(file.string())) {
            std::printf("wrote %s\n", file.string().c_str());
        } else {
            std::fprintf(stderr, "hub_demo: could not write %s\n", file.string().c_str());
            ++failures;
        }
    }
    ParkingManager* mgr() { return ParkingManager::Instance; }
    GameDataModel& data() { return Controller::instance->dao->GameData; }
    void loadHub() {
        engine->scenes().load("Menu");
        frames(90);  // the scene, MERGED after 0.1 s, the screen's entrance
    }
    platform::Vec2 centre(platform::Object& o) {
        auto* rt = o.getComponent<platform::RectTransform>();
        return rt ? rt->screenRect().center() : platform::Vec2{};
    }
    // Presses and releases at the centre of a widget, then lets its tweens run.
    void tap(Kestrow::Node* node) {
        if (!node) return;
        platform::Vec2 at = centre(node->object());
        engine->events().pointerDown(0, at);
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
    d.selBall = d.level - 1;
    d.gold = 4.2e7;
    d.diamond = 260;
    const int lv[12] = {12, 12, 11, 10, 13, 9, 8, 11, 100, 7, 101, 10};
    for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = lv[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "hub_demo_out";
    std::filesystem::create_directories(out);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "rollmerge-hub-demo";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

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
    RegisterHubScene(engine);
    platform::OffscreenContext offscreen(kWidth, kHeight);
    if (!offscreen.ok()) {
        std::fprintf(stderr, "hub_demo: no offscreen GL context\n");
        return 1;
    }
    engine.setScreenSize(kWidth, kHeight);
    auto gl = std::make_unique<platform::GlRenderer>(engine);
    Demo demo{&engine, gl.get(), out};
    engine.setRenderer(std::move(gl));

    engine.scenes().load("Menu");
    Controller::settings().dataFolder = data.string();
    Controller::Instance();
    demo.frames(150);
    demo.shot("start");

    // Every place open: the record is changed, saved and the hub built again from it.
    FillBoard(demo.data());
    Controller::instance->dao->Save();
    demo.loadHub();
    demo.frames(120);
    demo.shot("twelve");

    // A ball held halfway between its place and the recycle bin.
    if (ParkingManager* m = demo.mgr(); m && m->GetPlace(0) && m->GetPlace(0)->GetPlane()) {
        auto& events = engine.events();
        platform::Vec2 from = demo.centre(m->GetPlace(0)->GetPlane()->object());
        platform::Vec2 to = demo.centre(m->GetPlace(4)->object());
        events.pointerDown(0, from);
        demo.frames(2);
        for (int i = 1; i <= 6; ++i) {
            events.pointerMove(
                0, {from.x + (to.x - from.x) * 0.6f * i / 6, from.y + (to.y - from.y) * 0.6f * i / 6});
            demo.frames(1);
        }
        demo.frames(12);
        demo.shot("drag");
        events.pointerUp(0, demo.centre(m->GetPlace(0)->object()));
        demo.frames(30);
    } else {
        std::fprintf(stderr, "hub_demo: no ball in place 0 to drag\n");
        ++demo.failures;
    }

    if (ParkingManager* m = demo.mgr(); m && m->popups) {
        m->popups->ShowOffline(123456789.0);
        demo.frames(60);
        demo.shot("offline");
        if (m->popups->offlineLayer) demo.tap(m->popups->offlineLayer->buttons.btnCollect);
        auto& levels = Kestrow::Application::Misc::KsConfig::Instance().levelLst;
        m->popups->ShowUpgradeLv(levels[9]);
        demo.frames(60);
        demo.shot("levelup");
        if (m->popups->upgradeLv) demo.tap(m->popups->upgradeLv->buttons.btnCollect);
    }

    // The window's default size: the canvas scales the same layout down.
    engine.setScreenSize(kWidth / 2, kHeight / 2);
    demo.loadHub();
    demo.frames(60);
    demo.shot("twelve_540");

    engine.setRenderer(nullptr);
    return demo.failures == 0 ? 0 : 1;
}
