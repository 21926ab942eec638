#pragma once

#include <functional>

#include "framework/screens/Screen.h"
#include "hub/DisplayWheel.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Ui {
class UiButton;
}

class MergedController;
class WheelBox;

// The lucky wheel screen of the hub: one free spin that comes back 8 hours after it was taken
// back, else a spin for a rewarded video. Each prize is paid when the wheel stops.
class Wheel : public Screens::Screen {
public:
    struct Buttons {
        Ui::UiButton* close = nullptr;
        Ui::UiButton* action2 = nullptr;  // the video spin
        Ui::UiButton* btnFree = nullptr;  // the free spin
    };
    struct Texts {
        Entities::Text* title = nullptr;
        Entities::Text* txtFreeCount = nullptr;
        Entities::Text* txtTime = nullptr;
    };
    static constexpr int kDiamondSpinPrice = 100;
    static constexpr int kDiamondPrize = 200;
    static constexpr float kSpeedSeconds = 150;
    static constexpr float kBoosterSeconds = 60;

    Buttons buttons;
    Texts texts;
    Node* background = nullptr;
    Node* rootNode = nullptr;
    DisplayWheel* wheel = nullptr;
    double wheelGoldParameter = 0;
    MergedController* controller = nullptr;
    WheelBox* wheelBox = nullptr;
    // Pays diamonds with their reward popup, then calls done (the hub wires the popup in).
    std::function<void(int value, std::function<void()> done)> payDiamonds;
    // Told each time the screen has closed.
    std::function<void()> onClosed;

    static Wheel* build(platform::Object* canvas);

    bool CustomShow() override;
    bool CustomHide() override { return false; }
    void OnShow() override;
    void OnHide() override;
    void OnReset() {}
    virtual void OnWheelStart();
    virtual void OnWheelFinish(DisplayWheel::Type type, int parameter);
    void AddWheelGold();
    void OnClose();
    // A spin for 100 diamonds (no button of the screen is bound to it).
    void OnAction1();
    // The free spin while one is left, else a video.
    void OnAction2();
    bool IsSpinning() const { return wheel && wheel->IsSpinning(); }
    // Back closes the screen, except while the wheel turns (then it is swallowed).
    bool OnBack() override;

protected:
    void Update() override;

private:
    void ShowFreeCount();
    void ShowTime(bool force);
    void SetUpSpinButtons();
    void Spin();
    bool inVideo_ = false;
    bool counted_ = false;
    int shownSeconds_ = -1;
};

}  // namespace Kestrow::Application
