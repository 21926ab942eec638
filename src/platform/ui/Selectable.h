#pragma once

#include "platform/Component.h"

namespace platform {

// The engine's notion of an interactive UI element; the game's buttons keep it in step.
class Selectable : public Component {
public:
    bool interactable = true;
};

}  // namespace platform
