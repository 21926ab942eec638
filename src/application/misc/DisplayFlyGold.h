#pragma once

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Misc {

// The small gold amount that floats up over a ball when it earns or is sold.
class DisplayFlyGold : public Node {
public:
    Node* nodeGold = nullptr;
    Entities::Text* txtGold = nullptr;

    void SetGold(double gold);

    // A coin and an amount; the caller places, animates and pools it.
    static DisplayFlyGold* Build(platform::Object* parent);
};

}  // namespace Kestrow::Application::Misc
