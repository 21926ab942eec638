/*
 * Translates a video reason into its logged name through a table whose positions must match the
 * enumerators' values.
 */
#include "ads/UMConstants.h"

namespace Kestrow::Application {

const char* UMConstants::VideoTypeName(int type) {
    static constexpr const char* kNames[count] = {
        "promotion",       "wheel",          "failAdd50",       "win5",
        "revive",          "skipMission",    "doubleGift",      "booster",
        "goldBuff",        "newBallUpgrade", "offline5",        "openSpcBox",
        "buyShopBall",     "buyGoldItem",    "getGold",         "getFlyDiamond",
        "upgradeAllBall",  "getBigBall",     "getNewBallLevel", "buyTicket",
        "upgradePlayerLv", "gacha"};
    // Rejects count too: it is the table's size, so index 22 would read past "gacha" at 21.
    if (type < 0 || type >= count) return "";
    return kNames[type];
}

}  // namespace Kestrow::Application
