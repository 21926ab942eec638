#pragma once

#include <vector>

#include "run/Entity.h"

namespace platform {
class Renderer;
}

namespace Kestrow::Application {

// Which shared theme material a piece's renderers take (the colour controller owns them).
enum class ThemeSlot { NONE, PLATE, DECORATION, FINISH, SHAPETUNNEL, DISKCIRCLE, DISKDIAMOND, DISKTRAN };

// Anything on the track: recycled once it falls far enough behind the ball during a game.
class Element : public Entity {
public:
    int lengthOfDeath = 100;
    // Renderers that take the current theme's texture when the element is made.
    ThemeSlot themeSlot = ThemeSlot::NONE;
    std::vector<platform::Renderer*> themed;

    void OnCreate() override;
    void OnDestroy() override {}
    void Update() override;
    void OnBecameVisible() override {}
    void OnBecameInvisible() override {}
    virtual void UpdateTexture();

    // Hangs the element under the environment's parent node (creation step of track pieces).
    void AttachToTrack();
    // Destroys every direct child that is a node, then the element (back to their pools).
    void Recycle();
    // True when the element is strictly more than lengthOfDeath behind the ball.
    bool IsBehind(float ballZ) const;
};

}  // namespace Kestrow::Application
