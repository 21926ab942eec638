#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class Object;
class Transform;
class Engine;
class Collider;
struct Collision;
struct PointerEvent;

// Which pointer events a component handles; the event system bubbles each kind to the nearest
// object (itself or an ancestor) with a component that handles it.
enum PointerHandler : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerEnter = 1u << 3,
    kPointerExit = 1u << 4,
    kBeginDrag = 1u << 5,
    kDrag = 1u << 6,
    kEndDrag = 1u << 7,
};

// Behaviour attached to an Object. Hooks are called by the engine:
// onInstantiate once the object tree it belongs to is built; onEnable/onDisable when it becomes
// (in)effective; onStart once before its first frame; then onFixedUpdate per physics step,
// onUpdate per frame, onLateUpdate after the tweens.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return effective_; }
    bool hasStarted() const { return started_; }

    virtual void onInstantiate() {}
    virtual void onStart() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // The bodies left empty tell the engine so, which then stops calling them on this component.
    virtual void onUpdate() { skipHook(kUpdateHook); }
    virtual void onLateUpdate() { skipHook(kLateUpdateHook); }
    virtual void onFixedUpdate() { skipHook(kFixedUpdateHook); }
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // UI pointer events; pointerHandlers() says which of them this component takes.
    virtual uint32_t pointerHandlers() const { return 0; }
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerExit(PointerEvent&) {}
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onEndDrag(PointerEvent&) {}

protected:
    // The per-frame hooks. A hook body that does nothing (for this class) says so with
    // skipHook(), and the engine's frame loops leave the component out of that hook from then
    // on: most components have no frame work, and the loops need not visit them.
    enum Hook : uint8_t { kFixedUpdateHook = 0, kUpdateHook = 1, kLateUpdateHook = 2, kHookCount = 3 };
    void skipHook(Hook hook) { skippedHooks_ |= static_cast<uint8_t>(1u << hook); }

private:
    friend class Object;
    friend class Engine;

    // Applies enable/disable transitions after the object or the flag changed.
    void refreshEffective();

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool effective_ = false;
    bool instantiated_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    uint8_t skippedHooks_ = 0;
    uint8_t listedHooks_ = 0;  // the engine's hook lists that hold it
    size_t registryIndex_ = 0;
    uint64_t serial_ = 0;  // creation order, never reused
};

}  // namespace platform
