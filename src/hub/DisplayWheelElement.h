#pragma once

#include "framework/Node.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

// One of the wheel's six segments: its reward kind and its label (the wedge is its image).
class DisplayWheelElement : public Node {
public:
    int type = 0;       // DisplayWheel::Type
    int parameter = 0;  // scene content, not read by the rewards
    Entities::Text* txtName = nullptr;
    Node* icon = nullptr;
};

}  // namespace Kestrow::Application
