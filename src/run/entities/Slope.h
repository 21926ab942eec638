#pragma once

#include <vector>

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// A thin slope (both variants); carries gems at its anchors.
class Slope : public Piece {
public:
    platform::MeshRenderer* meshRender = nullptr;
    std::vector<platform::Object*> poss;  // gem anchors
    std::vector<Kestrow::Node*> coins;

    void OnCreate() override;
};

}  // namespace Kestrow::Application::Entities
