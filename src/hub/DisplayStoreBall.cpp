/*
 * Builds one store row for a ball level and sells that ball for gold, diamonds or a video. SetItem
 * binds a record, and OnUpdateData turns its state into name, lock, price and the matching button.
 * Each button handler first asks HasRoom for an empty place, then has ParkingManager make the
 * purchase and redraws the row from the same record. The video purchase finishes later, in a
 * callback, so it keeps its own copy of the level.
 */
#include "hub/DisplayStoreBall.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/BallName.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/MoneyFormat.h"
#include "framework/entities/Text.h"
#include "hub/HubHooks.h"
#include "hub/ParkingManager.h"
#include "hub/screen/StoreLayout.h"
#include "platform/Log.h"
#include "platform/ads/AdServices.h"

namespace Kestrow::Application {

using namespace Ui;

DisplayStoreBall* DisplayStoreBall::build(platform::Object* parent, int level, float y) {
    const StoreLayout& k = StoreLayout::Default();
    Node* row = UiFactory::MakePanel(parent, {.name = "Ball" + std::to_string(level),
                                              .sprite = UiStyle::panelInner,
                                              .blocksTouches = false,
                                              .place = {{0.5f, 1.0f}, {0, y}, k.rowSize}});
    platform::Object* o = &row->object();
    auto& d = o->addComponent<DisplayStoreBall>();
    d.CacheComponents();
    d.autocreate = true;
    UiFactory::MakeIcon(
        o, {.name = "LvBadge", .sprite = "UI/badge_level", .place = {{0.0f, 0.5f}, k.lvBadge, {90, 90}}});
    d.txtLv = UiFactory::MakeLabel(o, {.name = "Lv",
                                       .size = TextSize::Caption,
                                       .color = UiStyle::white,
                                       .outline = true,
                                       .place = {{0.0f, 0.5f}, k.lvBadge, {80, 60}}});
    d.imgBall = UiBallView::Make(o, "BallView", {{0.0f, 0.5f}, k.ballView, {k.ballSize, k.ballSize}});
    d.txtName = UiFactory::MakeLabel(
        o, {.name = "Name", .align = platform::TextAlign::Left, .place = {{0.0f, 0.5f}, k.name, k.nameSize}});
    d.nodeUnopen = UiFactory::MakeIcon(
        o, {.name = "Unopen", .sprite = "UI/lock", .place = {{1.0f, 0.5f}, k.lock, {96, 96}}});
    // The three buy buttons share this one place, so no more than one may show at a time;
    // OnUpdateData sees to that by comparing each with a different state.
    const Place buy{{1.0f, 0.5f}, k.buy, k.buySize};
    // The click handler keeps a raw pointer to the row component. The button is a child of that
    // row's object, and so are the other two buttons, which do the same.
    d.btnGold = UiFactory::MakeButton(o, {.name = "Gold",
                                          .sprite = UiStyle::buttonGreen,
                                          .text = "0",
                                          .icon = UiStyle::coin,
                                          .iconSize = 64,
                                          .place = buy,
                                          .onClick = [p = &d] { p->OnGold(); }});
    // Not a label of its own but the button's, so writing the price here changes the button's
    // face. txtDiamond works the same way.
    d.txtBuyGold = d.btnGold->label;
    // Hangs on the gold button's top left corner, as a discount applies to the gold price alone.
    d.nodeDiscount =
        UiFactory::MakePanel(&d.btnGold->object(), {.name = "Discount",
                                                    .sprite = UiStyle::buttonRed,
                                                    .blocksTouches = false,
                                                    .place = {{0.0f, 1.0f}, {20, 0}, {120, 56}}});
    d.txtDiscount =
        UiFactory::MakeLabel(&d.nodeDiscount->object(), {.name = "Text",
                                                         .size = TextSize::Caption,
                                                         .color = UiStyle::white,
                                                         .outline = true,
                                                         .place = {{0.5f, 0.5f}, {0, 2}, {100, 46}}});
    d.btnDiamond = UiFactory::MakeButton(o, {.name = "Diamond",
                                             .sprite = UiStyle::buttonPurple,
                                             .text = "0",
                                             .icon = UiStyle::diamond,
                                             .iconSize = 64,
                                             .place = buy,
                                             .onClick = [p = &d] { p->OnDiamond(); }});
    d.txtDiamond = d.btnDiamond->label;
    // The video mark sits on the corner, so that the word has the button's width.
    d.btnFree = UiFactory::MakeButton(o, {.name = "Free",
                                          .sprite = UiStyle::buttonOrange,
                                          .text = I18NManager::Key("FREE"),
                                          .localize = true,
                                          .place = buy,
                                          .onClick = [p = &d] { p->OnFree(); }});
    d.btnFree->icon = UiVideoIcon::Add(&d.btnFree->object(), 60);
    return &d;
}

void DisplayStoreBall::SetItem(Misc::KsBall* ball) {
    item = ball;
    OnUpdateData();
}

void DisplayStoreBall::OnUpdateData() {
    if (!item) return;
    if (txtLv) txtLv->SetText(std::to_string(item->level));
    const int state = item->state;
    if (imgBall) {
        imgBall->SetBall(item, state == 0);
        imgBall->Spin();
    }
    if (txtName) txtName->SetText(state == 0 ? std::string("???") : Misc::BallName::Text(*item));
    const bool forSale = state >= 2;
    Ui::UiFactory::Show(nodeUnopen, !forSale);
    Ui::UiFactory::Show(btnDiamond, state == 2);
    Ui::UiFactory::Show(btnFree, state == 3);
    Ui::UiFactory::Show(btnGold, state == 4);
    if (state == 2 && txtDiamond) txtDiamond->SetText(std::to_string(item->curDiamondCost));
    if (state == 4) {
        ParkingManager* mgr = ParkingManager::Instance;
        // Without a manager the row falls back to the undiscounted cost.
        const double price = mgr ? mgr->DiscountPrice(item->curGoldCost) : item->curGoldCost;
        if (txtBuyGold) txtBuyGold->SetText(MoneyFormat::Default(price));
        const int lv = mgr && mgr->data ? mgr->Data().discountLv : 0;
        const auto& discounts = Misc::KsConfig::Instance().discountBoosterLst;
        // discountLv counts from one and 0 means no discount, so level 3 reads entry 2 of the
        // table; if its num is 15 the tag says "-15%". The upper bound keeps a level beyond the
        // table from indexing past its end.
        if (lv > 0 && lv <= static_cast<int>(discounts.size())) {
            Ui::UiFactory::Show(nodeDiscount, true);
            if (txtDiscount)
                txtDiscount->SetText("-" + std::to_string(discounts[static_cast<size_t>(lv - 1)].num) + "%");
        } else {
            // Hidden explicitly, since the same row is redrawn and may still show the tag from an
            // earlier discount.
            Ui::UiFactory::Show(nodeDiscount, false);
        }
    }
}

// More than a query: when no place is empty it also sends the NOEMPTYPLACE notice, so callers just
// return. With no manager it returns false without a notice.
bool DisplayStoreBall::HasRoom() const {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr) return false;
    if (mgr->GetEmptyPlace()) return true;
    mgr->Notify(HubNotice::NOEMPTYPLACE);
    return false;
}

