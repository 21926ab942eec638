// Lays out the hub screen from the scene's MergedLayout and binds its buttons.
#include "application/I18NManager.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Rotation.h"
#include "framework/entities/Text.h"
#include "hub/BallShowItem.h"
#include "hub/DisplayMore.h"
#include "hub/Merged.h"
#include "hub/MergedBuyItem.h"
#include "hub/RainTimer.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {

// Every box goes in anchored at its parent's centre, so the same position means a different spot
// under another parent. Boxes counted from the canvas centre belong under the stretched host;
// under a card or a group the position counts from the centre of that card or group.
Place At(const MergedLayout::Box& b) {
    return {{0.5f, 0.5f}, b.position, b.size};
}

// A round icon button with a caption under it, as the side columns use.
UiButton* IconButton(platform::Object* parent, const char* name, const char* sprite, const char* icon,
                     const MergedLayout::Box& box, std::string_view captionKey,
                     std::function<void()> onClick) {
    // The icon takes about two thirds of the box width, whatever its height: a box 150 wide gets
    // an icon of 99.
    UiButton* b = UiFactory::MakeButton(parent, {.name = name,
                                                 .sprite = sprite,
                                                 .icon = icon,
                                                 .iconSize = box.size.x * 0.66f,
                                                 .place = At(box),
                                                 .onClick = std::move(onClick)});
    // An empty key gives a button with no caption at all, rather than an empty label.
    if (!captionKey.empty()) {
        // Anchored to the middle of the button's bottom edge and 18 below it. The caption is 70
        // wider than the button, 220 for one of 150, so a translated word has room past the edges;
        // neighbours have to leave that space.
        UiFactory::MakeLabel(&b->object(), {.name = "Caption",
                                            .text = captionKey,
                                            .localize = true,
                                            .size = TextSize::Caption,
                                            .color = UiStyle::white,
                                            .outline = true,
                                            .place = {{0.5f, 0.0f}, {0, -18}, {box.size.x + 70, 44}}});
    }
    return b;
}

// The "FREE" word under a gift button: a short word, as the boosters button stands close by.
void FreeCaption(UiButton* button, const MergedLayout::Box& box) {
    // Only 20 wider than the button, against the 70 that IconButton allows, and 6 below its bottom
    // edge instead of 18.
    UiFactory::MakeLabel(&button->object(), {.name = "Caption",
                                             .text = I18NManager::Key("FREE"),
                                             .localize = true,
                                             .size = TextSize::Caption,
                                             .color = UiStyle::white,
                                             .outline = true,
                                             .place = {{0.5f, 0.0f}, {0, -6}, {box.size.x + 20, 40}}});
}

// Adds an alpha group to a widget so that it fades as a whole.
void Fadeable(Node* node) {
    // The group has to be added before the node caches its components again; a cache taken earlier
    // cannot hold it.
    node->object().addComponent<platform::CanvasGroup>();
    node->CacheComponents();
}

}  // namespace

