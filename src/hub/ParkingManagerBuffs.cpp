// ParkingManager: rains, gift boxes, the flying buff and hamster offers, offline earnings and
// the upgrade of all balls.
#include <algorithm>
#include <string>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "framework/Math.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Times.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "hub/FlyBuffBiz.h"
#include "hub/GiftBox.h"
#include "hub/HubPopups.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"

namespace Kestrow::Application {

using Misc::KsBall;
using Misc::KsConfig;
using platform::Ease;

// --- Rains.

void ParkingManager::UseDoubleBuff(float time) {
    auto& d = Data();
    // OnRainTimers subtracts whole frames, so an expired countdown can rest slightly below zero;
    // it is zeroed first to give the new rain its full length. A rain that is still running is
    // extended instead: 20 s left plus 60 makes 80.
    if (d.rainMoneyBuffTime <= 0) d.rainMoneyBuffTime = 0;
    d.rainMoneyBuffTime += time;
    d.goldBuffUseCount = Math::SaturatingAdd(d.goldBuffUseCount, 1);
    // Set before showBuffData, which reads this flag to choose the caption's factor.
    inRainMoney = true;
    showBuffData();
    if (psGoldRain) psGoldRain->play();
}

// Extends or starts the speed rain. The flag has to be set before RestBallSpeed and showBuffData
// run, because both derive their result from it.
void ParkingManager::UseSpeedBuff(float time) {
    auto& d = Data();
    if (d.rainSpeedBuffTime <= 0) d.rainSpeedBuffTime = 0;
    d.rainSpeedBuffTime += time;
    d.boosterBuffUseCount = Math::SaturatingAdd(d.boosterBuffUseCount, 1);
    inRainSpeed = true;
    RestBallSpeed();
    showBuffData();
    Save();
    if (psSpeedUp) psSpeedUp->play();
}

// Derives each ball's interval from the untouched goldInterval, so repeated calls don't compound.
// With goldInterval 3 and speed 1.5 the result is 2, and 1 during a speed rain. Call it after any
// change of boosterSpeed or inRainSpeed.
void ParkingManager::RestBallSpeed() {
    // A zero or negative stored speed falls back to 1, which keeps the division below valid.
    float speed = Data().boosterSpeed > 0 ? Data().boosterSpeed : 1.0f;
    for (KsBall& b : KsConfig::Instance().ballLst) {
        b.CurGoldInterval = b.goldInterval / speed;
        if (inRainSpeed) b.CurGoldInterval *= 0.5f;
    }
}

void ParkingManager::showBuffData() {
    if (!data) return;
    auto& d = Data();
    auto& i18n = I18NManager::Instance();
    if (txtBoosterMoney) {
        // The rain factor multiplies the whole percentage after truncation: a boosterMoney of 1
        // shows 100%, or 500% in a money rain.
        int pct = static_cast<int>(d.boosterMoney * 100) * (inRainMoney ? 5 : 1);
        txtBoosterMoney->SetValue(i18n.GetValue("Gain") + " X" + std::to_string(pct) + "%");
    }
    if (txtBoosterSpeed) {
        // Speed 1.5 shows 150%, or 300% in a speed rain; the 2 matches the halved interval in
        // RestBallSpeed.
        int pct = static_cast<int>(d.boosterSpeed * 100) * (inRainSpeed ? 2 : 1);
        txtBoosterSpeed->SetValue(i18n.GetValue("Speed") + " X" + std::to_string(pct) + "%");
    }
}

void ParkingManager::OnRainTimers(float dt) {
    auto& d = Data();
    if (d.rainSpeedBuffTime > 0) d.rainSpeedBuffTime -= dt;
    // Testing the flag as well as the time makes the end of the rain run once, not on each later
    // frame with an expired countdown.
    if (d.rainSpeedBuffTime <= 0 && inRainSpeed) {
        // Cleared first, since RestBallSpeed would otherwise halve the intervals again.
        inRainSpeed = false;
        RestBallSpeed();
        showBuffData();
        if (psSpeedUp) psSpeedUp->stop();
    }
    if (d.rainMoneyBuffTime > 0) d.rainMoneyBuffTime -= dt;
    if (d.rainMoneyBuffTime <= 0 && inRainMoney) {
        inRainMoney = false;
        showBuffData();
        if (psGoldRain) psGoldRain->stop();
    }
}

// --- Flying buff and hamster.

void ParkingManager::OnFlyBuffTimer(float dt) {
    auto& d = Data();
    d.nextFlyBuffShowTime -= dt;
    // The countdown also runs below the opening level, so it can be far below zero when that level
    // is reached.
    if (d.playerLevel < KsConfig::OpenFlyBufLevel || d.nextFlyBuffShowTime > 0) return;
    // Time spent below the opening level must not turn into a burst of flights.
    d.nextFlyBuffShowTime = std::max(d.nextFlyBuffShowTime, 0.0f) + static_cast<float>(Math::Random(60, 90));
    // The timer is already rearmed here, so a flight that falls due outside the merged state is
    // dropped, not postponed.
    if (IsMergedState() && hooks.sendFlyBuff) hooks.sendFlyBuff();
}

void ParkingManager::OnFlyBufClicked() {
    if (flyBuffBiz) flyBuffBiz->OpenFlyBuff();
}

void ParkingManager::OnHamsterClicked() {
    if (flyBuffBiz) flyBuffBiz->OpenOnHamster();
}

void ParkingManager::ShowGetBigBall() {
    int bonus = curLevelBall->bonusBallLevel;
    // A row without a positive bonus level offers the current best level itself. With bonus 12 the
    // offer is level 13, capped at 50 in the lookup below.
    int level = bonus > 0 ? bonus + 1 : curLevelBall->level;
    KsBall* ball = BallOfLevel(std::min(level, kMaxBallLevel));
    if (ball) {
        popups->ShowGetBigBall(ball);
    } else {
        // OnBoxTimers drops no timed box while inUpdateBoxAd is true, so the flag must not stay
        // set when no popup opens.
        inUpdateBoxAd = false;
    }
}

// --- Gift boxes.

int ParkingManager::BoxBallLevel() const {
    // The table row's own draw is seeded from the device: the game's seeded draw keeps a fixed
    // seed replaying the same boxes.
    return curLeveBox->GetBoxLevel([](double p) { return Math::Probably(p); });
}

void ParkingManager::OnBoxTimers(float dt) {
    auto& d = Data();
    boxTime -= dt;
    if (boxTime <= 0) {
        // Rearmed before the other checks: when no place is empty, this round's box is lost and
        // the next chance comes 25 to 30 s later.
        boxTime = Math::Random(25.0f, 30.0f);
        if (d.playerLevel > 1 && !inUpdateBoxAd) {
            if (ParkingPlace* place = GetEmptyPlace()) {
                const bool spc = Math::Probably(30);
                SpawnABox(spc, place, BoxBallLevel());
            }
        }
    }
    // Boxes owed by OpenSpcBox. One is dropped per call while a place is empty, and the count
    // waits unchanged while the hub is full.
    if (idleBoxNum > 0) {
        if (ParkingPlace* place = GetEmptyPlace()) {
            idleBoxNum -= 1;
            const bool spc = Math::Probably(5);
            SpawnABox(spc, place, BoxBallLevel());
        }
    }
}

GiftBox* ParkingManager::SpawnABox(bool spc, ParkingPlace* parkPlace, int level) {
    if (!parkPlace) return nullptr;
    if (parkPlace->GetPlane() || parkPlace->GetBox()) {
        LOG_WARN("no gift box for place %d: it is taken", parkPlace->index);
        return nullptr;
    }
    GiftBox* box = TakeBox(spc, level, parkPlace);
    if (!box) return nullptr;
    platform::Vec3 at = parkPlace->Position();
    // Combined with the -100 below, this starts the box up to about 100 pixels left or right of
    // the place, and it drifts to the centre as it falls.
    float r = static_cast<float>(Math::Random(0, 200));
    // From above the top edge, in the hub's reference frame whatever the screen's pixels.
    constexpr float h = 0.6f * 1920.0f;
    Node_Position::SetPosition(box, {at.x + r - 100, at.y + h, at.z});
    box->Sequence({Tweener_Move::Move(box, 0.3, at.x, at.y, at.z).setEase(Ease::OutSine),
                   Tweener_Misc::Finish(box, [this, box, parkPlace] {
                       // The position is read again on landing, because the place may have moved
                       // during the 0.3 s fall.
                       Node_Position::SetPosition(box, parkPlace->Position());
                       parkPlace->OnShow();
                       if (IsMergedState()) PlaySound(audioDropBox);
                   })});
    // The cell is written at once, not on landing, so a save during the fall already holds the
    // box. Codes 100 and 101 lie above the top ball level of 50 and can't be mistaken for a ball.
    Data().plantLvs[static_cast<size_t>(parkPlace->index)] = spc ? 101 : 100;
    return box;
}

void ParkingManager::OpenGiftBox(ParkingPlace* parkPlace) {
    GiftBox* box = parkPlace ? parkPlace->GetBox() : nullptr;
    // Special boxes are refused here; they go through ShowOpenSpcGiftBox and OpenSpcBox.
    if (!box || box->isSpc) return;
    // Read while the box is still attached to the place. The range also corrects a level of zero
    // or less to 1.
    int level = std::clamp(box->level, 1, 45);
    parkPlace->SetBox(nullptr);
    Data().plantLvs[static_cast<size_t>(parkPlace->index)] = 0;
    if (Plane* p = SpawnAPlane(level, parkPlace)) {
        p->Sequence({Tweener_Scale::Scale(p, 0.15, 1.5f).setEase(Ease::OutSine),
                     Tweener_Scale::Scale(p, 0.15, 1.0f).setEase(Ease::InSine),
                     Tweener_Misc::Finish(p, [this] { PlaySound(audioOpenBox); })});
    }
    PlayBoxBurst(parkPlace, false);
}

void ParkingManager::ShowOpenSpcGiftBox(ParkingPlace* parkPlace) {
    popups->ShowOpenBox(parkPlace);
}

// Shared by OpenSpcBox and the header's callers, so a level announced beforehand equals the one
// given. A box of level 12 gives 12 with num 1 and 13 with a higher num; one of level 45 stays at
// 45.
int ParkingManager::SpcBoxLevel(ParkingPlace* parkPlace, int num) const {
    GiftBox* box = parkPlace ? parkPlace->GetBox() : nullptr;
    int level = box && box->level > 0 ? box->level : (curLeveBox ? curLeveBox->level1 : 1);
    if (num > 1) level += 1;
    return std::clamp(level, 1, 45);
}

void ParkingManager::OpenSpcBox(ParkingPlace* parkPlace, int num) {
    GiftBox* box = parkPlace ? parkPlace->GetBox() : nullptr;
    if (!box) return;
    // Must precede SetBox(nullptr), because SpcBoxLevel reads the box from the place.
    const int level = SpcBoxLevel(parkPlace, num);
    // The box node may still be shown when the popup was opened without a tap.
    parkPlace->SetBox(nullptr);
    if (box->states.create) box->Destroy(true);
    Data().plantLvs[static_cast<size_t>(parkPlace->index)] = 0;
    if (Plane* p = SpawnAPlane(level, parkPlace)) {
        p->Sequence({Tweener_Scale::Scale(p, 0.15, 1.5f).setEase(Ease::OutSine),
                     Tweener_Scale::Scale(p, 0.15, 1.0f).setEase(Ease::InSine),
                     Tweener_Misc::Finish(p, [this] { PlaySound(audioOpenBox); })});
    }
    PlayBoxBurst(parkPlace, true);
    if (num < 2) return;
    int placed = 0;
    // A num of 2 or more gives four further balls, whatever its exact value. With one empty place,
    // one ball is placed and the other three become idle boxes, whose levels OnBoxTimers draws
    // anew.
    for (; placed < 4; ++placed) {
        ParkingPlace* place = GetEmptyPlace();
        if (!place) break;
        if (Plane* p = SpawnAPlane(level, place)) Pulse(p, 1.5f, 0.15f, 0.15f);
    }
    idleBoxNum += 4 - placed;
}

// --- Offline earnings.

double ParkingManager::CalculateGoldGainedWhileAway(double timeAway) {
    auto& d = Data();
    // The permanent money booster counts, but a money rain does not.
    return d.profitPerSecond * timeAway * d.boosterMoney;
}

void ParkingManager::AdjustTime(float timeAway) {
    // The loop stops at planeCount, so later places are not advanced.
    for (int i = 0; i < planeCount; ++i) {
        if (places[i]) places[i]->AdjustTime(timeAway);
    }
}

// Returns true when the absence was long enough for an award, which is stored in offlineAward for
// OnMergedUiShow to present. Under 300 s the places' own timers are moved forward instead.
bool ParkingManager::DealOfflineProfit() {
    auto& d = Data();
    const int64_t now = Times::Now();
    // A clock set back must not take gold away.
    const int t = static_cast<int>(std::clamp<int64_t>(now - Times::FromStored(d.savaTime), 0, 86400));
    // Moved forward before either exit, so a second call does not count the same absence again.
    d.savaTime = Times::ToStored(now);
    if (t < 300) {
        AdjustTime(static_cast<float>(t));
        return false;
    }
    // Each hour band pays its own rate; the full hours before it count at the sum of the
    // earlier rates.
    static constexpr double kBase[9] = {0, 0.5, 0.8, 1.0, 1.15, 1.25, 1.3, 1.33, 1.35};
    static constexpr double kRate[9] = {0.5, 0.3, 0.2, 0.15, 0.1, 0.05, 0.03, 0.02, 0.01};
    // The -1 keeps a full hour in its own band: 3600 s gives band 0 and 3601 s gives band 1. From
    // the ninth hour on, band 8 applies.
    int band = std::min(8, (t - 1) / 3600);
    double hour = CalculateGoldGainedWhileAway(3600);
    // For 9000 s the band is 2: 0.8 of an hour's profit plus 0.2 of the remaining half hour makes
    // 0.9 hours. A full day yields 1.35 + 0.16 = 1.51 hours.
    double e = kBase[band] * hour + kRate[band] * CalculateGoldGainedWhileAway(t - 3600.0 * band);
    // An award not yet presented is kept if larger; the two are not added.
    d.offlineAward = std::max(d.offlineAward, e);
    return true;
}

// --- Upgrade of all balls.

void ParkingManager::UpgradeAllBall() {
    auto& d = Data();
    d.nextUpgradeAllShowTime = static_cast<float>(Times::DayFirstSecond() + Times::Days(1));
    d.mergedCount = 0;
    for (int i = 0; i < planeCount; ++i) {
        ParkingPlace* place = places[i];
        Plane* plane = place ? place->GetPlane() : nullptr;
        // Merging balls are left out because MergedPlane has already taken off their profit and
        // AfterMergeAnimation will replace them.
        if (!plane || plane->merging || plane->Level() >= kMaxBallLevel) continue;
        int level = plane->Level();
        // The old ball's share comes off here because SpawnAPlane adds the share of its successor.
        d.profitPerSecond -= plane->ballItem->outPutGoldSecond;
        place->SetPlane(nullptr);
        plane->Destroy(true);
        if (Plane* born = SpawnAPlane(level + 1, place)) {
            Node_Scale::SetScale(born, 0.0f);
            born->Sequence({Tweener_Scale::Scale(born, 0.2, 1.5f).setEase(Ease::OutSine),
                            Tweener_Scale::Scale(born, 0.1, 1.0f).setEase(Ease::InSine)});
        }
        PlayMergeBurst(place);
    }
    PlaySound(audioMerge);
    if (d.level < kMaxBallLevel) {
        data->UpgradeBallLv(d.level + 1);
        // Looked up after UpgradeBallLv, so a selection changed there is picked up. Both
        // curSelBall pointers must agree before OnBallChange tells the listeners.
        curSelBall = &KsConfig::Instance().ballLst[static_cast<size_t>(d.selBall)];
        data->curSelBall = curSelBall;
        OnBallChange.raise();
        if (d.level > 3) {
            Sequence({Tweener_Delay::Delay(this, 0.5),
                      Tweener_Misc::Finish(this, [this] { popups->ShowNewBallLevel(curSelBall); })});
        }
        resetCurLevelBallAndQaLst();
        Save();
    }
}

}  // namespace Kestrow::Application
