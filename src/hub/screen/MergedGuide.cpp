// The first-time guide's hands on the hub screen. The step lives in ParkingManager::guideId and
// the preference "ks.guideId": 0 hand over the buy button, 1 drag demonstration (not stored),
// 2 skins, 3 and 4 the start button, 5 done.
#include <functional>

#include "application/ui/UiButton.h"
#include "framework/Node_Position.h"
#include "framework/Node_Rotation.h"
#include "framework/Node_Scale.h"
#include "framework/Storage.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "hub/Merged.h"
#include "hub/MergedBuyItem.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using platform::LoopType;

namespace {
constexpr const char* kGuideKey = "ks.guideId";
constexpr int kGuideEnded = 5;
// Used for every placement and move of the guide hand, so that a tween between two points leaves
// its z unchanged.
constexpr float kGuideDepth = -200;

// Writes the step to the manager, if there is one, and to the preferences in any case. Saving at
// once keeps the step even if the game is closed right after.
void StoreGuide(ParkingManager* mgr, int step) {
    if (mgr) mgr->guideId = step;
    Storage::SetInt(kGuideKey, step);
    Storage::Save();
}
}  // namespace

// Calling this again while the hand is up changes nothing, so the loops are not restarted in
// mid-motion. HideNodeHand clears the flag and allows the next start.
void Merged::ShowNodeHand() {
    if (!nodeHand || handShown_) return;
    handShown_ = true;
    Node* h = nodeHand;
    h->Create(true);
    // Tweens left from an earlier showing are stopped first, and then scale and rotation are
    // reset, as a stopped tween can leave the hand in any pose.
    h->StopTweens(false);
    Node_Scale::SetScale(h, {0.7f, 0.7f, 1});
    Node_Rotation::SetRotation(h, 0, 0, 0);
    h->Sequence({Tweener_Delay::Delay(h, 0.5), Tweener_Rotate::Rotate(h, 0.1, 0, 0, 20),
                 Tweener_Rotate::Rotate(h, 0.1, 0, 0, 0), Tweener_Delay::Delay(h, 1),
                 Tweener_Misc::Loops(h, -1, LoopType::Restart)});
    // Both loops last 1.7 seconds (0.5 + 0.1 + 0.1 + 1 and 0.4 + 0.2 + 0.2 + 0.9), so tilt and
    // press stay in step, both at their peak after 0.6 seconds. Change the delays of one and the
    // other has to match.
    h->Sequence({Tweener_Delay::Delay(h, 0.4), Tweener_Scale::Scale(h, 0.2, 0.5f, 0.5f, 1),
                 Tweener_Scale::Scale(h, 0.2, 0.7f, 0.7f, 1), Tweener_Delay::Delay(h, 0.9),
                 Tweener_Misc::Loops(h, -1, LoopType::Restart)});
}

void Merged::HideNodeHand() {
    handShown_ = false;
    if (!nodeHand) return;
    nodeHand->StopTweens(false);
    nodeHand->Destroy(true);
}

void Merged::PlaceGuideMarkers() {
    if (!parkingMgr) return;
    // Markers follow the places, whose x depends on how many are open.
    Node* markers[3] = {nodePark1, nodePark2, nodePark3};
    // Marker 1 stands on place 1, marker 2 on place 0 and marker 3 on place 2. A missing place
    // leaves its marker where it was.
    const int places[3] = {1, 0, 2};
    for (int i = 0; i < 3; ++i) {
        ParkingPlace* p = parkingMgr->GetPlace(places[i]);
        if (markers[i] && p) Node_Position::SetPosition(markers[i], p->Position());
    }
}

// Callers check nodeGuideHand before they come here. Any running motion is cut and the pose reset,
// so a new step can take over from an unfinished one.
void Merged::ShowGuideHandAt(platform::Vec2 from) {
    Node* g = nodeGuideHand;
    g->Create(true);
    g->StopTweens(false);
    g->object().transform().setSiblingIndex(100);
    Node_Rotation::SetRotation(g, 0, 0, 0);
    Node_Scale::SetScale(g, 1.0f);
    Node_Position::SetPosition(g, from.x, from.y, kGuideDepth);
}

