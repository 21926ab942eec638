#pragma once

#include "platform/math/Vec2.h"

namespace platform {

class Object;

// One pointer's state as handed to UI handlers. Positions are screen pixels, y down.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{};
    Vec2 delta{};
    Vec2 pressPosition{};
    Object* pointerEnter = nullptr;     // object under the pointer
    Object* rawPointerPress = nullptr;  // object hit at press time
    Object* pointerPress = nullptr;     // object that took the press
    Object* pointerDrag = nullptr;      // object that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace platform
