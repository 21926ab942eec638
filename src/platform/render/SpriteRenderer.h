#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

// A sprite drawn as a camera-independent quad in the 3D world, one unit per 100 pixels.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
};

}  // namespace platform
