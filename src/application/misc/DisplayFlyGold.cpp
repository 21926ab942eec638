/*
 * Builds a coin icon with a gold amount beside it and lets the amount be set later. Build wires
 * the parts into the component, and SetGold then rewrites only the label.
 */
#include "application/misc/DisplayFlyGold.h"

#include "application/ui/UiFactory.h"
#include "framework/MoneyFormat.h"
#include "framework/entities/Text.h"

namespace Kestrow::Application::Misc {

namespace {
constexpr Ui::Place kPlace{{0.5f, 0.5f}, {}, {260.0f, 70.0f}};
constexpr float kCoin = 60.0f;
}  // namespace

void DisplayFlyGold::SetGold(double gold) {
    // Does nothing until a label is wired in.
    if (txtGold) txtGold->SetText(MoneyFormat::Default(gold));
}

DisplayFlyGold* DisplayFlyGold::Build(platform::Object* parent) {
    using namespace Ui;
    platform::Object* o = UiFactory::MakeRect(parent, "FlyGold", kPlace);
    Node* coin =
        UiFactory::MakeIcon(o, {"Coin",
                                UiStyle::coin,
                                UiStyle::white,
                                {{0.5f, 0.5f}, {-kPlace.size.x / 2 + kCoin / 2, 0}, {kCoin, kCoin}}});
    LabelDesc ls;
    ls.name = "Gold";
    ls.text = "0";
    ls.color = UiStyle::gold;
    ls.outline = true;
    ls.align = platform::TextAlign::Left;
    // The coin covers x -130 to -70. The label is 192 wide around x 34, so it runs from -62 to the
    // right edge at 130, leaving a gap of 8.
    ls.place = {{0.5f, 0.5f}, {kCoin / 2 + 4.0f, 0}, {kPlace.size.x - kCoin - 8.0f, kPlace.size.y}};
    Entities::Text* text = UiFactory::MakeLabel(o, ls);
    auto& fly = o->addComponent<DisplayFlyGold>();
    fly.CacheComponents();
    fly.autocreate = true;
    fly.nodeGold = coin;
    fly.txtGold = text;
    return &fly;
}

}  // namespace Kestrow::Application::Misc
