#pragma once

#include "run/screens/SlopeScreen.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {
class SlopeController;
class RunScreens;
namespace Ui {
class UiButton;
}
namespace Misc {
class DisplayScore;
}
}  // namespace Kestrow::Application

namespace Kestrow::Application::Screens {

// The screen that closes a run: score and best, next level or retry, back to the hub, a bonus
// video and the other offers.
class Finish : public SlopeScreen {
public:
    struct Buttons {
        Ui::UiButton* restart = nullptr;
        Ui::UiButton* more = nullptr;  // back to the run menu
        Ui::UiButton* facebook = nullptr;
        Ui::UiButton* rate = nullptr;
        Ui::UiButton* video = nullptr;
        Ui::UiButton* share = nullptr;
        Ui::UiButton* present = nullptr;
        Ui::UiButton* adSmall = nullptr;  // settings
        Ui::UiButton* rank = nullptr;     // back to the hub
    };
    struct Texts {
        Kestrow::Entities::Text* score = nullptr;
        Kestrow::Entities::Text* btnRestart = nullptr;
    };

    SlopeController* controller = nullptr;
    RunScreens* screens = nullptr;
    Node* background = nullptr;
    Node* foreground = nullptr;
    Buttons buttons;
    Texts texts;
    Misc::DisplayScore* score = nullptr;
    Node* missions = nullptr;  // the missions panel, when the scene has one
    Node* nodeShopMusic = nullptr;
    int counterShareButton = 3;
    int counterVideoButton = 2;
    int counterApplication = 5;
    int counterShareButtonElapsed = 0;
    int counterVideoButtonElapsed = 0;
    int counterApplicationElapsed = 0;
    std::function<void()> onAd;  // shows the settings screen

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;
    void OnRestart();
    void OnMore();
    void OnRank();
    void OnVideo();
    void OnRate();
    void OnFacebook();
    void OnAd();
    void OnUnlock1();
    void OnUnlock2();
    void OnStore();
    void OnWheel();
    void OnUpdateData() {}
    // The restart label of this finish: "BACK", "NEXT" or "RESTART" (a translation key).
    static const char* RestartKey();

    static Finish* build(platform::Object* canvas, SlopeController* controller);

private:
    void ShowPromoView();
    // Restart (a new game) and more (the run menu) in ENDLESS lead to the hub; otherwise the
    // screen hides, the fade covers the ball going, and the root leaves FINISH.
    void CloseRun(bool toMenu);
    void Enter(Ui::UiButton* b, float x, float y, double delay);
    bool leaving_ = false;
};

}  // namespace Kestrow::Application::Screens
