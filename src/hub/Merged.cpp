/*
 * Runs the hub's main screen: what is visible on it, what its buttons do, and the small animations
 * that draw the player's eye. CustomShow brings the widgets up according to the run level and the
 * player level, and CustomHide takes them down and stops their tweens. Update drives the hamster
 * with one countdown, hamsterTime, which the show and hide steps set again. Most data is read
 * through parkingMgr and the root controller's counter, and the code checks for their absence. The
 * shown* members remember what is on display, so that labels and looping tweens are not set up
 * again needlessly.
 */
#include "hub/Merged.h"

#include <string>

#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/KsData.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiBadge.h"
#include "application/ui/UiButton.h"
#include "framework/Math.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Rotation.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "hub/BallShowItem.h"
#include "hub/BuffButton.h"
#include "hub/BuyTicket.h"
#include "hub/DailyTask.h"
#include "hub/DisplayMore.h"
#include "hub/HubPopups.h"
#include "hub/MergedBuyItem.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using Root = ::Kestrow::Application::Controller;
using Misc::KsConfig;
using platform::Ease;
using platform::LoopType;

namespace {

void HideNode(Node* n) {
    if (n) n->Destroy(true);
}
void ShowNode(Node* n) {
    if (n) n->Create(true);
}
// Reads the create state, so a node that is still fading out counts as shown until its Destroy
// runs.
bool IsShownNode(const Node* n) {
    return n && n->states.create;
}
}  // namespace

// --- Showing and hiding.

bool Merged::CustomShow() {
    Create(true);
    OnShow();
    ShowNode(buttons.endless);
    if (skinLight) {
        ShowNode(skinLight);
        Node_Rotation::SetRotation(skinLight, 0, -66, 0);
    }
    ShowNode(displayMore);
    // The countdown starts afresh each time the screen is shown, however much was left before.
    hamsterTime = layout.hamsterFirst;
    if (showItem) {
        ShowNode(showItem);
        showItem->OnShow();
    }
    ShowNode(buyItem);
    ShowBonusButtons(true);
    if (parkingMgr) {
        // The top-up has to come before OnTicketChange below, or the label would show the count
        // from before it. The data is saved here just when the top-up reports a change.
        if (parkingMgr->data && BuyTicket::DailyTopUp(parkingMgr->Data(), Times::Now())) parkingMgr->Save();
        parkingMgr->OnMergedUiShow();
    }
    OnTicketChange();
    // This is the level of the runs, which also unlocks endless mode. The player level read
    // further down is a separate value and decides about the wheel and the shop hints.
    const int runLevel =
        Root::instance && Root::instance->counter ? Root::instance->counter->values.level : 1;
    if (texts.level && runLevel != shownLevel_) {
        shownLevel_ = runLevel;
        texts.level->SetText(
            Misc::KsFormat(I18NManager::Instance().GetValue("Level {0}"), {std::to_string(runLevel)}));
    }
    const int playerLevel = parkingMgr && parkingMgr->data ? parkingMgr->Data().playerLevel : 1;
    ShowDailyBadges();
    if (playerLevel < KsConfig::OpenSpinLevel) {
        HideNode(nodeWheel);
    } else {
        ShowSpin();
    }
    // The shop hint has three stages: nothing below level 5, a red point at exactly 5, and the
    // animated tip from 6 on.
    if (playerLevel >= 6) {
        ShowShopTip();
    } else if (playerLevel == 5) {
        ShowShopRedPoint();
    } else {
        HideNode(nodeRedShop);
        HideNode(nodeShopTip);
        // ShowShopTip returns at once while this flag is set, so it must be cleared whenever the
        // tip is hidden.
        shopTipShown_ = false;
    }
    return true;
}

void Merged::OnShow() {
    if (Root::instance && Root::instance->adsManager) Root::instance->adsManager->HideDLVideo();
    Screen::OnShow();
}

// Looping tweens are stopped before their nodes are hidden. The hamster goes at once here, without
// the fade that HideHamster plays. Clearing shopTipShown_ lets the next CustomShow start the tip
// again.
bool Merged::CustomHide() {
    HideNode(buttons.endless);
    ShowBonusButtons(false);
    HideFlyBuff();
    if (IsShownNode(buttons.btnHamster)) {
        buttons.btnHamster->StopTweens(false);
        HideNode(buttons.btnHamster);
    }
    HideNode(nodeWheelTip);
    HideNode(nodeWheel);
    HideNodeHand();
    HideNode(nodeRedShop);
    if (nodeShopTip) nodeShopTip->StopTweens(false);
    HideNode(nodeShopTip);
    shopTipShown_ = false;
    if (nodeGuideHand) nodeGuideHand->StopTweens(false);
    HideNode(nodeGuideHand);
    OnHide();
    Destroy(true);
    return true;
}

