// ParkingManager: merging, swapping, recycling, boosters, check-in and the hub screen's show.
#include <algorithm>

#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "framework/Math.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "hub/BuffButton.h"
#include "hub/GiftBox.h"
#include "hub/HubFx.h"
#include "hub/HubPopups.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"

namespace Kestrow::Application {

using Misc::KsBall;
using Misc::KsBooster;
using Misc::KsConfig;
using platform::Ease;

// Both steps run in one sequence, so it lasts up + down seconds and ends at scale 1 whatever the
// starting scale. The node must not be null.
void ParkingManager::Pulse(Node* node, float to, float up, float down) {
    node->Sequence({Tweener_Scale::Scale(node, up, to).setEase(Ease::OutSine),
                    Tweener_Scale::Scale(node, down, 1.0f).setEase(Ease::InSine)});
}

void ParkingManager::PlayMergeBurst(ParkingPlace* place) {
    platform::Vec3 p = place->Position();
    if (fx) {
        // The burst takes its level from the ball standing there now, so call this after the new
        // ball is spawned. An empty place counts as level 1.
        Plane* born = place->GetPlane();
        fx->MergeBurst({p.x, p.y}, born ? born->Level() : 1, place);
        return;
    }
    if (!psMerge) return;
    psMerge->transform().setLocalPosition({p.x, p.y + 50, p.z - 350});
    psMerge->play();
}

void ParkingManager::PlayBoxBurst(ParkingPlace* place, bool big) {
    // Without HubFx the merge burst stands in, and big has no effect.
    if (!fx) {
        PlayMergeBurst(place);
        return;
    }
    platform::Vec3 p = place->Position();
    fx->BoxOpen({p.x, p.y}, big);
}

// --- Merging.

void ParkingManager::MergedPlane(ParkingPlace* originalPlace, ParkingPlace* targetPlace) {
    if (!originalPlace || !targetPlace || originalPlace == targetPlace) return;
    Plane* dragged = originalPlace->GetPlane();
    Plane* target = targetPlace->GetPlane();
    // The checks come before any state changes, so a refused merge leaves profit, cells and
    // counters as they were. The top level is refused because it has no successor row.
    if (!dragged || !target || dragged->Level() != target->Level() || dragged->Level() >= kMaxBallLevel) {
        LOG_WARN("merge of unequal or top balls refused");
        return;
    }
    auto& d = Data();
    const int L = dragged->Level();
    KsBall* ball = dragged->ballItem;
    KsBall* next = BallOfLevel(L + 1);
    d.mergedCount = Math::SaturatingAdd(d.mergedCount, 1);
    d.mergedCountAcc = Math::SaturatingAdd(d.mergedCountAcc, 1);
    data->MarkDirty();
    // Both old shares leave at once, while the new one arrives when AfterMergeAnimation spawns the
    // ball. Two balls yielding 10 each take 20 off now; the next level's yield is added about 0.3
    // s later.
    d.profitPerSecond -= 2 * ball->outPutGoldSecond;
    // The cells take the final result before the animation starts, so a save in between holds one
    // ball of level L + 1 and not the two old ones.
    d.plantLvs[static_cast<size_t>(originalPlace->index)] = 0;
    d.plantLvs[static_cast<size_t>(targetPlace->index)] = L + 1;
    AddExp(next->mergeExp);

    // Both planes are locked until the animation has replaced them.
    dragged->merging = true;
    target->merging = true;
    // Running tweens, such as a pulse, would fight the merge movement over position and scale.
    dragged->StopTweens(false);
    platform::Vec3 at = targetPlace->Position();
    // The dragged ball jumps onto the target so that the two can part by 130 pixels to either side
    // and meet there again.
    Node_Position::SetPosition(dragged, at);
    dragged->Spawn(
        {dragged->Sequence({Tweener_Move::MoveBy(dragged, 0.2, -130, 0, 0),
                            Tweener_Delay::Delay(dragged, 0.05),
                            Tweener_Move::MoveBy(dragged, 0.05, 130, 0, 0),
                            Tweener_Misc::Finish(dragged,
                                                 [originalPlace, dragged] {
                                                     // The original place is cleared only if it still
                                                     // holds this ball; another one put there during the
                                                     // animation must stay.
                                                     if (originalPlace->GetPlane() == dragged)
                                                         originalPlace->SetPlane(nullptr);
                                                     dragged->Destroy(true);
                                                 })}),
         dragged->Sequence({Tweener_Scale::Scale(dragged, 0.2, 1.1f), Tweener_Delay::Delay(dragged, 0.05),
                            Tweener_Scale::Scale(dragged, 0.05, 1.0f)})});
    target->StopTweens(false);
    target->Spawn(
        {target->Sequence({Tweener_Move::MoveBy(target, 0.2, 130, 0, 0), Tweener_Delay::Delay(target, 0.05),
                           Tweener_Move::MoveBy(target, 0.05, -130, 0, 0),
                           Tweener_Misc::Finish(target,
                                                [this, L, targetPlace, target] {
                                                    // Both balls move for 0.2 + 0.05 + 0.05 = 0.3 s, and
                                                    // the target's end triggers the replacement. The
                                                    // dragged ball removes itself in its own finish
                                                    // step.
                                                    AfterMergeAnimation(L, targetPlace);
                                                    (void)target;
                                                })}),
         target->Sequence({Tweener_Scale::Scale(target, 0.2, 1.1f), Tweener_Delay::Delay(target, 0.05),
                           Tweener_Scale::Scale(target, 0.05, 1.0f)})});

    // Merging two balls of the current best level produces a level not reached before. The unlock
    // happens now, while the animation is still running.
    if (L == curLevelBall->level) OnNewBallLevel(L, targetPlace);
    if (hooks.taskMergedBall) hooks.taskMergedBall();
}

void ParkingManager::AfterMergeAnimation(int L, ParkingPlace* targetPlace) {
    // The old target ball is detached before SpawnAPlane puts its successor on the same place. Its
    // profit isn't touched, since MergedPlane has already subtracted it.
    if (Plane* old = targetPlace->GetPlane()) {
        targetPlace->SetPlane(nullptr);
        old->Destroy(true);
    }
    // SpawnAPlane adds the new ball's profit; the cell already says L + 1.
    if (Plane* born = SpawnAPlane(L + 1, targetPlace)) {
        Node_Scale::SetScale(born, 0.0f);
        born->Sequence({Tweener_Scale::Scale(born, 0.2, 1.5f).setEase(Ease::OutSine),
                        Tweener_Scale::Scale(born, 0.1, 1.0f).setEase(Ease::InSine)});
    }
    // Runs after the spawn so that the burst shows the new level.
    PlayMergeBurst(targetPlace);
    PlaySound(audioMerge);
    int top = curLevelBall->level;
    // The random draw stands last, so it is made only when the other conditions hold. With a best
    // level of 9 or 36 no draw takes place.
    if (top >= 10 && top <= 35 && top != L && static_cast<double>(Times::Now()) > Data().nextUpgradeAllShowTime &&
        Math::Probably(3)) {
        popups->ShowUpgradeAllBall();
    }
}

// Called by MergedPlane with the level of the two merged balls, so the unlocked level is L + 1.
// The selection is refreshed before listeners, the quick-buy list and the save see it.
void ParkingManager::OnNewBallLevel(int L, ParkingPlace* target) {
    data->UpgradeBallLv(L + 1);
    auto& d = Data();
    curSelBall = &KsConfig::Instance().ballLst[static_cast<size_t>(d.selBall)];
    data->curSelBall = curSelBall;
    // The first new level completes this guide step. The new step is stored at once, apart from
    // the hub data that Save handles at the end.
    if (guideId == 1) {
        guideId = 2;
        showGuideStep3();
        Storage::SetInt("ks.guideId", guideId);
        Storage::Save();
    }
    if (L > 3) {
        // The 0.4 s wait outlasts the 0.3 s merge animation, so the popup opens after the new ball
        // has appeared.
        Sequence({Tweener_Delay::Delay(this, 0.4), Tweener_Misc::Finish(this, [this, L, target] {
                      // Merges at levels 6, 11, 17 and 23 offer a higher ball, of levels 9, 13, 19
                      // and 25. For other levels offered is 0, which leads to the plain new-level
                      // popup.
                      int offered = L == 6 ? L + 3 : (L == 11 || L == 17 || L == 23) ? L + 2 : 0;
                      KsBall* ball = offered ? BallOfLevel(std::min(offered, kMaxBallLevel)) : nullptr;
                      if (ball) {
                          popups->ShowGetNewBallLevel(target, curSelBall, ball);
                      } else {
                          popups->ShowNewBallLevel(curSelBall);
                      }
                  })});
    }
    if (L == 5 && hooks.showShopRedDot) hooks.showShopRedDot();
    // Raised after both curSelBall pointers have been updated, so a listener reads the new
    // selection.
    OnBallChange.raise();
    resetCurLevelBallAndQaLst();
    Save();
}

// --- Swapping, moving, recycling.

void ParkingManager::SwapPlace(ParkingPlace* originalPlace, ParkingPlace* targetPlace) {
    Plane* dragged = originalPlace ? originalPlace->GetPlane() : nullptr;
    Plane* other = targetPlace ? targetPlace->GetPlane() : nullptr;
    if (!dragged || !other || originalPlace == targetPlace) return;
    dragged->parkingPlace = targetPlace;
    // This overwrites the target's link to its own ball, which is why that ball was fetched into a
    // local variable beforehand.
    targetPlace->SetPlane(dragged);
    dragged->StopTweens(false);
    Node_Position::SetPosition(dragged, targetPlace->Position());
    Pulse(dragged, 1.5f, 0.15f, 0.15f);

    other->parkingPlace = originalPlace;
    originalPlace->SetPlane(other);
    other->StopTweens(false);
    platform::Vec3 back = originalPlace->Position();
    // The dragged ball is put in place directly, while the other slides over in 0.3 s and bounces
    // near the end of its way.
    other->Spawn(
        {other->Sequence({Tweener_Delay::Delay(other, 0.25),
                          Tweener_Scale::Scale(other, 0.05, 1.3f).setEase(Ease::OutSine),
                          Tweener_Scale::Scale(other, 0.05, 1.0f).setEase(Ease::InSine)}),
         other->Sequence({Tweener_Move::Move(other, 0.3, back.x, back.y, back.z).setEase(Ease::InSine)})});
    auto& d = Data();
    // Written from the balls themselves, after the exchange, so the cells match what now stands on
    // the places.
    d.plantLvs[static_cast<size_t>(targetPlace->index)] = dragged->Level();
    d.plantLvs[static_cast<size_t>(originalPlace->index)] = other->Level();
}

// The plane has to be the one standing on originalPlace, since that place is cleared without a
// check. The total profit doesn't change.
void ParkingManager::MovePlaneToEmptyParkingPlace(Plane* plane, ParkingPlace* originalPlace,
                                                  ParkingPlace* targetPlace) {
    if (!plane || !originalPlace || !targetPlace || !targetPlace->IsEmpty()) return;
    originalPlace->SetPlane(nullptr);
    plane->parkingPlace = targetPlace;
    Node_Position::SetPosition(plane, targetPlace->Position());
    targetPlace->SetPlane(plane);
    auto& d = Data();
    // Copied before the original cell is zeroed below; the other order would lose the level.
    d.plantLvs[static_cast<size_t>(targetPlace->index)] =
        d.plantLvs[static_cast<size_t>(originalPlace->index)];
    d.plantLvs[static_cast<size_t>(originalPlace->index)] = 0;
}

void ParkingManager::Recycle(ParkingPlace* place) {
    Plane* plane = place ? place->GetPlane() : nullptr;
    if (!plane) return;
    // Fetched before the place lets go of the ball; the price, the label and the profit below all
    // come from this row.
    KsBall* ball = plane->ballItem;
    PlaySound(audioRemoveUnit);
    if (fx && nodeRecycle) {
        platform::Vec3 at = Node_Position::GetPosition(nodeRecycle);
        fx->GoldLabel({at.x, at.y}, MoneyFormat::Default(ball->sellGold), true);
    } else if (poolTextGold && nodeRecycle) {
        // If the pool yields something other than a Text, the label is skipped, but the gold is
        // still paid below.
        if (auto* label = dynamic_cast<Entities::Text*>(poolTextGold->Create())) {
            Node_Misc::SetParent(label, nodeRecycle);
            Node_Position::SetPosition(label, 0, 0, 0);
            label->SetValue(MoneyFormat::Default(ball->sellGold));
            Node_Color::SetFade(label, 0.0f);
            // Fading takes 0.25 + 0.1 + 0.15 = 0.5 s and rising 0.35 + 0.15 = 0.5 s, so the label
            // is destroyed just as it has become invisible.
            label->Spawn(
                {label->Sequence({Tweener_Color::Fade(label, 0.25, 1.0f), Tweener_Delay::Delay(label, 0.1),
                                  Tweener_Color::Fade(label, 0.15, 0.0f)}),
                 label->Sequence({Tweener_Move::MoveBy(label, 0.35, 0, 200),
                                  Tweener_Move::MoveBy(label, 0.15, 0, 50),
                                  Tweener_Misc::Finish(label, [label] { label->Destroy(true); })})});
        }
    }
    AddGold(ball->sellGold);
    auto& d = Data();
    // Recycling ends this ball's income, so its share leaves the total together with its saved
    // cell.
    d.profitPerSecond -= ball->outPutGoldSecond;
    d.plantLvs[static_cast<size_t>(place->index)] = 0;
    place->SetPlane(nullptr);
}

// Grants a ball of the given level and unlocks that level. The unlock, the selection and the save
// happen even when no place can take the ball.
void ParkingManager::GetNewBallLevel(ParkingPlace* place, int level) {
    if (!place || !BallOfLevel(level)) {
        LOG_WARN("higher ball level %d cannot be granted", level);
        return;
    }
    // The merged ball may have been moved away before the offer was taken: the grant then goes
    // to its place when empty, else to the first empty place.
    if (Plane* old = place->GetPlane()) {
        Data().profitPerSecond -= old->ballItem->outPutGoldSecond;
        place->SetPlane(nullptr);
        old->Destroy(true);
        Data().plantLvs[static_cast<size_t>(place->index)] = 0;
    } else if (!place->IsEmpty()) {
        place = GetEmptyPlace();
    }
    if (place) {
        SpawnAPlane(level, place);
    } else {
        LOG_WARN("no place for the granted ball of level %d; the level is still unlocked", level);
    }
    // selBall is an index from zero, so level 9 is stored as 8.
    Data().selBall = level - 1;
    data->UpgradeBallLv(level);
    curSelBall = &KsConfig::Instance().ballLst[static_cast<size_t>(Data().selBall)];
    data->curSelBall = curSelBall;
    OnBallChange.raise();
    resetCurLevelBallAndQaLst();
    Save();
}

// Stops at the first lack of an empty place. Unlike in OpenSpcBox, balls that don't fit are not
// turned into idle boxes.
void ParkingManager::AddWheelBalls() {
    for (int i = 0; i < 4; ++i) {
        ParkingPlace* place = GetEmptyPlace();
        if (!place) break;
        if (Plane* p = SpawnAPlane(curLeveBox->level1, place)) Pulse(p, 1.5f, 0.15f, 0.15f);
    }
}

// --- Permanent boosters.

void ParkingManager::SortBoosters() {
    // The stable sort keeps rows that compare equal in the order they already had, so the shop
    // list doesn't shuffle between calls.
    std::stable_sort(boosterLst.begin(), boosterLst.end(),
                     [](const KsBooster* a, const KsBooster* b) { return *a < *b; });
}

void ParkingManager::InitBooster() {
    auto& d = Data();
    auto& cfg = KsConfig::Instance();
    // These are the values for a player without permanent boosters; the two stored levels are
    // applied on top further down.
    d.boosterMoney = 1;
    d.discount = 1;
    d.boosterSpeed = 1.5f;
    // Takes the level by reference, so an out-of-range stored value is corrected in the data as
    // well. The level is the number of bought rows and, at the same time, the index of the next
    // one.
    auto apply = [](std::vector<KsBooster>& lst, int& lv) {
        // The rows outlive the hub scene: start their flags over.
        for (KsBooster& b : lst) {
            b.current = false;
            b.buyed = false;
            b.weight = b.price;
        }
        const int n = static_cast<int>(lst.size());
        if (lv < 0) lv = 0;
        if (lv > n - 1) {
            // Everything is bought and no row is current. The cap also keeps the index level - 1
            // used below inside the list, and an empty list ends at level 0.
            lv = n;
        } else {
            lst[static_cast<size_t>(lv)].current = true;
            lst[static_cast<size_t>(lv)].weight = 0;
        }
        // With level 3, rows 0 to 2 are marked as bought and row 3 is current. The weights become
        // 0 for the current row, price + 10000 for bought rows and the plain price for the rest.
        for (int i = 0; i < lv; ++i) {
            lst[static_cast<size_t>(i)].buyed = true;
            lst[static_cast<size_t>(i)].weight = lst[static_cast<size_t>(i)].price + 10000;
        }
    };
    apply(cfg.moneyBoosterLst, d.boosterMoneyLv);
    apply(cfg.discountBoosterLst, d.discountLv);
    // Only the last bought row counts, not the sum of all. With level 3, row 2 decides: a num of
    // 50 makes the factor 1.5.
    if (d.boosterMoneyLv > 0)
        d.boosterMoney = 1 + cfg.moneyBoosterLst[static_cast<size_t>(d.boosterMoneyLv - 1)].num / 100.0f;
    // Works the other way round: a num of 10 lowers the price factor to 0.9.
    if (d.discountLv > 0)
        d.discount = 1 - cfg.discountBoosterLst[static_cast<size_t>(d.discountLv - 1)].num / 100.0f;
    boosterLst.clear();
    // Alternates money and discount rows until both lists are used up. The entries point into the
    // configuration's vectors, so those must not be resized while boosterLst is in use.
    for (size_t i = 0; i < std::max(cfg.moneyBoosterLst.size(), cfg.discountBoosterLst.size()); ++i) {
        if (i < cfg.moneyBoosterLst.size()) boosterLst.push_back(&cfg.moneyBoosterLst[i]);
        if (i < cfg.discountBoosterLst.size()) boosterLst.push_back(&cfg.discountBoosterLst[i]);
    }
    SortBoosters();
    inRainSpeed = inRainMoney = false;
    // Comes after boosterSpeed and the rain flags are set, since the intervals and the captions
    // are computed from them.
    RestBallSpeed();
    showBuffData();
}

void ParkingManager::BuyBooster(KsBooster* item) {
    if (!item) return;
    auto& d = Data();
    if (!CheckEnoughDiamond(item->price)) {
        Notify(HubNotice::NOTENOUGHDIAMOND);
        return;
    }
    auto& cfg = KsConfig::Instance();
    const bool money = item->type == 1;
    // A reference to the stored level, so the assignment after payment changes the player data
    // directly.
    int& lv = money ? d.boosterMoneyLv : d.discountLv;
    std::vector<KsBooster>& lst = money ? cfg.moneyBoosterLst : cfg.discountBoosterLst;
    // Rows can be bought only in order: oid must equal the number already bought. A repeated tap
    // on a bought row ends here, before any diamonds are taken.
    if ((item->type != 1 && item->type != 2) || item->oid != lv) {
        showBuffData();
        return;
    }
    SubDiamond(item->price);
    item->current = false;
    item->buyed = true;
    item->weight = item->price + 10000;
    // Buying the row with oid 2 raises the level to 3, which makes row 3 the next one on offer.
    lv = item->oid + 1;
    if (money) {
        d.boosterMoney = 1 + item->num / 100.0f;
    } else {
        d.discount = 1 - item->num / 100.0f;
    }
    // The next row is marked only if it exists; after the last one the list has no current row.
    if (lv <= 7 && lv < static_cast<int>(lst.size())) {
        lst[static_cast<size_t>(lv)].current = true;
        lst[static_cast<size_t>(lv)].weight = 0;
    }
    // Sorted again because the weights of the bought row and possibly of its successor have just
    // changed.
    SortBoosters();
    Save();
    showBuffData();
}

// --- Check-in and the daily reset.

bool ParkingManager::HasTodyCheckIn() {
    // CheckIn moves this time to the start of the next day, so the answer stays true for the rest
    // of the current day.
    return Times::Now() < Times::FromStored(Data().nextCheckInTime);
}

void ParkingManager::InitDaily() {
    auto& d = Data();
    const int64_t now = Times::Now();
    const int64_t nextCheckIn = Times::FromStored(d.nextCheckInTime);
    // After the seventh check-in all seven days stay marked until the next one is due; then the
    // cycle starts again at day 0.
    if (nextCheckIn < now && d.checkInDay > 6) d.checkInDay = 0;
    auto& days = KsConfig::Instance().dailyLst;
    for (int i = 0; i < 7 && i < static_cast<int>(days.size()); ++i) {
        auto& day = days[static_cast<size_t>(i)];
        // checkInDay counts finished days. With 3, rows 0 to 2 are checked, row 3 is next and rows
        // 4 to 6 are still ahead.
        if (i < d.checkInDay) {
            day.hasCheck = true;
            day.isToday = false;
        } else if (i == d.checkInDay) {
            day.hasCheck = false;
            if (nextCheckIn < now) day.isToday = true;
        } else {
            day.hasCheck = false;
            day.isToday = false;
        }
    }
}

// Doesn't test whether today's check-in was already made; a second call would count another day,
// so callers ask HasTodyCheckIn first.
void ParkingManager::CheckIn() {
    auto& d = Data();
    d.nextCheckInTime = Times::ToStored(Times::DayFirstSecond() + Times::Days(1));
    d.checkInDay = Math::SaturatingAdd(d.checkInDay, 1);
    data->Save();
}

void ParkingManager::InitNextDayBiz() {
    auto& d = Data();
    // Before the stored time nothing happens, so showing the hub repeatedly on one day keeps the
    // progress of the daily tasks.
    if (Times::Now() < Times::FromStored(d.nextDayTime)) return;
    for (auto* task : KsConfig::Instance().dailyTasks) {
        task->state = 0;
        task->completeNum = 0;
        task->Save(false);
    }
    // One storage save after the loop covers all tasks.
    Storage::Save();
    // Rearmed for the start of the next day, however long the player was away.
    d.nextDayTime = Times::ToStored(Times::DayFirstSecond() + Times::Hours(24));
}

// --- The hub screen.

void ParkingManager::OnMergedUiShow() {
    if (!data) return;
    auto& d = Data();
    d.mergedCount = Math::SaturatingAdd(d.mergedCount, 1);
    InitDaily();
    InitNextDayBiz();
    // Lets OnBoxTimers drop timed boxes again if the flag was still set when the screen was left.
    inUpdateBoxAd = false;
    popLayerNum = 0;
    if (poolTextGold) poolTextGold->RecycleAll();
    for (int i = 0; i < planeCount; ++i) {
        if (places[i]) places[i]->OnShow();
    }
    showBuffData();
    // An award of 300 or less is not shown but stays stored, and DealOfflineProfit may later
    // replace it with a larger one.
    if (d.offlineAward > 300) {
        double award = d.offlineAward;
        // Cleared before the popup opens, so showing the hub again doesn't offer the same award
        // twice.
        d.offlineAward = 0;
        recommendBallBuyCount = 40;
        nextRecommendBallTime = Times::Now();
        popups->ShowOffline(award);
    }
    if (guideId == 0 && hooks.guideHand) hooks.guideHand(true);
    data->ResetUi();
    // With 5 s or less left, the effect is not started again for the short remainder.
    if (psGoldRain && d.rainMoneyBuffTime > 5) psGoldRain->play();
    if (psSpeedUp && d.rainSpeedBuffTime > 5) psSpeedUp->play();
    for (BuffButton* b : buffBtnLst) {
        if (!b) continue;
        // The loop below never ends by itself, so the one from an earlier show must be stopped or
        // both would move the button.
        b->StopTweens(false);
        b->Sequence({Tweener_Move::MoveBy(b, 1.5, 0, 10), Tweener_Move::MoveBy(b, 1.4, 0, -10),
                     Tweener_Misc::Loops(b, -1, platform::LoopType::Restart)});
    }
    // Returning to the hub from step 2 or 3 moves the guide on to step 4, and the step is stored
    // so that it survives a restart.
    if (guideId == 2 || guideId == 3) {
        guideId = 4;
        showGuideStep4();
        Storage::SetInt("ks.guideId", guideId);
        Storage::Save();
    }
}

void ParkingManager::OnMergedUiHide() {
    if (!data) return;
    Data().nextMergedUiNotify = static_cast<float>(Times::Now() + Times::Minutes(30));
    data->MarkDirty();
}

}  // namespace Kestrow::Application
