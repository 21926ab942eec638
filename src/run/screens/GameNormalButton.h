/*
 * A node that lives on its button's own object: build makes and links the parts, OnCreate writes
 * the level, ChangeState sets the selected look.
 */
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

// The run menu's level game choice: shows the level being played.
class GameNormalButton : public Node {
public:
    SlopeController* controller = nullptr;
    Ui::UiButton* button = nullptr;
    // Null until build assigns it; OnCreate checks for that before writing the level.
    Kestrow::Entities::Text* txtLv = nullptr;
    Kestrow::Entities::Text* txtName = nullptr;
    Node* leftArrow = nullptr;
    Node* rightArrow = nullptr;

    void OnCreate() override;
    void ChangeState(bool selected);

    static GameNormalButton* build(platform::Object* parent, SlopeController* controller, float x, float y);
};

}  // namespace Kestrow::Application::Misc
