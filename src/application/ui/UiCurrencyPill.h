#pragma once

#include <string_view>

#include "framework/Node.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Ui {

// A rounded strip with a currency icon and an amount.
class UiCurrencyPill : public Node {
public:
    Node* icon = nullptr;
    Entities::Text* amount = nullptr;

    // Rewrites the label only when the text changed.
    void SetAmount(std::string_view text);
};

}  // namespace Kestrow::Application::Ui
