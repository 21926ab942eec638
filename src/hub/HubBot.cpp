/*
 * Plays the hub by sending presses, moves and releases to the event system. Each frame onUpdate
 * advances the clock if asked, records the pace, and then either continues the gesture in progress
 * or counts frames until the next Act. Act takes at most one action, in a fixed order: open reward
 * screens, popups, rewards to fetch, boosters, merges, boxes, buying, selling. Buys, merges,
 * claims, spins and check-ins are only noted as expectations when tapped. The next Act compares
 * them with the game's state through CheckPending and counts those that came true.
 */
#include "hub/HubBot.h"

#include <cmath>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/misc/KsBall.h"
#include "application/misc/KsBooster.h"
#include "application/misc/KsDailyTask.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiButton.h"
#include "framework/Node_Position.h"
#include "framework/Times.h"
#include "framework/entities/Button.h"
#include "hub/BoosterLayer.h"
#include "hub/BuyGoldLayer.h"
#include "hub/BuyTicket.h"
#include "hub/DailyTask.h"
#include "hub/DailyTaskElement.h"
#include "hub/DisplayPromotionElement.h"
#include "hub/DisplayStoreBooster.h"
#include "hub/GetBigBall.h"
#include "hub/GetDiamondLayer.h"
#include "hub/GetGold.h"
#include "hub/GetGoldVideoLayer.h"
#include "hub/GetNewBallLevel.h"
#include "hub/GiftBox.h"
#include "hub/GoldBuffLayer.h"
#include "hub/Merged.h"
#include "hub/MergedBuyItem.h"
#include "hub/MergedController.h"
#include "hub/NewBallLevel.h"
#include "hub/NewBallUpgrade.h"
#include "hub/OfflineLayer.h"
#include "hub/OpenBox.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "hub/PromotionLayer.h"
#include "hub/SettingUp.h"
#include "hub/SkinLayer.h"
#include "hub/Store.h"
#include "hub/UpgradeAllBallLayer.h"
#include "hub/UpgradeLv.h"
#include "hub/Wheel.h"
#include "hub/WheelBox.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"

namespace Kestrow::Application {

namespace {
constexpr int kPointer = 0;
// The pointer is at one third, two thirds and then the full distance on three successive frames,
// and the release follows on the frame after.
constexpr int kDragFrames = 3;
constexpr int kBoxTaps = 3;
constexpr double kDailyLookSeconds = 20;  // between looks at the task button

// Gives -1 when there is no controller, task logic or current mission. Any real index above that
// then counts as progress when a claim is checked.
int MissionIndex() {
    Controller* root = Controller::instance;
    Mission* m = root && root->taskBiz ? root->taskBiz->GetCurrentMission() : nullptr;
    return m ? m->GetIndex() : -1;
}

// A node can be created and still sit under an inactive parent, such as the tab not chosen, so
// both conditions are tested.
bool Shown(const Node* n) {
    return n && n->states.create && n->object().activeInHierarchy();
}

// Null, or an object without a rectangle, gives the point (0, 0), so a caller that must not press
// there has to check the object first.
platform::Vec2 Centre(platform::Object* o) {
    auto* rt = o ? o->getComponent<platform::RectTransform>() : nullptr;
    return rt ? rt->screenRect().center() : platform::Vec2{};
}

platform::Object* ObjectOf(Node* n) {
    return n ? &n->object() : nullptr;
}

// The next booster on sale that the diamonds pay for, or null.
const Misc::KsBooster* AffordableBooster(ParkingManager* mgr) {
    if (!mgr || !mgr->data) return nullptr;
    // The first match in list order is taken, not the cheapest. The price test includes equality:
    // 50 diamonds pay for a booster priced 50.
    for (const Misc::KsBooster* b : mgr->boosterLst)
        if (b && b->current && !b->buyed && b->price <= mgr->Data().diamond) return b;
    return nullptr;
}
}  // namespace

// Does one step per call. The first call may only switch to the second section, a later one taps
// the matching row, and when nothing is affordable or no row can be tapped the store is closed.
void HubBot::ShopBoosters(Store& store) {
    const Misc::KsBooster* want = AffordableBooster(controller->parkingMgr);
    if (want && store.section2 && !store.section2->states.create)
        return Tap(ObjectOf(store.buttons.section2));
    if (want) {
        for (DisplayStoreBooster* row : store.boosters) {
            if (row->item != want || !row->btnDiamond || !row->btnDiamond->states.create) continue;
            // Counted at the tap itself, so this number has no pending check behind it.
            stats_.boosters += 1;
            return Tap(ObjectOf(row->btnDiamond));
        }
    }
    Tap(ObjectOf(store.buttons.close));
}

void HubBot::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (advanceClock) {
        if (platform::Clock* clock = platform::services().clock) {
            clockCarry_ += dt;
            // The clock takes whole seconds, so the fraction is carried over. A carry of 0.9 plus
            // a frame of 0.25 makes 1.15: the clock moves by 1 and 0.15 stays for the next frames.
            // Dropping the fraction would make the clock fall behind the game time.
            if (clockCarry_ >= 1.0) {
                const auto whole = static_cast<int64_t>(clockCarry_);
                clock->advance(whole);
                clockCarry_ -= static_cast<double>(whole);
            }
        }
    }
    TrackPace(dt);
    // A gesture in progress uses up the frame. The wait does not count meanwhile, so no new action
    // begins while the pointer is still down.
    if (step_ != Step::Idle) {
        StepPointer();
        return;
    }
    // With framesPerAction at 4, three frames pass without an action and the fourth one acts.
    if (++wait_ < framesPerAction) return;
    wait_ = 0;
    Act();
}

