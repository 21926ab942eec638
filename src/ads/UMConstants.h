/*
 * Fixes the numbers and strings used to label rewarded videos, screens and events in analytics.
 * The enumerator values double as indexes into the name table behind VideoTypeName, so the enum
 * and that table have to change together. The string constants stand apart from the enum and are
 * plain literals that live for the whole program.
 */
#pragma once

namespace Kestrow::Application {

// Names of the analytics vocabulary and the reasons for rewarded videos.
class UMConstants {
public:
    // Why a rewarded video is requested. Logged values: append only.
    enum VideoType : int {
        // The numbers are written out because they are table positions: wheel = 1 picks the second
        // name.
        promotion = 0,
        wheel = 1,
        failAdd50 = 2,
        win5 = 3,
        revive = 4,
        skipMission = 5,
        doubleGift = 6,
        booster = 7,
        goldBuff = 8,
        newBallUpgrade = 9,
        offline5 = 10,
        openSpcBox = 11,
        buyShopBall = 12,
        buyGoldItem = 13,
        getGold = 14,
        getFlyDiamond = 15,
        upgradeAllBall = 16,
        getBigBall = 17,
        getNewBallLevel = 18,
        buyTicket = 19,
        upgradePlayerLv = 20,
        gacha = 21,
        // Not a reason but the length of the name table. A new reason takes 22, count becomes 23
        // and the table gets a name at its end; a forgotten name would leave a null pointer there.
        count = 22,
    };

    // The enumerator's name ("wheel", "revive", ...), or "" for a value out of range.
    static const char* VideoTypeName(int type);

    // The text need not equal the constant's name: umRevive holds "revive" and rankClick holds
    // "RankClick".
    static constexpr const char* umRevive = "revive";
    static constexpr const char* umDaily = "daily";
    static constexpr const char* umVideo = "video";
    static constexpr const char* screenMenu = "screenMenu";
    static constexpr const char* screenGame = "screenGame";
    static constexpr const char* screenFinish = "screenFinish";
    static constexpr const char* screenMerged = "screenMerged";
    static constexpr const char* screenShop = "screenShop";
    static constexpr const char* screenSkin = "screenSkin";
    static constexpr const char* screenWheel = "screenWheel";
    static constexpr const char* screenOffline = "screeOffline";
    static constexpr const char* screenGoldBuff = "screenGoldBuff";
    static constexpr const char* screenBooster = "screenBooster";
    static constexpr const char* screenBuyGold = "screenBuyGold";
    static constexpr const char* screenFlyGold = "screenFlyGold";
    static constexpr const char* screenFlyVideoGold = "screenFlyVideoGold";
    static constexpr const char* screenFlyDiamond = "screenFlyDiamond";
    static constexpr const char* screenGetBigBall = "screenGetBigBall";
    static constexpr const char* screenUpgradeAllBall = "screenUpgradeAllBall";
    static constexpr const char* screenGetNewBallLevel = "screenGetNewBallLevel";
    static constexpr const char* screenNewBallUpgrade = "screenNewBallUpgrade";
    static constexpr const char* screenBuyTicket = "screeBuyTicket";
    static constexpr const char* screenDailyTask = "screeDailyTask";
    static constexpr const char* maxBallLevel = "maxBallLevel";
    static constexpr const char* rankClick = "RankClick";
};

}  // namespace Kestrow::Application