void DisplayStoreBall::OnGold() {
    if (!item || !HasRoom()) return;
    // Instance needs no check of its own here, because HasRoom returns true only when there is a
    // manager. OnDiamond relies on the same rule.
    ParkingManager::Instance->BuyNewBall(item->level);
    // Redrawn whatever the purchase did, so that a changed state or price shows at once.
    OnUpdateData();
}

void DisplayStoreBall::OnDiamond() {
    if (!item || !HasRoom()) return;
    ParkingManager::Instance->BuyNewBallUseDiamond(item->level);
    OnUpdateData();
}

void DisplayStoreBall::OnFree() {
    if (!item || !HasRoom()) return;
    // Copied before the video starts, because item may point to another record by the time the
    // callback runs.
    const int level = item->level;
    Controller* root = Controller::instance;
    // Without the ad facade the tap ends like an unwatched video: the button shakes and nothing is
    // bought.
    if (!root || !root->adsManager) {
        LOG_WARN("store: no ad facade, the video counts as not watched");
        UiAnimations::ShakeRefusal(btnFree);
        return;
    }
    // The callback captures the row itself as well as the level, so the row has to stay alive
    // until the video ends.
    root->adsManager->ShowRewardedVideo([this, level](bool watched) {
        if (!watched) {
            UiAnimations::ShakeRefusal(btnFree);
            return;
        }
        // The video may end after the row was rebound: buy what was asked for.
        if (ParkingManager* mgr = ParkingManager::Instance) mgr->BuyNewBallByAd(level);
        // Redraws whatever record is bound now, which need not be the level just bought.
        OnUpdateData();
        platform::analytics().record(UMConstants::umVideo, {{"type", UMConstants::buyShopBall}});
    });
}

}  // namespace Kestrow::Application
