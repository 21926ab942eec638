#pragma once

#include "run/Element.h"

namespace platform {
class MeshRenderer;
class Object;
}  // namespace platform

namespace Kestrow::Application::Entities {

// A side decoration; its inner `element` stands at a varied height.
class Decoration : public Element {
public:
    platform::Object* element = nullptr;
    platform::MeshRenderer* meshRender = nullptr;

    void OnCreate() override;
};

}  // namespace Kestrow::Application::Entities
