#pragma once

#include "platform/Component.h"

namespace platform {

// Alpha and input switches for a whole UI subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform
