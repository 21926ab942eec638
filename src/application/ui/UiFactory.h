#pragma once

#include <string>
#include <string_view>

#include "application/ui/UiDescriptions.h"
#include "application/ui/UiPopup.h"
#include "platform/Object.h"
#include "platform/math/Vec2.h"

namespace platform {
class Engine;
}

namespace platform {
class Image;
class Label;
}  // namespace platform

namespace Kestrow::Entities {
class Button;
class Text;
}  // namespace Kestrow::Entities

namespace Kestrow::Application::Ui {

class UiButton;
class UiProgressBar;
class UiCurrencyPill;
class UiBadge;

// Turns widget descriptions into scene objects under a parent. Every widget is a Node (so it can
// be shown, hidden and tweened) with a rect; widgets start shown unless said otherwise.
//
//     auto* popup = UiFactory::MakePopup<TicketPopup>(canvas, "TicketPopup",
//                                                     {.place = {{0.5f, 0.5f}, {0, 0}, {860, 900}}});
//     platform::Object* panel = &popup->root->object();
//     UiFactory::MakeLabel(panel, {.text = I18NManager::Key("OUT OF TICKETS"), .localize = true,
//                                  .size = TextSize::Title, .place = {{0.5f, 1.0f}, {0, -90}, {760, 110}}});
//     popup->watch = UiFactory::MakeButton(panel, {.sprite = UiStyle::buttonOrange, .text =
//     I18NManager::Key("WATCH"),
//                                                  .localize = true, .icon = "UI/video",
//                                                  .place = {{0.5f, 0.0f}, {0, 140}, {480, 150}},
//                                                  .onClick = [popup] { popup->OnWatch(); }});
class UiFactory {
public:
    // A screen-space root: 1080 x 1920 reference, matching width and height half and half.
    static platform::Object* MakeCanvas(platform::Engine& engine, std::string name, int sortOrder = 0);
    // A bare rect object without a node, for callers that put their own node on it.
    static platform::Object* MakeRect(platform::Object* parent, std::string name, const Place& place);
    // An empty rect, for grouping widgets that show, hide or move together.
    static Node* MakeGroup(platform::Object* parent, std::string name, const Place& place);
    // An empty rect that fills its parent.
    static Node* MakeStretch(platform::Object* parent, std::string name);
    // A full-screen dark veil that also catches the taps meant for what lies behind it.
    static Node* MakeDim(platform::Object* parent, std::string name = "Dim");
    static Node* MakePanel(platform::Object* parent, const PanelDesc& desc);
    static UiButton* MakeButton(platform::Object* parent, const ButtonDesc& desc);
    // The same button carrying B, a class derived from UiButton with behaviour of its own.
    template <class B>
    static B* MakeButtonAs(platform::Object* parent, const ButtonDesc& desc) {
        Node* icon = nullptr;
        Kestrow::Entities::Text* label = nullptr;
        platform::Object* o = makeButtonObject(parent, desc, icon, label);
        B& button = o->addComponent<B>();
        button.CacheComponents();
        button.autocreate = true;
        finishButton(&button, desc, icon, label);
        return &button;
    }
    static Kestrow::Entities::Text* MakeLabel(platform::Object* parent, const LabelDesc& desc);
    static Node* MakeIcon(platform::Object* parent, const IconDesc& desc);
    static UiProgressBar* MakeProgress(platform::Object* parent, const ProgressDesc& desc);
    static UiCurrencyPill* MakePill(platform::Object* parent, const PillDesc& desc);
    static UiBadge* MakeBadge(platform::Object* parent, const BadgeDesc& desc);

    // A hidden popup filling the parent: a dim background and a panel root at panel.place, which
    // receives the popup's content. P is UiPopup or a class derived from it.
    template <class P = UiPopup>
    static P* MakePopup(platform::Object* parent, std::string name, const PanelDesc& panel) {
        platform::Object* o = makeStretchObject(parent, std::move(name));
        Node* dim = MakeDim(o);
        Node* root = MakePanel(o, panel);
        P& popup = o->addComponent<P>();
        popup.CacheComponents();
        popup.background = dim;
        popup.root = root;
        popup.rest = panel.place.position;
        return &popup;
    }

    // Plain parts, for builders that lay out objects themselves (the hub's economy screens).
    // A rect of `size` centred at `position` from the parent's centre.
    static platform::Object* MakeRect(platform::Object* parent, std::string name, platform::Vec2 position,
                                      platform::Vec2 size);
    // A rect that fills its parent.
    static platform::Object* MakeFill(platform::Object* parent, std::string name);
    // An image stretched over the object's rect; "UI/button" sprites are nine-sliced.
    static platform::Image& AddImage(platform::Object* o, std::string_view sprite, bool catchesTouches = false);
    // A bold outlined label of a font size in reference pixels.
    static platform::Label& AddLabel(platform::Object* o, std::string_view text, float fontSize);
    // A text node over such a label, shown.
    static Kestrow::Entities::Text* MakeText(platform::Object* parent, std::string name, platform::Vec2 position,
                                             platform::Vec2 size, float fontSize, std::string_view text = {});
    // The framework's button with a sprite and an optional caption, shown; it presses down to 90 %.
    static Kestrow::Entities::Button* MakePlainButton(platform::Object* parent, std::string name,
                                                      platform::Vec2 position, platform::Vec2 size,
                                                      std::string_view sprite, std::string_view caption = {});

    // Shows or hides a widget (null is ignored); also right after it was built, before its
    // first frame.
    static void Show(Node* node, bool shown);

    // The font settings of a text size.
    static void ApplyTextSize(platform::Label& label, TextSize size, bool outline);

private:
    static platform::Object* makeStretchObject(platform::Object* parent, std::string name);
    static platform::Object* makeButtonObject(platform::Object* parent, const ButtonDesc& desc, Node*& icon,
                                              Kestrow::Entities::Text*& label);
    static void finishButton(UiButton* button, const ButtonDesc& desc, Node* icon,
                             Kestrow::Entities::Text* label);
};

}  // namespace Kestrow::Application::Ui