void HubBot::Tap(platform::Object* target) {
    if (!target) return;
    // Press and release use the same point, taken now. If the target moves before the release, the
    // pointer does not follow it.
    from_ = to_ = Centre(target);
    moveFrames_ = 0;
    engine().events().pointerDown(kPointer, from_);
    step_ = Step::Release;
}

// Only presses at the start. StepPointer moves the pointer to the end point and releases it there
// on later frames.
void HubBot::Drag(platform::Object* from, platform::Vec2 to) {
    from_ = Centre(from);
    to_ = to;
    moveFrames_ = 0;
    engine().events().pointerDown(kPointer, from_);
    step_ = Step::Moving;
}

void HubBot::StepPointer() {
    auto& events = engine().events();
    if (step_ == Step::Moving) {
        ++moveFrames_;
        const float t = static_cast<float>(moveFrames_) / kDragFrames;
        events.pointerMove(kPointer, {from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t});
        if (moveFrames_ >= kDragFrames) step_ = Step::Release;
        return;
    }
    // The release gets a frame of its own, so even a plain tap is seen as down on one frame and up
    // on a later one.
    events.pointerUp(kPointer, to_);
    step_ = Step::Idle;
}

// Compares the game's present state with what the last action should have changed, then clears
// each expectation so that it cannot be counted twice. When the data is not there yet, the
// expectations are kept for a later call.
void HubBot::CheckPending() {
    ParkingManager* mgr = controller ? controller->parkingMgr : nullptr;
    if (!mgr || !mgr->data) return;
    // Any drop in the number of empty places confirms the buy: with 5 noted before the tap, 4 now
    // counts as one. A value of -1 means no buy is pending.
    if (pendingBuyEmpty_ >= 0 && mgr->GetEmptyPlaceCount() < pendingBuyEmpty_) stats_.buys += 1;
    pendingBuyEmpty_ = -1;
    if (pendingMergePlace_ >= 0) {
        // The place the ball was dropped on must now hold the next level: two balls of level 7
        // have to leave 8 there. Anything else means the drag did not merge them.
        const int code = mgr->Data().plantLvs[static_cast<size_t>(pendingMergePlace_)];
        if (code == pendingMergeLevel_ + 1) stats_.merges += 1;
    }
    pendingMergePlace_ = -1;
    if (pendingTask_) {
        const auto* task = static_cast<const Misc::KsDailyTask*>(pendingTask_);
        const bool game = task->taskId == DailyTaskBiz::kGameTaskId;
        // The game task is claimed when the mission index has moved past the one noted before the
        // tap. Other tasks show it in their own state.
        if (game ? MissionIndex() > pendingMission_ : task->state == 2) stats_.tasksClaimed += 1;
    }
    pendingTask_ = nullptr;
    // A spin counts only if the wheel is turning at the next action, which shows that the tap was
    // accepted.
    if (pendingSpin_ && controller->screens.wheel && controller->screens.wheel->IsSpinning()) stats_.wheelSpins += 1;
    pendingSpin_ = false;
    if (pendingCheckInDay_ >= 0 && mgr->Data().checkInDay != pendingCheckInDay_) stats_.checkIns += 1;
    pendingCheckInDay_ = -1;
}

