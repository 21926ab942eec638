#pragma once

#include "run/Element.h"

namespace platform {
class AudioSource;
}

namespace Kestrow::Application::Entities {

// A gem: bobs while on the track during a game; the ball picks it up.
class Coin : public Element {
public:
    struct AudioSources {
        platform::AudioSource* coin = nullptr;
    };
    AudioSources audioSources;

    void OnCreate() override;
    void Update() override;
    // Picked up by the ball: back to the pool.
    virtual void Pickup();

private:
    // Held still while the run's start screen shows: a gem bobbing in view redraws the whole
    // picture every frame, and the screen is otherwise still (nothing drawn at all).
    bool heldForMenu_ = false;
};

}  // namespace Kestrow::Application::Entities
