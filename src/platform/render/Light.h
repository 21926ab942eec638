#pragma once

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace platform {

// A directional light shining along its object's forward axis.
class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
};

}  // namespace platform
