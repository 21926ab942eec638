#pragma once

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
}

namespace Kestrow::Application::Entities {

// A round, diamond or triangle disk; the ball bounces off it with velocity y = velocity z x jumpRate.
class Disk : public Piece {
public:
    int diskType = 0;
    platform::MeshRenderer* meshRender = nullptr;
    float jumpRate = 1.0f;
};

}  // namespace Kestrow::Application::Entities