// Builds the whole widget tree under the canvas and returns the Merged component that sits on its
// host object. The click handlers capture that component as a raw pointer, so the buttons must not
// be used after it is gone. Parents are made before the widgets placed on them, since each call
// takes its parent's object.
Merged* Merged::build(platform::Object* canvas, const MergedLayout& layout) {
    platform::Object* o = UiFactory::MakeRect(canvas, "Merged", {{0.5f, 0.5f}, {}, UiStyle::reference});
    // The reference size is only a starting value. Stretched, the host follows the canvas, and its
    // centre is the point the layout boxes count from.
    o->getComponent<platform::RectTransform>()->stretch();
    auto& m = o->addComponent<Merged>();
    // Kept on the component because the guide reads its pointing offset and its step 4 delay from
    // here, long after build has returned.
    m.layout = layout;

    // The ball view and its light.
    m.skinLight = UiFactory::MakeIcon(o, {.name = "SkinLight",
                                          .sprite = UiStyle::glow,
                                          .color = platform::Color{1.0f, 0.95f, 0.6f, 0.9f},
                                          .place = At(layout.skinLight)});
    m.showItem = BallShowItem::build(o->engine(), o, layout.ballView.position.x, layout.ballView.position.y,
                                     layout.ballView.size.x);
    m.buttons.btnSkin = IconButton(o, "Skin", UiStyle::buttonPurple, "UI/star", layout.skin,
                                   I18NManager::Key("SKINS"), [p = &m] { p->OnSkin(); });
    m.buttons.speed = IconButton(o, "Booster", UiStyle::buttonOrange, "UI/boost", layout.booster,
                                 I18NManager::Key("BOOSTERS"), [p = &m] { p->OnBooster(); });

    // Right column: shop, wheel, tasks.
    m.buttons.shop = IconButton(o, "Shop", UiStyle::buttonBlue, "UI/shop", layout.shop,
                                I18NManager::Key("SHOP"), [p = &m] { p->OnShop(); });
    m.nodeRedShop = UiFactory::MakeBadge(&m.buttons.shop->object(), {.name = "RedDot", .count = -1});
    m.nodeShopTip = UiFactory::MakeIcon(
        &m.buttons.shop->object(),
        {.name = "ShopTip", .sprite = "UI/gift", .place = {{0.5f, 0.5f}, layout.shopTip, {90, 90}}});
    // With autocreate off the tip does not come up together with the screen. It needs a Create
    // call of its own, as ShowNodeHand makes for the hand.
    m.nodeShopTip->autocreate = false;
    // The wheel hangs in a group so that button, caption and tip can be created or hidden as one.
    m.nodeWheel = UiFactory::MakeGroup(o, "WheelNode", At(layout.wheel));
    m.nodeWheel->autocreate = false;
    // The group already stands at the wheel's position, so the button inside sits at zero. With
    // the wheel at (400, 100), passing the layout box again would put the button at (800, 200).
    MergedLayout::Box wheelBox{{0, 0}, layout.wheel.size};
    m.buttons.wheel = IconButton(&m.nodeWheel->object(), "Wheel", UiStyle::buttonPurple, "UI/wheel", wheelBox,
                                 I18NManager::Key("LUCKY WHEEL"), [p = &m] { p->OnWheel(); });
    m.nodeWheelTip = UiFactory::MakeBadge(&m.buttons.wheel->object(), {.name = "Tip", .count = -1});
    m.buttons.tasks = IconButton(o, "Tasks", UiStyle::buttonGreen, "UI/tasks", layout.tasks,
                                 I18NManager::Key("TASKS"), [p = &m] { p->OnTasks(); });  // short: the column is narrow
    m.nodeRedTask = UiFactory::MakeBadge(&m.buttons.tasks->object(), {.name = "RedDot", .count = -1});
    m.nodeRedTask->autocreate = false;

    // Left column: the side menu.
    m.displayMore = DisplayMore::build(o, layout.sideMenu);
    // These three buttons belong to the side menu; the hub only keeps a second pointer to them, so
    // the menu has to be built first. No click handler is set for them here.
    m.buttons.more = m.displayMore->buttons.btnShow;
    m.buttons.checkIn = m.displayMore->buttons.btnSignIn;
    m.buttons.goldShop = m.displayMore->buttons.btnBuyGold;
    m.nodeRedSignin = m.displayMore->nodeRedSignin;  // the hub refreshes it with the task dot

    // Bottom row: endless, buy, play.
    m.buttons.endless = UiFactory::MakeButton(o, {.name = "Endless",
                                                  .sprite = UiStyle::buttonPurple,
                                                  .place = At(layout.endless),
                                                  .onClick = [p = &m] { p->OnEndless(); }});
    platform::Object* endless = &m.buttons.endless->object();
    // Everything on the endless card is measured from the card's own size, so a new size in the
    // layout moves its parts along.
    const platform::Vec2 es = layout.endless.size;
    // On a card 200 high the title's centre is 40 above the middle and its box is 80 high, which
    // keeps it in the upper half and leaves the lower half to the tickets.
    UiFactory::MakeLabel(endless, {.name = "Title",
                                   .text = I18NManager::Key("ENDLESS"),
                                   .localize = true,
                                   .size = TextSize::Button,
                                   .color = UiStyle::white,
                                   .place = {{0.5f, 0.5f}, {0, es.y * 0.2f}, {es.x - 20, es.y * 0.4f}}});
    // The ticket's centre is 50 in from the card's left edge. On a card 400 wide it spans -182 to
    // -118 from the centre, and the count beside it spans -112 to 188, so the two stay 6 apart at
    // any card width.
    UiFactory::MakeIcon(endless, {.name = "Ticket",
                                  .sprite = "UI/ticket",
                                  .place = {{0.5f, 0.5f}, {-es.x / 2 + 50, -es.y * 0.17f}, {64, 64}}});
    // Made without text; the pointer is kept in texts so that the count can be filled in later.
    m.texts.tickets =
        UiFactory::MakeLabel(endless, {.name = "Tickets",
                                       .size = TextSize::Caption,
                                       .color = UiStyle::white,
                                       .outline = true,
                                       .place = {{0.5f, 0.5f}, {38, -es.y * 0.17f}, {es.x - 100, 70}}});
    // The lock covers the whole card but lets touches through, so a tap on a locked card still
    // reaches the button below and runs OnEndless.
    m.nodeEndlessLock = UiFactory::MakePanel(endless, {.name = "Lock",
                                                       .sprite = UiStyle::buttonGrey,
                                                       .blocksTouches = false,
                                                       .place = {{0.5f, 0.5f}, {}, es}});
    // Locked, the card still names the mode, with the lock beside the level that opens it.
    UiFactory::MakeLabel(&m.nodeEndlessLock->object(),
                         {.name = "Title",
                          .text = I18NManager::Key("ENDLESS"),
                          .localize = true,
                          .size = TextSize::Button,
                          .color = UiStyle::white,
                          .place = {{0.5f, 0.5f}, {0, es.y * 0.2f}, {es.x - 20, es.y * 0.4f}}});
    // The icon and the level text share one row as the ticket and its count do. On a card 400 wide
    // the icon spans -190 to -142 and the text -138 to 186, so a wider icon would run into the
    // text.
    UiFactory::MakeIcon(&m.nodeEndlessLock->object(),
                        {.name = "LockIcon",
                         .sprite = "UI/lock",
                         .place = {{0.5f, 0.5f}, {-es.x / 2 + 34, -es.y * 0.2f}, {48, 48}}});
    m.texts.unlockLv = UiFactory::MakeLabel(&m.nodeEndlessLock->object(),
                                            {.name = "UnlockLv",
                                             .size = TextSize::Caption,
                                             .color = UiStyle::white,
                                             .outline = true,
                                             .place = {{0.5f, 0.5f}, {24, -es.y * 0.2f}, {es.x - 76, 62}}});
    // One line, drawn smaller where it must: the level never stands alone on a second line.
    if (auto* label = m.texts.unlockLv->components.text) label->wrap = false;

    m.buyItem = MergedBuyItem::build(o, layout.buy.position.x, layout.buy.position.y, layout.buy.size.x,
                                     layout.buy.size.y);
    // Laid out as the endless card beside it: the word on top, the icon under it, so that the
    // word gets the card's whole width.
    m.buttons.btnStarGame = UiFactory::MakeButton(o, {.name = "Play",
                                                      .sprite = UiStyle::buttonOrange,
                                                      .text = I18NManager::Key("PLAY"),
                                                      .localize = true,
                                                      .place = At(layout.play),
                                                      .onClick = [p = &m] { p->OnPlay(); }});
    // The play card follows the endless card's proportions, but from its own size, since the
    // layout gives the two cards separate boxes.
    const platform::Vec2 ps = layout.play.size;
    // The button's own label is moved instead of adding a second one, so btnStarGame->label is
    // still the word on the card. On a card 200 high it ends up 40 above the middle in a box 80
    // high.
    if (auto* rt = m.buttons.btnStarGame->label->object().getComponent<platform::RectTransform>()) {
        rt->anchoredPosition = {0, ps.y * 0.2f};
        rt->sizeDelta = {ps.x - 20, ps.y * 0.4f};
    }
    // MakeButton was given no icon, so this one is made by hand and stored in the button's icon
    // field, where code that works on the button's icon will find it. On a card 400 wide its
    // centre lies 160 left of the middle.
    m.buttons.btnStarGame->icon =
        UiFactory::MakeIcon(&m.buttons.btnStarGame->object(),
                            {.name = "Icon",
                             .sprite = "UI/play",
                             .place = {{0.5f, 0.5f}, {-ps.x / 2 + 40, -ps.y * 0.2f}, {56, 56}}});
    // The parent is the play card, so a level box at (30, -40) stands 30 right of and 40 below the
    // card's centre, wherever the card is placed.
    m.texts.level = UiFactory::MakeLabel(&m.buttons.btnStarGame->object(), {.name = "Level",
                                             .size = TextSize::Caption,
                                             .color = UiStyle::white,
                                             .outline = true,
                                             .place = At(layout.level)});

    m.rainTimer = RainTimer::build(o, layout.rainTimer.position, layout.rainTimer.size, layout.rainTimerGap);

    // Bonus buttons.
    m.buttons.btnHamster = UiFactory::MakeButton(
        o, {.name = "Hamster", .sprite = "UI/gift_big", .place = At(layout.hamster), .onClick = [p = &m] {
                p->OnHamster();
            }});
    FreeCaption(m.buttons.btnHamster, layout.hamster);
    // The gift is not created with the screen, as it comes and goes by the hamster times in the
    // layout.
    m.buttons.btnHamster->autocreate = false;
    // The picture and its caption are separate widgets; the group on the button lets both fade by
    // one alpha. The flying buff gets no such group.
    Fadeable(m.buttons.btnHamster);
    m.buttons.btnFlyBuff = UiFactory::MakeButton(o, {.name = "FlyBuff",
                                                     .sprite = "UI/gift_small",
                                                     .icon = "UI/boost",
                                                     .iconSize = 70,
                                                     .place = At(layout.flyBuff),
                                                     .onClick = [p = &m] { p->OnFlyBuff(); }});
    FreeCaption(m.buttons.btnFlyBuff, layout.flyBuff);
    m.buttons.btnFlyBuff->autocreate = false;

    // Guide: the hand over the buy button, the markers over places and the moving hand.
    m.nodeHand = UiFactory::MakeIcon(o, {.name = "Hand",
                                         .sprite = "UI/hand",
                                         .place = {{0.5f, 0.5f},
                                                   {layout.buy.position.x + 40, layout.buy.position.y - 40},
                                                   {layout.handSize, layout.handSize}}});
    // The hand waits for ShowNodeHand, which creates it and starts its tapping motion.
    m.nodeHand->autocreate = false;
    // The markers start at the screen's centre, which is no useful place: PlaceGuideMarkers has to
    // run before a position is read from them. All three share one name, so tell them apart by
    // their pointers.
    for (Node** marker : {&m.nodePark1, &m.nodePark2, &m.nodePark3}) {
        *marker = UiFactory::MakeGroup(o, "Park", {{0.5f, 0.5f}, {}, {10, 10}});
    }
    // The guide moves and turns this group, not the image inside it, so the hand swings about the
    // point it shows. The image's shift of (40, -40) is fixed and does not grow with handSize.
    m.nodeGuideHand =
        UiFactory::MakeGroup(o, "GuideHand", {{0.5f, 0.5f}, {}, {layout.handSize, layout.handSize}});
    m.nodeGuideHand->autocreate = false;
    // The fingertip sits at the image's top-left: the group's position is where it points.
    m.nodeGuideHandImage = UiFactory::MakeIcon(
        &m.nodeGuideHand->object(), {.name = "Image",
                                     .sprite = "UI/hand",
                                     .place = {{0.5f, 0.5f}, {40, -40}, {layout.handSize, layout.handSize}}});
    return &m;
}

}  // namespace Kestrow::Application
