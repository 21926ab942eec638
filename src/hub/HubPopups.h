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
class NewBallLevel;
class NewBallUpgrade;
class GetNewBallLevel;
class GetBigBall;
class GetGold;
class GetGoldVideoLayer;
class GetDiamondLayer;
class BuyGoldLayer;

// Every popup the hub economy opens. The scene sets the popups it has built; without one (the
// economy alone, in tests) the flow takes the path that needs no video.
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
    NewBallLevel* newBallLevel = nullptr;
    NewBallUpgrade* newBallUpgrade = nullptr;
    GetNewBallLevel* getNewBallLevel = nullptr;
    GetBigBall* getBigBall = nullptr;
    GetGold* getGoldLayer = nullptr;
    GetGoldVideoLayer* getGoldVideoLayer = nullptr;
    GetDiamondLayer* getDiamondLayer = nullptr;
    BuyGoldLayer* buyGoldLayer = nullptr;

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
    // The gold shop.
    virtual void ShowBuyGold();
};

}  // namespace Kestrow::Application
