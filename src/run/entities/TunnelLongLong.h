#pragma once

#include <vector>

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// The long tunnel of endless runs: gems and danger blocks are laid in by the generator.
class TunnelLongLong : public Piece {
public:
    std::vector<platform::MeshRenderer*> landRenders;
    std::vector<platform::Object*> blocks;
};

}  // namespace Kestrow::Application::Entities
