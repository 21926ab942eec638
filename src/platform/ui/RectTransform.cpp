/*
 * Every size and position query goes through placement(), which climbs the parent chain and works
 * back down from the root, yielding the pivot, scale and size in canvas units. Nothing is cached,
 * so a changed anchor or size shows in the next call, at the cost of a new climb each time.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
    Object* p = object().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return object().getComponentInParent<Canvas>();
}

RectTransform::Placement RectTransform::placement() const {
    Vec3 s3 = const_cast<RectTransform*>(this)->transform().localScale();
    Vec2 localScale{s3.x, s3.y};
    const Canvas* own = object().getComponent<Canvas>();
    RectTransform* parent = parentRect();
    // A rect with its own canvas or without a parent rect ends the climb; its anchors, anchored
    // position and local scale play no part.
    if (own || !parent) {
        // A canvas root fills the screen, in reference units.
        Vec2 size = own ? own->canvasSize(engine().screenWidth(), engine().screenHeight()) : sizeDelta;
        return {{size.x * pivot.x, size.y * pivot.y}, {1, 1}, size};
    }
    Placement p = parent->placement();
    // Worked in the parent's own units, measured from its pivot. For a parent 1000 wide with pivot
    // 0.5, anchors 0.25 and 0.75 lie at -250 and 250; a sizeDelta of -20 then gives a width of
    // 480.
    Vec2 parentMin{-parent->pivot.x * p.size.x, -parent->pivot.y * p.size.y};
    Vec2 aMin{parentMin.x + p.size.x * anchorMin.x, parentMin.y + p.size.y * anchorMin.y};
    Vec2 aMax{parentMin.x + p.size.x * anchorMax.x, parentMin.y + p.size.y * anchorMax.y};
    Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    Vec2 pivotInParent{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                       aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    Vec2 offset{p.offset.x + pivotInParent.x * p.scale.x, p.offset.y + pivotInParent.y * p.scale.y};
    return {offset, {p.scale.x * localScale.x, p.scale.y * localScale.y}, size};
}

Vec2 RectTransform::size() const {
    return placement().size;
}

Rect RectTransform::localRect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::canvasRect() const {
    Placement p = placement();
    float w = p.size.x * p.scale.x;
    float h = p.size.y * p.scale.y;
    Rect r{p.offset.x - pivot.x * w, p.offset.y - pivot.y * h, w, h};
    // A negative scale mirrors the rect, and contains() needs positive sizes. With the pivot at x
    // = 100, pivot fraction 0.5 and w = -50, x is 125 and becomes 75 with width 50.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

Vec2 RectTransform::canvasPivot() const {
    return placement().offset;
}

Vec2 RectTransform::canvasScale() const {
    return placement().scale;
}

Rect RectTransform::screenRect() const {
    Rect r = canvasRect();
    const Canvas* c = canvas();
    float scale = c ? c->scaleFactor(engine().screenWidth(), engine().screenHeight()) : 1.0f;
    float screenH = static_cast<float>(engine().screenHeight());
    // The flip uses the rect's top edge, as screen y starts there: at scale 1 on a 1920 high
    // screen, y = 100 and height 50 give 1770.
    return {r.x * scale, screenH - (r.y + r.height) * scale, r.width * scale, r.height * scale};
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    return screenRect().contains(screen);
}

}  // namespace platform
