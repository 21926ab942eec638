/*
 * Drag events move the content at once and build up a velocity; once the drag ends, onUpdate keeps
 * applying that velocity while it decays. Both paths go through SetPosition, which holds the
 * limits and reports changes.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr float kStopSpeed = 1.0f;  // content units per second below which a glide ends
}

Vec2 ScrollRect::Position() const {
    return content ? content->anchoredPosition : Vec2{};
}

void ScrollRect::SetPosition(Vec2 position) {
    if (!content) return;
    // Ordering the two limits first keeps std::clamp valid when minPosition is larger than
    // maxPosition on an axis.
    position.x = std::clamp(position.x, std::min(minPosition.x, maxPosition.x),
                            std::max(minPosition.x, maxPosition.x));
    position.y = std::clamp(position.y, std::min(minPosition.y, maxPosition.y),
                            std::max(minPosition.y, maxPosition.y));
    // Pushing against a limit changes nothing, so no report is sent.
    if (position.x == content->anchoredPosition.x && position.y == content->anchoredPosition.y) return;
    content->anchoredPosition = position;
    if (valueChanged) valueChanged(position);
}

Vec2 ScrollRect::pixelToContent() const {
    auto* rt = object().getComponent<RectTransform>();
    if (!rt) return {1, -1};
    Rect screen = rt->screenRect();
    Rect own = rt->localRect();
    // An empty screen rect falls back to 1 rather than dividing by zero.
    float sx = screen.width > 0 ? own.width / screen.width : 1;
    float sy = screen.height > 0 ? own.height / screen.height : 1;
    return {sx, -sy};
}

void ScrollRect::onBeginDrag(PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
    if (dragBegun) dragBegun();
}

void ScrollRect::onDrag(PointerEvent& e) {
    if (!content) return;
    Vec2 k = pixelToContent();
    // If a content unit covers 2 screen pixels, a finger moving 10 pixels down gives 10 * -0.5 =
    // -5, which lowers the content in y-up units.
    Vec2 step{horizontal ? e.delta.x * k.x : 0.0f, vertical ? e.delta.y * k.y : 0.0f};
    Vec2 before = Position();
    SetPosition({before.x + step.x, before.y + step.y});
    float dt = engine().time().unscaledDeltaTime;
    // A frame of zero length has no speed to measure, so the earlier velocity stays.
    if (dt > 0) {
        // Smoothed, so the glide follows the last few moves rather than the very last one.
        Vec2 v{step.x / dt, step.y / dt};
        velocity_ = {velocity_.x * 0.5f + v.x * 0.5f, velocity_.y * 0.5f + v.y * 0.5f};
    }
}

void ScrollRect::onEndDrag(PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
    if (dragEnded) dragEnded();
}

void ScrollRect::onUpdate() {
    if (dragging_ || !content) return;
    // The glide ends only when both axes are slow; one fast axis keeps it running.
    if (std::abs(velocity_.x) < kStopSpeed && std::abs(velocity_.y) < kStopSpeed) {
        velocity_ = {};
        return;
    }
    float dt = engine().time().unscaledDeltaTime;
    Vec2 before = Position();
    SetPosition({before.x + velocity_.x * dt, before.y + velocity_.y * dt});
    Vec2 after = Position();
    // At a limit the glide stops on that axis.
    if (after.x == before.x) velocity_.x = 0;
    if (after.y == before.y) velocity_.y = 0;
    // Raising the rate to the frame time makes the decay independent of frame rate: at 0.135, one
    // step of 0.5 s keeps about 0.37, and two such steps keep 0.135.
    float keep = std::pow(decelerationRate, dt);
    velocity_ = {velocity_.x * keep, velocity_.y * keep};
}

}  // namespace platform
