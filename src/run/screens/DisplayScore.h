#pragma once

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Misc {

// The best score of the current game type with a trophy; pulses in white and gold after a new best.
class DisplayScore : public Node {
public:
    Node* icon = nullptr;
    Kestrow::Entities::Text* text = nullptr;

    void OnCreate() override;
    // The best score of the current game type.
    static int Best();

    // A rect at place under parent (the caller shows it).
    static DisplayScore* build(platform::Object* parent, float x, float y);
};

}  // namespace Kestrow::Application::Misc
