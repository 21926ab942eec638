#pragma once

#include "framework/Node.h"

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
}
}  // namespace Kestrow::Application

namespace Kestrow::Application::Misc {

// The run menu's endless game choice: its tickets and best distance, locked below level 5.
class GameEndlessButton : public Node {
public:
    SlopeController* controller = nullptr;
    Ui::UiButton* button = nullptr;
    Kestrow::Entities::Text* txtName = nullptr;
    Kestrow::Entities::Text* txtScore = nullptr;
    Kestrow::Entities::Text* txtTicket = nullptr;
    Node* nodeTicket = nullptr;
    Kestrow::Entities::Text* txtLockLv = nullptr;
    Kestrow::Entities::Text* txtLockName = nullptr;
    Node* nodeLock = nullptr;
    Node* leftArrow = nullptr;
    Node* rightArrow = nullptr;

    void OnCreate() override { OnDataUpdate(); }
    // Daily ticket refill, then the locked or open look.
    void OnDataUpdate();
    void ChangeState(bool selected);
    bool Unlocked() const;

    static GameEndlessButton* build(platform::Object* parent, SlopeController* controller, float x, float y);
};

}  // namespace Kestrow::Application::Misc
