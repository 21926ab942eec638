/*
 * Keeps a ball's current prices in step with how often it was bought. Every change of a counter
 * goes through resetPrices, which works from the base prices, so rounding never builds up.
 */
#include "application/misc/KsBall.h"

#include "application/KsConfig.h"
#include "application/misc/KsPow.h"
#include "framework/Math.h"

namespace Kestrow::Application::Misc {

void KsBall::Derive() {
    // Descriptions come from the built-in table whatever the language.
    desc = (oid >= 1 && oid <= KsConfig::kBallCount) ? KsConfig::ballDescs[oid - 1] : std::string();
    CurGoldInterval = goldInterval;
    exp = KsConfig::CalExpByLv(level);
    curGoldCost = goldWeight = buyGold;
    goldWeightExp = 1;
    curDiamondCost = buyDiamond;
    // This clears the buy counters, so saved counts must go in through InitData afterwards.
    goldBuyTime = diamondBuyTime = 0;
    skinPic = pic;
    state = 0;
}

void KsBall::resetPrices() {
    curGoldCost = buyGold * KsPow(addGold, goldBuyTime);
    // Diamond prices rise by one per buy: base 5 after 3 buys costs 8.
    curDiamondCost = Math::SaturatingAdd(buyDiamond, diamondBuyTime);
}

void KsBall::InitData(int gold, int diamond) {
    goldBuyTime = gold;
    diamondBuyTime = diamond;
    resetPrices();
}

void KsBall::IncGoldBuyTime() {
    goldBuyTime = Math::SaturatingAdd(goldBuyTime, 1);
    resetPrices();
    // Needs the new price, so it follows resetPrices.
    goldWeight = curGoldCost * goldWeightExp;
}

void KsBall::IncDiamondBuyTime() {
    diamondBuyTime = Math::SaturatingAdd(diamondBuyTime, 1);
    resetPrices();
}

}  // namespace Kestrow::Application::Misc
