#pragma once

namespace platform {

class Engine;

// Stages of the frame that the engine hands to optional backends.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    // One fixed step: push moved transforms, simulate, pull bodies, raise contact callbacks.
    virtual void step(float dt) = 0;
};

class RenderSystem {
public:
    virtual ~RenderSystem() = default;
    virtual void render(Engine& engine) = 0;
    // A scene was unloaded: release what was made for it.
    virtual void onSceneUnloaded() {}
};

class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    virtual void update(Engine& engine) = 0;
};

}  // namespace platform
