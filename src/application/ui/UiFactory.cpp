/*
 * Builds widgets in a fixed order: an object with a rect, then its image, label or sound, then the
 * node, which caches the components it finds, and last the values that need the node, such as
 * text, progress or count. Composite widgets make their children with the same builders and keep
 * pointers to them. Buttons are split into two steps, makeButtonObject and finishButton, so that a
 * derived button class can be attached in between. The capitalised helpers such as AddImage and
 * AddLabel take raw values and skip the style's sprite lookup and text sizes.
 */
#include "application/ui/UiFactory.h"

#include <utility>

#include "application/I18NManager.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiCurrencyPill.h"
#include "application/ui/UiProgressBar.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Kestrow::Application::Ui {

using platform::Object;

namespace {

constexpr float kButtonPadding = 28.0f;  // between a button's rim and its icon or text
constexpr float kIconGap = 12.0f;        // between a button's icon and its text
constexpr float kPillIconOverhang = 18.0f;
constexpr float kBadgeTextScale = 0.62f;  // badge digits against the dot's height

// Both anchors are the same point, so sizeDelta is the widget's actual size and not a margin
// against the parent.
Object* makeRect(Object* parent, std::string name, const Place& place) {
    Object* o = parent->engine().createObject(std::move(name), parent);
    auto& rt = o->addComponent<platform::RectTransform>();
    rt.anchorMin = place.anchor;
    rt.anchorMax = place.anchor;
    rt.anchoredPosition = place.position;
    rt.sizeDelta = place.size;
    return o;
}

// Nine-slice sprites stretch by their borders; the rest scale whole.
platform::Image& addImage(Object* o, const std::string& sprite, platform::Color color, bool catchesTouches) {
    auto& img = o->addComponent<platform::Image>();
    img.sprite = sprite;
    img.color = color;
    img.raycastTarget = catchesTouches;
    // No sprite means a plain coloured rect, as MakeDim uses for its veil; returning here also
    // avoids a pointless warning.
    if (sprite.empty()) return img;
    const platform::SpriteData* s = o->engine().resources().sprite(sprite);
    // A missing sprite is only logged. The image stays on the object, so the widget still has its
    // rect, colour and touch setting.
    if (!s) {
        LOG_WARN("ui: no sprite '%s' for '%s'", sprite.c_str(), o->name().c_str());
        return img;
    }
    // One non-zero border is enough to choose slicing.
    if (s->borderLeft | s->borderRight | s->borderTop | s->borderBottom) {
        img.type = platform::ImageType::Sliced;
    } else {
        img.preserveAspect = true;
    }
    return img;
}

// The node goes on last so that it finds the components the builder added.
template <class N>
N* attachNode(Object* o, bool shown = true) {
    N& node = o->addComponent<N>();
    node.CacheComponents();
    // With shown false the node waits for an explicit Create instead of appearing by itself, which
    // is what MakeBadge relies on.
    node.autocreate = shown;
    return &node;
}

std::string textOf(const UiText& text, bool localize) {
    return localize ? I18NManager::Instance().GetValue(text.value) : text.value;
}

}  // namespace

// Title and Button override the outline argument; Body and Caption obey it. Nothing is reset, so
// applying Body to a label that was bold or outlined leaves it that way.
void UiFactory::ApplyTextSize(platform::Label& label, TextSize size, bool outline) {
    switch (size) {
        case TextSize::Title:
            label.fontSize = UiStyle::titleSize;
            label.bold = true;
            outline = true;
            break;
        case TextSize::Button:
            label.fontSize = UiStyle::buttonTextSize;
            label.bold = true;
            outline = true;
            break;
        case TextSize::Body:
            label.fontSize = UiStyle::bodySize;
            break;
        case TextSize::Caption:
            label.fontSize = UiStyle::captionSize;
            break;
    }
    if (outline) {
        label.outlineColor = UiStyle::outline;
        label.outlineWidth = size == TextSize::Title ? UiStyle::titleOutline : UiStyle::buttonOutline;
    }
}