// An open displayMore panel takes the back action first and closes; the base screen gets it only
// when no panel is open.
bool Merged::OnBack() {
    if (displayMore && displayMore->isShow) {
        displayMore->Close();
        return true;
    }
    return Screen::OnBack();
}

void Merged::OnHide() {
    Screen::OnHide();
}

void Merged::OnDestroy() {
    HideNode(displayMore);
    if (parkingMgr) {
        if (parkingMgr->poolTextGold) parkingMgr->poolTextGold->RecycleAll();
        parkingMgr->OnMergedUiHide();
    }
}

// The bonus buttons not taken yet stand on the canvas: they and their captions go with the
// screen, or they would show beside the store and the skins.
void Merged::ShowBonusButtons(bool shown) {
    if (!parkingMgr) return;
    for (BuffButton* b : parkingMgr->buffBtnLst) {
        if (!b) continue;
        if (shown) {
            ShowNode(b);
        } else {
            // A button may still be animating when the screen closes, so its tweens end before it
            // is hidden.
            b->StopTweens(false);
            HideNode(b);
        }
    }
}

// --- Each frame: the hamster.

void Merged::Update() {
    // Counts down to zero and then goes on in the same frame. With 0.01 s left and a frame of
    // 0.016 s, the code below runs now, not one frame later.
    if (hamsterTime > 0) {
        hamsterTime -= engine().time().deltaTime;
        if (hamsterTime > 0) return;
    }
    if (!parkingMgr || !parkingMgr->data) return;
    auto& d = parkingMgr->Data();
    if (d.playerLevel < layout.hamsterLevel) return;  // stays expired; tested again next frame
    if (!IsHamsterShown()) {
        ShowHamster();
        hamsterTime = layout.hamsterShown;
    } else if (d.goldBuffUseCount > 0) {
        HideHamster();
        // HideHamster has just put a random wait into hamsterTime; this replaces it with the fixed
        // wait after a use, so it must stay below that call.
        hamsterTime = layout.hamsterAfterUse;
    } else {
        // No gold buff is in use, so the hamster stays and is looked at again after another
        // hamsterShown period.
        hamsterTime = layout.hamsterShown;
    }
}

// --- Buttons.

void Merged::StartGame(int gameType) {
    HideNode(skinLight);
    // The mode is stored before the run or the scene starts, so that it is already set when either
    // begins.
    if (Root::instance && Root::instance->counter)
        Root::instance->counter->gameType = static_cast<KsData::GameType>(gameType);
    if (controller) {
        controller->StartRun();
    } else if (Root::instance) {
        Root::instance->LoadScene(MergedController::kStartScene);
    }
}

void Merged::OnPlay() {
    if (parkingMgr) parkingMgr->EndGuide();
    StartGame(static_cast<int>(KsData::GameType::NORMAL));
}

void Merged::OnEndless() {
    if (!parkingMgr || !parkingMgr->data) return;
    const int runLevel =
        Root::instance && Root::instance->counter ? Root::instance->counter->values.level : 1;
    // Repeats the unlock test that OnTicketChange applies to the button, so a call that arrives
    // while the mode is locked does nothing.
    if (runLevel < KsData::ENDLESS_UNLOCK_LV) return;  // locked
    auto& d = parkingMgr->Data();
    if (d.ticketCount <= 0) {
        if (controller && controller->popups.buyTicket) {
            controller->popups.buyTicket->Show();
        } else {
            LOG_WARN("no ticket popup in the hub scene");
        }
        return;
    }
    // Reached only with at least one ticket, so the count cannot go below zero here.
    d.ticketCount -= 1;
    StartGame(static_cast<int>(KsData::GameType::ENDLESS));
}

void Merged::OnWheel() {
    if (controller) controller->OnWheel();
}

void Merged::OnBooster() {
    if (parkingMgr && parkingMgr->popups) parkingMgr->popups->ShowBooster();
}

void Merged::OnSkin() {
    if (!Root::instance) return;
    Root::instance->ChangeState(Root::State::SKIN);
    Screen::Hide();
}

