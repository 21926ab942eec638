#pragma once

#include "hub/HubPopup.h"

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application::Ui {
class UiButton;
class UiBallView;
}  // namespace Kestrow::Application::Ui

namespace Kestrow::Application {

// The announcement of a newly reached ball level: the new run ball turning in its light, its
// name, description and control. It grants nothing (the level is already unlocked).
class NewBallLevel : public HubPopup {
public:
    struct Texts {
        Entities::Text* txtName = nullptr;
        Entities::Text* txtDesc = nullptr;
        Entities::Text* control = nullptr;
    };
    Misc::KsBall* ball = nullptr;
    Texts texts;
    Node* nodeLight = nullptr;
    Node* nodeElement = nullptr;  // the ball and its texts
    Ui::UiBallView* nodeBall = nullptr;
    Ui::UiButton* btnOk = nullptr;

    static NewBallLevel* build(platform::Engine& engine, platform::Object* parent);
    void Show(Misc::KsBall* ball);

protected:
    void OnOpened() override;
    void OnLeaving() override;
};

}  // namespace Kestrow::Application
