/*
 * Builds the pill badge that a store card shows and writes a number on it. build makes the panel,
 * adds this component to the same object, lays out the optional icon and the label, and leaves the
 * badge hidden. Create(item) shows it later and fills in the videos left or the price.
 */
#include "run/screens/DisplayStoreElementState.h"

#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "rewards/Item.h"

namespace Kestrow::Application {

using namespace Ui;

DisplayStoreElementState* DisplayStoreElementState::build(platform::Object* parent, std::string name,
                                                          const char* sprite, const char* icon,
                                                          const Place& place) {
    Node* pill = UiFactory::MakePanel(
        parent, {.name = std::move(name), .sprite = sprite, .blocksTouches = false, .place = place});
    platform::Object* o = &pill->object();
    auto& s = o->addComponent<DisplayStoreElementState>();
    s.CacheComponents();
    s.autocreate = false;
    const float h = place.size.y;
    float textX = 0, textW = place.size.x - 24;
    // The icon pushes the label right and narrows it. A 200 by 80 pill gets a 56 wide icon and a
    // 96 wide label shifted by 36, with a gap of 16 between them.
    if (icon && *icon) {
        UiFactory::MakeIcon(
            o,
            {.name = "Icon", .sprite = icon, .place = {{0.0f, 0.5f}, {h * 0.55f, 2}, {h * 0.7f, h * 0.7f}}});
        textX = h * 0.45f;
        textW = place.size.x - h * 1.1f - 16;
    }
    s.text = UiFactory::MakeLabel(o, {.name = "Text",
                                      .size = TextSize::Caption,
                                      .color = UiStyle::white,
                                      .outline = true,
                                      .place = {{0.5f, 0.5f}, {textX, 4}, {textW, h - 16}}});
    UiFactory::Show(&s, false);
    return &s;
}

void DisplayStoreElementState::Create(const Item& item) {
    Node::Create(true);
    if (!text) return;
    text->SetText(std::to_string(item.category == Item::Category::VIDEO ? item.video : item.price));
}

}  // namespace Kestrow::Application
