// store_demo: screenshots of the hub's store (both tabs), the skins carousel halfway through a
// swipe, and the run with the ball chosen there, in one language.
//     store_demo [OUT_DIR] [LANGUAGE]   writes OUT_DIR/store_*.png (default store_demo_out, English)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "framework/Storage.h"
#include "hub/HubScene.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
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
#include "rewards/RewardsInstaller.h"
#include "run/RunScene.h"

using namespace Kestrow::Application;
using Kestrow::GameDataModel;

namespace {

// Passed both to the offscreen context and to the engine's screen size, so the layout and the
// saved pictures share one portrait size.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Every frame advances the game by this fixed step, so the frame counts in main are durations: 30
// frames are half a second, 240 are four seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kNow = 1773144000;  // 2026-03-10 12:00 local

// Plays the part of the user: finds objects by path, taps them, lets frames pass and takes
// pictures. It owns neither pointer: the engine is a local of main, and the renderer belongs to
// the engine once it is handed over, so shot must not be called after the renderer is taken away.
struct Demo {
    platform::Engine* engine = nullptr;
    platform::GlRenderer* renderer = nullptr;
    std::filesystem::path out;
    std::string lang;
    // Raised by find and shot, which carry on instead of stopping, so one run reports each missing
    // path or unwritten picture it meets. Main turns a count above zero into exit status 1.
    int failures = 0;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    }
    // Runs no frame itself, so the caller must first let the screen reach the state to be shown.
    // The name "balls" in English gives store_balls_English.png.
    void shot(const std::string& name) {
        std::filesystem::path file = out / ("store_" + name + "_" + lang + ".png");
        if (renderer->saveScreenshot(file.string())) {
            std::printf("wrote %s\n", file.string().c_str());
        } else {
            std::fprintf(stderr, "store_demo: could not write %s\n", file.string().c_str());
            ++failures;
        }
    }
    // Searches the active scene afresh on each call, so a path is good across scene changes. A
    // missing object counts as a failure and gives null, which callers have to check.
    platform::Object* find(const std::string& path) {
        platform::Object* o = engine->activeScene().find(path);
        if (!o) {
            std::fprintf(stderr, "store_demo: no %s\n", path.c_str());
            ++failures;
        }
        return o;
    }
    // Null, or an object without a RectTransform, gives a default Vec2 instead of failing.
    platform::Vec2 centre(platform::Object* o) {
        auto* rt = o ? o->getComponent<platform::RectTransform>() : nullptr;
        return rt ? rt->screenRect().center() : platform::Vec2{};
    }
    // Presses and releases at one point, measured before the press, with a frame between so that
    // the engine sees the pointer down. The 45 frames after it give 0.75 s to whatever the tap
    // started.
    void tap(const std::string& path) {
        platform::Object* o = find(path);
        if (!o) return;
        platform::Vec2 at = centre(o);
        engine->events().pointerDown(0, at);
        frames(1);
        engine->events().pointerUp(0, at);
        frames(45);
    }
};

void Board(GameDataModel& d) {
    d.playerLevel = 9;
    d.level = 14;
    // One less than the level: level 14 selects 13.
    d.selBall = d.level - 1;
    d.gold = 4.2e7;
    d.diamond = 2600;
    d.boosterMoneyLv = 2;
    d.discountLv = 1;
    // The loop below writes indexes 0 to 11, so plantLvs must hold at least twelve entries.
    const int lv[12] = {12, 12, 11, 10, 13, 9, 8, 11, 0, 7, 0, 10};
    for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = lv[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR [LANGUAGE]]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "store_demo_out";
    std::string lang = argc > 2 ? argv[2] : "English";
    std::filesystem::create_directories(out);
    // The language is part of the folder's name, so runs in different languages keep separate
    // data, and emptying it first keeps an earlier run's progress out of the pictures.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("rollmerge-store-demo-" + lang);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::Locale::setOverride(lang);

    {
        // The inner block ends the life of the engine and the preferences before the folder
        // holding prefs.sqlite is removed below. What the services point to is declared ahead of
        // the engine and so outlives it.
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
        RegisterRunScene(engine);
        // Has to exist before the renderer, whose GL calls need a context.
        platform::OffscreenContext offscreen(kWidth, kHeight);
        if (!offscreen.ok()) {
            std::fprintf(stderr, "store_demo: no offscreen GL context\n");
            return 1;
        }
        engine.setScreenSize(kWidth, kHeight);
        auto gl = std::make_unique<platform::GlRenderer>(engine);
        // Takes the raw renderer pointer before the next line moves it out of gl, which is null
        // from then on.
        Demo demo{&engine, gl.get(), out, lang};
        engine.setRenderer(std::move(gl));

        engine.scenes().load("Menu");
        Controller::settings().dataFolder = data.string();
        Controller::Instance();
        demo.frames(30);
        Board(Controller::instance->dao->GameData);
        Controller::instance->dao->Save();
        // Loads the scene a second time so that it is built from the record Board has just filled.
        engine.scenes().load("Menu");
        demo.frames(120);

        demo.tap("Canvas/Merged/Shop");
        demo.frames(30);
        demo.shot("balls");
        demo.tap("Canvas/Store/Root/Tab2");
        demo.shot("boosters");
        demo.tap("Canvas/Store/Root/Close");
        demo.frames(30);

        demo.tap("Canvas/Merged/Skin");
        demo.frames(30);
        // Halfway through a swipe to the right: the ball before comes into the centre.
        if (platform::Object* strip = demo.find("Canvas/SkinLayer/Root/Section1")) {
            platform::Vec2 from = demo.centre(strip);
            engine.events().pointerDown(0, from);
            demo.frames(1);
            // Eight moves of 24 add up to 192, spread over eight frames so that the strip follows
            // a drag and not a jump.
            for (int i = 1; i <= 8; ++i) {
                engine.events().pointerMove(0, {from.x + 24.0f * static_cast<float>(i), from.y});
                demo.frames(1);
            }
            // The pointer is still down here, which holds the strip between two balls for the
            // picture. The release below comes at the last move's position and adds no travel.
            demo.frames(6);
            demo.shot("skins_swipe");
            engine.events().pointerUp(0, {from.x + 192.0f, from.y});
            demo.frames(40);
        }
        demo.tap("Canvas/SkinLayer/Root/Sel");
        demo.tap("Canvas/SkinLayer/Root/Close");
        demo.frames(40);

        // Far enough into the levels for the run menu's new-ball button.
        Controller::instance->counter->values.level = 3;
        Kestrow::Storage::SetBool("ksOldPlayerDealed", true);  // no welcome-back gift in the way
        demo.tap("Canvas/Merged/Play");
        demo.frames(240);
        demo.shot("run_menu");
        demo.tap("Canvas/Menu/Collection");
        demo.frames(60);
        demo.shot("cards");
        demo.tap("Canvas/Collection/Root/Card0");
        demo.frames(60);
        demo.shot("cards_paid");
        demo.tap("Canvas/Collection/Root/Close");
        demo.frames(40);
        demo.tap("Canvas/Menu/Buttom/Play");
        demo.frames(150);
        demo.shot("run_ball");

        // Drops the renderer while the context still exists: offscreen is declared after the
        // engine and would otherwise be destroyed before the engine and its renderer.
        engine.setRenderer(nullptr);
        if (demo.failures != 0) return 1;
    }
    std::filesystem::remove_all(data);
    return 0;
}
