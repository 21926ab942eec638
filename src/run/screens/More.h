#pragma once

#include "framework/screens/Screen.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {
namespace Ui {
class UiButton;
}
namespace Misc {
class SwitchButton;
}
}  // namespace Kestrow::Application

namespace Kestrow::Application::Screens {

// The run scene's settings: sound, music and vibration switches and the social page.
class More : public Kestrow::Screens::Screen {
public:
    struct Buttons {
        Ui::UiButton* close = nullptr;
        Misc::SwitchButton* sound = nullptr;
        Misc::SwitchButton* music = nullptr;
        Misc::SwitchButton* vibration = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* title = nullptr;
        Kestrow::Entities::Text* sound = nullptr;
        Kestrow::Entities::Text* music = nullptr;
        Kestrow::Entities::Text* vibration = nullptr;
    };

    Buttons buttons;
    Texts texts;
    Node* decoration1 = nullptr;  // the panel
    Node* background = nullptr;

    bool CustomShow() override;
    bool CustomHide() override;
    // The switches from the stored settings, without animation.
    void SetSwitches();
    void OnSound();
    void OnMusic();
    void OnVibration();
    void OnSocial();
    void OnMediations();

    static More* build(platform::Object* canvas);
};

}  // namespace Kestrow::Application::Screens
