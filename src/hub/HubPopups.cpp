#include "hub/HubPopups.h"

#include "application/misc/KsBall.h"
#include "application/misc/KsLevelData.h"
#include "hub/BoosterLayer.h"
#include "hub/GoldBuffLayer.h"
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
    LOG_INFO("new ball level %d reached (no popup)", ball ? ball->level : 0);
}

void HubPopups::ShowNewBallUpgrade(Misc::KsBall* original, Misc::KsBall* target) {
    LOG_INFO("ball upgrade offer %d -> %d skipped (no popup)", original ? original->level : 0,
             target ? target->level : 0);
}

void HubPopups::ShowGetNewBallLevel(ParkingPlace*, Misc::KsBall* original, Misc::KsBall* target) {
    LOG_INFO("higher ball offer %d -> %d skipped (no popup)", original ? original->level : 0,
             target ? target->level : 0);
}

void HubPopups::ShowGetBigBall(Misc::KsBall* target) {
    LOG_INFO("big ball offer %d skipped (no popup)", target ? target->level : 0);
    if (mgr) mgr->inUpdateBoxAd = false;
}

void HubPopups::ShowDiamondGift(int num) {
    LOG_INFO("diamond gift of %d skipped (no popup)", num);
}

void HubPopups::ShowVideoGold(double num) {
    LOG_INFO("video gold offer of %.0f skipped (no popup)", num);
}

void HubPopups::ShowFreeGold(double num) {
    LOG_INFO("free gold of %.0f (no popup): collected", num);
    if (mgr) mgr->AddGold(num);
}

}  // namespace Kestrow::Application
