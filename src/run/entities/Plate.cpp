/*
 * Puts away a new plate's pads and sizes the colliders with which one plate stands in for its
 * whole row.
 */
#include "run/entities/Plate.h"

#include "platform/physics/BoxCollider.h"
#include "run/entities/Boost.h"
#include "run/entities/Trampoline.h"

namespace Kestrow::Application::Entities {

void Plate::OnCreate() {
    Piece::OnCreate();
    // The generator shows them again where wanted.
    if (trampoline) trampoline->Destroy(true);
    if (boost) boost->Destroy(true);
}

void Plate::EnableColliders(int count) {
    float l = kColliderLength * static_cast<float>(count);
    if (collider1) {
        collider1->setEnabled(true);
        // Centring at half the length makes the box start at this plate's origin and run forward:
        // 2 segments give length 31.26 and centre 15.63.
        collider1->center = {0, -0.8f, l / 2};
        collider1->size = {6, 2, l};
    }
    if (collider2) {
        collider2->setEnabled(true);
        // Its top is at y 1, against 0.2 for the solid box, so a ball coming from above meets the
        // trigger first.
        collider2->center = {0, 0, l / 2};
        collider2->size = {6, 2, l};
    }
}

void Plate::DisableColliders() {
    if (collider1) collider1->setEnabled(false);
    if (collider2) collider2->setEnabled(false);
}

}  // namespace Kestrow::Application::Entities
