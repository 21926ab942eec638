#pragma once

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace platform {

// Perspective camera looking along its object's forward (+z) axis.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 500.0f;
    Color background = Color::hex(0x87CEEB);
    bool clearColor = true;
    int depth = 0;
};

}  // namespace platform
