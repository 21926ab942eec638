#include "run/entities/Trampoline.h"

#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"

namespace Kestrow::Application::Entities {

void Trampoline::Fit(float width) {
    if (!element) return;
    platform::Vec3 s = element->transform().localScale();
    element->transform().setLocalScale({width > 0 ? 2.0f / width : 1.0f, s.y, s.z});
    // The pad's size: half the plate's width across, one unit along the track.
    if (auto* box = element->getComponent<platform::BoxCollider>())
        box->size = {0.5f * width, box->size.y, 1.0f};
}

}  // namespace Kestrow::Application::Entities
