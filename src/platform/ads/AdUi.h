#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace platform {

class Engine;
class Object;
class Image;
class Label;
class RectTransform;

// Root component of an ad network's on-screen piece (video overlay, promo panel, rating
// dialog): runs its animation each frame on unscaled time and tells its owner when the engine
// destroys it, so the owner never keeps a dangling pointer.
class AdUiRoot : public Component {
public:
    ~AdUiRoot() override {
        if (onGone) onGone();
    }
    void onUpdate() override;

    std::function<void(float unscaledDeltaTime)> onFrame;
    std::function<void()> onGone;
};

// A tappable area of an ad piece.
class AdButton : public Component {
public:
    uint32_t pointerHandlers() const override { return kPointerClick; }
    void onPointerClick(PointerEvent&) override {
        if (onClick) onClick();
    }
    std::function<void()> onClick;
};

namespace adui {

// A persistent full-screen canvas drawn above the game.
Object* makeCanvas(Engine& engine, const std::string& name, int sortOrder);
// A plain rectangle of `size` at `position` from the parent's centre.
Image& makeRect(Engine& engine, Object* parent, const std::string& name, Vec2 size, Vec2 position,
                Color color);
Label& makeLabel(Engine& engine, Object* parent, const std::string& name, const std::string& text, Vec2 size,
                 Vec2 position, float fontSize, Color color = Color::white());
// A rectangle with a centred caption that calls `onClick` when tapped.
AdButton& makeButton(Engine& engine, Object* parent, const std::string& name, const std::string& caption,
                     Vec2 size, Vec2 position, Color color, std::function<void()> onClick);
RectTransform& rectOf(Object& object);
// Shows `sprite` on the image (nine-sliced when the sprite has borders); an empty path keeps the
// plain shape.
void dress(Engine& engine, Image& image, const std::string& sprite);
// A bright colour that cycles over time (seconds).
Color cycleColor(float t, float saturation = 0.75f);

}  // namespace adui

}  // namespace platform
