// Writes a player's data folder for the whole-process benchmark (bench/frame_cost.py):
//   hub_fixture DIR twelve   a hub of twelve open places, each holding a ball (levels 1..12)
//   hub_fixture DIR popup    the same, with a welcome-back reward waiting: the hub opens with
//                            its popup
// The folder must not hold a record yet. The record is written by the game's own save code.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "ads/AdsInstaller.h"
#include "application/Controller.h"
#include "application/PersistData.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/ScriptedAdNetwork.h"

int main(int argc, char** argv) {
    using namespace Kestrow::Application;
    if (argc != 3 || (std::strcmp(argv[2], "twelve") != 0 && std::strcmp(argv[2], "popup") != 0)) {
        std::fprintf(stderr, "usage: hub_fixture DIR twelve|popup\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (std::filesystem::exists(folder / "userData" / "default.dat")) {
        std::fprintf(stderr, "hub_fixture: %s already holds a record\n", folder.c_str());
        return 1;
    }
    platform::Clock clock;
    platform::Preferences prefs((folder / "prefs.sqlite").string());
    platform::services().preferences = &prefs;
    platform::services().clock = &clock;
    platform::ScriptedAdNetwork ads;
    platform::adServices().network = &ads;
    AdsInstaller::Install();
    bool saved = false;
    {
        platform::Engine engine;
        Controller::settings().dataFolder = folder.string();
        Controller::Instance();
        auto& d = Controller::instance->dao->GameData;
        d.playerLevel = 9;  // twelve open places
        d.level = 14;
        for (int i = 0; i < 12; ++i) d.plantLvs[static_cast<size_t>(i)] = 1 + i;
        d.gold = 2.5e6;
        // The hub shows the welcome-back popup over this much waiting gold.
        if (std::strcmp(argv[2], "popup") == 0) d.offlineAward = 1.2e5;
        Controller::instance->dao->MarkDirty();
        saved = Controller::instance->dao->Flush();
        Controller::ResetForTests();
    }
    prefs.save();
    platform::adServices().network = nullptr;
    platform::services().preferences = nullptr;
    platform::services().clock = nullptr;
    if (!saved) {
        std::fprintf(stderr, "hub_fixture: the record could not be written to %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