// Handles whichever reward screen is open with at most one tap or drag per call. True means the
// turn is used, even when the bot merely waits, and Act then does nothing else. False means none
// of these screens is open.
bool HubBot::DailyRewards() {
    auto& p = controller->popups;
    ParkingManager* mgr = controller->parkingMgr;
    // The diamond popup pays and closes by itself.
    if (p.currency.promotion && p.currency.promotion->states.create) return true;
    if (p.wheelBox && p.wheelBox->IsOpen()) return Tap(ObjectOf(p.wheelBox->buttons.btnGet)), true;
    if (DailyTask* tasks = p.dailyTask; tasks && tasks->IsOpen()) {
        // Daily tasks come before missions, and the first claimable row that can be acted on ends
        // the search. The popup is closed only after both lists offer nothing more.
        for (auto* list : {&tasks->dailyTasks, &tasks->missions}) {
            const bool second = list == &tasks->missions;
            for (DailyTaskElement* row : *list) {
                if (!row->item || !DailyTaskBiz::CanClaim(*row->item)) continue;
                // The tab a row needs is compared with the tab shown. If they differ, this turn
                // only switches tabs and the row is looked for again at the next action.
                if (second != Shown(tasks->section2)) {
                    // The row is on the other tab.
                    return Tap(ObjectOf(second ? tasks->buttons.section2 : tasks->buttons.section1)), true;
                }
                if (second) {
                    // A row outside the clipped list: drag the list toward it.
                    auto* view = tasks->section2->object().getComponent<platform::RectTransform>();
                    const platform::Rect r = view->screenRect();
                    // A culled row lies above the page when its place in the list is above its centre.
                    const float above = Node_Position::GetPositionY(row) +
                                        tasks->sectionContent2->components.rectTransform->anchoredPosition.y;
                    // A row that is not shown gets a made-up height just beyond the page, on the
                    // side where its list position puts it. For a page from 200 to 1000, a row
                    // above gets 199 and a row below gets 1001.
                    const float y = Shown(row) ? Centre(ObjectOf(row->btnGet)).y
                                               : (above > 0 ? r.y - 1 : r.y + r.height + 1);
                    // A button centre within 60 units of the page's edge also counts as out of
                    // reach. The drag covers 300 units, so a far row may need several actions,
                    // each judging its position afresh.
                    if (y < r.y + 60 || y > r.y + r.height - 60) {
                        const platform::Vec2 c = r.center();
                        return Drag(ObjectOf(tasks->section2), {c.x, c.y + (y < r.y ? 300.0f : -300.0f)}), true;
                    }
                }
                if (!Shown(row->btnGet)) continue;
                // The task and the mission index are noted before the tap, because the claim may
                // change the index that CheckPending compares.
                pendingTask_ = row->item;
                pendingMission_ = MissionIndex();
                return Tap(ObjectOf(row->btnGet)), true;
            }
        }
        return Tap(ObjectOf(tasks->buttons.close)), true;
    }
    if (Wheel* wheel = controller->screens.wheel; wheel && wheel->states.create) {
        // A profit prize (days of profit at once) is a windfall: the pace notes when it came.
        if (wheel->wheelGoldParameter > 0 && !windfallSeen_) {
            // A parameter of 14400 minutes is stored as 14400 / 1440 = 10 days. The time and the
            // size are added together, so equal indexes in the two lists belong to the same prize.
            stats_.windfallSeconds.push_back(static_cast<int>(gameSeconds_));
            // The prize is minutes of profit.
            stats_.windfallDays.push_back(static_cast<int>(std::lround(wheel->wheelGoldParameter / 1440)));
        }
        // The flag makes a prize count once, however many actions see it. It drops when the
        // parameter is back at zero, and the next prize is then noted again.
        windfallSeen_ = wheel->wheelGoldParameter > 0;
        if (wheel->IsSpinning()) return true;
        // The wheel is spun only with a free spin in hand and a button that is shown and accepts
        // input. The spin itself is counted later, in CheckPending.
        if (mgr->Data().freeWheelCount > 0 && Shown(wheel->buttons.btnFree) && wheel->buttons.btnFree->interactable) {
            pendingSpin_ = true;
            return Tap(ObjectOf(wheel->buttons.btnFree)), true;
        }
        // If the close button is missing or locked, the bot just waits, and the turn still counts
        // as used.
        if (wheel->buttons.close && wheel->buttons.close->interactable) Tap(ObjectOf(wheel->buttons.close));
        return true;
    }
    if (PromotionLayer* layer = p.promotionLayer; layer && layer->IsOpen()) {
        if (Shown(layer->buttons.btnGet)) {
            // The day is noted before the tap, and a different day at the next action confirms the
            // check-in.
            pendingCheckInDay_ = mgr->Data().checkInDay;
            return Tap(ObjectOf(layer->buttons.btnGet)), true;
        }
        return Tap(ObjectOf(layer->buttons.close)), true;
    }
    return false;
}

