/*
 * Builds the hub's buy button and keeps its price, picture and look in step with the economy.
 * OnCreate takes the recommended ball from ParkingManager::Instance, and Refresh turns it into a
 * cached price and picture. Update compares that price with the gold and swaps the two looks,
 * while a click buys the ball and moves on to the next recommendation. Update never works out the
 * price itself, so a change of item has to be followed by Refresh.
 */
#include "hub/MergedBuyItem.h"

#include "application/PersistData.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiFactory.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Size.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr float kBallSize = 244.0f;  // the ball picture on the button
}

MergedBuyItem* MergedBuyItem::build(platform::Object* parent, float x, float y, float width, float height) {
    platform::Object* o = UiFactory::MakeRect(parent, "BuyItem", {{0.5f, 0.5f}, {x, y}, {width, height}});
    // A clear image over the whole button takes the taps; the looks below only draw.
    auto& hit = o->addComponent<platform::Image>();
    hit.color = platform::Color::clear();
    hit.raycastTarget = true;
    o->addComponent<platform::Selectable>();
    auto& click = o->addComponent<platform::AudioSource>();
    click.clip = UiStyle::buttonSound;
    const platform::Vec2 size{width, height};
    Node* normal = UiFactory::MakePanel(o, {.name = "Normal",
                                            .sprite = UiStyle::buttonGreen,
                                            .blocksTouches = false,
                                            .place = {{0.5f, 0.5f}, {}, size}});
    // Lies exactly over Normal with the same size, so the two are alternatives: Update shows one
    // and hides the other.
    Node* lack = UiFactory::MakePanel(o, {.name = "Lack",
                                          .sprite = UiStyle::buttonGrey,
                                          .blocksTouches = false,
                                          .place = {{0.5f, 0.5f}, {}, size}});
    // The ball's right edge is at -width / 2 + 120 + 122, which leaves 3 units before the coin's
    // left edge at -width / 2 + 245.
    Node* ballPic =
        UiFactory::MakeIcon(o, {.name = "Ball",
                                .sprite = "Skin/1",
                                .place = {{0.5f, 0.5f}, {-width / 2 + 120, 40}, {kBallSize, kBallSize}}});
    // The coin sits right of the ball and the price starts right of the coin.
    constexpr float kCoin = 80;
    // With a width of 600 the coin's centre is at -15, the price starts at -15 + 40 + 10 = 35 and
    // ends at 280, so the label is 245 wide and centred at 157.5. The label's width works out as
    // width - 355, so the button must be wider than that.
    const float coinX = -width / 2 + 285;
    const float costLeft = coinX + kCoin / 2 + 10, costRight = width / 2 - 20;
    UiFactory::MakeIcon(
        o, {.name = "Coin", .sprite = UiStyle::coin, .place = {{0.5f, 0.5f}, {coinX, -8}, {kCoin, kCoin}}});
    Entities::Text* cost = UiFactory::MakeLabel(
        o, {.name = "Cost",
            .text = "0",
            .size = TextSize::Button,
            .color = UiStyle::white,
            .align = platform::TextAlign::Left,
            .place = {{0.5f, 0.5f}, {(costLeft + costRight) / 2, -2}, {costRight - costLeft, height - 40}}});
    auto& b = o->addComponent<MergedBuyItem>();
    b.CacheComponents();
    b.autocreate = true;
    b.ball = ballPic;
    b.nodeNormal = normal;
    b.nodeLack = lack;
    b.txtCost = cost;
    // The scale goes back to 1.0 on exit as well as on release, so a finger that slides off does
    // not leave the button at its pressed size.
    b.buttonScale.onPointerDown = {UiStyle::pressScale, UiStyle::pressTime};
    b.buttonScale.onPointerUp = {1.0, UiStyle::pressTime};
    b.buttonScale.onPointerExit = {1.0, UiStyle::pressTime};
    b.buttonAudio.onPointerClick = &click;
    return &b;
}

// Without a manager or a recommended ball the item set earlier stays. Clearing lookSet_ makes the
// next Update apply a look even if affordable_ already holds the right answer.
void MergedBuyItem::OnCreate() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (mgr && mgr->curQaBall) item = mgr->curQaBall;
    lookSet_ = false;
    Refresh();
    // The frame check follows the gold; the event only keeps the button told.
    if (!goldToken_) goldToken_ = PersistData::OnGoldChange.add([] {});
}

// Zero marks "not subscribed". The destructor calls this too, and the reset token keeps a second
// call from removing the listener again.
void MergedBuyItem::OnDestroy() {
    if (goldToken_) PersistData::OnGoldChange.remove(goldToken_);
    goldToken_ = 0;
}

void MergedBuyItem::SetItem(Misc::KsBall* ballItem) {
    item = ballItem;
    Refresh();
}

// Does nothing without an item or the manager's data, so the last price and picture stay on the
// button.
void MergedBuyItem::Refresh() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!item || !mgr || !mgr->data) return;
    price = mgr->DiscountPrice(item->curGoldCost);
    // shownPrice_ starts at -1, so a first price of 0 still counts as a change and is written.
    if (txtCost && price != shownPrice_) {
        shownPrice_ = price;
        txtCost->SetText(MoneyFormat::Default(price));
    }
    if (ball && item->skinPic != shownSkin_) {
        shownSkin_ = item->skinPic;
        Node_Misc::SetSprite(ball, "Skin/" + item->skinPic);
        // Set after the sprite, so that the picture ends up kBallSize square whichever skin it
        // shows.
        Node_Size::SetSize(ball, kBallSize, kBallSize);
    }
}

void MergedBuyItem::Update() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr || !mgr->data || !item) return;
    bool enough = mgr->CheckEnoughGold(price);
    // Runs every frame but goes on only when the answer flips, or when no look has been applied
    // since OnCreate.
    if (lookSet_ && enough == affordable_) return;
    lookSet_ = true;
    affordable_ = enough;
    if (nodeNormal) enough ? nodeNormal->Create(true) : nodeNormal->Destroy(true);
    if (nodeLack) enough ? nodeLack->Destroy(true) : nodeLack->Create(true);
    interactable = enough;
    if (components.button) components.button->interactable = enough;
}

void MergedBuyItem::OnPointerClick() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr || !mgr->data || !item) return;
    Button::OnPointerClick();
    mgr->BuyDefaultNewBall(item->level);
    // The purchase can change the recommendation, so it is read again before Refresh works out the
    // next price.
    item = mgr->curQaBall;
    Refresh();
}

}  // namespace Kestrow::Application
