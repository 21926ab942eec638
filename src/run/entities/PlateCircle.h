#pragma once

#include <vector>

#include "run/entities/Piece.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// The ring piece: a slope through hoops whose trigger speeds the ball up.
class PlateCircle : public Piece {
public:
    std::vector<platform::MeshRenderer*> meshRenders;
};

}  // namespace Kestrow::Application::Entities