bool HubBot::OpenDailyRewards() {
    ParkingManager* mgr = controller->parkingMgr;
    Merged* screen = controller->screens.mergedLayer;
    const GameDataModel& d = mgr->Data();
    if (!mgr->HasTodyCheckIn() && Shown(screen->buttons.checkIn)) return Tap(ObjectOf(screen->buttons.checkIn)), true;
    // A recovery time that has already passed counts as a spin to fetch, even while the stored
    // count is still zero.
    const bool spin = d.freeWheelCount > 0 || Times::FromStored(d.nextWheelCountRecove) < Times::Now();
    if (spin && Shown(screen->nodeWheel) && Shown(screen->buttons.wheel)) return Tap(ObjectOf(screen->buttons.wheel)), true;
    if (gameSeconds_ >= nextDailyLook_) {
        // The next look is scheduled before the result is known, so the task button is looked at
        // no more than once in 20 game seconds, whether or not something was found.
        nextDailyLook_ = gameSeconds_ + kDailyLookSeconds;
        if (DailyTask::AnyToClaim() && Shown(screen->buttons.tasks)) return Tap(ObjectOf(screen->buttons.tasks)), true;
    }
    return false;
}

void HubBot::TrackPace(float dt) {
    ParkingManager* mgr = controller ? controller->parkingMgr : nullptr;
    if (!mgr || !mgr->data) return;
    gameSeconds_ += dt;
    const int level = mgr->Data().level;
    // The table has 51 entries, so levels 1 to 50 have a place and index 0 stays at -1. A level
    // outside that range is not recorded.
    if (level >= 1 && level < static_cast<int>(stats_.secondsToBall.size())) {
        // Levels jumped over (a higher-ball offer) count from the same moment.
        for (int l = 1; l <= level; ++l) {
            // Only entries still at -1 are written, which keeps the first time. If the level goes
            // from 7 to 10 at 300 seconds, entries 8, 9 and 10 all get 300.
            int& at = stats_.secondsToBall[static_cast<size_t>(l)];
            if (at < 0) {
                at = static_cast<int>(gameSeconds_);
                // Long bot runs are watched by this line (and stopped once the last ball comes).
                LOG_INFO("hub bot: ball %d after %d game seconds", l, at);
            }
        }
    }
    // These figures are taken once, on the first frame at or after 600 seconds. The -1 marks them
    // as not taken yet, and later buys and merges no longer change them.
    if (gameSeconds_ >= 600 && stats_.buysFirst10Minutes < 0) {
        stats_.buysFirst10Minutes = stats_.buys;
        stats_.mergesFirst10Minutes = stats_.merges;
    }
}

// The ray may hit a child of the button, such as its icon or text, so the search climbs from the
// hit object through its parents until it meets the target.
bool HubBot::Reachable(platform::Object* target) {
    if (!target) return false;
    platform::Object* hit = engine().events().raycast(engine(), Centre(target));
    for (platform::Object* o = hit; o; o = o->parent()) {
        if (o == target) return true;
    }
    return false;
}

