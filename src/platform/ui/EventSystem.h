#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/ui/PointerEvent.h"

namespace platform {

class Engine;
class Object;
class Component;

// Turns raw pointer input into UI events. The topmost raycast target under the pointer is hit;
// each kind of event goes to the nearest object at or above it with a handler for that kind.
// Raw input is queued by the window (or a test) and dispatched at the start of the next frame.
class EventSystem {
public:
    static constexpr int kMaxPointers = 10;
    static constexpr int kMouse = 0;

    EventSystem();

    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen);
    void pointerUp(int id, Vec2 screen);

    void process(Engine& engine);
    // Topmost UI object under a screen point that takes the pointer, or null.
    Object* raycast(Engine& engine, Vec2 screen) const;
    // Drops every reference to an object that is being destroyed.
    void forget(Object& object);

    bool isPointerDown(int id = kMouse) const;
    bool anyPointerDown() const;
    Vec2 pointerPosition(int id = kMouse) const;
    // Pointer movement needed before a press turns into a drag, in screen pixels.
    float dragThreshold = 10.0f;

private:
    enum class RawKind : uint8_t { Down, Move, Up };
    struct Raw {
        RawKind kind;
        int id;
        Vec2 position;
    };
    struct Pointer {
        bool down = false;
        Vec2 position{};
        PointerEvent event;
        Object* hovered = nullptr;  // enter-handler object under the pointer
    };

    void handleDown(Engine& engine, Pointer& p, Vec2 pos);
    void handleMove(Engine& engine, Pointer& p, Vec2 pos);
    void handleUp(Engine& engine, Pointer& p, Vec2 pos);
    void updateHover(Pointer& p, Object* hit);
    bool raycastTree(Object& object, Vec2 screen, Object*& hit) const;

    std::vector<Raw> queue_;
    std::vector<Raw> processing_;
    std::array<Pointer, kMaxPointers> pointers_{};
};

// Nearest object at or above `object` with an active component that handles `kind`.
Object* findPointerHandler(Object* object, uint32_t kind);
// Calls the `kind` hook of every active handler component of `object`.
void sendPointerEvent(Object* object, uint32_t kind, PointerEvent& event);

}  // namespace platform
