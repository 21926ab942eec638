#pragma once

#include "run/Element.h"

namespace platform {
class AudioSource;
}

namespace Kestrow::Application::Entities {

// A gem: bobs while on the track; the ball picks it up.
class Coin : public Element {
public:
    struct AudioSources {
        platform::AudioSource* coin = nullptr;
    };
    AudioSources audioSources;

    void OnCreate() override;
    // Picked up by the ball: back to the pool.
    virtual void Pickup();
};

}  // namespace Kestrow::Application::Entities
