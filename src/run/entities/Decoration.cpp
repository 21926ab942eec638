#include "run/entities/Decoration.h"

#include "framework/Math.h"
#include "platform/Object.h"

namespace Kestrow::Application::Entities {

void Decoration::OnCreate() {
    Element::OnCreate();
    if (!element) return;
    float r = Math::Probably(30) ? Math::Random(0.05f, 0.07f) : 0.02f;
    element->setActive(true);
    element->transform().setLocalPosition({0, 400 * Math::Random(-0.01f, r), 0});
}

}  // namespace Kestrow::Application::Entities
