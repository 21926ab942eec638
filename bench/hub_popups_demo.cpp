// hub_popups_demo: boots the game as the program does, loads the hub "Menu" and saves headless
// screenshots of its offers and menus in one language: the new-ball popups with their 3D balls,
// the gift popups, the gold shop, the settings popup, the diamond popup and the open side menu.
// It also takes frame sequences of the hub's moments: a merge, a harvest, a gift box opening and
// a sale (hubpop_<moment>_<frame>_<LANGUAGE>.png).
//     hub_popups_demo [OUT_DIR] [LANGUAGE] [ONLY]   writes OUT_DIR/hubpop_<name>_<LANGUAGE>.png;
//     ONLY keeps the pictures whose name contains it
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../bench/demo_usage.h"
#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "application/ui/CurrencyPromotion.h"
#include "content/ContentLibrary.h"
#include "framework/Math.h"
#include "hub/BoosterLayer.h"
#include "hub/BuyGoldLayer.h"
#include "hub/GetBigBall.h"
#include "hub/GetDiamondLayer.h"
#include "hub/GetGold.h"
#include "hub/GetGoldVideoLayer.h"
#include "hub/GetNewBallLevel.h"
#include "hub/GoldBuffLayer.h"
#include "hub/GiftBox.h"
#include "hub/HubPopups.h"
#include "hub/HubScene.h"
#include "hub/MergedController.h"
#include "hub/NewBallLevel.h"
#include "hub/NewBallUpgrade.h"
#include "hub/OfflineLayer.h"
#include "hub/OpenBox.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/SettingUp.h"
#include "hub/UpgradeAllBallLayer.h"
#include "hub/UpgradeLv.h"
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

using namespace Kestrow::Application;
using Kestrow::GameDataModel;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Time advances only by this fixed step, so each frame count below is an exact wait: 60 frames
// make one second of game time, however long rendering takes.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kNow = 1773144000;  // 2026-03-10 12:00 local

// Borrows the engine and the renderer without owning them, so it is of use only while both exist.
// Errors are added up in failures instead of stopping the run, and any error makes the exit code
// 1.
struct Demo {
    platform::Engine* engine = nullptr;
    platform::GlRenderer* renderer = nullptr;
    std::filesystem::path out;
    std::string lang;
    std::string only;
    int failures = 0;

    // Plain substring match, where an empty filter keeps every picture. ONLY "box" keeps both
    // openbox and the box sequence, and "newballlevel" also keeps getnewballlevel.
    bool wanted(const std::string& name) const {
        return only.empty() || name.find(only) != std::string::npos;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    }
    void shot(const std::string& name) {
        if (!wanted(name)) return;
        std::filesystem::path file = out / ("hubpop_" + name + "_" + lang + ".png");
        if (renderer->saveScreenshot(file.string())) {
            std::printf("wrote %s\n", file.string().c_str());
        } else {
            std::fprintf(stderr, "hub_popups_demo: could not write %s\n", file.string().c_str());
            ++failures;
        }
    }
    // Taps the centre of the object at this scene path. The press and the release fall in separate
    // frames, and just one frame follows the release, so callers add the wait their picture needs.
    // A missing object, or one without a RectTransform, counts as a failure.
    void tap(const char* path) {
        platform::Object* o = engine->find(path);
        auto* rt = o ? o->getComponent<platform::RectTransform>() : nullptr;
        if (!rt) {
            std::fprintf(stderr, "hub_popups_demo: nothing to tap at %s\n", path);
            ++failures;
            return;
        }
        platform::Vec2 at = rt->screenRect().center();
        engine->events().pointerDown(0, at);
        frames(1);
        engine->events().pointerUp(0, at);
        frames(1);
    }
    // Shows a popup, lets its entrance and 3D views settle, takes the picture and closes it.
    template <class Open, class Close>
    void popup(const std::string& name, Open open, Close close) {
        // Tested before open() runs: a popup that is filtered out is never shown, so its side
        // effects on the hub are missing from later pictures too.
        if (!wanted(name)) return;
        open();
        frames(75);
        shot(name);
        close();
        // 45 frames, 0.75 s, for the exit to play before the next popup opens over the same hub.
        frames(45);
    }
};

