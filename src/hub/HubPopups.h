#pragma once

namespace Kestrow::Application::Misc {
class KsBall;
class KsLevelData;
}  // namespace Kestrow::Application::Misc

namespace Kestrow::Application {

class ParkingManager;
class ParkingPlace;
class OfflineLayer;
class UpgradeLv;
class UpgradeAllBallLayer;
class GoldBuffLayer;
class BoosterLayer;
class OpenBox;

// Every popup the hub economy opens. The scene sets the popups it has built; a popup that is
// missing is logged and its no-video path taken, so flows also run headless. The scene may
// derive from this to open the new-ball and gift popups.
class HubPopups {
public:
    virtual ~HubPopups() = default;

    ParkingManager* mgr = nullptr;
    OfflineLayer* offlineLayer = nullptr;
    UpgradeLv* upgradeLv = nullptr;
    UpgradeAllBallLayer* upgradeAllBallLayer = nullptr;
    GoldBuffLayer* goldBuffLayer = nullptr;
    BoosterLayer* boosterLayer = nullptr;
    OpenBox* openBox = nullptr;

    // Offline earnings of `num` gold waiting.
    virtual void ShowOffline(double num);
    // The player level just reached.
    virtual void ShowUpgradeLv(const Misc::KsLevelData& level);
    virtual void ShowUpgradeAllBall();
    virtual void ShowGoldBuff();
    virtual void ShowBooster();
    virtual void ShowOpenBox(ParkingPlace* place);
    // New-ball popups.
    virtual void ShowNewBallLevel(Misc::KsBall* ball);
    virtual void ShowNewBallUpgrade(Misc::KsBall* original, Misc::KsBall* target);
    virtual void ShowGetNewBallLevel(ParkingPlace* place, Misc::KsBall* original, Misc::KsBall* target);
    // The big-ball offer; closing it must clear ParkingManager::inUpdateBoxAd.
    virtual void ShowGetBigBall(Misc::KsBall* target);
    // Hamster gifts.
    virtual void ShowDiamondGift(int num);
    virtual void ShowVideoGold(double num);
    virtual void ShowFreeGold(double num);
};

}  // namespace Kestrow::Application
