#pragma once

#include "platform/Component.h"
#include "platform/math/Color.h"

namespace platform {

// Something drawn in the UI; raycastTarget makes it catch the pointer.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace platform
