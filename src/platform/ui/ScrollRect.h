#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/math/Vec2.h"

namespace platform {

class RectTransform;

// A scroll view: drags on it (or on anything inside it that does not take drags itself) move
// `content`, a child rect, along the allowed axes; after the release the content glides on and
// slows down. The content's anchored position is held within [minPosition, maxPosition].
class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second of gliding
    Vec2 minPosition{};
    Vec2 maxPosition{};
    // Content position changes, by drag, glide or SetPosition.
    std::function<void(Vec2)> valueChanged;
    std::function<void()> dragBegun;
    std::function<void()> dragEnded;

    uint32_t pointerHandlers() const override { return kBeginDrag | kDrag | kEndDrag; }
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onUpdate() override;

    Vec2 Position() const;
    // Moves the content (held to the limits) and reports the change.
    void SetPosition(Vec2 position);
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }
    Vec2 Velocity() const { return velocity_; }

private:
    // Content units per screen pixel (y flipped: screen y grows downwards).
    Vec2 pixelToContent() const;

    Vec2 velocity_{};
    bool dragging_ = false;
};

}  // namespace platform
