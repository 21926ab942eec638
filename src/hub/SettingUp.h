#pragma once

#include "hub/HubPopup.h"

namespace Kestrow::Application::Misc {
class SwitchButton;
}
namespace Kestrow::Application::Ui {
class UiButton;
}

namespace Kestrow::Application {

class MergedController;
class SocialButton;

// The hub's settings: sound, music and vibration switches, the social page (its first visit
// gives diamonds), the rating dialog and the leaderboard.
class SettingUp : public HubPopup {
public:
    struct Buttons {
        Misc::SwitchButton* btnSound = nullptr;
        Misc::SwitchButton* btnMusic = nullptr;
        Misc::SwitchButton* btnVibration = nullptr;
        SocialButton* btnSocial = nullptr;
        Ui::UiButton* btnRate = nullptr;
        Ui::UiButton* btnRank = nullptr;
    };
    struct Texts {
        Entities::Text* sound = nullptr;
        Entities::Text* music = nullptr;
        Entities::Text* vibration = nullptr;
    };
    static constexpr const char* kSocialKey = "ks.social.hub";

    Buttons buttons;
    Texts texts;

    static SettingUp* build(platform::Engine& engine, platform::Object* parent, MergedController* controller);

    void SetSwitches();
    void OnSound();
    void OnMusic();
    void OnVibration();
    void OnRate();
    void OnRank();

protected:
    void OnOpened() override;
};

}  // namespace Kestrow::Application
