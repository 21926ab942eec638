#pragma once

#include <array>
#include <string>

namespace Kestrow {

// The merge hub's whole economy, saved as one record. Fields 1-35 are stored in the save file in
// this order; the last seven are recomputed by the hub and never stored. Times are epoch seconds
// of the local wall clock.
struct GameDataModel {
    static constexpr int kPlaceCount = 12;
    static constexpr int kBallLevels = 50;

    std::string WorldName;  // "Default" in every valid record; empty means no usable record
    double gold = 0;
    int diamond = 0;
    int level = 0;  // highest ball level reached, 1-50
    int playerLevel = 0;
    int exp = 0;      // experience inside the player level
    int selBall = 0;  // ball list index of the run's ball (= level - 1)
    int checkInDay = 0;
    int accuCheckInDay = 0;  // reserved
    int nextCheckInTime = 0;
    double offlineAward = 0;
    float nextFlyBuffShowTime = 0;     // countdown in seconds, not a time
    float nextUpgradeAllShowTime = 0;  // epoch seconds in single precision
    int mergedCountAcc = 0;
    int mergedCount = 0;
    int goldBuffUseCount = 0;
    int boosterBuffUseCount = 0;
    int boosterMoneyLv = 0;
    int boosterSpeedLv = 0;
    int discountLv = 0;
    int mergedUiEnterCount = 0;  // reserved
    float nextMergedUiNotify = 0;
    int bigBallTabCount = 0;         // reserved
    float nextBigBallTipNotify = 0;  // reserved
    int freeWheelCount = 0;
    int nextWheelCountRecove = 0;
    int ticketCount = 0;
    int nextTickCheckTime = 0;
    int hp = 0;  // reserved
    int nextDayTime = 0;
    std::array<int, kPlaceCount> plantLvs{};  // place codes: 0 empty, 1-50 ball, 100/101 box
    std::array<int, kBallLevels> goldBuyTimes{};
    std::array<int, kBallLevels> diamondBuyTimes{};
    int savaTime = 0;
    int version = 0;

    // Not stored.
    double profitPerSecond = 0;
    int maxExp = 10;
    float rainSpeedBuffTime = 0;
    float rainMoneyBuffTime = 0;
    float boosterMoney = 1;
    float boosterSpeed = 1;
    float discount = 1;

    bool operator==(const GameDataModel&) const = default;
};

}  // namespace Kestrow