// Tries the open popups group by group and taps the first whose button can be reached. It returns
// true also when the only thing to do is wait, and false when nothing is open that it deals with.
bool HubBot::CollectPopups() {
    if (!controller) return false;
    auto& p = controller->popups;
    auto open = [](HubPopup* popup) { return popup && popup->IsOpen(); };
    // Each popup is tapped once it has settled; its exit then lets the hub go again. Popups can
    // lie over each other (an offer that opens over a reward): the one whose button a finger
    // reaches is tapped, as a player deals with the top one first.
    platform::Object* first = nullptr;
    // Remembers the first button met even when it is covered, as a fallback for the case that none
    // of the open popups can be reached.
    auto press = [&](Node* button) {
        platform::Object* o = ObjectOf(button);
        if (!first) first = o;
        if (!Reachable(o)) return false;
        Tap(o);
        return true;
    };
    if (open(p.offline) && press(p.offline->buttons.btnCollect)) return true;
    if (open(p.upgradeLv) && press(p.upgradeLv->buttons.btnCollect)) return true;
    if (open(p.openBox) && press(p.openBox->btnTake)) return true;
    if (open(p.newBallLevel) && press(p.newBallLevel->btnOk)) return true;
    // Free offers are taken (their video), the rest closed; a video that fails closes its offer.
    for (BallOfferPopup* offer :
         {static_cast<BallOfferPopup*>(p.newBallUpgrade), static_cast<BallOfferPopup*>(p.getNewBallLevel),
          static_cast<BallOfferPopup*>(p.getBigBall)}) {
        if (!open(offer)) continue;
        // An offer whose video is running must not be tapped again, so the turn is spent waiting.
        if (offer->InVideo()) return true;
        if (press(offer->buttons.btnFree)) return true;
    }
    if (open(p.getGoldLayer) && press(p.getGoldLayer->buttons.btnCollect)) return true;
    for (GiftPopup* gift :
         {static_cast<GiftPopup*>(p.getGoldVideoLayer), static_cast<GiftPopup*>(p.getDiamondLayer)}) {
        if (open(gift) && press(gift->buttons.btnFree)) return true;
    }
    for (HubPopup* other : {static_cast<HubPopup*>(p.buyGoldLayer), static_cast<HubPopup*>(p.settingUp)}) {
        if (open(other) && press(other->btnClose)) return true;
    }
    if (p.currency.promotion && p.currency.promotion->states.create) return true;  // closes by itself
    for (HubPopup* offer : {static_cast<HubPopup*>(p.upgradeAllBall), static_cast<HubPopup*>(p.goldBuffLayer),
                            static_cast<HubPopup*>(p.boosterLayer)}) {
        if (open(offer) && press(offer->btnClose)) return true;
    }
    // Open but nothing reachable yet (still flying in): the first one, as before.
    if (first) return Tap(first), true;
    // These are tried only when none of the popups before them gave a button, and they are tapped
    // without testing whether something lies over them.
    if (p.buyTicket && p.buyTicket->IsOpen()) return Tap(ObjectOf(p.buyTicket->buttons.close)), true;
    if (Store* store = controller->screens.store; store && store->IsOpen()) return ShopBoosters(*store), true;
    if (SkinLayer* skin = controller->screens.skin; skin && skin->IsOpen())
        return Tap(ObjectOf(skin->buttons.close)), true;
    return false;
}