// The canvas is created without a parent, so it is a root; the widgets are then built under the
// object returned.
Object* UiFactory::MakeCanvas(platform::Engine& engine, std::string name, int sortOrder) {
    Object* o = engine.createObject(std::move(name));
    o->addComponent<platform::RectTransform>();
    auto& canvas = o->addComponent<platform::Canvas>();
    canvas.referenceResolution = UiStyle::reference;
    canvas.matchWidthOrHeight = UiStyle::match;
    canvas.sortOrder = sortOrder;
    return o;
}

Object* UiFactory::makeStretchObject(Object* parent, std::string name) {
    Object* o = parent->engine().createObject(std::move(name), parent);
    o->addComponent<platform::RectTransform>().stretch();
    return o;
}

Object* UiFactory::MakeRect(Object* parent, std::string name, const Place& place) {
    return makeRect(parent, std::move(name), place);
}

Object* UiFactory::MakeRect(Object* parent, std::string name, platform::Vec2 position, platform::Vec2 size) {
    return makeRect(parent, std::move(name), {{0.5f, 0.5f}, position, size});
}

Object* UiFactory::MakeFill(Object* parent, std::string name) {
    return makeStretchObject(parent, std::move(name));
}

platform::Image& UiFactory::AddImage(Object* o, std::string_view sprite, bool catchesTouches) {
    auto& img = o->addComponent<platform::Image>();
    img.sprite = std::string(sprite);
    img.raycastTarget = catchesTouches;
    // Slicing is decided by the name's prefix here, without looking the sprite up, so a nine-slice
    // sprite named otherwise keeps the default image type.
    if (sprite.rfind("UI/button", 0) == 0) img.type = platform::ImageType::Sliced;
    return img;
}

platform::Label& UiFactory::AddLabel(Object* o, std::string_view text, float fontSize) {
    auto& l = o->addComponent<platform::Label>();
    l.text = std::string(text);
    l.fontSize = fontSize;
    l.bold = true;
    l.outlineColor = platform::Color{0.1f, 0.1f, 0.2f, 1.0f};
    l.outlineWidth = 3.0f;
    return l;
}

Kestrow::Entities::Text* UiFactory::MakeText(Object* parent, std::string name, platform::Vec2 position,
                                             platform::Vec2 size, float fontSize, std::string_view text) {
    Object* o = MakeRect(parent, std::move(name), position, size);
    AddLabel(o, text, fontSize);
    auto& t = o->addComponent<Kestrow::Entities::Text>();
    t.autocreate = true;
    t.parameter = std::string(text);
    return &t;
}

Kestrow::Entities::Button* UiFactory::MakePlainButton(Object* parent, std::string name,
                                                      platform::Vec2 position, platform::Vec2 size,
                                                      std::string_view sprite, std::string_view caption) {
    Object* o = MakeRect(parent, std::move(name), position, size);
    AddImage(o, sprite, true);
    auto& b = o->addComponent<Kestrow::Entities::Button>();
    b.autocreate = true;
    b.buttonScale.onPointerDown = {0.9, 0.1};
    b.buttonScale.onPointerUp = {1.0, 0.1};
    // The caption is a child filling the button, so the label has an object apart from the
    // button's image. Its font follows the height: a button 150 high gets size 60.
    if (!caption.empty()) AddLabel(MakeFill(o, "Caption"), caption, size.y * 0.4f);
    return &b;
}

Node* UiFactory::MakeGroup(Object* parent, std::string name, const Place& place) {
    return attachNode<Node>(makeRect(parent, std::move(name), place));
}

Node* UiFactory::MakeStretch(Object* parent, std::string name) {
    return attachNode<Node>(makeStretchObject(parent, std::move(name)));
}

Node* UiFactory::MakeDim(Object* parent, std::string name) {
    Object* o = makeStretchObject(parent, std::move(name));
    // The touch flag is what makes the veil catch taps; the colour, alpha included, comes from the
    // style.
    addImage(o, "", UiStyle::dim, true);
    return attachNode<Node>(o);
}

Node* UiFactory::MakePanel(Object* parent, const PanelDesc& desc) {
    Object* o = makeRect(parent, desc.name, desc.place);
    addImage(o, desc.sprite, desc.color, desc.blocksTouches);
    return attachNode<Node>(o);
}

