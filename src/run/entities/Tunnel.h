#pragma once

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// A tunnel with up to two obstacles (`left`, `right`) inside, more of them at higher levels.
class Tunnel : public Piece {
public:
    platform::MeshRenderer* topRender = nullptr;
    platform::MeshRenderer* dangerRender = nullptr;
    platform::MeshRenderer* roadRender = nullptr;
    platform::Object* left = nullptr;
    platform::Object* right = nullptr;

    void OnCreate() override;
    // Obstacle draw for a level: 0 at levels 1-3, else Random(0, 50) + min(3 level, 50).
    static int ObstacleValue(int level);
};

}  // namespace Kestrow::Application::Entities