void HubBot::Act() {
    ParkingManager* mgr = controller ? controller->parkingMgr : nullptr;
    Merged* screen = controller ? controller->screens.mergedLayer : nullptr;
    if (!mgr || !mgr->data || !screen) return;
    // Popups first: one that another screen opened (a stray tap on a side button) hides the hub
    // screen, and only closing it brings the hub back.
    CheckPending();
    // The daily-reward screens lie over the economy's popups: they are dealt with first.
    if (!playRun && DailyRewards()) return;
    if (CollectPopups()) return;
    // Tested after the popups on purpose: with the hub hidden under one, returning earlier would
    // leave that popup open and the bot stuck.
    if (!screen->states.create) return;
    if (mgr->popLayerNum > 0) return;  // a popup is still on its way in or out
    if (playRun) {
        if (screen->buttons.btnStarGame) Tap(ObjectOf(screen->buttons.btnStarGame));
        return;
    }
    if (OpenDailyRewards()) return;
    // Permanent boosters first: the store sells the next one of each kind for diamonds.
    if (AffordableBooster(mgr) && screen->buttons.shop) return Tap(ObjectOf(screen->buttons.shop));

    const int n = mgr->planeCount;
    // The highest equal pair.
    int bestA = -1, bestB = -1, bestLevel = 0;
    // Each pair of places is compared once, and only a strictly higher level replaces the best so
    // far. Levels 3, 5, 3, 5 first give places 0 and 2, then places 1 and 3. Balls at the top
    // level are skipped because they have no next level.
    for (int i = 0; i < n; ++i) {
        Plane* a = mgr->GetPlace(i) ? mgr->GetPlace(i)->GetPlane() : nullptr;
        if (!a || a->merging || a->Level() >= ParkingManager::kMaxBallLevel) continue;
        for (int j = i + 1; j < n; ++j) {
            Plane* b = mgr->GetPlace(j) ? mgr->GetPlace(j)->GetPlane() : nullptr;
            if (b && !b->merging && b->Level() == a->Level() && a->Level() > bestLevel) {
                bestA = i, bestB = j, bestLevel = a->Level();
            }
        }
    }
    if (bestA >= 0) {
        // The ball from bestA is dropped on bestB, so the merged ball is expected in bestB.
        pendingMergePlace_ = bestB;
        pendingMergeLevel_ = bestLevel;
        return Drag(ObjectOf(mgr->GetPlace(bestA)->GetPlane()), Centre(ObjectOf(mgr->GetPlace(bestB))));
    }
    // Then boxes: they hold balls. A box that does not open after a few taps is left alone.
    for (int i = 0; i < n; ++i) {
        ParkingPlace* place = mgr->GetPlace(i);
        GiftBox* box = place ? place->GetBox() : nullptr;
        if (!box) continue;
        // A box still falling into its place may be over a button: tap it once it has landed.
        const platform::Vec3 at = Node_Position::GetPosition(box), home = place->Position();
        if (at.x != home.x || at.y != home.y) continue;
        // The count belongs to the box tapped last and starts again at a different one. The same
        // box is tapped on visits one to three in a row and passed over from the fourth on.
        if (box != lastBox_) lastBox_ = box, boxTaps_ = 0;
        if (++boxTaps_ > kBoxTaps) continue;
        return Tap(ObjectOf(box));
    }
    const int empty = mgr->GetEmptyPlaceCount();
    // With room on the board the turn ends here even if the ball costs too much. The bot then
    // waits for gold and does not sell, since selling is meant for a full board.
    if (empty > 0) {
        if (screen->buyItem && screen->buyItem->Affordable()) {
            pendingBuyEmpty_ = empty;
            Tap(ObjectOf(screen->buyItem));
        }
        return;
    }
    // Full with nothing to merge: sell the cheapest ball the bin takes.
    int cheapest = -1;
    for (int i = 0; i < n; ++i) {
        Plane* a = mgr->GetPlace(i) ? mgr->GetPlace(i)->GetPlane() : nullptr;
        // Only balls at least two levels below the current level are considered: at level 10,
        // balls of 9 and 10 are kept and one of 8 may go.
        if (!a || a->merging || a->Level() >= mgr->curLevelBall->level - 1) continue;
        if (cheapest < 0 || a->Level() < mgr->GetPlace(cheapest)->GetPlane()->Level()) cheapest = i;
    }
    if (cheapest >= 0 && mgr->nodeRecycle)
        Drag(ObjectOf(mgr->GetPlace(cheapest)->GetPlane()), Centre(ObjectOf(mgr->nodeRecycle)));
}

// Returns a copy. The counters come from the bot, while level, player level and gold are read from
// the game's data at the moment of the call, or left as they are when there is no data.
HubBot::Stats HubBot::GetStats() const {
    Stats s = stats_;
    ParkingManager* mgr = controller ? controller->parkingMgr : nullptr;
    if (mgr && mgr->data) {
        const auto& d = mgr->Data();
        s.highestBallLevel = d.level;
        s.playerLevel = d.playerLevel;
        s.gold = d.gold;
    }
    return s;
}

HubBot* AttachHubBot(platform::Engine& engine) {
    if (engine.activeScene().name() != "Menu") return nullptr;
    platform::Object* o = engine.find("MergedController");
    auto* mc = o ? o->getComponent<MergedController>() : nullptr;
    if (!mc) return nullptr;
    // Calling this again returns the bot already there. Two bots would drive the same pointer and
    // break up each other's gestures.
    if (auto* existing = o->getComponent<HubBot>()) return existing;
    auto& bot = o->addComponent<HubBot>();
    bot.controller = mc;
    return &bot;
}

}  // namespace Kestrow::Application