Entities::Text* UiFactory::MakeLabel(Object* parent, const LabelDesc& desc) {
    Object* o = makeRect(parent, desc.name, desc.place);
    auto& label = o->addComponent<platform::Label>();
    label.color = desc.color;
    label.alignment = desc.align;
    ApplyTextSize(label, desc.size, desc.outline);
    // The platform label must already be on the object, because the text node caches it when
    // attached; the text is then set through the node.
    Entities::Text* text = attachNode<Entities::Text>(o);
    text->SetText(textOf(desc.text, desc.localize));
    return text;
}

void UiFactory::Show(Node* node, bool shown) {
    if (!node) return;
    // Three cases: showing creates the node, hiding a created node destroys it, and hiding one
    // that hasn't started must also cancel its autocreate.
    if (shown) {
        node->Create(true);
    } else if (node->states.create) {
        node->Destroy(true);
    } else {
        // Not started yet: its autocreate would show it on its first frame.
        node->autocreate = false;
        node->Destroy(false);
    }
}

Node* UiFactory::MakeIcon(Object* parent, const IconDesc& desc) {
    Object* o = makeRect(parent, desc.name, desc.place);
    addImage(o, desc.sprite, desc.color, false);
    return attachNode<Node>(o);
}

// Builds everything of a button except its node, and returns the icon and label through the
// references, null where the description has none. The Selectable and the AudioSource go on here
// because the button node caches components when it is attached afterwards.
Object* UiFactory::makeButtonObject(Object* parent, const ButtonDesc& desc, Node*& icon,
                                    Entities::Text*& label) {
    Object* o = makeRect(parent, desc.name, desc.place);
    addImage(o, desc.sprite, UiStyle::white, true);
    o->addComponent<platform::Selectable>();
    auto& click = o->addComponent<platform::AudioSource>();
    click.clip = UiStyle::buttonSound;

    const float w = desc.place.size.x;
    const float h = desc.place.size.y;
    icon = nullptr;
    label = nullptr;
    // Positions are measured from the button's centre. For 420 x 150 with an 84 icon, the icon
    // sits at -210 + 28 + 42 = -140 and the text starts at -140 + 42 + 12 = -86.
    float textLeft = -w / 2 + kButtonPadding;
    if (!desc.icon.empty()) {
        // Without text the icon is centred instead of pushed to the left rim.
        float x = desc.text.empty() ? 0.0f : -w / 2 + kButtonPadding + desc.iconSize / 2;
        icon = MakeIcon(
            o,
            {"Icon", desc.icon, UiStyle::white, {{0.5f, 0.5f}, {x, 4.0f}, {desc.iconSize, desc.iconSize}}});
        textLeft = x + desc.iconSize / 2 + kIconGap;
    }
    if (!desc.text.empty()) {
        // Continuing the example, the right edge is 182, so the label is 268 wide, centred at 48,
        // and 94 high. Without an icon it would span -182 to 182.
        float right = w / 2 - kButtonPadding;
        LabelDesc ls;
        ls.name = "Label";
        ls.text = desc.text;
        ls.localize = desc.localize;
        ls.size = TextSize::Button;
        ls.color = UiStyle::white;
        // The sprites carry a darker lip at the bottom; the text sits on the face above it.
        ls.place = {{0.5f, 0.5f}, {(textLeft + right) / 2, 6.0f}, {right - textLeft, h - 2 * kButtonPadding}};
        label = MakeLabel(o, ls);
    }
    return o;
}

// Needs the button node attached to the object from makeButtonObject, as it looks up the sound
// source there. MakeButton and MakeButtonAs both end here, so a setting added here reaches both.
void UiFactory::finishButton(UiButton* button, const ButtonDesc& desc, Node* icon, Entities::Text* label) {
    button->label = label;
    button->icon = icon;
    button->buttonSprites.onEnabled = desc.sprite;
    button->buttonSprites.onDisabled = UiStyle::buttonGrey;
    button->buttonScale.onPointerDown = {UiStyle::pressScale, UiStyle::pressTime};
    button->buttonScale.onPointerUp = {1.0, UiStyle::pressTime};
    // A press that slides off the button must restore the scale too, or the button could stay
    // shrunk.
    button->buttonScale.onPointerExit = {1.0, UiStyle::pressTime};
    button->buttonAudio.onPointerClick = button->object().getComponent<platform::AudioSource>();
    // An empty std::function throws when called, so it is never registered.
    if (desc.onClick) button->AddClick(desc.onClick);
}

