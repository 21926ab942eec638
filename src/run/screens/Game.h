#pragma once

#include "framework/screens/Screen.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {
class SlopeController;
namespace Ui {
class UiButton;
class UiProgressBar;
}  // namespace Ui
}  // namespace Kestrow::Application

namespace Kestrow::Application::Screens {

// The in-run screen: score, level and its progress bar, and the pause button.
class Game : public Kestrow::Screens::Screen {
public:
    struct Buttons {
        Ui::UiButton* pause = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* score = nullptr;
        Kestrow::Entities::Text* time = nullptr;
        Kestrow::Entities::Text* lv = nullptr;
        Kestrow::Entities::Text* gems = nullptr;      // gems picked up in this run
        Kestrow::Entities::Text* distance = nullptr;  // ENDLESS: the way covered, in place of the level
    };

    SlopeController* controller = nullptr;
    Node* background = nullptr;  // the scene's background fade layer
    Buttons buttons;
    Texts texts;
    Node* progress = nullptr;  // bar and marker together
    Ui::UiProgressBar* progressForeground = nullptr;
    Node* progressElement = nullptr;
    Node* gems = nullptr;  // the gem counter: icon and number
    float barWidth = 560.0f;

    bool CustomShow() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;
    void OnLose();
    void OnWin();
    void OnPause();
    void OnTimeStart();
    void OnTimeFinish();

    // Level progress in whole percent, at most 99 before the finish.
    static int ProgressPercent(float ballZ, float revivedZ, float levelDistance);
    // A distance along the track in whole metres (one unit is a metre), never below 0.
    static int DistanceMetres(float distance);

    static Game* build(platform::Object* canvas, SlopeController* controller);

private:
    void HidePauseButton();
    int shownScore_ = -1;
    int shownPercent_ = -1;
    int shownGems_ = -1;
    int shownDistance_ = -1;
};

}  // namespace Kestrow::Application::Screens
