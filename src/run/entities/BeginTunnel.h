#pragma once

#include <vector>

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// The start tunnel at the origin of every track.
class BeginTunnel : public Piece {
public:
    platform::MeshRenderer* meshRender = nullptr;
    platform::MeshRenderer* topRender = nullptr;
    platform::MeshRenderer* roadRender = nullptr;
};

}  // namespace Kestrow::Application::Entities
