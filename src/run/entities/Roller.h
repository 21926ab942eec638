#pragma once

#include <vector>

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// A run of rollers; its collider sits on a child tagged "ROLLER".
class Roller : public Piece {
public:
    platform::MeshRenderer* meshRender = nullptr;
};

}  // namespace Kestrow::Application::Entities
