#pragma once

#include "run/Element.h"

namespace platform {
class Object;
}

namespace Kestrow::Application::Entities {

// A plate's jump pad; `element` is the inner part that carries the look.
class Trampoline : public Element {
public:
    platform::Object* element = nullptr;
    // A plate's own pad stays on its plate (the generator places it in the plate's space).
    void OnCreate() override {
        if (states.pool) AttachToTrack();
        UpdateTexture();
    }
    // Inner x-scale and size, set by the generator for the plate's width.
    void Fit(float width);
};

}  // namespace Kestrow::Application::Entities
