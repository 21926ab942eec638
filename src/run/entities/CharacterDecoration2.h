#pragma once

#include "platform/render/MeshRenderer.h"
#include "run/Element.h"

namespace Kestrow::Application::Entities {

// A speed streak. Its look may sit on a child (so the streak can be thinner than the scale the
// environment gives it); colour and fade then go to that child.
class CharacterDecoration2 : public Element {
public:
    platform::MeshRenderer* look = nullptr;

    void OnCreate() override {
        Element::OnCreate();
        if (!look) return;
        components.meshRenderer = look;
        components.renderer = look;
        components.material = &look->material;
    }
};

}  // namespace Kestrow::Application::Entities
