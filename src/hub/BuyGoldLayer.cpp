/*
 * Lays out the gold shop and fills its rows when it opens. build creates a fixed set of empty
 * rows; OnOpened refreshes the shop rules held by ParkingManager and binds each row to the offer
 * of the same index.
 */
#include "hub/BuyGoldLayer.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "hub/DiamondShopBiz.h"
#include "hub/DisplayBuyGoldItem.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/AdServices.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

namespace {
constexpr platform::Vec2 kPanel{880, 1040};
constexpr float kFirstRowY = 280;
constexpr float kRowStep = 170;
}  // namespace

BuyGoldLayer* BuyGoldLayer::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "BuyGoldLayer", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<BuyGoldLayer>();
    p.rootMoveY = -260;
    platform::Object* root = p.BuildFrame(engine, kPanel, I18NManager::Instance().GetValue("GOLD SHOP"));
    // Rows go down from 280 in steps of 170, so the fifth sits at -400.
    for (size_t i = 0; i < p.items.size(); ++i)
        p.items[i] = DisplayBuyGoldItem::build(root, static_cast<int>(i),
                                               kFirstRowY - kRowStep * static_cast<float>(i));
    return &p;
}

void BuyGoldLayer::OnOpened() {
    platform::analytics().record(UMConstants::screenBuyGold, {{"value", 0}});
    ParkingManager* mgr = ParkingManager::Instance;
    DiamondShopBiz* biz = mgr ? mgr->diamondShopBiz.get() : nullptr;
    if (!biz) {
        LOG_WARN("gold shop opened without its shop rules");
        return;
    }
    // Reset runs before the loop, so the offers and their addresses are taken from the list as it
    // stands afterwards.
    biz->Reset();
    for (size_t i = 0; i < items.size(); ++i) {
        // A row beyond the end of the list is given a null offer; further offers than rows are not
        // shown.
        if (items[i]) items[i]->SetItem(i < biz->quickItemLst.size() ? &biz->quickItemLst[i] : nullptr, biz);
    }
}

}  // namespace Kestrow::Application
