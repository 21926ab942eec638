#pragma once

#include <memory>

#include "application/HubSceneController.h"
#include "framework/controllers/Controller.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

namespace Kestrow::Application {

class ConNotifications;
class ParkingManager;
class Merged;
class Store;
class SkinLayer;
class OfflineLayer;
class UpgradeLv;
class UpgradeAllBallLayer;
class GoldBuffLayer;
class BoosterLayer;
class OpenBox;
class BuyTicket;
class QuitPopup;
class HubPopups;
class DailyTask;
class Wheel;
class WheelBox;
class PromotionLayer;
class CurrencyPromotion;
class NewBallLevel;
class NewBallUpgrade;
class GetNewBallLevel;
class GetBigBall;
class GetGold;
class GetGoldVideoLayer;
class GetDiamondLayer;
class BuyGoldLayer;
class SettingUp;
namespace Misc {
class DisplayCurrency;
}

// The hub scene's controller: registers with the root, starts the economy and shows the hub
// screen when the root enters MERGED. Holds the scene's parts, which the scene builder wires.
class MergedController : public Kestrow::Controllers::Controller, public HubSceneController {
public:
    // The hub's own state list (MERGED is 11 here, 10 in the root's).
    enum class State : int {
        NONE = 0,
        LOSE = 1,
        MENU = 2,
        READY = 3,
        GAME = 4,
        FINISH = 5,
        REVIVE = 6,
        STORE = 7,
        SKIN = 8,
        WHEEL = 9,
        GAMEWIN = 10,
        MERGED = 11,
    };
    struct Cameras {
        Node* parent = nullptr;
        Node* main = nullptr;
        Node* ui = nullptr;
    };
    struct Controllers {
        ConNotifications* notifications = nullptr;
    };
    // The hub's full screens.
    struct Screens {
        Store* store = nullptr;
        SkinLayer* skin = nullptr;
        Wheel* wheel = nullptr;
        Merged* mergedLayer = nullptr;
    };
    struct Popups {
        BoosterLayer* boosterLayer = nullptr;
        GoldBuffLayer* goldBuffLayer = nullptr;
        OpenBox* openBox = nullptr;
        UpgradeAllBallLayer* upgradeAllBall = nullptr;
        OfflineLayer* offline = nullptr;
        UpgradeLv* upgradeLv = nullptr;
        BuyTicket* buyTicket = nullptr;
        SettingUp* settingUp = nullptr;
        GetGold* getGoldLayer = nullptr;
        GetGoldVideoLayer* getGoldVideoLayer = nullptr;
        GetDiamondLayer* getDiamondLayer = nullptr;
        BuyGoldLayer* buyGoldLayer = nullptr;
        GetBigBall* getBigBall = nullptr;
        NewBallUpgrade* newBallUpgrade = nullptr;
        NewBallLevel* newBallLevel = nullptr;
        GetNewBallLevel* getNewBallLevel = nullptr;
        DailyTask* dailyTask = nullptr;
        WheelBox* wheelBox = nullptr;
        PromotionLayer* promotionLayer = nullptr;
        QuitPopup* quit = nullptr;  // back on the hub itself
        // The diamond reward popup (the social gift, the diamond gifts, check-in and wheel).
        struct Currency {
            CurrencyPromotion* promotion = nullptr;
        } currency;
    };

    static constexpr const char* kStartScene = "Application";

    Cameras cameras;
    Controllers controllers;
    Screens screens;
    Popups popups;
    Misc::DisplayCurrency* displayCurrency = nullptr;
    platform::Camera* cameraMain = nullptr;
    ParkingManager* parkingMgr = nullptr;
    platform::Canvas* canvasScaler = nullptr;
    State state = State::MERGED;
    double mergedDelay = 0.1;  // seconds from start to MERGED
    // The economy's popup table (the manager keeps a plain pointer to it).
    std::unique_ptr<HubPopups> ownedPopups;

    ~MergedController() override;

    void OnStart() override;
    // The hub start: registration, the economy, then MERGED after mergedDelay.
    void Start() override;
    void OnStore() override;
    void OnSkin() override;
    void OnWheel() override;
    void OnMergedLayer() override;
    // The side menu's and the hub screen's task button.
    void ShowDailyTask();
    // The side menu's and the hub screen's check-in button.
    void ShowPromotionLayer();
    platform::Camera* GetCamera() override { return cameraMain; }
    // Back on the hub itself asks whether to quit.
    bool OnBack() override;

    bool IsMergedState() const { return state == State::MERGED; }
    // Leaves the hub for the run (the record is saved first).
    void StartRun();

protected:
    void onStart() override;

private:
    int taskBadgeToken_ = -1;
};

}  // namespace Kestrow::Application
