#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/Event.h"
#include "hub/HubHooks.h"
#include "hub/MergedEntity.h"
#include "platform/ListenerToken.h"
#include "platform/math/Vec3.h"
#include "platform/ui/Rect.h"

namespace platform {
class ParticleSystem;
class AudioSource;
}  // namespace platform

namespace Kestrow {
struct GameDataModel;
class Pool;
namespace Entities {
class Text;
}
}  // namespace Kestrow

namespace Kestrow::Application::Misc {
class KsBall;
class KsBox;
class KsBooster;
class KsLevelData;
}  // namespace Kestrow::Application::Misc

namespace Kestrow::Application {

class PersistData;
class ParkingPlace;
class Plane;
class GiftBox;
class BuffButton;
class FlyBuffBiz;
class DiamondShopBiz;
class HubPopups;
class HubFx;

// The merge hub's economy: the twelve places and what stands in them, buying, merging and
// recycling balls, the profit per second, prices, boosters, experience, rains, gift boxes and
// offline earnings. One per hub scene; the scene sets the object references, then the hub
// controller calls InitData once.
class ParkingManager : public MergedEntity {
public:
    static constexpr int kPlaces = 12;
    static constexpr int kMaxBallLevel = 50;
    static constexpr int kOfflineMultiplier = 5;

    static ParkingManager* Instance;
    // Raised whenever curSelBall changes.
    static inline Event<> OnBallChange;

    // --- Scene references (set by the scene builder before InitData).
    std::array<ParkingPlace*, kPlaces> places{};
    std::array<platform::Rect, kPlaces> placeRects{};
    platform::Rect rectRecycle;
    Node* nodeRecycle = nullptr;
    Node* nodeParent = nullptr;
    Pool* poolPlane = nullptr;
    Pool* poolBigBox = nullptr;
    Pool* poolSmallBox = nullptr;
    Pool* poolTextGold = nullptr;
    HubFx* fx = nullptr;  // bursts and gold labels above the places and captions
    platform::ParticleSystem* psMerge = nullptr;
    platform::ParticleSystem* psSpeedUp = nullptr;
    platform::ParticleSystem* psGoldRain = nullptr;
    platform::AudioSource* audioMerge = nullptr;
    platform::AudioSource* audioOpenBox = nullptr;
    platform::AudioSource* audioDropBox = nullptr;
    platform::AudioSource* audioRemoveUnit = nullptr;
    Entities::Text* txtBoosterSpeed = nullptr;
    Entities::Text* txtBoosterMoney = nullptr;
    std::vector<BuffButton*> buffBtnLst;
    // Popups and the rest of the hub; both may be replaced by the scene.
    HubPopups* popups = nullptr;
    HubHooks hooks;

    // --- Run-time state.
    PersistData* data = nullptr;
    int planeCount = 0;
    Misc::KsBall* curLevelBall = nullptr;
    Misc::KsBox* curLeveBox = nullptr;
    Misc::KsLevelData* curLevelData = nullptr;
    Misc::KsBall* curSelBall = nullptr;
    Misc::KsBall* curQaBall = nullptr;
    std::vector<Misc::KsBall*> curQaBallLst;
    std::vector<Misc::KsBooster*> boosterLst;
    float boxTime = 0;
    bool gamePaused = false;
    int popLayerNum = 0;
    bool inRainSpeed = false;
    bool inRainMoney = false;
    int guideId = 0;
    bool inUpdateBoxAd = false;
    int recommendBallBuyCount = 40;
    int64_t nextRecommendBallTime = 0;
    int idleBoxNum = 0;
    bool notifyTask = false;
    std::unique_ptr<FlyBuffBiz> flyBuffBiz;
    std::unique_ptr<DiamondShopBiz> diamondShopBiz;
    // Told the new quick-buy ball (the main buy button's SetItem).
    std::function<void(Misc::KsBall*)> onQaBallChange;

    ParkingManager();
    ~ParkingManager() override;

