/*
 * Runs the gold harvest of a ball parked on a hub place and keeps the level tag in step with it.
 * Time gathers in harvestTime, which UpdateLogic drains one interval per call and AdjustTime
 * drains in bulk for time spent away. Both read interval and payout from the plane's ballItem and
 * pay through parkMgr, and do nothing without a plane or manager. SetPlane resets the timer and
 * hides the tag when the plane leaves.
 */
#include "hub/ParkingPlace.h"

#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "application/ui/UiFactory.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "hub/GiftBox.h"
#include "hub/HubFx.h"
#include "hub/ParkingManager.h"
#include "hub/Plane.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Kestrow::Application {

ParkingPlace* ParkingPlace::build(platform::Engine& engine, platform::Object* parent, int index, float x,
                                  float y, float size) {
    platform::Engine::Batch batch(engine);
    platform::Object* o =
        Ui::UiFactory::MakeRect(parent, "Place" + std::to_string(index), {x, y}, {size, size});
    Ui::UiFactory::AddImage(o, "UI/place");
    auto& place = o->addComponent<ParkingPlace>();
    place.index = index;
    const float corner = size / 2 - 35;
    // At size 260 the offset is 130 - 35 = 95, so the 70-wide tag ends at 95 + 35 = 130, flush
    // with the pad's edges.
    platform::Object* tag = Ui::UiFactory::MakeRect(o, "TagLv", {-corner, corner}, {70, 70});
    Ui::UiFactory::AddImage(tag, "UI/badge_level");
    auto& tagNode = tag->addComponent<Node>();
    // Shown by SetPlane only: an empty place carries no level tag.
    tagNode.autocreate = false;
    place.nodeTagLv = &tagNode;
    place.txtLv = Ui::UiFactory::MakeText(tag, "Lv", {0, 0}, {70, 70}, 36, "0");
    return &place;
}

void ParkingPlace::OnCreate() {
    plane = nullptr;
}

platform::Vec3 ParkingPlace::Position() {
    return Node_Position::GetPosition(this);
}

void ParkingPlace::SetLevelText(int level) {
    // shownLevel_ starts at -1, so even level 0 is written the first time; after that an unchanged
    // level skips the text update.
    if (!txtLv || level == shownLevel_) return;
    shownLevel_ = level;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%d", level);
    txtLv->SetValue(buf);
}

// Sets one side of the link: p's own parkingPlace, which Plane uses to find its way home, is left
// to the caller. p needs its ballItem first, or the tag reads 0. Elapsed time is cleared on null
// alone, so a plane that directly replaces another inherits harvestTime.
void ParkingPlace::SetPlane(Plane* p) {
    plane = p;
    if (!p) {
        harvestTime = 0;
        SetLevelText(0);
        HideLvTag();
        return;
    }
    SetLevelText(p->Level());
    ShowLvTag();
}

void ParkingPlace::ShowLvTag() {
    if (!nodeTagLv) return;
    nodeTagLv->Create(true);
    nodeTagLv->StopTweens(false);
    Node_Scale::SetScale(nodeTagLv, 0.0f);
    nodeTagLv->Sequence({Tweener_Scale::Scale(nodeTagLv, 0.2, 1.0f)});
}

void ParkingPlace::HideLvTag() {
    if (nodeTagLv) nodeTagLv->Destroy(true);
}

void ParkingPlace::OnShow() {
    if (plane) {
        plane->Create(true);
        plane->OnShow();
        SetLevelText(plane->Level());
        ShowLvTag();
    } else if (box) {
        box->Create(true);
        box->OnShow();
    }
}

