#pragma once

#include <functional>

#include "run/popups/SlopePopup.h"

namespace Kestrow::Application::Misc {
class KsBall;
}
namespace Kestrow::Application::Ui {
class UiBallView;
}

namespace Kestrow::Application {

// Celebrates a ball that a won level put into the hub; closing it continues the win flow.
class UnlockIndex : public SlopePopup {
public:
    struct Buttons {
        Kestrow::Entities::Button* close = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* title1 = nullptr;
        Kestrow::Entities::Text* name = nullptr;
    };
    Buttons buttons;
    Texts texts;
    Node* decoration = nullptr;
    Node* element1 = nullptr;  // what enters and leaves: the ball's 3D view
    Ui::UiBallView* ballView = nullptr;
    const Misc::KsBall* item = nullptr;

    static UnlockIndex* build(platform::Object* parent);

    // `action` runs once the popup has closed.
    void Show(const Misc::KsBall* ball, std::function<void()> action);
    bool CustomShow() override;
    bool CustomHide() override;
    void OnHide() override;
    void OnClose();
};

}  // namespace Kestrow::Application
