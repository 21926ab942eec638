/*
 * Passes each popup request of the economy to the popup the scene has set, or settles it here when
 * there is none. Depending on the request, settling means paying the plain reward through the
 * manager, carrying on with the purchase, clearing a flag, or just logging. Returning straight
 * after Show keeps the fallback from running as well, so a reward is not paid twice. The manager
 * may be null too and is checked before use.
 */
#include "hub/HubPopups.h"

#include "application/misc/KsBall.h"
#include "application/misc/KsLevelData.h"
#include "hub/BoosterLayer.h"
#include "hub/BuyGoldLayer.h"
#include "hub/GetBigBall.h"
#include "hub/GetDiamondLayer.h"
#include "hub/GetGold.h"
#include "hub/GetGoldVideoLayer.h"
#include "hub/GetNewBallLevel.h"
#include "hub/GoldBuffLayer.h"
#include "hub/NewBallLevel.h"
#include "hub/NewBallUpgrade.h"
#include "hub/OfflineLayer.h"
#include "hub/OpenBox.h"
#include "hub/ParkingManager.h"
#include "hub/UpgradeAllBallLayer.h"
#include "hub/UpgradeLv.h"
#include "platform/Log.h"

namespace Kestrow::Application {

void HubPopups::ShowOffline(double num) {
    if (offlineLayer) return offlineLayer->Show(num);
    // Without the popup the player still gets what Collect pays.
    LOG_INFO("offline popup missing: collecting %.0f gold", num);
    if (mgr) mgr->AddGold(num * ParkingManager::kOfflineMultiplier);
}

void HubPopups::ShowUpgradeLv(const Misc::KsLevelData& level) {
    if (upgradeLv) return upgradeLv->Show(level);
    LOG_INFO("player level popup missing: collecting level %d rewards", level.level);
    if (!mgr) return;
    // Negative amounts are skipped, while zero is still passed on.
    if (level.diamond >= 0) mgr->AddDiamond(level.diamond);
    if (level.gold >= 0) mgr->AddGold(level.gold);
}

void HubPopups::ShowUpgradeAllBall() {
    if (upgradeAllBallLayer) return upgradeAllBallLayer->Show();
    LOG_INFO("upgrade-all offer skipped: no popup");
}

void HubPopups::ShowGoldBuff() {
    if (goldBuffLayer) return goldBuffLayer->Show();
    LOG_INFO("gold rain popup missing");
}

void HubPopups::ShowBooster() {
    if (boosterLayer) return boosterLayer->Show();
    LOG_INFO("speed rain popup missing");
}

void HubPopups::ShowOpenBox(ParkingPlace* place) {
    if (openBox) return openBox->Show(place);
    LOG_INFO("special box popup missing: taking one ball");
    if (mgr) mgr->OpenSpcBox(place, 1);
}

void HubPopups::ShowNewBallLevel(Misc::KsBall* ball) {
    // Nothing to grant without it: the level is already unlocked.
    if (newBallLevel && ball) newBallLevel->Show(ball);
}

// The fallback buys at the original ball's level, not the target's, and a null original buys
// nothing.
void HubPopups::ShowNewBallUpgrade(Misc::KsBall* original, Misc::KsBall* target) {
    if (newBallUpgrade) return newBallUpgrade->Show(original, target);
    // No offer to make: the press buys what it was about to buy.
    if (mgr && original) mgr->BuyNewBall(original->level);
}

// Without its own popup this falls back to the plain new-level one, which shows the original ball;
// the place and the target are then dropped.
void HubPopups::ShowGetNewBallLevel(ParkingPlace* place, Misc::KsBall* original, Misc::KsBall* target) {
    if (getNewBallLevel) return getNewBallLevel->Show(place, original, target);
    if (newBallLevel && original) newBallLevel->Show(original);
}

// A null target also takes the fallback. No popup opens then, so no closing would clear the flag,
// and it is cleared here.
void HubPopups::ShowGetBigBall(Misc::KsBall* target) {
    if (getBigBall && target) return getBigBall->Show(target);
    if (mgr) mgr->inUpdateBoxAd = false;
}

void HubPopups::ShowDiamondGift(int num) {
    if (getDiamondLayer) getDiamondLayer->Show(num);
}

void HubPopups::ShowVideoGold(double num) {
    if (getGoldVideoLayer) getGoldVideoLayer->Show(num);
}

// Free gold is credited in full without its popup, unlike the diamond and video gifts above, which
// then give nothing.
void HubPopups::ShowFreeGold(double num) {
    if (getGoldLayer) return getGoldLayer->Show(num);
    if (mgr) mgr->AddGold(num);
}

void HubPopups::ShowBuyGold() {
    if (buyGoldLayer) buyGoldLayer->Show();
}

}  // namespace Kestrow::Application
