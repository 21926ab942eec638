#pragma once

#include <vector>

#include "run/Entity.h"

namespace Kestrow::Application {

namespace Generators {
class Components;
class Plate;
}  // namespace Generators

// Keeps the track laid `distance` ahead of the camera through its generator components
// (child objects; the plate generator is the only one).
class Generator : public Entity {
public:
    struct Components {
        Generators::Plate* plate = nullptr;
    };
    Components components;
    float distance = 400.0f;

    virtual void OnMenu();
    virtual void OnGame();
    virtual void Reset();
    virtual void UpdateMenu() { UpdateComponents(); }
    virtual void UpdateGame() { UpdateComponents(); }
    virtual void UpdateComponents();

    // The child components, collected on first use.
    std::vector<Generators::Components*>& Children();

private:
    std::vector<Generators::Components*> children_;
    bool collected_ = false;
};

}  // namespace Kestrow::Application
