#pragma once

#include <string_view>

#include "framework/entities/Button.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Ui {

// A kit button: sprite, optional label and icon, the shared press feedback and click sound.
// Made by UiFactory::MakeButton.
class UiButton : public Kestrow::Entities::Button {
public:
    Kestrow::Entities::Text* label = nullptr;  // null for icon buttons
    Node* icon = nullptr;

    // Rewrites the label only when the text changed.
    void SetLabel(std::string_view text);
};

}  // namespace Kestrow::Application::Ui
