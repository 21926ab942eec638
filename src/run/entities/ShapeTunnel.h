#pragma once

#include <vector>

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// Registered with the pools; nothing in the run lays it.
class ShapeTunnel : public Piece {
public:
    platform::MeshRenderer* topRender = nullptr;
    platform::MeshRenderer* roadRender = nullptr;
};

}  // namespace Kestrow::Application::Entities