void Merged::OnShop() {
    if (!Root::instance) return;
    Root::instance->ChangeState(Root::State::STORE);
    Screen::Hide();
}

void Merged::OnFlyBuff() {
    if (parkingMgr) parkingMgr->OnFlyBufClicked();
    HideFlyBuff();
}

void Merged::OnHamster() {
    if (!parkingMgr || !parkingMgr->data) return;
    parkingMgr->OnHamsterClicked();
    // The count is read after the manager has handled the click. If it is still 0, no buff is
    // running and the hamster stays; otherwise it leaves and the random wait from HideHamster
    // applies.
    if (parkingMgr->Data().goldBuffUseCount != 0) HideHamster();
}

void Merged::OnTasks() {
    if (controller) controller->ShowDailyTask();
}

void Merged::OnMore() {
    if (displayMore) displayMore->OnShowButton();
}

void Merged::OnCheckIn() {
    if (displayMore) displayMore->OnCheckIn();
}

void Merged::OnGoldShop() {
    if (displayMore) displayMore->OnBuyGold();
}

// --- Tickets.

void Merged::OnTicketChange() {
    if (!parkingMgr || !parkingMgr->data) return;
    KsData* counter = Root::instance ? Root::instance->counter : nullptr;
    const int runLevel = counter ? counter->values.level : 1;
    const bool unlocked = runLevel >= KsData::ENDLESS_UNLOCK_LV;
    if (buttons.endless) buttons.endless->interactable = unlocked;
    // The lock is the inverse of the button: it is created while endless is locked and destroyed
    // once it is open.
    if (nodeEndlessLock) unlocked ? nodeEndlessLock->Destroy(true) : nodeEndlessLock->Create(true);
    if (!unlocked) {
        if (texts.unlockLv && shownUnlocked_ != unlocked) {
            texts.unlockLv->SetText(Misc::KsFormat(I18NManager::Instance().GetValue("From level {0}"),
                                                   {std::to_string(KsData::ENDLESS_UNLOCK_LV)}));
        }
        shownUnlocked_ = false;
        return;
    }
    shownUnlocked_ = true;
    const int tickets = parkingMgr->Data().ticketCount;
    const int best = counter ? counter->values.endlessBestDistance : 0;  // the longest way, in metres
    // Tickets and best distance share one label, so a change in either rewrites it. 2 tickets and
    // a best of 340 read "2/3  340m"; the 3 is fixed text, not a limit applied here.
    if (texts.tickets && (tickets != shownTickets_ || best != shownBest_)) {
        shownTickets_ = tickets;
        shownBest_ = best;
        texts.tickets->SetText(Misc::KsFormat("{0}/3", {std::to_string(tickets)}) + "  " +
                               std::to_string(best) + "m");
    }
}

// --- Flying buff.

void Merged::ShowFlyBuff() {
    Node* b = buttons.btnFlyBuff;
    if (!b) return;
    platform::Engine& e = engine();
    // Fallback width for a button that has no canvas.
    float w = 1080.0f;
    if (auto* rt = b->components.rectTransform; rt && rt->canvas())
        w = rt->canvas()->canvasSize(e.screenWidth(), e.screenHeight()).x;
    const float aspect =
        e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / e.screenHeight() : 0.5625f;
    // The height on screen depends on the shape of the display: 1080 x 2340 gives 0.46 and takes
    // the narrow value, 1080 x 1920 gives 0.5625 and takes the wide one. The same 0.5625 is
    // assumed when the screen height is 0.
    const float y = aspect < 0.5f ? layout.flyBuffYNarrow : layout.flyBuffYWide;
    // Ends an earlier flight first; otherwise two sequences would move the button, and the old
    // one's last step would destroy it in the middle of the new flight.
    b->StopTweens(false);
    ShowNode(b);
    Node_Scale::SetScale(b, 1.0f);
    Node_Position::SetPosition(b, -w / 2 - layout.flyBuffMargin, y, layout.flyBuffZ);
    // The moves are relative and add up to zero. With a width of 1080 and margin m, the button
    // starts at -540 - m, flies to 540 - m, returns to -270 - m, wobbles there, and leaves to its
    // starting point beyond the left edge, where it is destroyed. Each duration fits its distance,
    // so the speed stays at 108 units per second: 1080 in 10 s, 810 in 7.5 s, 270 in 2.5 s.
    b->Sequence(
        {Tweener_Move::MoveBy(b, 10, w, 0, 0), Tweener_Move::MoveBy(b, 7.5, -3 * w / 4, 0, 0),
         Tweener_Delay::Delay(b, 1), Tweener_Scale::Scale(b, 0.2, 1.3f), Tweener_Scale::Scale(b, 0.2, 0.9f),
         Tweener_Scale::Scale(b, 0.2, 1.2f), Tweener_Scale::Scale(b, 0.2, 0.95f),
         Tweener_Scale::Scale(b, 0.2, 1.1f), Tweener_Scale::Scale(b, 0.2, 1.0f), Tweener_Delay::Delay(b, 1),
         Tweener_Move::MoveBy(b, 2.5, -w / 4, 0, 0), Tweener_Misc::Finish(b, [b] { b->Destroy(true); })});
}

