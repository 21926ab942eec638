#pragma once

#include "framework/screens/Screen.h"

namespace platform {
class Object;
class AudioSource;
}  // namespace platform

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

// The revive offer after a death: a 4 s countdown; reviving restarts the run on a fresh track
// with the distance covered so far credited towards the finish.
class Revive : public Kestrow::Screens::Screen {
public:
    struct Buttons {
        Ui::UiButton* action = nullptr;  // revive
        Ui::UiButton* close = nullptr;   // decline
    };
    struct Texts {
        Kestrow::Entities::Text* score = nullptr;
        Kestrow::Entities::Text* decoration = nullptr;
        Kestrow::Entities::Text* desc2 = nullptr;
    };
    struct Audio {
        platform::AudioSource* revive = nullptr;
    };

    static constexpr double kCountdown = 4.0;  // seconds

    SlopeController* controller = nullptr;
    RunScreens* screens = nullptr;
    Node* background = nullptr;
    Buttons buttons;
    Texts texts;
    Misc::DisplayScore* score = nullptr;
    Node* decoration1 = nullptr;  // glow
    Node* decoration2 = nullptr;  // countdown ring
    Node* ringBack = nullptr;     // the ring's track and its centre: they fade in and out with it
    Node* ringInner = nullptr;
    Node* badge = nullptr;        // shown when the revive is free
    Node* nodeAd = nullptr;
    Audio audio;
    // The revive costs a rewarded video (set by the scene); otherwise it is free.
    bool byVideo = false;

    bool CustomShow() override;
    bool CustomHide() override;
    void OnAction();
    void OnClose();

    static Revive* build(platform::Object* canvas, SlopeController* controller);

private:
    void StopCountdown();
    void Continue();
    bool done_ = false;  // revived or declined: the buttons no longer act
};

}  // namespace Kestrow::Application::Screens
