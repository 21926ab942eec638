#pragma once

#include "hub/HubPopup.h"
#include "hub/PopupBallView.h"

namespace Kestrow::Application::Ui {
class UiButton;
}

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
    PopupBallView* nodeBall = nullptr;
    Ui::UiButton* btnOk = nullptr;

    static NewBallLevel* build(platform::Engine& engine, platform::Object* parent);
    void Show(Misc::KsBall* ball);

protected:
    void OnOpened() override;
    void OnLeaving() override;
};

}  // namespace Kestrow::Application
