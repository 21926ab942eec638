/*
 * Runs the hub's economy on top of the saved record: balls on places, buying, gold, experience,
 * the quick-buy choice and the award after a pause. InitData must succeed before the rest is used,
 * since it fetches the record, repairs its ranges and lets InitShow rebuild the scene from it.
 * After that, Update drives the timers and the open places, while purchases change the scene and
 * the record together. Ball and player levels count from 1, but table rows and record entries
 * count from 0.
 */
#include "hub/ParkingManager.h"

#include <algorithm>

#include "application/Controller.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "framework/Math.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Sound.h"
#include "hub/DiamondShopBiz.h"
#include "hub/FlyBuffBiz.h"
#include "hub/GiftBox.h"
#include "hub/HubPopups.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"

namespace Kestrow::Application {

using Misc::KsBall;
using Misc::KsConfig;

// Set by both Start and InitData, whichever comes first, and cleared by the destructor only if it
// still points to that manager.
ParkingManager* ParkingManager::Instance = nullptr;

namespace {
// x of each open place, by the number of open places (4 to 12).
constexpr float kLayout[9][12] = {
    {-123, 128, -123, 128},
    {-123, 128, -123, 128, 0},
    {-123, 128, -123, 128, -123, 128},
    {-260, 0, -123, 128, -123, 128, 260},
    {-260, 0, -260, 0, -123, 128, 260, 260},
    {-260, 0, -260, 0, -260, 0, 260, 260, 260},
    {-123, 128, -260, 0, -260, 0, 400, 260, 260, -383},
    {-123, 128, -123, 128, -260, 0, 400, 400, 260, -383, -383},
    {-123, 128, -123, 128, -123, 128, 400, 400, 400, -383, -383, -383},
};

// The left and lower edges belong to the area, the right and upper ones do not: with x -130 and
// width 260, -130 is inside and 130 is outside. Areas that touch therefore never share a point.
bool Contains(const platform::Rect& r, float x, float y) {
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}
}  // namespace

ParkingManager::ParkingManager() : lifeToken_(std::make_shared<bool>(true)) {
    autocreate = true;
}

ParkingManager::~ParkingManager() {
    if (Instance == this) Instance = nullptr;
}

void ParkingManager::Start() {
    Instance = this;
    // A second Start must not register a second listener, or each pause would be handled twice.
    if (pauseListener_) return;
    // The listener may outlive the manager. The token dies with the manager, so lock fails from
    // then on and the captured this is not touched.
    std::weak_ptr<bool> alive = lifeToken_;
    pauseListener_ = engine().addPauseListener([this, alive](bool paused) {
        if (alive.lock()) OnAppPause(paused);
    });
}

void ParkingManager::OnDestroy() {}

void ParkingManager::Update() {
    // The record is null until InitData succeeds, so the economy stands still before that.
    if (!data) return;
    Tick(engine().time().deltaTime);
}

GameDataModel& ParkingManager::Data() {
    // There is no null check: callers need a record, which InitData provides.
    return data->GameData;
}

KsBall* ParkingManager::BallOfLevel(int level) {
    auto& lst = KsConfig::Instance().ballLst;
    // Level 1 is row 0. Levels outside the table give null, which callers have to test for.
    if (level < 1 || level > static_cast<int>(lst.size())) return nullptr;
    return &lst[static_cast<size_t>(level - 1)];
}

bool ParkingManager::IsMergedState() const {
    // The hook, if set, decides alone; the controller's state is asked only without it.
    if (hooks.isMergedState) return hooks.isMergedState();
    return Controller::instance && Controller::instance->state == Controller::State::MERGED;
}

void ParkingManager::Notify(HubNotice notice) {
    if (hooks.showNotification) {
        hooks.showNotification(static_cast<int>(notice));
    } else {
        LOG_INFO("hub notification %d", static_cast<int>(notice));
    }
}

void ParkingManager::PlaySound(platform::AudioSource* source) {
    if (source) Kestrow::Audio::Sound::Play(source, 1.0, 1.0);
}

float ParkingManager::ScreenAspect() const {
    platform::Engine* e = platform::Engine::current();
    // Without an engine or a screen height this gives 0.5625, which ResetRects treats as a wide
    // screen.
    if (!e || e->screenHeight() <= 0) return 1080.0f / 1920.0f;
    return static_cast<float>(e->screenWidth()) / static_cast<float>(e->screenHeight());
}

// --- Start-up.

void ParkingManager::InitData() {
    Instance = this;
    if (!Controller::instance || !Controller::instance->dao) {
        LOG_ERROR("hub started without the root controller's record");
        return;
    }
    data = Controller::instance->dao;
    // Popups set by the scene are kept. Otherwise the manager makes default ones and owns them
    // through defaultPopups_, while popups is only a pointer to them.
    if (!popups) {
        defaultPopups_ = std::make_unique<HubPopups>();
        popups = defaultPopups_.get();
    }
    popups->mgr = this;
    auto& d = Data();
    auto& cfg = KsConfig::Instance();
    // A damaged record must not index outside the tables.
    int maxLevel = std::min<int>(kMaxBallLevel, static_cast<int>(cfg.ballLst.size()));
    int maxPlayer = static_cast<int>(cfg.levelLst.size());
    // Ball and box rows are both picked by the record's ball level, so the box table must reach as
    // far as the highest level allowed.
    if (maxLevel < 1 || maxPlayer < 1 || cfg.boxLst.size() < static_cast<size_t>(maxLevel)) {
        LOG_ERROR("hub tables are incomplete: %d balls, %zu boxes, %d levels", maxLevel, cfg.boxLst.size(),
                  maxPlayer);
        // Dropping the record keeps Update, Tick and the pause handling idle instead of letting
        // them run on missing tables.
        data = nullptr;
        return;
    }
    if (d.level < 1 || d.level > maxLevel) {
        LOG_WARN("record ball level %d out of range, held to 1..%d", d.level, maxLevel);
        d.level = std::clamp(d.level, 1, maxLevel);
    }
    if (d.playerLevel < 1 || d.playerLevel > maxPlayer) {
        LOG_WARN("record player level %d out of range, held to 1..%d", d.playerLevel, maxPlayer);
        d.playerLevel = std::clamp(d.playerLevel, 1, maxPlayer);
    }
    if (d.selBall < 0 || d.selBall >= static_cast<int>(cfg.ballLst.size())) {
        LOG_WARN("record selected ball %d out of range", d.selBall);
        // selBall is a row, not a level, hence the -1. The level has been held to its range above,
        // so this row exists.
        d.selBall = d.level - 1;
    }
    guideId = Storage::GetInt("ks.guideId", 0);
    boxTime = Math::Random(10.0f, 15.0f);
    for (size_t i = 0; i < cfg.ballLst.size() && i < d.goldBuyTimes.size(); ++i) {
        // The saved buy counts go into the balls before InitShow compares their current costs.
        cfg.ballLst[i].InitData(d.goldBuyTimes[i], d.diamondBuyTimes[i]);
    }
    curQaBall = &cfg.ballLst[0];
    InitBooster();
    InitShow();
    InitDaily();
    InitNextDayBiz();
    diamondShopBiz = std::make_unique<DiamondShopBiz>();
    diamondShopBiz->InitData(this);
    flyBuffBiz = std::make_unique<FlyBuffBiz>();
    flyBuffBiz->InitData(this);
    inUpdateBoxAd = false;
    // This count is passed to Probably as the chance of an upgrade offer, so the first buy that
    // counts already goes in with 41. With the time set to now, no ten-minute wait comes before
    // the first offer.
    recommendBallBuyCount = 40;
    nextRecommendBallTime = Times::Now();
    idleBoxNum = 0;
}

void ParkingManager::ResetRects() {
    for (int i = 0; i < kPlaces; ++i) {
        if (!places[i]) continue;
        platform::Vec3 p = places[i]->Position();
        // The area reaches 130 to each side of the centre: a place at 128, 160 covers x from -2 to
        // 258 and y from 30 to 290.
        placeRects[i] = platform::Rect{p.x - 130, p.y - 130, 260, 260};
    }
    if (nodeRecycle) {
        platform::Vec3 p = Node_Position::GetPosition(nodeRecycle);
        // On narrow screens, such as 1080 by 2400 with 0.45, the area starts 100 above the bin's
        // position and reaches up to 420. On others it runs from 150 below to 130 above.
        if (ScreenAspect() < 0.5f) {
            rectRecycle = platform::Rect{p.x - 200, p.y + 100, 400, 320};
        } else {
            rectRecycle = platform::Rect{p.x - 200, p.y - 150, 400, 280};
        }
    }
}

void ParkingManager::InitShow() {
    auto& d = Data();
    for (int i = 0; i < kPlaces; ++i) {
        if (!places[i]) {
            LOG_ERROR("hub place %d is missing from the scene", i);
            continue;
        }
        places[i]->parkMgr = this;
        places[i]->index = i;
    }
    ResetRects();
    curQaBallLst.reserve(5);
    // Needed before the restore loop, which reads curLevelBall for the level of the boxes.
    resetCurLevelBallAndQaLst();
    curSelBall = &KsConfig::Instance().ballLst[static_cast<size_t>(d.selBall)];
    data->curSelBall = curSelBall;
    // Opens and positions the places first, because each restored plane or box copies its position
    // from its place.
    ResetLevelData();
    // Summed up again from the balls actually restored, so the stored figure does not count twice.
    d.profitPerSecond = 0;
    for (int j = 0; j < planeCount; ++j) {
        ParkingPlace* place = places[j];
        if (!place) continue;
        place->Create(true);
        // One number tells what stands on a place: 0 or less is nothing, 1 to kMaxBallLevel is a
        // ball of that level, and anything above is a box, with 101 as the special one.
        int code = d.plantLvs[j];
        if (code <= 0) continue;
        if (code <= kMaxBallLevel) {
            if (!TakePlane(code, place)) continue;
            if (KsBall* b = BallOfLevel(code)) d.profitPerSecond += b->outPutGoldSecond;
        } else {
            TakeBox(code == 101, curLevelBall->bonusBallLevel, place);
        }
    }
    for (int j = planeCount; j < kPlaces; ++j) {
        if (places[j]) places[j]->Destroy(false);
    }
    ResetPlanePosition();
    // Comes after the loop, when profitPerSecond is complete again.
    DealOfflineProfit();
    data->ResetUi();
}

// Takes a plane from the pool and links it with its place in both directions. It leaves the record
// and the profit alone, so InitShow can use it for balls already recorded; new balls go through
// SpawnAPlane.
Plane* ParkingManager::TakePlane(int ballLevel, ParkingPlace* place) {
    KsBall* ball = BallOfLevel(ballLevel);
    Plane* plane = poolPlane ? dynamic_cast<Plane*>(poolPlane->Create()) : nullptr;
    if (!ball || !plane) {
        LOG_ERROR("no plane for a ball of level %d", ballLevel);
        // A plane may have been taken although the level has no ball; it is given up here so that
        // it does not stay in the scene.
        if (plane) plane->Destroy(true);
        return nullptr;
    }
    plane->SetBallItem(ball);
    if (nodeParent) Node_Misc::SetParent(plane, nodeParent);
    plane->parkingPlace = place;
    // The position is set after the change of parent, so the place's position is the one that
    // holds.
    Node_Position::SetPosition(plane, place->Position());
    Node_Scale::SetScale(plane, 1.0f);
    place->SetPlane(plane);
    return plane;
}

GiftBox* ParkingManager::TakeBox(bool spc, int level, ParkingPlace* place) {
    // A special box comes from the big pool. As in TakePlane, the box and the place are linked
    // both ways and the record is left unchanged.
    Pool* pool = spc ? poolBigBox : poolSmallBox;
    GiftBox* box = pool ? dynamic_cast<GiftBox*>(pool->Create()) : nullptr;
    if (!box) {
        LOG_ERROR("no gift box template in the scene");
        return nullptr;
    }
    box->isSpc = spc;
    box->level = level;
    if (nodeParent) Node_Misc::SetParent(box, nodeParent);
    box->parkingPlace = place;
    Node_Position::SetPosition(box, place->Position());
    place->SetBox(box);
    return box;
}

// Brings the level row, the experience limit and the number of open places in line with the player
// level.
void ParkingManager::ResetLevelData() {
    auto& d = Data();
    auto& levels = KsConfig::Instance().levelLst;
    curLevelData =
        &levels[static_cast<size_t>(std::clamp(d.playerLevel, 1, static_cast<int>(levels.size())) - 1)];
    d.maxExp = curLevelData->exp;
    int n = std::min(kPlaces, KsConfig::CalOpenPlaneCount(d.playerLevel));
    // The count of open places only grows here. Going from 5 to 6 opens just index 5 and leaves
    // the others as they are.
    if (planeCount < n) {
        for (int i = planeCount; i < n; ++i) {
            if (places[i]) places[i]->Create(true);
        }
        planeCount = n;
    }
    ResetPlanePosition();
}

float ParkingManager::PlaceX(int open, int index) {
    // Rows start at 4 open places, so fewer are treated as 4. With 6 open, index 5 reads row 2 and
    // gives 128; an index that is not open gives 0.
    open = std::clamp(open, 4, kPlaces);
    return index >= 0 && index < open ? kLayout[open - 4][index] : 0.0f;
}

void ParkingManager::ResetPlanePosition() {
    // The table has no row for other counts; the places then keep their x.
    if (planeCount >= 4 && planeCount <= 12) {
        const float* xs = kLayout[planeCount - 4];
        for (int i = 0; i < planeCount; ++i) {
            if (places[i]) Node_Position::SetPositionX(places[i], xs[i]);
        }
    }
    // The areas must follow the places just moved, or a drop would be matched against the old
    // positions.
    ResetRects();
    for (ParkingPlace* place : places) {
        if (place) place->OnShow();
    }
}

// --- Places.

ParkingPlace* ParkingManager::GetEmptyPlace() {
    // The lowest free index wins, so new balls fill the places in order. Null means that all open
    // places are taken.
    for (int i = 0; i < planeCount; ++i) {
        if (places[i] && places[i]->IsEmpty()) return places[i];
    }
    return nullptr;
}

int ParkingManager::GetEmptyPlaceCount() {
    int n = 0;
    for (int i = 0; i < planeCount; ++i) n += places[i] && places[i]->IsEmpty();
    return n;
}

ParkingPlace* ParkingManager::GetPlace(int index) {
    if (index < 0 || index >= kPlaces) return nullptr;
    return places[index];
}

ParkingPlace* ParkingManager::GetNearestPlace(float x, float y) {
    // No distances are compared: the result is the first open place whose area holds the point, or
    // null if the point lies in none.
    for (int i = 0; i < planeCount; ++i) {
        if (places[i] && Contains(placeRects[i], x, y)) return places[i];
    }
    return nullptr;
}

bool ParkingManager::InRecycle(float x, float y) const {
    return Contains(rectRecycle, x, y);
}

// --- Quick-buy ball.

void ParkingManager::resetCurLevelBallAndQaLst() {
    // Depends on the record's ball level being in range, which InitData ensures. It sets the state
    // of each ball and rebuilds the list from which the quick-buy ball is chosen.
    auto& d = Data();
    auto& cfg = KsConfig::Instance();
    curLevelBall = &cfg.ballLst[static_cast<size_t>(d.level - 1)];
    curLeveBox = &cfg.boxLst[static_cast<size_t>(d.level - 1)];
    const int T = curLevelBall->level, B = curLevelBall->bonusBallLevel;
    const int D = curLevelBall->unlockBuyDiamondLevel, G = curLevelBall->unlockBuyGoldLevel;
    for (KsBall& b : cfg.ballLst) {
        const int L = b.level;
        // The tests run in order, so the first match decides. With T 10, B 6, D 8 and G 4, level
        // 11 gets 0, level 6 gets 3, levels 9 and 10 get 1, levels 5, 7 and 8 get 2, and levels 1
        // to 4 get 4.
        b.state = L > T ? 0 : L == B ? 3 : L > D ? 1 : L > G ? 2 : 4;
    }
    curQaBallLst.clear();
    const int ballCount = static_cast<int>(cfg.ballLst.size());
    // Takes up to five balls from level G downwards: G 8 gives levels 8 to 4, G 2 only levels 2
    // and 1.
    for (int row = std::min(G, ballCount) - 1, p = 0; row >= std::max(0, G - 5); --row, ++p) {
        KsBall& b = cfg.ballLst[static_cast<size_t>(row)];
        // The factor doubles with each step down: 1, 2, 4, 8, 16. A ball one level lower is
        // therefore preferred only if it costs less than half: 45 weighs 90 against 100.
        b.goldWeightExp = 1 << p;
        b.goldWeight = b.curGoldCost * b.goldWeightExp;
        curQaBallLst.push_back(&b);
    }
    // With G at 0 the loop adds nothing, so the first ball stands in and the quick-buy button
    // still has one to offer.
    if (curQaBallLst.empty()) {
        KsBall& b = cfg.ballLst[0];
        b.goldWeightExp = 1;
        b.goldWeight = b.curGoldCost;
        curQaBallLst.push_back(&b);
    }
    calCurQaBall();
}

void ParkingManager::calCurQaBall() {
    if (curQaBallLst.empty()) return;
    KsBall* best = curQaBallLst[0];
    for (KsBall* b : curQaBallLst) {
        // The comparison is strict, so on equal weights the ball listed first, which has the
        // higher level, stays.
        if (b->goldWeight < best->goldWeight) best = b;
    }
    if (!curQaBall || best->level != curQaBall->level) curQaBall = best;
    // Called even when the ball is unchanged, because a change of gold also comes through here and
    // the listener may need to refresh.
    if (onQaBallChange) onQaBallChange(curQaBall);
}

// --- Buying.

void ParkingManager::BuyDefaultNewBall(int lv) {
    // Only the first press moves the guide on; from then on guideId is no longer 0.
    if (guideId == 0) {
        guideId = 1;
        showGuideStep2();
    }
    if (hooks.guideHand) hooks.guideHand(false);
    // The offer comes before the gold check, so a player short of gold can get it too. Showing it
    // ends the call, and the requested ball is not bought.
    if (NeedShowRecommendAdBall()) {
        int lv2 = GetRecommendAdBallLevel(lv);
        KsBall* a = BallOfLevel(lv);
        // The suggestion can pass the top level and is held to it. If either ball is missing, the
        // normal purchase goes on.
        KsBall* b = BallOfLevel(std::min(lv2, kMaxBallLevel));
        if (a && b) {
            popups->ShowNewBallUpgrade(a, b);
            return;
        }
    }
    KsBall* ball = BallOfLevel(lv);
    if (!ball) {
        LOG_WARN("buy button asked for ball level %d", lv);
        return;
    }
    if (CheckEnoughGold(DiscountPrice(ball->curGoldCost))) {
        BuyNewBall(lv);
    } else {
        Notify(HubNotice::NOTENOUGHGOLD);
    }
}

bool ParkingManager::NeedShowRecommendAdBall() {
    if (!curLevelBall || curLevelBall->level <= 5) return false;
    // Counted on each press, even during the ten-minute wait, so the chance grows until an offer
    // comes: 30 presses after the last one, 30 is passed on. Up to ball level 5 nothing is
    // counted.
    recommendBallBuyCount += 1;
    const int64_t now = Times::Now();
    if (now > nextRecommendBallTime && Math::Probably(recommendBallBuyCount)) {
        recommendBallBuyCount = 0;
        nextRecommendBallTime = now + Times::Minutes(10);
        return true;
    }
    return false;
}

int ParkingManager::GetRecommendAdBallLevel(int lv) {
    int B = curLevelBall->bonusBallLevel;
    // From the bonus level upwards the offer is simply one level higher.
    if (lv >= B) return lv + 1;
    int r = Math::Random(0, 100);
    // With B at 8, a roll of 29 gives level 8, 30 to 69 gives 9, and 70 or more gives 10.
    return r < 30 ? B : r <= 69 ? B + 1 : B + 2;
}

void ParkingManager::BuyNewBall(int level) {
    KsBall* ball = BallOfLevel(level);
    if (!ball) {
        LOG_WARN("cannot buy a ball of level %d", level);
        return;
    }
    // The place and the gold are both checked before anything is spent, so a refused purchase
    // changes nothing.
    ParkingPlace* place = GetEmptyPlace();
    if (!place) {
        Notify(HubNotice::NOEMPTYPLACE);
        return;
    }
    // Worked out once and used for both the check and the payment, before the buy count goes up.
    double price = DiscountPrice(ball->curGoldCost);
    if (!CheckEnoughGold(price)) {
        Notify(HubNotice::NOTENOUGHGOLD);
        return;
    }
    SubGold(price);
    SpawnAPlane(level, place);
    ball->IncGoldBuyTime();
    // The record keeps its own copy of the count, from which InitData restores the ball at the
    // next start.
    Data().goldBuyTimes[static_cast<size_t>(level - 1)] = ball->goldBuyTime;
    calCurQaBall();
}

void ParkingManager::BuyNewBallUseDiamond(int level) {
    KsBall* ball = BallOfLevel(level);
    if (!ball) {
        LOG_WARN("cannot buy a ball of level %d", level);
        return;
    }
    ParkingPlace* place = GetEmptyPlace();
    if (!place) {
        Notify(HubNotice::NOEMPTYPLACE);
        return;
    }
    if (!CheckEnoughDiamond(ball->curDiamondCost)) {
        Notify(HubNotice::NOTENOUGHDIAMOND);
        return;
    }
    // Paid before IncDiamondBuyTime, so the amount taken is the one just checked. The gold
    // discount does not apply to diamonds.
    SubDiamond(ball->curDiamondCost);
    SpawnAPlane(level, place);
    ball->IncDiamondBuyTime();
    Data().diamondBuyTimes[static_cast<size_t>(level - 1)] = ball->diamondBuyTime;
    Save();
}

void ParkingManager::BuyNewBallByAd(int level) {
    if (!BallOfLevel(level)) {
        LOG_WARN("cannot grant a ball of level %d", level);
        return;
    }
    ParkingPlace* place = GetEmptyPlace();
    if (!place) {
        Notify(HubNotice::NOEMPTYPLACE);
        return;
    }
    // Neither a payment nor a buy count: a ball won by video leaves the counts behind the prices
    // untouched.
    SpawnAPlane(level, place);
    Save();
}

Plane* ParkingManager::SpawnAPlane(int ballLevel, ParkingPlace* parkPlace) {
    if (!parkPlace) return nullptr;
    Plane* plane = TakePlane(ballLevel, parkPlace);
    if (!plane) return nullptr;
    // The record entry and the profit change together with the scene, and only once a plane was
    // obtained. A failed spawn leaves both as they were.
    Data().plantLvs[static_cast<size_t>(parkPlace->index)] = ballLevel;
    Data().profitPerSecond += plane->ballItem->outPutGoldSecond;
    if (hooks.taskGetBall) hooks.taskGetBall(ballLevel, 1);
    return plane;
}

// --- Gold and diamonds.

void ParkingManager::AddGold(double num) {
    data->AddGold(num);
    // Refreshes the quick-buy button after the gold changed, even if the chosen ball stays the
    // same.
    calCurQaBall();
}

void ParkingManager::SubGold(double num) {
    data->SubGold(num);
    calCurQaBall();
}

void ParkingManager::AddDiamond(int num) {
    data->AddDiamond(num);
}

void ParkingManager::SubDiamond(int num) {
    data->SubDiamond(num);
}

bool ParkingManager::CheckEnoughGold(double num) {
    return num <= Data().gold;
}

bool ParkingManager::CheckEnoughDiamond(int num) {
    return num <= Data().diamond;
}

double ParkingManager::DiscountPrice(double price) {
    // The discount is a factor on the price: 0.8 turns 500 into 400, and 1 leaves it unchanged.
    return Data().discount * price;
}

void ParkingManager::Save() {
    if (data) data->Save();
}

// --- Experience and the run ball.

bool ParkingManager::AddExp(int exp) {
    auto& d = Data();
    // Saturating, so a very large gain stops at the limit instead of wrapping to a negative value.
    d.exp = Math::SaturatingAdd(d.exp, exp);
    bool rose = false;
    if (d.exp >= d.maxExp) {
        // A call raises at most one level and carries the rest over: 90 plus 30 with a limit of
        // 100 leaves 20. At level 50 or at the end of the table, experience is held at the limit
        // instead.
        if (d.playerLevel < static_cast<int>(KsConfig::Instance().levelLst.size()) && d.playerLevel < 50) {
            d.playerLevel += 1;
            // Must come before ResetLevelData, which replaces maxExp with the limit of the new
            // level.
            d.exp -= d.maxExp;
            ResetLevelData();
            // Comparing for equality is enough to catch each unlock level, since levels rise one
            // at a time.
            if (d.playerLevel == 5 && hooks.showShopRedDot) hooks.showShopRedDot();
            if (d.playerLevel == 6 && hooks.showShopTip) hooks.showShopTip();
            if (d.playerLevel == KsConfig::OpenSpinLevel && hooks.showWheelButton) hooks.showWheelButton();
            if (d.playerLevel == KsConfig::OpenTimeItemLevel && hooks.showSideGoldShopButton)
                hooks.showSideGoldShopButton();
            popups->ShowUpgradeLv(*curLevelData);
            rose = true;
        } else {
            d.exp = d.maxExp;
        }
    }
    data->OnUiExp();
    return rose;
}

void ParkingManager::SelBall(int index) {
    auto& lst = KsConfig::Instance().ballLst;
    if (index < 0 || index >= static_cast<int>(lst.size())) {
        LOG_WARN("no ball row %d to select", index);
        return;
    }
    // The manager, the shared data and the record all take the new ball before the event is
    // raised, so listeners see one consistent choice.
    curSelBall = &lst[static_cast<size_t>(index)];
    data->curSelBall = curSelBall;
    Data().selBall = index;
    OnBallChange.raise();
}

// --- Guide steps: the hub screen draws them.

void ParkingManager::showGuideStep2() {
    if (hooks.showGuideStep2) hooks.showGuideStep2();
}

void ParkingManager::showGuideStep3() {
    if (hooks.showGuideStep3) hooks.showGuideStep3();
}

void ParkingManager::showGuideStep4() {
    if (hooks.showGuideStep4) hooks.showGuideStep4();
}

void ParkingManager::EndGuide() {
    if (hooks.endGuide) hooks.endGuide();
}

// --- Frame.

void ParkingManager::Tick(float dt) {
    if (!data) return;
    OnFlyBuffTimer(dt);
    OnRainTimers(dt);
    OnBoxTimers(dt);
    // Only open places are updated, after the timers have run for this frame.
    for (int i = 0; i < planeCount; ++i) {
        if (places[i]) places[i]->UpdateLogic(dt);
    }
}

void ParkingManager::OnAppPause(bool paused) {
    if (!data) return;
    if (paused) {
        // Repeated pause reports save only once.
        if (!gamePaused) {
            gamePaused = true;
            Save();
        }
        return;
    }
    // A resume without a noted pause is ignored, so the award is not worked out twice for one
    // pause.
    if (!gamePaused) return;
    gamePaused = false;
    // The order of the tests matters: a short pause skips DealOfflineProfit altogether, while
    // outside the merged state it has already run and the popup alone is left out.
    if (Times::Now() - Times::FromStored(Data().savaTime) > 2 && DealOfflineProfit() && IsMergedState()) {
        double award = Data().offlineAward;
        // Cleared before the popup opens, so the same award cannot be handed out again on a later
        // resume.
        Data().offlineAward = 0;
        popups->ShowOffline(award);
    }
}

}  // namespace Kestrow::Application
