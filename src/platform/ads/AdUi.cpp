/*
 * Builds the pieces from which ad overlays and dialogs are put together: canvases, rectangles,
 * labels and buttons, each an engine object with a RectTransform. Callers get pointers or
 * references into engine objects, which they adjust after creation. AdUiRoot passes each frame's
 * time to a callback that its owner sets.
 */
#include "platform/ads/AdUi.h"

#include "platform/Engine.h"
#include "platform/assets/Resources.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void AdUiRoot::onUpdate() {
    if (onFrame) onFrame(engine().time().unscaledDeltaTime);
}

namespace adui {

Object* makeCanvas(Engine& engine, const std::string& name, int sortOrder) {
    Object* root = engine.createObject(name);
    root->setPersistent();
    root->addComponent<Canvas>().sortOrder = sortOrder;
    root->addComponent<RectTransform>().stretch();
    return root;
}

Image& makeRect(Engine& engine, Object* parent, const std::string& name, Vec2 size, Vec2 position,
                Color color) {
    Object* o = engine.createObject(name, parent);
    auto& rt = o->addComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    auto& image = o->addComponent<Image>();
    image.color = color;
    return image;
}

Label& makeLabel(Engine& engine, Object* parent, const std::string& name, const std::string& text, Vec2 size,
                 Vec2 position, float fontSize, Color color) {
    Object* o = engine.createObject(name, parent);
    auto& rt = o->addComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    auto& label = o->addComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    return label;
}

AdButton& makeButton(Engine& engine, Object* parent, const std::string& name, const std::string& caption,
                     Vec2 size, Vec2 position, Color color, std::function<void()> onClick) {
    // The button component shares the rectangle's object, so callers can restyle its face through
    // getComponent<Image>().
    Image& face = makeRect(engine, parent, name, size, position, color);
    Object& o = face.object();
    // The caption is half as high as the button: 110 units give a font size of 55.
    makeLabel(engine, &o, "Caption", caption, size, {0, 0}, size.y * 0.5f);
    auto& button = o.addComponent<AdButton>();
    button.onClick = std::move(onClick);
    return button;
}

void dress(Engine& engine, Image& image, const std::string& sprite) {
    if (sprite.empty()) return;
    image.sprite = sprite;
    const SpriteData* data = engine.resources().sprite(sprite);
    // One non-zero border is enough for slicing; a sprite without data is drawn as Simple.
    bool sliced = data && (data->borderLeft || data->borderRight || data->borderTop || data->borderBottom);
    image.type = sliced ? ImageType::Sliced : ImageType::Simple;
}

// The object must already have a RectTransform, as those made by the builders above do.
RectTransform& rectOf(Object& object) {
    return *object.getComponent<RectTransform>();
}

// Each channel swings between 1 - saturation and 1, a third of a cycle apart, and repeats about
// every 2.86 s (1 / 0.35). With saturation 0.75 at t = 0 the result is about (0.63, 0.95, 0.30).
Color cycleColor(float t, float saturation) {
    // Three phase-shifted waves give a smooth trip around the colour wheel.
    constexpr float kTwoPi = 6.2831853f;
    float base = 1.0f - saturation;
    auto wave = [&](float phase) {
        return base + saturation * (0.5f + 0.5f * std::sin(kTwoPi * (t * 0.35f + phase)));
    };
    return {wave(0.0f), wave(1.0f / 3.0f), wave(2.0f / 3.0f), 1.0f};
}

}  // namespace adui

}  // namespace platform
