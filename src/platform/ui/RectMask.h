#pragma once

#include "platform/Component.h"

namespace platform {

// Clips the drawing of its subtree, and pointer hits on it, to its own rect (scroll views).
class RectMask : public Component {};

}  // namespace platform
