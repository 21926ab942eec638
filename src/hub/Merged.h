#pragma once

#include <string>

#include "framework/screens/Screen.h"
#include "hub/screen/MergedLayout.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Ui {
class UiButton;
class UiBadge;
}  // namespace Ui

class MergedController;
class BallShowItem;
class MergedBuyItem;
class ParkingManager;
class DisplayMore;
class RainTimer;

// The hub's home screen: play and endless, the buy button, the ball view, the wheel, shop, skin,
// task and booster buttons, the side menu, the flying buff and the hamster, and the first-time
// guide's hands.
class Merged : public Screens::Screen {
public:
    struct Buttons {
        Ui::UiButton* shop = nullptr;
        Ui::UiButton* speed = nullptr;  // boosters
        Ui::UiButton* btnSkin = nullptr;
        Ui::UiButton* btnHamster = nullptr;
        Ui::UiButton* btnFlyBuff = nullptr;
        Ui::UiButton* endless = nullptr;
        Ui::UiButton* btnStarGame = nullptr;
        Ui::UiButton* wheel = nullptr;
        Ui::UiButton* tasks = nullptr;
        Ui::UiButton* more = nullptr;  // the side menu's own buttons
        Ui::UiButton* checkIn = nullptr;
        Ui::UiButton* goldShop = nullptr;
    };
    struct Texts {
        Entities::Text* level = nullptr;
        Entities::Text* unlockLv = nullptr;  // the endless button's lock line
        Entities::Text* tickets = nullptr;   // the endless button's tickets and best distance
    };

    MergedController* controller = nullptr;
    ParkingManager* parkingMgr = nullptr;
    MergedLayout layout;
    Buttons buttons;
    Texts texts;
    BallShowItem* showItem = nullptr;
    MergedBuyItem* buyItem = nullptr;
    DisplayMore* displayMore = nullptr;
    RainTimer* rainTimer = nullptr;
    Node* nodeWheel = nullptr;
    Ui::UiBadge* nodeWheelTip = nullptr;
    Ui::UiBadge* nodeRedTask = nullptr;    // a task waits to be claimed
    Ui::UiBadge* nodeRedSignin = nullptr;  // today's check-in is not taken yet
    Ui::UiBadge* nodeRedShop = nullptr;
    Node* nodeShopTip = nullptr;
    Node* nodeHand = nullptr;
    Node* nodeGuideHand = nullptr;
    Node* nodeGuideHandImage = nullptr;
    Node* nodePark1 = nullptr;
    Node* nodePark2 = nullptr;
    Node* nodePark3 = nullptr;
    Node* nodeRecycle = nullptr;
    Node* skinLight = nullptr;
    Node* nodeEndlessLock = nullptr;
    float hamsterTime = 0;

    // The screen under the canvas; starts hidden (MERGED shows it).
    static Merged* build(platform::Object* canvas, const MergedLayout& layout);

    bool CustomShow() override;
    bool CustomHide() override;
    void OnShow() override;
    void OnHide() override;
    // Back first takes the side menu in when it is out.
    bool OnBack() override;

    // Buttons.
    void OnPlay();
    void OnEndless();
    void OnWheel();
    void OnBooster();
    void OnSkin();
    void OnShop();
    void OnFlyBuff();
    void OnHamster();
    void OnTasks();
    void OnMore();
    void OnCheckIn();
    void OnGoldShop();

    // Called by the economy and the popups.
    void ShowFlyBuff();
    void HideFlyBuff();
    void ShowHamster();
    void HideHamster();
    void ShowNodeHand();
    void HideNodeHand();
    void ShowGuideStep2();
    void ShowGuideStep3();
    void ShowGuideStep4();
    void EndGuide();
    void ShowShopRedPoint();
    void ShowShopTip();
    void NoticeRecycle();
    void ResetRecycle();
    void ShowSpin();
    // The task and check-in buttons' badges.
    void ShowDailyBadges();
    void ShowGoldShopButton();
    void OnTicketChange();

    bool IsHamsterShown() const;
    bool IsFlyBuffShown() const;

protected:
    void OnDestroy() override;
    void Update() override;

private:
    void PlaceGuideMarkers();
    void ShowBonusButtons(bool shown);
    void ShowGuideHandAt(platform::Vec2 from);
    platform::Vec2 GuideTarget(Node* button) const;
    void StartGame(int gameType);
    bool shopTipShown_ = false;
    bool handShown_ = false;
    int shownTickets_ = -1, shownBest_ = -1, shownLevel_ = -1;
    bool shownUnlocked_ = true;  // so that the first check of a locked card writes its level
};

}  // namespace Kestrow::Application
