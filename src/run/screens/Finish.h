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
class UiProgressBar;
}  // namespace Ui
namespace Misc {
class DisplayScore;
}
}  // namespace Kestrow::Application

namespace Kestrow::Application::Screens {

// The screen that closes a run: what happened (a headline), score and best, the level's progress,
// the diamonds the run brought, the current mission, next level or retry, back to the hub, a
// bonus video and the other offers.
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
        Kestrow::Entities::Text* headline = nullptr;   // "LEVEL COMPLETE!" or "YOU FELL!"
        Kestrow::Entities::Text* levelFrom = nullptr;  // the level played, left of the bar
        Kestrow::Entities::Text* levelTo = nullptr;    // the next one, right of it
        Kestrow::Entities::Text* percent = nullptr;    // on the bar; the distance in ENDLESS
        Kestrow::Entities::Text* rewards = nullptr;    // the diamonds the run's gems brought
    };
    // What the screen sums up of the run that just ended.
    struct Summary {
        bool win = false;
        bool endless = false;
        int level = 1;    // the level played
        int percent = 0;  // of its track covered, 100 after a win
        int metres = 0;   // of track covered (ENDLESS)
        int diamonds = 0;
    };

    SlopeController* controller = nullptr;
    RunScreens* screens = nullptr;
    Node* background = nullptr;
    Node* foreground = nullptr;
    Buttons buttons;
    Texts texts;
    Misc::DisplayScore* score = nullptr;
    Node* missions = nullptr;  // the missions panel, when the scene has one
    Node* headline = nullptr;  // its ribbon and text
    Node* headlineWin = nullptr;
    Node* headlineLose = nullptr;
    Node* progress = nullptr;  // the level's bar with the two levels, or the ENDLESS distance
    Ui::UiProgressBar* progressBar = nullptr;
    Node* rewards = nullptr;  // the diamonds line
    // Set when the screen shows; read by the counting of the bar and the diamonds.
    Summary summary;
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
    void Update() override;
    // The run that just ended, from the game counters.
    static Summary Summarize();
    // The restart label of this finish: "BACK", "NEXT" or "RESTART" (a translation key).
    static const char* RestartKey();

    static Finish* build(platform::Object* canvas, SlopeController* controller);

private:
    void ShowPromoView();
    // Restart (a new game) and more (the run menu) in ENDLESS lead to the hub; otherwise the
    // screen hides, the fade covers the ball going, and the root leaves FINISH.
    void CloseRun(bool toMenu);
    void Enter(Ui::UiButton* b, float x, float y, double delay);
    void ShowSummary();
    // Fades and drops a part of the summary in after `delay`.
    void EnterPart(Node* n, float y, double delay);
    bool leaving_ = false;
    double countClock_ = -1.0;  // seconds since the bar and the diamonds started counting; < 0 done
    int shownPercent_ = -1;
    int shownDiamonds_ = -1;
};

}  // namespace Kestrow::Application::Screens
