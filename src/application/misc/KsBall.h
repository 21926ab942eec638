#pragma once

#include <cstdint>
#include <string>

namespace Kestrow::Application::Misc {

// One ball level of the hub, a row of "Balls", plus its buy counters and current prices.
class KsBall {
public:
    int oid = 0;
    std::string name;
    std::string desc;
    int level = 0;
    double outputGold = 0;        // gold per harvest
    float goldInterval = 0;       // seconds between harvests
    double outPutGoldSecond = 0;  // nominal gold per second, summed into the hub's profit
    int bonusBallLevel = 0;
    int unlockBuyGoldLevel = 0;
    double buyGold = 0;  // base gold price
    float addGold = 1;   // price factor per gold buy
    int unlockBuyDiamondLevel = 0;
    int buyDiamond = 0;  // base diamond price
    double sellGold = 0;
    int mergeExp = 0;
    uint64_t exp = 0;
    double goldWeight = 0;
    int goldWeightExp = 1;
    double curGoldCost = 0;
    int curDiamondCost = 0;
    int goldBuyTime = 0;
    int diamondBuyTime = 0;
    std::string pic, ballModel, model, descPic, skinPic;
    int eff = 0;
    int control = 0;
    int state = 0;
    float CurGoldInterval = 0;

    double CurGoldCost() const { return curGoldCost; }
    int CurDiamondCost() const { return curDiamondCost; }
    const std::string& Name() const { return name; }
    const std::string& Desc() const { return desc; }

    // Fills the derived fields once the table columns are set (description, seconds, prices).
    void Derive();
    void InitData(int goldBuyTime, int diamondBuyTime);
    void IncGoldBuyTime();
    void IncDiamondBuyTime();

private:
    void resetPrices();
};

}  // namespace Kestrow::Application::Misc
