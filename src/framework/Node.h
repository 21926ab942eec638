#pragma once

#include "framework/Tweener.h"
#include "platform/math/Vec3.h"

namespace Kestrow {

class Pool;

// Base of every object the game places in a scene: a created/destroyed life cycle of its own
// (independent of the engine's activation), freezing, and the tween sequences of Tweener.
class Node : public Tweener {
public:
    struct Pause {
        bool state = false;
        platform::Vec3 velocity{};
        platform::Vec3 angularVelocity{};
    };
    struct States {
        bool create = false;
        bool pool = false;
    };

    bool autocreate = false;
    int poolIndex = 0;
    Pool* pool = nullptr;
    Pause pause;
    States states;
    int uiColorIndex = 0;

    // Game hooks, in the order the engine calls them over a node's life.
    virtual void Start() {}
    virtual void OnStart() {}
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnBecameInvisible() {}
    virtual void OnBecameVisible() {}
    // Left as they are, the engine stops calling them on this node.
    virtual void Update() { skipHook(kUpdateHook); }
    virtual void LateUpdate() { skipHook(kLateUpdateHook); }
    virtual void FixedUpdate() { skipHook(kFixedUpdateHook); }

    virtual void Create(bool action);
    virtual void Destroy(bool action);

protected:
    void onInstantiate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override { Update(); }
    void onLateUpdate() override { LateUpdate(); }
    void onFixedUpdate() override { FixedUpdate(); }
    void onBecameVisible() override { OnBecameVisible(); }
    void onBecameInvisible() override { OnBecameInvisible(); }

private:
    bool dismissed_ = false;  // Destroy(true) before the first frame
};

}  // namespace Kestrow
