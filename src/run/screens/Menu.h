#pragma once

#include <functional>

#include "framework/screens/Screen.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {
class SlopeController;
class RunScreens;
namespace Ui {
class UiButton;
class UiBallView;
}  // namespace Ui
namespace Misc {
class DisplayScore;
class GameNormalButton;
class GameEndlessButton;
}  // namespace Misc
}  // namespace Kestrow::Application

namespace Kestrow::Application::Screens {

// The run's start screen: title, best score, the two game types, play, the hub ball and settings.
class Menu : public Kestrow::Screens::Screen {
public:
    struct Buttons {
        Ui::UiButton* btnNewBall = nullptr;
        Ui::UiButton* btnRank = nullptr;
        Ui::UiButton* btnPlay = nullptr;
        Ui::UiButton* btnMore = nullptr;
        Ui::UiButton* btnCollection = nullptr;
        Ui::UiButton* btnHome = nullptr;  // back to the hub while the new-ball button is not shown
    };

    SlopeController* controller = nullptr;
    RunScreens* screens = nullptr;  // for the popups the menu opens
    Node* background = nullptr;     // the scene's background fade layer
    Buttons buttons;
    Node* title = nullptr;
    Node* buttom = nullptr;
    Ui::UiBallView* ballView = nullptr;  // the selected hub ball on the new-ball button
    Node* nodeBall = nullptr;            // its turning part
    Node* tutorial = nullptr;
    Misc::DisplayScore* score = nullptr;
    Misc::GameNormalButton* normal = nullptr;
    Misc::GameEndlessButton* endless = nullptr;
    std::function<void()> onMore;        // shows the settings screen
    std::function<void()> onCollection;  // shows the store cards; without them the button is hidden

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;
    // The play button (named apart from the node start hook it would otherwise override).
    void OnPlay();
    void OnNewBall();
    void OnRank();
    // Game-type choice: 0 levels, 1 endless.
    void OnGameType(int type);

    static Menu* build(platform::Object* canvas, SlopeController* controller);

private:
    void RefreshGameType();
    bool leaving_ = false;
};

}  // namespace Kestrow::Application::Screens
