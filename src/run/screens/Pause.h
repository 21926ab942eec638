#pragma once

#include "application/ui/UiPopup.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {
class SlopeController;
namespace Ui {
class UiButton;
}
namespace Screens {
class Game;
}
}  // namespace Kestrow::Application

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Popups {

// The pause popup over the game screen: resume, restart, home.
class Pause : public Ui::UiPopup {
public:
    struct Buttons {
        Ui::UiButton* resume = nullptr;
        Ui::UiButton* restart = nullptr;
        Ui::UiButton* home = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* title = nullptr;
    };

    SlopeController* controller = nullptr;
    Screens::Game* game = nullptr;
    Node* foreground = nullptr;  // the scene's foreground fade layer
    Buttons buttons;
    Texts texts;

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;
    void OnClose();
    // Back resumes the game, as the resume button does.
    bool OnBack() override;
    void OnRestart();
    void OnMenu();

    static Pause* build(Screens::Game* game, SlopeController* controller);

private:
};

}  // namespace Kestrow::Application::Popups
