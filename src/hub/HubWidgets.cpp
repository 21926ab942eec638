/*
 * Builds the hub's UI objects and keeps no state of its own. Rect and Fill create an object with
 * its RectTransform, AddImage and AddLabel put graphics on it, and MakeText and MakeButton stack
 * these steps and add the framework entity last. The object is made by the engine under the given
 * parent, and callers get back a pointer or reference to what was added.
 */
#include "hub/HubWidgets.h"

#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Kestrow::Application {

platform::Object* HubWidgets::Rect(platform::Engine& e, platform::Object* parent, std::string name,
                                   platform::Vec2 pos, platform::Vec2 size) {
    platform::Object* o = e.createObject(std::move(name), parent);
    auto& rt = o->addComponent<platform::RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

platform::Object* HubWidgets::Fill(platform::Engine& e, platform::Object* parent, std::string name) {
    platform::Object* o = e.createObject(std::move(name), parent);
    o->addComponent<platform::RectTransform>().stretch();
    return o;
}

platform::Image& HubWidgets::AddImage(platform::Object* o, std::string_view sprite, bool raycast) {
    auto& img = o->addComponent<platform::Image>();
    img.sprite = std::string(sprite);
    img.raycastTarget = raycast;
    // Searching back from position 0 can match only at the start, so this is a prefix test:
    // "UI/button_x" is sliced and keeps its borders at any size, while "UI/place" keeps the
    // default type.
    if (!sprite.empty() && sprite.rfind("UI/button", 0) == 0) img.type = platform::ImageType::Sliced;
    return img;
}

platform::Label& HubWidgets::AddLabel(platform::Object* o, std::string_view text, float fontSize) {
    auto& l = o->addComponent<platform::Label>();
    l.text = std::string(text);
    l.fontSize = fontSize;
    l.bold = true;
    l.outlineColor = platform::Color{0.1f, 0.1f, 0.2f, 1.0f};
    l.outlineWidth = 3.0f;
    return l;
}

Entities::Text* HubWidgets::MakeText(platform::Engine& e, platform::Object* parent, std::string name,
                                     platform::Vec2 pos, platform::Vec2 size, float fontSize,
                                     std::string_view text) {
    platform::Object* o = Rect(e, parent, std::move(name), pos, size);
    AddLabel(o, text, fontSize);
    auto& t = o->addComponent<Entities::Text>();
    t.autocreate = true;
    // The entity starts with the same string as the label made just before.
    t.parameter = std::string(text);
    return &t;
}

Entities::Button* HubWidgets::MakeButton(platform::Engine& e, platform::Object* parent, std::string name,
                                         platform::Vec2 pos, platform::Vec2 size, std::string_view sprite,
                                         std::string_view caption) {
    platform::Object* o = Rect(e, parent, name, pos, size);
    // Raycast is off by default in AddImage; a button needs it on to receive the pointer.
    AddImage(o, sprite, true);
    auto& b = o->addComponent<Entities::Button>();
    b.autocreate = true;
    b.buttonScale.onPointerDown = {0.9, 0.1};
    b.buttonScale.onPointerUp = {1.0, 0.1};
    if (!caption.empty()) {
        platform::Object* c = Fill(e, o, "Caption");
        // The caption scales with the button: a height of 100 gives a font size of 40.
        AddLabel(c, caption, size.y * 0.4f);
    }
    return &b;
}

}  // namespace Kestrow::Application
