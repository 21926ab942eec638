#pragma once

#include "run/Element.h"

namespace Kestrow::Application::Entities {

class Boost : public Element {
public:
    // A plate's own pad stays on its plate; only a copy taken from a pool hangs under the track.
    void OnCreate() override {
        if (states.pool) AttachToTrack();
        UpdateTexture();
    }
};

}  // namespace Kestrow::Application::Entities
