#pragma once

#include "run/Entity.h"

namespace platform {
class MeshRenderer;
}

namespace Kestrow::Application::Entities {

// A hoop of the ring piece.
class Circle : public Entity {
public:
    platform::MeshRenderer* meshRender = nullptr;
    float leng = 0.0f;
    virtual void UpdateTexture() {}
};

}  // namespace Kestrow::Application::Entities
