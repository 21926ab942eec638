/*
 * Holds the gold shop's offers and pays them out through the parking manager, saving after each
 * payment; InitData comes first, then Reset to fill in the outputs.
 */
#include "hub/DiamondShopBiz.h"

#include "application/GameDataModel.h"
#include "hub/ParkingManager.h"
#include "platform/Log.h"

namespace Kestrow::Application {

using Misc::KsDiamondItem;

void DiamondShopBiz::InitData(ParkingManager* manager) {
    oo = manager;
    hasUseFreeGold = false;
    quickItemLst = KsDiamondItem::DefaultItems();
}

// Without a manager or its data the profit counts as 0.
void DiamondShopBiz::Reset() {
    const double profit = oo && oo->data ? oo->Data().profitPerSecond : 0.0;
    for (KsDiamondItem& item : quickItemLst) item.ResetOutput(profit);
}

// All checks come before the first change, so a refusal leaves the balance untouched.
bool DiamondShopBiz::BuyDiamondItem(KsDiamondItem& item) {
    if (!oo || !oo->data || !oo->CheckEnoughDiamond(item.price)) return false;
    oo->SubDiamond(item.price);
    oo->AddGold(item.output);
    oo->Save();
    return true;
}

void DiamondShopBiz::BuyVideoItem(KsDiamondItem& item) {
    if (item.rewardType != KsDiamondItem::RewardType::addToTimeX8m) {
        LOG_WARN("--DiamondShopBiz--BuyVideoItem--error itemType not addToTimeX8m");
        return;
    }
    if (hasUseFreeGold || !oo || !oo->data) return;  // once per hub start
    // Set before paying, so a second call pays nothing.
    hasUseFreeGold = true;
    oo->AddGold(item.output);
    oo->Save();
}

}  // namespace Kestrow::Application
