#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "application/ui/UiStyle.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Label.h"

// Plain descriptions of widgets; UiFactory turns each into scene objects. Screens describe what
// they show and leave the look to the style.
namespace Kestrow::Application::Ui {

// Where a widget sits in its parent: one anchor point (fractions of the parent rect), the
// offset of its centre from it and its size, in reference pixels.
struct Place {
    platform::Vec2 anchor{0.5f, 0.5f};
    platform::Vec2 position{};
    platform::Vec2 size{100.0f, 100.0f};
};

// A widget's text: a literal, a string, or a translation key marked with I18NManager::Key.
struct UiText {
    std::string value;

    UiText() = default;
    UiText(const char* text) : value(text ? text : "") {}
    UiText(std::string text) : value(std::move(text)) {}
    UiText(std::string_view text) : value(text) {}
    bool empty() const { return value.empty(); }
};

enum class TextSize { Title, Body, Caption, Button };

struct LabelDesc {
    std::string name = "Label";
    // Shown as given, or looked up when localize is set (mark the literal with I18NManager::Key
    // so the key test sees it). "^1" placeholders are filled later by SetData.
    UiText text{};
    bool localize = false;
    TextSize size = TextSize::Body;
    platform::Color color = UiStyle::ink;
    bool outline = false;  // titles and button labels always get one
    platform::TextAlign align = platform::TextAlign::Center;
    Place place{};
};

struct PanelDesc {
    std::string name = "Panel";
    std::string sprite = UiStyle::panelPopup;
    platform::Color color = UiStyle::white;
    bool blocksTouches = true;  // a panel swallows taps meant for what lies under it
    Place place{};
};

struct ButtonDesc {
    std::string name = "Button";
    std::string sprite = UiStyle::buttonGreen;
    UiText text{};  // empty: an icon button
    bool localize = false;
    std::string icon{};  // sprite of an icon left of the text (or centred without text)
    float iconSize = 84.0f;
    Place place{{0.5f, 0.5f}, {}, {420.0f, 150.0f}};
    std::function<void()> onClick{};
};

struct IconDesc {
    std::string name = "Icon";
    std::string sprite{};
    platform::Color color = UiStyle::white;
    Place place{{0.5f, 0.5f}, {}, {96.0f, 96.0f}};
};

struct ProgressDesc {
    std::string name = "Progress";
    float value = 0.0f;  // 0..1
    std::string back = UiStyle::progressBack;
    std::string fill = UiStyle::progressFill;
    Place place{{0.5f, 0.5f}, {}, {400.0f, 44.0f}};
};

struct PillDesc {
    std::string name = "Pill";
    std::string icon = UiStyle::coin;
    UiText amount = "0";
    Place place{{0.5f, 0.5f}, {}, {300.0f, 84.0f}};
};

struct BadgeDesc {
    std::string name = "Badge";
    int count = 0;  // 0 hides the badge; -1 shows a plain dot
    Place place{{1.0f, 1.0f}, {-14.0f, -14.0f}, {56.0f, 56.0f}};
};

}  // namespace Kestrow::Application::Ui