UiButton* UiFactory::MakeButton(Object* parent, const ButtonDesc& desc) {
    Node* icon = nullptr;
    Entities::Text* label = nullptr;
    Object* o = makeButtonObject(parent, desc, icon, label);
    UiButton* button = attachNode<UiButton>(o);
    finishButton(button, desc, icon, label);
    return button;
}

UiProgressBar* UiFactory::MakeProgress(Object* parent, const ProgressDesc& desc) {
    Object* o = makeRect(parent, desc.name, desc.place);
    addImage(o, desc.back, UiStyle::white, false);
    // The fill sits inside the back's rim.
    constexpr float kInset = 6.0f;
    // The inset is taken from both sides: a 400 x 44 bar gets a fill of 388 x 32.
    Place fillPlace{{0.5f, 0.5f}, {}, {desc.place.size.x - 2 * kInset, desc.place.size.y - 2 * kInset}};
    Object* f = makeRect(o, "Fill", fillPlace);
    auto& img = addImage(f, desc.fill, UiStyle::white, false);
    // These lines override what addImage chose from the sprite's borders. The fill has to be cut
    // by amount and cover its whole rect, so neither slicing nor a kept aspect ratio will do.
    img.type = platform::ImageType::Filled;
    img.preserveAspect = false;
    img.fillMethod = platform::FillMethod::Horizontal;
    img.fillOrigin = 0;
    Node* fill = attachNode<Node>(f);
    UiProgressBar* bar = attachNode<UiProgressBar>(o);
    // The bar gets its fill before the first SetValue.
    bar->fill = fill;
    bar->SetValue(desc.value);
    return bar;
}

UiCurrencyPill* UiFactory::MakePill(Object* parent, const PillDesc& desc) {
    Object* o = makeRect(parent, desc.name, desc.place);
    addImage(o, UiStyle::progressBack, UiStyle::pillBack, false);
    const float w = desc.place.size.x;
    const float h = desc.place.size.y;
    // The icon is larger than the strip on purpose: a 300 x 84 pill gets a 102 icon centred at
    // -114, which sticks out 9 above and below and 15 past the left rim.
    const float iconSize = h + kPillIconOverhang;
    Node* icon = MakeIcon(o, {"Icon",
                              desc.icon,
                              UiStyle::white,
                              {{0.5f, 0.5f}, {-w / 2 + h / 2 - 6.0f, 0}, {iconSize, iconSize}}});
    LabelDesc ls;
    ls.name = "Amount";
    ls.text = desc.amount;
    ls.size = TextSize::Body;
    ls.color = UiStyle::white;
    ls.outline = true;
    // The amount takes the space right of the icon. In the same 300 x 84 pill it is 200 wide,
    // centred at 42, so it runs from -58 to 142 while the icon ends at -63.
    ls.place = {{0.5f, 0.5f}, {h / 2, 0}, {w - h - 16.0f, h}};
    Entities::Text* amount = MakeLabel(o, ls);
    UiCurrencyPill* pill = attachNode<UiCurrencyPill>(o);
    pill->icon = icon;
    pill->amount = amount;
    return pill;
}

UiBadge* UiFactory::MakeBadge(Object* parent, const BadgeDesc& desc) {
    Object* o = makeRect(parent, desc.name, desc.place);
    addImage(o, UiStyle::badgeRed, UiStyle::white, false);
    LabelDesc ls;
    ls.name = "Count";
    ls.size = TextSize::Caption;
    ls.color = UiStyle::white;
    ls.place = {{0.5f, 0.5f}, {0, 2.0f}, desc.place.size};
    Entities::Text* label = MakeLabel(o, ls);
    if (label->components.text) {
        // Replaces the caption size set by MakeLabel, so the digits scale with the dot: 56 high
        // gives about 34.7.
        label->components.text->fontSize = desc.place.size.y * kBadgeTextScale;
        label->components.text->bold = true;
    }
    // The badge must start hidden. Its stored count is already 0, so SetCount(0) returns early and
    // would not hide a badge that shows itself.
    UiBadge* badge = attachNode<UiBadge>(o, false);
    // The label is assigned before SetCount, which writes the number through it and would skip the
    // text without it.
    badge->label = label;
    badge->SetCount(desc.count);
    return badge;
}

}  // namespace Kestrow::Application::Ui