void Merged::HideFlyBuff() {
    if (!buttons.btnFlyBuff) return;
    buttons.btnFlyBuff->StopTweens(false);
    HideNode(buttons.btnFlyBuff);
}

bool Merged::IsFlyBuffShown() const {
    return IsShownNode(buttons.btnFlyBuff);
}

// --- Hamster.

bool Merged::IsHamsterShown() const {
    return IsShownNode(buttons.btnHamster);
}

void Merged::ShowHamster() {
    Node* h = buttons.btnHamster;
    if (!h) return;
    // Also cancels a HideHamster in progress, whose last step would destroy the node just shown.
    h->StopTweens(false);
    ShowNode(h);
    Node_Color::SetFade(h, 0);
    Node_Scale::SetScale(h, 0.0f);
    h->Spawn(
        {h->Sequence({Tweener_Color::Fade(h, 0.3, 1)}), h->Sequence({Tweener_Scale::Scale(h, 0.3, 1.0f)})});
    // The wait equals the 0.3 s of the fade and scale above, so the wobble does not compete with
    // them for the scale. It then repeats about every 2.2 s (1 s of rest and six steps of 0.2 s)
    // until the tweens are stopped.
    h->Sequence({Tweener_Delay::Delay(h, 0.3), Tweener_Misc::Finish(h, [h] {
                     h->Sequence({Tweener_Delay::Delay(h, 1), Tweener_Scale::Scale(h, 0.2, 1.3f),
                                  Tweener_Scale::Scale(h, 0.2, 0.8f), Tweener_Scale::Scale(h, 0.2, 1.2f),
                                  Tweener_Scale::Scale(h, 0.2, 0.9f), Tweener_Scale::Scale(h, 0.2, 1.1f),
                                  Tweener_Scale::Scale(h, 0.2, 1.0f),
                                  Tweener_Misc::Loops(h, -1, LoopType::Restart)});
                 })});
}

void Merged::HideHamster() {
    Node* h = buttons.btnHamster;
    // Set before the early return, so the next wait is drawn even if the hamster is missing or
    // already hidden.
    hamsterTime = Math::Random(layout.hamsterHiddenMin, layout.hamsterHiddenMax);
    if (!h || !IsShownNode(h)) return;
    // The endless wobble must end here, or it would go on changing the scale during the exit.
    h->StopTweens(false);
    h->Spawn({h->Sequence({Tweener_Color::Fade(h, 0.3, 0)}),
              h->Sequence({Tweener_Scale::Scale(h, 0.1, 1.3f), Tweener_Scale::Scale(h, 0.2, 0.0f)})});
    // The node is destroyed after 0.3 s, when the fade (0.3) and the swell and shrink (0.1 + 0.2)
    // are both done. Until then IsHamsterShown still returns true.
    h->Sequence({Tweener_Delay::Delay(h, 0.3), Tweener_Misc::Finish(h, [h] { h->Destroy(true); })});
}

// --- Shop and wheel indicators.

void Merged::ShowShopRedPoint() {
    if (nodeRedShop) nodeRedShop->SetCount(-1);
    ShowNode(nodeRedShop);
}

