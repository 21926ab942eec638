#include <filesystem>
#include <memory>
#include <string>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/PersistData.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/SwitchButton.h"
#include "framework/Node_Position.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "hub/DisplayMore.h"
#include "hub/HubScene.h"
#include "hub/Merged.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/SettingUp.h"
#include "hub/SocialButton.h"
#include "hub/screen/QuitPopup.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

using namespace Kestrow::Application;
using Switch = Misc::SwitchButton;
namespace Audio = Kestrow::Audio;

namespace {

// A player's device: the same data folder across starts of the game, removed at the end.
struct Device : ::testing::Test {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("rollmerge-settings-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<testing_support::TestGame> game;

    bool sound = true, music = true, vibration = true;  // as the process had them

    void SetUp() override {
        std::filesystem::remove_all(folder);
        Start();
        sound = Audio::Sound::state() == Audio::Sound::State::ENABLE;
        music = Audio::Music::state() == Audio::Music::State::ENABLE;
        vibration = Kestrow::Vibration::state() == Kestrow::Vibration::State::ENABLE;
    }
    void TearDown() override {
        // The switches are the process's: the next test finds them as they were.
        if ((Audio::Sound::state() == Audio::Sound::State::ENABLE) != sound) Audio::Sound::ChangeState();
        if ((Audio::Music::state() == Audio::Music::State::ENABLE) != music) Audio::Music::ChangeState();
        if ((Kestrow::Vibration::state() == Kestrow::Vibration::State::ENABLE) != vibration)
            Kestrow::Vibration::ChangeState();
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Starts the game (again) on the folder and opens the hub.
    void Start() {
        game.reset();
        game = std::make_unique<testing_support::TestGame>(folder, true);
        // A new process reads the switches afresh.
        Audio::Sound::Load();
        Audio::Music::Load();
        Kestrow::Vibration::Load();
        RegisterHubScene(game->engine());
        game->engine().scenes().load("Menu");
        game->seconds(0.5);
    }
    MergedController* hub() { return game->node<MergedController>("MergedController"); }
    int diamonds() { return Controller::instance->dao->GameData.diamond; }
    void OpenSettings() {
        ASSERT_TRUE(game->tap("Canvas/Merged/DisplayMore/More"));
        game->seconds(0.6);
        ASSERT_TRUE(game->tap("Canvas/Merged/DisplayMore/Setting"));
        game->seconds(0.6);
        ASSERT_TRUE(hub()->popups.settingUp->IsOpen());
    }
};

}  // namespace

// The three switches turn sound, music and vibration off and on, and the choice is there
// after a restart, on the switches too.
TEST_F(Device, TheSettingsSwitchesChangeTheSettingsAndSurviveARestart) {
    OpenSettings();
    for (const char* s : {"Sound", "Music", "Vibration"})
        ASSERT_TRUE(game->tap(std::string("Canvas/SettingUp/Root/") + s));
    game->seconds(0.5);
    EXPECT_NE(Audio::Sound::state() == Audio::Sound::State::ENABLE, sound);
    EXPECT_NE(Audio::Music::state() == Audio::Music::State::ENABLE, music);
    EXPECT_NE(Kestrow::Vibration::state() == Kestrow::Vibration::State::ENABLE, vibration);

    Start();
    EXPECT_NE(Audio::Sound::state() == Audio::Sound::State::ENABLE, sound);
    EXPECT_NE(Audio::Music::state() == Audio::Music::State::ENABLE, music);
    EXPECT_NE(Kestrow::Vibration::state() == Kestrow::Vibration::State::ENABLE, vibration);
    OpenSettings();
    SettingUp* s = hub()->popups.settingUp;
    auto shows = [](Switch* sw, bool on) {
        return sw->state == (on ? Switch::State::ENABLE : Switch::State::DISABLE);
    };
    EXPECT_TRUE(shows(s->buttons.btnSound, !sound));
    EXPECT_TRUE(shows(s->buttons.btnMusic, !music));
    EXPECT_TRUE(shows(s->buttons.btnVibration, !vibration));
}

// The social button's first tap ever gives 50 diamonds; later taps, also after a restart,
// only open the page.
TEST_F(Device, TheSocialButtonPaysFiftyDiamondsOnTheFirstTapOnly) {
    OpenSettings();
    SocialButton* social = hub()->popups.settingUp->buttons.btnSocial;
    EXPECT_TRUE(social->background->states.create);  // the "new" badge invites the tap
    const int before = diamonds();
    ASSERT_TRUE(game->tap("Canvas/SettingUp/Root/Social"));
    game->seconds(3.5);
    EXPECT_EQ(diamonds(), before + SocialButton::kGift);
    EXPECT_FALSE(hub()->popups.currency.promotion->states.create);
    EXPECT_EQ(ParkingManager::Instance->popLayerNum, 1);  // only the settings are still open
    ASSERT_TRUE(game->tap("Canvas/SettingUp/Root/Social"));
    game->seconds(3.5);
    EXPECT_EQ(diamonds(), before + SocialButton::kGift);

    Start();
    EXPECT_EQ(diamonds(), before + SocialButton::kGift);  // saved
    OpenSettings();
    EXPECT_FALSE(hub()->popups.settingUp->buttons.btnSocial->background->states.create);
    ASSERT_TRUE(game->tap("Canvas/SettingUp/Root/Social"));
    game->seconds(3.5);
    EXPECT_EQ(diamonds(), before + SocialButton::kGift);
}

// The menu button pressed twice quickly: the second press takes the menu back from wherever
// it was, and the hub takes taps again.
TEST_F(Device, TheSideMenuPressedTwiceQuicklyEndsClosed) {
    DisplayMore* menu = hub()->screens.mergedLayer->displayMore;
    ASSERT_TRUE(game->tap("Canvas/Merged/DisplayMore/More"));
    game->seconds(0.15);
    EXPECT_TRUE(menu->isShow);
    EXPECT_GT(Kestrow::Node_Position::GetPosition(menu).x, 0.0f);
    ASSERT_TRUE(game->tap("Canvas/Merged/DisplayMore/More"));
    game->seconds(1);
    EXPECT_FALSE(menu->isShow);
    EXPECT_FLOAT_EQ(Kestrow::Node_Position::GetPosition(menu).x, 0.0f);
    EXPECT_FALSE(menu->buttons.btnHide->states.create);

    // Opened, then a tap elsewhere closes it.
    ASSERT_TRUE(game->tap("Canvas/Merged/DisplayMore/More"));
    game->seconds(0.6);
    EXPECT_FLOAT_EQ(Kestrow::Node_Position::GetPosition(menu).x, 155.0f);
    ASSERT_TRUE(game->tap("Canvas/Merged/SideMenuHide"));
    game->seconds(0.6);
    EXPECT_FALSE(menu->isShow);
    EXPECT_FLOAT_EQ(Kestrow::Node_Position::GetPosition(menu).x, 0.0f);

    // Back takes the menu in before it would ask to quit.
    ASSERT_TRUE(game->tap("Canvas/Merged/DisplayMore/More"));
    game->seconds(0.6);
    ASSERT_TRUE(Controller::instance->Back());
    game->seconds(0.6);
    EXPECT_FALSE(menu->isShow);
    EXPECT_FALSE(hub()->popups.quit->states.create);
}
