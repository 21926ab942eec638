#pragma once

#include <vector>

#include "application/misc/KsDiamondItem.h"

namespace Kestrow::Application {

class ParkingManager;

// The gold shop's rules: five offers of gold worth a span of the current profit, for diamonds;
// the first one is free once per hub start for a video.
class DiamondShopBiz {
public:
    ParkingManager* oo = nullptr;
    std::vector<Misc::KsDiamondItem> quickItemLst;
    bool hasUseFreeGold = false;

    void InitData(ParkingManager* oo);
    // Outputs follow the profit per second of this moment.
    void Reset();
    // False (nothing changes) without enough diamonds.
    bool BuyDiamondItem(Misc::KsDiamondItem& item);
    // After a watched video: the first offer's gold, once.
    void BuyVideoItem(Misc::KsDiamondItem& item);
    bool HasUseFreeGold() const { return hasUseFreeGold; }
};

}  // namespace Kestrow::Application
