#pragma once

#include "run/entities/Piece.h"

namespace platform {
class BoxCollider;
}

namespace Kestrow::Application::Entities {

class Trampoline;
class Boost;

// One plate segment. The first segment of a group carries colliders spanning the whole group.
class Plate : public Piece {
public:
    static constexpr float kColliderLength = 15.63f;  // per segment, local z

    Trampoline* trampoline = nullptr;
    Boost* boost = nullptr;
    platform::BoxCollider* collider1 = nullptr;  // solid
    platform::BoxCollider* collider2 = nullptr;  // trigger "PLATE"
    int index = 0;

    void OnCreate() override;
    virtual void EnableColliders(int count);
    virtual void DisableColliders();
    virtual void SetIndex(int i) { index = i; }
    virtual int GetIndex() { return index; }
};

}  // namespace Kestrow::Application::Entities