// A record a while into the game: twelve places, the gold shop open, some diamonds.
void Board(GameDataModel& d) {
    d.playerLevel = 12;
    d.exp = 0;
    d.level = 14;
    d.selBall = d.level - 1;
    d.gold = 4.2e7;
    d.diamond = 960;
    d.profitPerSecond = 0;
    // The first two places hold equal balls for the merge sequence, and the fourth holds the ball
    // that is sold. The two zeros leave places empty, because the gift box steps ask for an empty
    // place.
    const int lv[12] = {12, 12, 11, 10, 13, 9, 8, 11, 0, 7, 0, 10};
    for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = lv[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = demo::usageExit(argc, argv, "[OUT_DIR [LANGUAGE]]")) return *code;
    std::filesystem::path out = argc > 1 ? argv[1] : "hub_popups_demo_out";
    std::string lang = argc > 2 ? argv[2] : "English";
    std::string only = argc > 3 ? argv[3] : "";
    std::filesystem::create_directories(out);
    // One folder per language, so runs in different languages do not clear each other's data. Two
    // runs in the same language at once would share it.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rollmerge-hub-popups-demo-" + lang);
    // Removes what an earlier run left behind, so that the game starts from a new record.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::Locale::setOverride(lang);
    int failures = 0;
    {
        platform::Preferences preferences((data / "prefs.sqlite").string());
        platform::Clock clock;
        clock.setLocalNow(kNow);
        // The services keep plain pointers to these locals. They are declared before the engine
        // and so are destroyed after it, an order to keep when adding more.
        platform::services().preferences = &preferences;
        platform::services().clock = &clock;
        // With the fixed clock above, a fixed seed keeps the random draws from differing between
        // runs.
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
            std::fprintf(stderr, "hub_popups_demo: no offscreen GL context\n");
            return 1;
        }
        engine.setScreenSize(kWidth, kHeight);
        auto gl = std::make_unique<platform::GlRenderer>(engine);
        // Takes the raw pointer before the move below hands the renderer to the engine; after it,
        // gl.get() would be null.
        Demo demo{&engine, gl.get(), out, lang, only};
        engine.setRenderer(std::move(gl));

        engine.scenes().load("Menu");
        // Set before Controller::Instance() is called, so that the record is kept in the temporary
        // folder.
        Controller::settings().dataFolder = data.string();
        Controller::Instance();
        demo.frames(30);
        // The record is edited and saved first, then the hub is loaded a second time so that it is
        // built from the new values.
        Board(Controller::instance->dao->GameData);
        Controller::instance->dao->Save();
        engine.scenes().load("Menu");
        demo.frames(150);

        // Fetched after the second load, since pointers into the first hub would not belong to
        // this one. They serve to the end because no scene is loaded after this.
        ParkingManager* mgr = ParkingManager::Instance;
        auto* mc = engine.find("MergedController")->getComponent<MergedController>();
        HubPopups& p = *mgr->popups;
        auto ball = [](int level) { return ParkingManager::BallOfLevel(level); };
        // The popup pointer is read when hide() is called, before the popup is opened, so the hub
        // must have its popups by then. A null pointer makes the close step do nothing.
        auto hide = [](Kestrow::Popups::Popup* popup) {
            return [popup] {
                if (popup) popup->Hide();
            };
        };

        demo.popup(
            "newballlevel", [&] { p.ShowNewBallLevel(ball(14)); }, hide(mc->popups.newBallLevel));
        demo.popup(
            "newballupgrade", [&] { p.ShowNewBallUpgrade(ball(9), ball(12)); },
            hide(mc->popups.newBallUpgrade));
        demo.popup(
            "getnewballlevel", [&] { p.ShowGetNewBallLevel(mgr->GetPlace(0), ball(7), ball(9)); },
            hide(mc->popups.getNewBallLevel));
        demo.popup(
            "getbigball", [&] { p.ShowGetBigBall(ball(15)); }, hide(mc->popups.getBigBall));
        demo.popup(
            "getgold", [&] { p.ShowFreeGold(1234567); }, hide(mc->popups.getGoldLayer));
        demo.popup(
            "getgoldvideo", [&] { p.ShowVideoGold(45600000); }, hide(mc->popups.getGoldVideoLayer));
        demo.popup(
            "getdiamond", [&] { p.ShowDiamondGift(100); }, hide(mc->popups.getDiamondLayer));
        demo.popup(
            "goldshop", [&] { p.ShowBuyGold(); }, hide(mc->popups.buyGoldLayer));
        demo.popup(
            "settings", [&] { mc->popups.settingUp->Show(); }, hide(mc->popups.settingUp));
        demo.popup(
            "upgradelv", [&] { p.ShowUpgradeLv(Misc::KsConfig::Instance().levelLst[6]); },
            hide(mc->popups.upgradeLv));
        demo.popup(
            "openbox",
            [&] {
                // The popup opens only if a place is free and the box could be put there; the
                // picture is taken in either case.
                ParkingPlace* empty = mgr->GetEmptyPlace();
                if (empty && mgr->SpawnABox(true, empty, 0)) p.ShowOpenBox(empty);
            },
            hide(mc->popups.openBox));
        demo.popup(
            "goldrain", [&] { p.ShowGoldBuff(); }, hide(mc->popups.goldBuffLayer));
        demo.popup(
            "speedrain", [&] { p.ShowBooster(); }, hide(mc->popups.boosterLayer));
        demo.popup(
            "offline", [&] { p.ShowOffline(123456); }, hide(mc->popups.offline));
        demo.popup(
            "upgradeall", [&] { p.ShowUpgradeAllBall(); }, hide(mc->popups.upgradeAllBall));
        // The close step is empty here. The 45 frames in popup() and the 120 below let 2.75 s pass
        // before the menu button is tapped.
        demo.popup(
            "diamonds", [&] { mc->popups.currency.promotion->Show(50, {}); }, [] {});
        demo.frames(120);

        // The same button opens the side menu and closes it again. Both taps run whatever ONLY
        // says; the filter applies just to the picture.
        demo.tap("Canvas/Merged/DisplayMore/More");
        demo.frames(60);
        demo.shot("sidemenu");
        demo.tap("Canvas/Merged/DisplayMore/More");
        demo.frames(60);

        // A bonus button taken: its label rises over the burst.
        if (demo.wanted("bonus")) {
            demo.tap("Canvas/BuffButton1");
            demo.frames(20);
            demo.shot("bonus");
            demo.frames(120);
        }

        // Both rains running: their timers side by side over the board.
        demo.popup(
            "rains",
            [&] {
                // Nothing ends these buffs afterwards, so the sequences below start with whatever
                // time they have left.
                mgr->UseDoubleBuff(30);
                mgr->UseSpeedBuff(40);
            },
            [] {});

        // The hub's moments, a few frames apart.
        auto sequence = [&](const std::string& name, int first, int step, int count, auto start) {
            // The filter is tested against the bare name first, so a sequence that is not wanted
            // does not run its start action either.
            if (!demo.wanted(name)) return;
            start();
            demo.frames(first);
            for (int i = 0; i < count; ++i) {
                char n[16];
                // The suffix counts the frames run since start() returned, not the pictures: first
                // 14, step 4 and count 9 give _14, _18 and so on up to _46.
                std::snprintf(n, sizeof n, "_%02d", first + i * step);
                demo.shot(name + n);
                demo.frames(step);
            }
            demo.frames(90);
        };
        sequence("merge", 14, 4, 9, [&] { mgr->MergedPlane(mgr->GetPlace(0), mgr->GetPlace(1)); });
        // Needs no start action: the balls on the board earn by themselves, and eight pictures
        // from _00 to _56 follow them.
        sequence("harvest", 0, 8, 8, [] {});
        // The sale first: its place takes the box after it.
        sequence("sale", 0, 6, 5, [&] { mgr->Recycle(mgr->GetPlace(3)); });
        sequence("box", 0, 4, 9, [&] {
            ParkingPlace* empty = mgr->GetEmptyPlace();
            GiftBox* box = empty ? mgr->SpawnABox(false, empty, 3) : nullptr;
            // This return leaves just the start action, so the sequence still takes its pictures,
            // but the counted failure makes the exit code 1.
            if (!box) {
                std::fprintf(stderr, "hub_popups_demo: no empty place for a gift box\n");
                ++demo.failures;
                return;
            }
            // These frames run inside the start action, so _00 shows the box as it opens and not
            // as it falls.
            demo.frames(60);  // it lands first
            // As a tap on it does, whatever popup the demo left counted.
            empty->OpenBox();
            box->Destroy(true);
        });
        // Copied out because demo ends with this block, while the exit code is worked out after
        // it.
        failures = demo.failures;
        // The renderer goes while its GL context still exists: offscreen is declared after the
        // engine and so is destroyed before it. No picture can be taken from here on.
        engine.setRenderer(nullptr);
    }
    // Done after the block, when the preferences object that uses a file in this folder has been
    // destroyed.
    std::filesystem::remove_all(data);
    return failures == 0 ? 0 : 1;
}