    // --- Core.
    void InitData();
    GameDataModel& Data();
    ParkingPlace* GetEmptyPlace();
    int GetEmptyPlaceCount();
    ParkingPlace* GetPlace(int index);
    ParkingPlace* GetNearestPlace(float x, float y);
    bool InRecycle(float x, float y) const;
    void BuyDefaultNewBall(int lv);
    void BuyNewBall(int level);
    void BuyNewBallUseDiamond(int level);
    void BuyNewBallByAd(int level);
    Plane* SpawnAPlane(int ballLevel, ParkingPlace* parkPlace);
    void MergedPlane(ParkingPlace* originalPlace, ParkingPlace* targetPlace);
    void SwapPlace(ParkingPlace* originalPlace, ParkingPlace* targetPlace);
    void MovePlaneToEmptyParkingPlace(Plane* plane, ParkingPlace* originalPlace, ParkingPlace* targetPlace);
    void Recycle(ParkingPlace* place);
    void GetNewBallLevel(ParkingPlace* place, int level);
    bool AddExp(int exp);
    void SelBall(int index);
    void AddGold(double num);
    void SubGold(double num);
    void AddDiamond(int num);
    void SubDiamond(int num);
    bool CheckEnoughGold(double num);
    bool CheckEnoughDiamond(int num);
    double DiscountPrice(double price);
    void BuyBooster(Misc::KsBooster* item);
    bool HasTodyCheckIn();
    void InitDaily();
    void CheckIn();
    void OnMergedUiShow();
    void OnMergedUiHide();
    void AddWheelBalls();
    void Save();
    bool NeedShowRecommendAdBall();
    int GetRecommendAdBallLevel(int lv);
    void resetCurLevelBallAndQaLst();
    void calCurQaBall();
    void ResetLevelData();
    void ResetPlanePosition();
    void InitBooster();
    void InitNextDayBiz();
    // The ball row of a level (1-50), null outside.
    static Misc::KsBall* BallOfLevel(int level);

    // --- Guide (the hub screen draws it).
    void showGuideStep2();
    void showGuideStep3();
    void showGuideStep4();
    void EndGuide();

    // --- Rains, boxes and offers.
    void UseDoubleBuff(float time);
    void UseSpeedBuff(float time);
    void RestBallSpeed();
    void showBuffData();
    GiftBox* SpawnABox(bool spc, ParkingPlace* parkPlace, int level);
    void OpenGiftBox(ParkingPlace* parkPlace);
    void ShowOpenSpcGiftBox(ParkingPlace* parkPlace);
    void OpenSpcBox(ParkingPlace* parkPlace, int num);
    // The level of the balls the special box on `parkPlace` gives when opened with `num`.
    int SpcBoxLevel(ParkingPlace* parkPlace, int num) const;
    void ShowGetBigBall();
    void OnFlyBufClicked();
    void OnHamsterClicked();

    // --- Offline earnings and upgrades.
    bool DealOfflineProfit();
    void AdjustTime(float timeAway);
    double CalculateGoldGainedWhileAway(double timeAway);
    void UpgradeAllBall();

    // --- Shared helpers of the hub's objects.
    bool IsMergedState() const;
    void Notify(HubNotice notice);
    // Scale 1.5 over 0.15 s, back to 1 over 0.15 s.
    static void Pulse(Node* node, float to, float up, float down);
    void PlayMergeBurst(ParkingPlace* place);
    void PlayBoxBurst(ParkingPlace* place, bool big);
    // Screen width / height in pixels, as the layout of the bin uses it.
    float ScreenAspect() const;

    // The x of place `index` when `open` places are open (4..12), in the parking area's pixels.
    static float PlaceX(int open, int index);
    // One hub frame (also called by Update): timers, boxes, then the harvest in index order.
    void Tick(float dt);

protected:
    void OnCreate() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitShow();
    void ResetRects();
    void OnAppPause(bool paused);
    void OnRainTimers(float dt);
    void OnBoxTimers(float dt);
    int BoxBallLevel() const;  // the ball level a new gift box holds
    void OnFlyBuffTimer(float dt);
    void OnNewBallLevel(int mergedLevel, ParkingPlace* target);
    void AfterMergeAnimation(int mergedLevel, ParkingPlace* targetPlace);
    void SortBoosters();
    Plane* TakePlane(int ballLevel, ParkingPlace* place);
    GiftBox* TakeBox(bool spc, int level, ParkingPlace* place);
    void PlaySound(platform::AudioSource* source);

    std::unique_ptr<HubPopups> defaultPopups_;
    platform::ListenerToken pauseListener_;  // removed with the hub
    bool alive_ = true;
    std::shared_ptr<bool> lifeToken_;
};

}  // namespace Kestrow::Application
