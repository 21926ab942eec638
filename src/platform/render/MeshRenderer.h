#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace platform {

// Draws a registered mesh (resource path) with the material.
class MeshRenderer : public Renderer {
public:
    std::string mesh;
};

}  // namespace platform