void ParkingPlace::UpdateLogic(float dt) {
    if (!plane || !parkMgr) return;
    const Misc::KsBall* ball = plane->ballItem;
    harvestTime += dt;
    if (harvestTime < ball->CurGoldInterval) return;
    // Subtracting keeps the overshoot for the next payout: with an interval of 3, 2.99 + 0.02 =
    // 3.01 pays once and leaves 0.01.
    harvestTime -= ball->CurGoldInterval;
    auto& d = parkMgr->Data();
    double gold = ball->outputGold * d.boosterMoney;
    if (d.rainMoneyBuffTime > 0) gold *= 2;
    if (parkMgr->fx && parkMgr->IsMergedState()) {
        // Formatting builds strings: only when the amount changed.
        if (gold != goldShown_) {
            goldShown_ = gold;
            goldText_ = MoneyFormat::Default(gold);
        }
        const platform::Vec3 at = Position();
        parkMgr->fx->GoldLabel({at.x, at.y}, goldText_);
    } else if (parkMgr->poolTextGold && parkMgr->IsMergedState()) {
        if (auto* label = dynamic_cast<Entities::Text*>(parkMgr->poolTextGold->Create())) {
            if (Node* parent = Node_Misc::GetParent(plane)) Node_Misc::SetParent(label, parent);
            Node_Position::SetPosition(label, Position());
            // Formatting builds strings: only when the amount changed.
            if (gold != goldShown_) {
                goldShown_ = gold;
                goldText_ = MoneyFormat::Default(gold);
            }
            label->SetValue(goldText_);
            Node_Color::SetFade(label, 0.0f);
            // Both sequences last 0.8 s: 0.2 + 0.4 + 0.2 for the fade, 0.3 + 0.5 for the climb of
            // 250. The label is destroyed once it has faded out.
            label->Spawn(
                {label->Sequence({Tweener_Color::Fade(label, 0.2, 1.0f), Tweener_Delay::Delay(label, 0.4),
                                  Tweener_Color::Fade(label, 0.2, 0.0f)}),
                 label->Sequence({Tweener_Move::MoveBy(label, 0.3, 0, 100),
                                  Tweener_Move::MoveBy(label, 0.5, 0, 150),
                                  Tweener_Misc::Finish(label, [label] { label->Destroy(true); })})});
        }
    }
    parkMgr->AddGold(gold);
    if (IsShown() && !plane->isAction && !plane->merging) {
        // A hop cut short leaves the plane off its place, so it is put back first or the offsets
        // would add up. The moves cancel out (+40 -40 +20 -20 +10 -10) over 1 s, and the name lets
        // Plane::Press stop them.
        plane->StopTween("Hop");
        Node_Position::SetPosition(plane, Position());
        plane->Sequence({Tweener_Move::MoveBy(plane, 0.3, 0, 40), Tweener_Move::MoveBy(plane, 0.2, 0, -40),
                         Tweener_Move::MoveBy(plane, 0.15, 0, 20), Tweener_Move::MoveBy(plane, 0.1, 0, -20),
                         Tweener_Move::MoveBy(plane, 0.15, 0, 10), Tweener_Move::MoveBy(plane, 0.1, 0, -10),
                         Tweener_Misc::Name(plane, "Hop")});
    }
}

void ParkingPlace::AdjustTime(float timeAway) {
    if (!plane || !parkMgr) return;
    const Misc::KsBall* ball = plane->ballItem;
    if (ball->CurGoldInterval <= 0) return;
    harvestTime += timeAway;
    // Whole intervals are paid at once: with an interval of 4 and 1 already gathered, 10 away
    // gives 11, so n = 2 and 3 stays in harvestTime. When n is 0 the added time is still kept.
    int n = static_cast<int>(harvestTime / ball->CurGoldInterval);
    if (n <= 0) return;
    harvestTime -= n * ball->CurGoldInterval;
    auto& d = parkMgr->Data();
    double gold = ball->outputGold * n * d.boosterMoney;
    if (d.rainMoneyBuffTime > 0) gold *= 5;
    parkMgr->AddGold(gold);
}

void ParkingPlace::OpenBox() {
    if (!box || !parkMgr) return;
    if (box->isSpc) {
        parkMgr->ShowOpenSpcGiftBox(this);
    } else {
        parkMgr->OpenGiftBox(this);
    }
}

}  // namespace Kestrow::Application
