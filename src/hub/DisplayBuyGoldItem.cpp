/*
 * Builds and runs one row of the gold shop, where an offer is bought with diamonds or, for the
 * free one, with a rewarded video. Two buttons lie on the same spot, and SetItem decides which of
 * them exists at the moment. Both paths leave the payment to the shop rules and then start the
 * gold flight through the manager's hook. A flag held while a video runs blocks both buttons, and
 * a finished video sends the row through SetItem again to swap them.
 */
#include "hub/DisplayBuyGoldItem.h"

#include <string>

#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/misc/KsDiamondItem.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/MoneyFormat.h"
#include "framework/entities/Text.h"
#include "hub/DiamondShopBiz.h"
#include "hub/HubPopup.h"
#include "hub/ParkingManager.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace Kestrow::Application {

using namespace Ui;
using Misc::KsDiamondItem;

namespace {
constexpr float kWidth = 820;
constexpr float kHeight = 150;
// The span of profit each offer pays, in display order.
constexpr std::string_view kSpans[] = {I18NManager::Key("30 MIN"), I18NManager::Key("1 HOUR"),
                                       I18NManager::Key("4 HOURS"), I18NManager::Key("24 HOURS"),
                                       I18NManager::Key("7 DAYS")};
}  // namespace

// The index names the row and selects its span text; y is its height in the parent. Offer and shop
// come later through SetItem.
DisplayBuyGoldItem* DisplayBuyGoldItem::build(platform::Object* parent, int index, float y) {
    Node* row = UiFactory::MakePanel(parent, {.name = "Item" + std::to_string(index),
                                              .sprite = UiStyle::panelInner,
                                              .blocksTouches = false,
                                              .place = {{0.5f, 0.5f}, {0, y}, {kWidth, kHeight}}});
    platform::Object* o = &row->object();
    auto& d = o->addComponent<DisplayBuyGoldItem>();
    d.CacheComponents();
    d.autocreate = true;
    UiFactory::MakeIcon(
        o, {.name = "Coin", .sprite = UiStyle::coin, .place = {{0.5f, 0.5f}, {-345, 0}, {90, 90}}});
    d.txtOutput = UiFactory::MakeLabel(o, {.name = "Output",
                                           .size = TextSize::Body,
                                           .color = UiStyle::ink,
                                           .align = platform::TextAlign::Left,
                                           .place = {{0.5f, 0.5f}, {-160, 22}, {260, 60}}});
    // An index outside the list falls back to the first span. A negative one does too, because the
    // cast turns it into a huge unsigned number.
    const size_t span = static_cast<size_t>(index) < std::size(kSpans) ? static_cast<size_t>(index) : 0;
    d.txtSpan = UiFactory::MakeLabel(o, {.name = "Span",
                                         .text = kSpans[span],
                                         .localize = true,
                                         .size = TextSize::Caption,
                                         .color = UiStyle::inkSoft,
                                         .align = platform::TextAlign::Left,
                                         .place = {{0.5f, 0.5f}, {-160, -30}, {260, 44}}});
    // Spans 26 to 398 from the row's middle, inside the half width of 410 and clear of the texts,
    // which end at -30.
    const Place button{{0.5f, 0.5f}, {212, 0}, {372, 110}};
    // The handler captures the component itself through the reference, not a local, so it stays
    // valid after build returns.
    d.btnBuy = UiFactory::MakeButton(o, {.name = "Buy",
                                         .sprite = UiStyle::buttonBlue,
                                         .text = "0",
                                         .icon = UiStyle::diamond,
                                         .iconSize = 54,
                                         .place = button,
                                         .onClick = [&d] { d.OnBuy(); }});
    d.txtPrice = d.btnBuy->label;
    d.btnFree = UiFactory::MakeButton(o, {.name = "Free",
                                          .sprite = UiStyle::buttonGreen,
                                          .text = I18NManager::Key("FREE"),
                                          .localize = true,
                                          .icon = "UI/video",
                                          .iconSize = 54,
                                          .place = button,
                                          .onClick = [&d] { d.OnVideo(); }});
    // Kept from appearing along with the row; SetItem creates it when the free gold applies.
    d.btnFree->autocreate = false;
    return &d;
}

// Call it again whenever the offer's output or the free gold changes, as the row keeps no watch on
// either. The row owns neither pointer, and with a null item the old texts remain.
void DisplayBuyGoldItem::SetItem(KsDiamondItem* it, DiamondShopBiz* shop) {
    item = it;
    biz = shop;
    inVideo_ = false;
    if (!item) return;
    if (txtPrice) txtPrice->SetText(std::to_string(item->price));
    if (txtOutput) txtOutput->SetText(MoneyFormat::Default(item->output));
    // The reward type marks the one offer that can be free, so the rest always get the diamond
    // button. Without a shop the row falls back to diamonds as well.
    const bool free =
        item->rewardType == KsDiamondItem::RewardType::addToTimeX8m && biz && !biz->HasUseFreeGold();
    if (free) {
        if (btnBuy) btnBuy->Destroy(true);
        if (btnFree) btnFree->Create(true);
    } else {
        if (btnFree) btnFree->Destroy(true);
        if (btnBuy) btnBuy->Create(true);
    }
}

// Only the visual effect; the gold has been added before this is called. With no hook set it does
// nothing.
void DisplayBuyGoldItem::Fly() {
    ParkingManager* mgr = ParkingManager::Instance;
    if (mgr && mgr->hooks.flyGold) mgr->hooks.flyGold(nullptr);
}

// A tap during a video is ignored, and a refused purchase shakes the button and changes nothing.
void DisplayBuyGoldItem::OnBuy() {
    if (!item || !biz || inVideo_) return;
    if (!biz->BuyDiamondItem(*item)) {
        HubPopup::Shake(btnBuy);
        return;
    }
    Fly();
}

void DisplayBuyGoldItem::OnVideo() {
    if (!item || !biz || inVideo_ || biz->HasUseFreeGold()) return;
    Controller* root = Controller::instance;
    if (!root || !root->adsManager) {
        HubPopup::Shake(btnFree);
        return;
    }
    // Set before the call, so that a callback arriving at once can clear it and leave it cleared.
    inVideo_ = true;
    // The callback uses the row, so the row must still exist when the video ends. A failed video
    // shakes the button and leaves the free gold unused, so the player can try again.
    root->adsManager->ShowRewardedVideo([this](bool ok) {
        inVideo_ = false;
        if (!ok || !item || !biz) {
            HubPopup::Shake(btnFree);
            return;
        }
        biz->BuyVideoItem(*item);
        Fly();
        // Has to follow BuyVideoItem, which marks the free gold as used; that mark makes SetItem
        // choose the other button.
        SetItem(item, biz);  // the video button gives way to the diamond one
    });
}

}  // namespace Kestrow::Application
