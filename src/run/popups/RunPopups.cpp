/*
 * Builds the run's popups under one holder object and opens them when the flow asks.
 * BuildRunPopups creates them all up front, and the Show methods then check that a popup exists
 * and is free before they open it. Where the flow waits for a popup to carry it on, a request that
 * cannot be met continues the flow itself, through onClose or FINISH. AsScreens gives the run
 * screens their way in to these methods.
 */
#include "run/popups/RunPopups.h"

#include "application/Controller.h"
#include "application/KsConfig.h"
#include "application/KsData.h"
#include "framework/popups/Popup.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"
#include "rewards/Mission.h"
#include "run/popups/ConMissions.h"
#include "run/popups/CurrencyMission.h"
#include "run/popups/CurrencyPresent.h"
#include "application/ui/CurrencyPromotion.h"
#include "run/popups/DisplayMissions.h"
#include "run/popups/GachaCard.h"
#include "run/popups/GachaPop.h"
#include "run/popups/PresentButton.h"
#include "run/popups/RankPop.h"
#include "run/popups/RankPrize.h"
#include "run/popups/UnlockIndex.h"
#include "run/popups/UnlockRandom.h"
#include "run/popups/UpdataInfoPop.h"

namespace Kestrow::Application {

using State = Controller::State;

namespace {
void finish() {
    if (Controller::instance) Controller::instance->ChangeState(State::FINISH, 0);
}
}  // namespace

RunPopups* BuildRunPopups(platform::Engine& engine, platform::Object* canvas, SlopeController* controller) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = engine.createObject("RunPopups", canvas);
    o->addComponent<platform::RectTransform>().stretch();
    auto& p = o->addComponent<RunPopups>();
    p.controller = controller;
    p.missions = ConMissions::build(o);
    // Later siblings draw on top: the celebrations over the draws, the info popups over all.
    p.gachaPop = GachaPop::build(o);
    p.currency.mission = CurrencyMission::build(o);
    p.currency.present = CurrencyPresent::build(o);
    p.currency.promotion = CurrencyPromotion::build(o);
    p.unlock.index = UnlockIndex::build(o);
    p.unlock.random = UnlockRandom::build(o);
    p.rankPop = RankPop::build(o);
    p.rankPrize = RankPrize::build(o);
    p.upInfoPop = UpdataInfoPop::build(o);
    // The build functions take no controller, so the cards and the mission get theirs once they
    // exist.
    for (GachaCard* card : {p.gachaPop->card1, p.gachaPop->card2, p.gachaPop->card3})
        if (card) card->controller = controller;
    if (p.currency.mission && p.currency.mission->mission)
        p.currency.mission->mission->controller = controller;
    return &p;
}

// onClose must run even when no popup opens, or the win flow would stall. With 10 balls, rows 0 to
// 9 open the popup, while -1 and 10 call onClose directly. The popup receives a pointer into the
// config's table, not a copy.
void RunPopups::ShowUnlock(int ballIndex, std::function<void()> onClose) {
    const auto& balls = Misc::KsConfig::Instance().ballLst;
    if (ballIndex < 0 || ballIndex >= static_cast<int>(balls.size()) || !unlock.index ||
        unlock.index->IsOpen()) {
        LOG_WARN("unlock popup: no ball at row %d (or the popup is busy); the flow goes on without it",
                 ballIndex);
        if (onClose) onClose();
        return;
    }
    unlock.index->Show(&balls[static_cast<size_t>(ballIndex)], std::move(onClose));
}

// The draw normally ends in FINISH, so without the popup that state is entered directly.
void RunPopups::ShowGacha() {
    if (!gachaPop) {
        finish();
        return;
    }
    if (gachaPop->states.create) return;  // already drawing
    gachaPop->Show();
}

bool RunPopups::MissionComplete() const {
    Mission* m = missions ? missions->mission() : nullptr;
    return m && m->state == Mission::State::COMPLETE;
}

// The mission's state is checked again here, so a caller that skipped MissionComplete still
// reaches the finish, without a reward.
void RunPopups::ShowMissionReward() {
    if (!currency.mission || !MissionComplete()) {
        LOG_WARN("mission reward asked for without a complete mission: straight to the finish");
        finish();
        return;
    }
    if (currency.mission->states.create) return;
    currency.mission->Show();
}

// True only when the popup was opened by this call; a popup already up gives false.
bool RunPopups::ShowUpdateInfoIfOldPlayer() {
    Controller* root = Controller::instance;
    if (!root || !upInfoPop || upInfoPop->states.create || !root->IsOldPlayer()) return false;
    upInfoPop->Show();
    return true;
}

// The counter decides whether the invitation is due, and ShowRankNotify is called before the popup
// opens. RankPop ignores the 2.
bool RunPopups::StartAutoPop() {
    Controller* root = Controller::instance;
    KsData* counter = root ? root->counter : nullptr;
    if (!counter || !counter->CanAutoShowRankNotify()) return false;
    counter->ShowRankNotify();
    if (rankPop) rankPop->Show(2);
    return true;
}

// The prize is granted before the popup and does not depend on it. Types other than 1 are ignored.
void RunPopups::AddRankReward(int type) {
    if (type != 1) return;
    Controller* root = Controller::instance;
    if (root) root->AddRankFirstPrize();
    if (rankPrize) rankPrize->Show();
}

void RunPopups::ShowPromotion(int value) {
    if (currency.promotion && !currency.promotion->states.create) currency.promotion->Show(value, {});
}

void RunPopups::ShowRandomUnlock(int type, bool currencySave) {
    if (unlock.random && !unlock.random->states.create) unlock.random->Show(type, {}, currencySave);
}

// A button on screen keeps its own due time and state, so the tap goes through it. Without one,
// TakeIfDue starts the next wait before the popup opens, so a second tap right after is refused.
// The first tap on a present never started only starts its wait.
void RunPopups::TapPresent() {
    if (presentButton_) {
        presentButton_->Click();
        return;
    }
    if (!PresentButton::TakeIfDue()) {
        LOG_INFO("present: not due yet");
        return;
    }
    if (currency.present) currency.present->Show(CurrencyPresent::Type::FIRST);
}

// The result points at a member, so it is valid only as long as this component. The controller is
// copied at the call; a later change needs another call.
RunScreens* RunPopups::AsScreens() {
    screens_.popups = this;
    screens_.controller = controller;
    return &screens_;
}

// The button made last is the one TapPresent clicks.
PresentButton* RunPopups::MakePresentButton(platform::Object* parent, const Ui::Place& place) {
    presentButton_ = PresentButton::build(parent, place, currency.present, controller);
    return presentButton_;
}

}  // namespace Kestrow::Application
