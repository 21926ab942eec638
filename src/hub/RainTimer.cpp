/*
 * Shows the time left of the gold and speed rains as two pills, centred when one runs and side by
 * side when both do. Update reads the buff times from the manager's data and touches the pills
 * only when a whole second changes; the positions change only when a rain starts or ends. The
 * owner has to set parkingMgr after build, as Update does nothing until then.
 */
#include "hub/RainTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "application/GameDataModel.h"
#include "application/ui/UiCurrencyPill.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Position.h"
#include "hub/ParkingManager.h"
#include "platform/Object.h"

namespace Kestrow::Application {

using namespace Ui;

RainTimer* RainTimer::build(platform::Object* parent, platform::Vec2 centre, platform::Vec2 size, float gap) {
    platform::Object* o = UiFactory::MakeFill(parent, "RainTimer");
    auto& t = o->addComponent<RainTimer>();
    t.CacheComponents();
    t.autocreate = true;
    t.centre = centre;
    t.gap = gap;
    t.gold = UiFactory::MakePill(
        o, {.name = "GoldRain", .icon = UiStyle::coin, .amount = "", .place = {{0.5f, 0.5f}, centre, size}});
    t.speed = UiFactory::MakePill(
        o, {.name = "SpeedRain", .icon = "UI/boost", .amount = "", .place = {{0.5f, 0.5f}, centre, size}});
    // Both pills start hidden at the same centre; Update creates one when its rain runs. The casts
    // give the list a single element type.
    for (Node* pill : {static_cast<Node*>(t.gold), static_cast<Node*>(t.speed)}) {
        pill->autocreate = false;
        pill->object().setActive(false);
    }
    return &t;
}

void RainTimer::Format(float seconds, char* buf, int size) {
    // Rounding up keeps the last part of a second visible: 59.2 becomes 60 and reads "x2 1:00".
    // Negative time reads as zero.
    const int s = std::max(0, static_cast<int>(std::ceil(seconds)));
    std::snprintf(buf, static_cast<size_t>(size), "x2 %d:%02d", s / 60, s % 60);
}

void RainTimer::Update() {
    if (!parkingMgr || !parkingMgr->data) return;
    const GameDataModel& d = parkingMgr->Data();
    const int goldLeft = d.rainMoneyBuffTime > 0 ? static_cast<int>(std::ceil(d.rainMoneyBuffTime)) : 0;
    const int speedLeft = d.rainSpeedBuffTime > 0 ? static_cast<int>(std::ceil(d.rainSpeedBuffTime)) : 0;
    // The shown values start at -1, which no count can equal, so the first pass always goes
    // through.
    if (goldLeft == shownGold_ && speedLeft == shownSpeed_) return;
    // Compares running with not running, so a tick from 9 to 8 moves nothing while 1 to 0 does.
    const bool relayout = (goldLeft > 0) != (shownGold_ > 0) || (speedLeft > 0) != (shownSpeed_ > 0);
    shownGold_ = goldLeft;
    shownSpeed_ = speedLeft;
    char buf[24];
    for (auto [pill, left] : {std::pair{gold, goldLeft}, std::pair{speed, speedLeft}}) {
        if (!pill) continue;
        if (left <= 0) {
            // The state is checked so that a hidden pill is not destroyed again, nor a visible one
            // created again on each tick.
            if (pill->states.create) pill->Destroy(true);
            continue;
        }
        if (!pill->states.create) pill->Create(true);
        Format(static_cast<float>(left), buf, sizeof buf);
        pill->SetAmount(buf);
    }
    if (!relayout) return;
    const bool both = goldLeft > 0 && speedLeft > 0;
    // With a gap of 200 and both rains running the pills stand 100 to either side of the centre;
    // once one ends, the other moves back to the middle.
    if (gold) Node_Position::SetPosition(gold, centre.x - (both ? gap / 2 : 0), centre.y);
    if (speed) Node_Position::SetPosition(speed, centre.x + (both ? gap / 2 : 0), centre.y);
}

}  // namespace Kestrow::Application