void Merged::ShowGuideStep2() {
    if (!nodeGuideHand) return;
    Node* g = nodeGuideHand;
    g->StopTweens(false);
    // The tweens run on the screen itself so that the delay survives the hand being hidden.
    Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this, g] {
                  PlaceGuideMarkers();
                  ParkingPlace* place = parkingMgr ? parkingMgr->GetPlace(1) : nullptr;
                  Plane* plane = place ? place->GetPlane() : nullptr;
                  // Two level-1 balls merge; any other ball is shown moving to an empty place.
                  Node* marker = plane && plane->Level() != 1 ? nodePark3 : nodePark2;
                  platform::Vec3 from = Node_Position::GetPosition(nodePark1);
                  platform::Vec3 to = Node_Position::GetPosition(marker);
                  ShowGuideHandAt({from.x, from.y});
                  // One drag takes 1.1 seconds. The hand and the target are captured by value
                  // because the tweens run after this function has ended.
                  auto once = [g, to](std::function<void()> then) {
                      g->Sequence({Tweener_Delay::Delay(g, 0.3), Tweener_Rotate::Rotate(g, 0.1, 0, 0, 4),
                                   Tweener_Move::Move(g, 0.3, to.x, to.y, kGuideDepth),
                                   Tweener_Rotate::Rotate(g, 0.1, 0, 0, 0), Tweener_Delay::Delay(g, 0.3),
                                   Tweener_Misc::Finish(g, std::move(then))});
                  };
                  // The first drag ends by putting the hand back at the start and running a second
                  // one, which then removes the hand.
                  once([g, from, once] {
                      Node_Position::SetPosition(g, from.x, from.y, kGuideDepth);
                      once([g] { g->Destroy(true); });
                  });
              })});
}

// Without a button the result is (0, 0). A button at (300, 200) with the default offset gives
// (320, 170).
platform::Vec2 Merged::GuideTarget(Node* button) const {
    if (!button) return {};
    platform::Vec3 p = Node_Position::GetPosition(button);
    // Buttons inside a group (the wheel) are placed relative to it; the ones used here are not.
    return {p.x + layout.guideOffset.x, p.y + layout.guideOffset.y};
}

void Merged::ShowGuideStep3() {
    if (!nodeGuideHand) return;
    Node* g = nodeGuideHand;
    // A hand still on screen glides on from where it is; otherwise it starts at marker 2. This is
    // read before ShowGuideHandAt, which overwrites the position.
    platform::Vec3 start =
        g->states.create ? Node_Position::GetPosition(g) : Node_Position::GetPosition(nodePark2);
    ShowGuideHandAt({start.x, start.y});
    platform::Vec2 to = GuideTarget(buttons.btnSkin);
    g->Sequence({Tweener_Move::Move(g, 0.5, to.x, to.y, kGuideDepth), Tweener_Rotate::Rotate(g, 0.1, 0, 0, 4),
                 Tweener_Rotate::Rotate(g, 0.1, 0, 0, 0), Tweener_Delay::Delay(g, 3),
                 Tweener_Misc::Finish(g, [g] { g->Destroy(true); })});
    // After a while the guide moves on to the start button, unless the player moved it on.
    Node* timer = controller ? static_cast<Node*>(controller) : static_cast<Node*>(this);
    timer->Sequence({Tweener_Delay::Delay(timer, layout.guideStep4Delay), Tweener_Misc::Finish(timer, [this] {
                         // The player may have moved the guide on during the wait; storing 3 then
                         // would set it back.
                         if (!parkingMgr || parkingMgr->guideId != 2) return;
                         StoreGuide(parkingMgr, 3);
                         // The step is stored even when the screen is hidden; only the hand needs
                         // the screen to be up.
                         if (states.create) ShowGuideStep4();
                     })});
}

void Merged::ShowGuideStep4() {
    if (!nodeGuideHand || !states.create) return;
    Node* g = nodeGuideHand;
    platform::Vec3 start =
        g->states.create ? Node_Position::GetPosition(g) : Node_Position::GetPosition(buyItem);
    ShowGuideHandAt({start.x, start.y});
    platform::Vec2 to = GuideTarget(buttons.btnStarGame);
    // The wobble is a sequence of its own, started when the move ends, because a loop around both
    // would repeat the move too. It runs until the hand's tweens are stopped, as EndGuide does.
    g->Sequence({Tweener_Move::Move(g, 0.5, to.x, to.y, kGuideDepth), Tweener_Misc::Finish(g, [g] {
                     g->Sequence({Tweener_Rotate::Rotate(g, 0.1, 0, 0, 4),
                                  Tweener_Rotate::Rotate(g, 0.1, 0, 0, 0), Tweener_Delay::Delay(g, 3),
                                  Tweener_Misc::Loops(g, -1, LoopType::Restart)});
                 })});
}

void Merged::EndGuide() {
    if (nodeGuideHand) {
        nodeGuideHand->StopTweens(false);
        nodeGuideHand->Destroy(true);
    }
    HideNodeHand();
    // The hands are removed before this check, so they go even if the guide had ended already;
    // only the repeated save is skipped.
    if (parkingMgr && parkingMgr->guideId == kGuideEnded) return;
    StoreGuide(parkingMgr, kGuideEnded);
}

}  // namespace Kestrow::Application