void Merged::ShowShopTip() {
    // Without this guard, each further call would restart the loops from the beginning.
    if (shopTipShown_ || !nodeShopTip) return;
    shopTipShown_ = true;
    HideNode(nodeRedShop);
    Node* t = nodeShopTip;
    ShowNode(t);
    t->StopTweens(false);
    // The tweens may have been stopped in mid-swing. The moves and turns below are relative, so
    // without this reset they would carry on from a shifted pose.
    Node_Position::SetPosition(t, layout.shopTip.x, layout.shopTip.y, 0);
    Node_Scale::SetScale(t, 1.0f);
    Node_Rotation::SetRotation(t, 0, 0, 0);
    t->Sequence({Tweener_Scale::Scale(t, 0.2, 0.95f), Tweener_Scale::Scale(t, 0.2, 0.7f),
                 Tweener_Scale::Scale(t, 0.2, 0.9f), Tweener_Scale::Scale(t, 0.2, 0.75f),
                 Tweener_Scale::Scale(t, 0.2, 0.95f), Tweener_Scale::Scale(t, 0.2, 0.8f),
                 Tweener_Delay::Delay(t, 1), Tweener_Misc::Loops(t, -1, LoopType::Restart)});
    t->Sequence({Tweener_Move::MoveBy(t, 0.2, 1, 10), Tweener_Move::MoveBy(t, 0.2, -1, -10),
                 Tweener_Move::MoveBy(t, 0.2, 1, 8), Tweener_Move::MoveBy(t, 0.2, -1, -8),
                 Tweener_Move::MoveBy(t, 0.2, 1, 6), Tweener_Move::MoveBy(t, 0.2, -1, -6),
                 Tweener_Delay::Delay(t, 1), Tweener_Misc::Loops(t, -1, LoopType::Restart)});
    // The turns add up to zero (20 - 20 - 17 + 17 + 14 - 14 - 10 + 10), as do the moves above, so
    // repeating does not tilt or shift the tip. This loop has no pause and lasts 1.6 s against 2.2
    // s for the other two, so the turning slides out of step with them.
    t->Sequence({Tweener_Rotate::RotateBy(t, 0.2, 20), Tweener_Rotate::RotateBy(t, 0.2, -20),
                 Tweener_Rotate::RotateBy(t, 0.2, -17), Tweener_Rotate::RotateBy(t, 0.2, 17),
                 Tweener_Rotate::RotateBy(t, 0.2, 14), Tweener_Rotate::RotateBy(t, 0.2, -14),
                 Tweener_Rotate::RotateBy(t, 0.2, -10), Tweener_Rotate::RotateBy(t, 0.2, 10),
                 Tweener_Misc::Loops(t, -1, LoopType::Restart)});
}

void Merged::ShowDailyBadges() {
    const bool task = DailyTask::AnyToClaim();
    if (parkingMgr) parkingMgr->notifyTask = task;
    // The sign-in badge needs loaded data; without it the badge stays off and does not invite a
    // check-in.
    const bool signIn = parkingMgr && parkingMgr->data && !parkingMgr->HasTodyCheckIn();
    for (auto [badge, on] : {std::pair{nodeRedTask, task}, std::pair{nodeRedSignin, signIn}}) {
        if (!badge) continue;
        // Here -1 marks a badge as on without a real number, and 0 marks it as off. The wheel tip
        // uses the same values.
        badge->SetCount(on ? -1 : 0);
        on ? ShowNode(badge) : HideNode(badge);
    }
    if (displayMore) displayMore->ShowTaskBadge(task);
}

void Merged::ShowSpin() {
    ShowNode(nodeWheel);
    // A free spin in hand, or one that comes back as soon as the wheel opens.
    const bool free = parkingMgr && parkingMgr->data &&
                      (parkingMgr->Data().freeWheelCount > 0 ||
                       Times::FromStored(parkingMgr->Data().nextWheelCountRecove) < Times::Now());
    if (nodeWheelTip) nodeWheelTip->SetCount(free ? -1 : 0);
    if (free) {
        ShowNode(nodeWheelTip);
    } else {
        HideNode(nodeWheelTip);
    }
}

void Merged::ShowGoldShopButton() {
    if (displayMore) displayMore->ShowBuyGoldButton();
}

// --- Recycle bin.

void Merged::NoticeRecycle() {
    if (!nodeRecycle) return;
    // Both recycle animations stop the other one first, so that just one of them works on the
    // scale.
    nodeRecycle->StopTweens(false);
    nodeRecycle->Sequence({Tweener_Scale::Scale(nodeRecycle, 0.3, 1.2f).setEase(Ease::InSine)});
}

void Merged::ResetRecycle() {
    if (!nodeRecycle) return;
    nodeRecycle->StopTweens(false);
    // Returns to normal size from whatever scale the node has now, even if the growth was cut
    // short.
    nodeRecycle->Sequence({Tweener_Scale::Scale(nodeRecycle, 0.5, 1.0f).setEase(Ease::OutSine)});
}

}  // namespace Kestrow::Application
