/*
 * Plays and pays out the reward for a finished mission. CustomShow settles once what is owed and
 * starts a chain: the panel rises, burst brings in the gem and schedules payout, the panel sinks,
 * and showClose unlocks the button. OnClose then hides the popup with a callback that moves the
 * mission chain on and sends the run to FINISH. The owed_ flag joins the two ways to payment: both
 * the timer and OnHide call payout, and whichever comes first pays.
 */
#include "run/popups/CurrencyMission.h"

#include <vector>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"
#include "run/popups/DisplayMissions.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using platform::Ease;
using namespace Ui;
using State = Controller::State;

namespace {
// The panel fades in here, rises to 0 for the burst, then settles at kPanelEndY, clear of the gem
// at y 200.
constexpr float kPanelStartY = -200.0f;
constexpr float kPanelEndY = -400.0f;
constexpr float kCloseY = -660.0f;  // 300 above the bottom of the reference screen
constexpr float kGemAmplitude = 3.0f;

// Looked up on each call and not kept, because NextMission changes which mission is current. Gives
// null without the controller or its task logic, which CustomShow treats as nothing to pay.
Mission* currentMission() {
    Controller* root = Controller::instance;
    return root && root->taskBiz ? root->taskBiz->GetCurrentMission() : nullptr;
}
}  // namespace

CurrencyMission* CurrencyMission::build(platform::Object* parent) {
    auto* p = MakeShell<CurrencyMission>(parent, "CurrencyMission");
    platform::Object* o = &p->object();
    UiFactory::MakeLabel(o, {.name = "Title",
                             .text = I18NManager::Key("CONGRATULATIONS!"),
                             .localize = true,
                             .size = TextSize::Title,
                             .color = UiStyle::white,
                             .place = {{0.5f, 0.5f}, {0, 620}, {960, 120}}});
    p->decoration1 = UiFactory::MakeIcon(
        o, {"Decoration1", UiStyle::glow, UiStyle::gold, {{0.5f, 0.5f}, {0, 200}, {900, 900}}});
    p->decoration2 = UiFactory::MakeIcon(
        o, {"Decoration2", UiStyle::glow, UiStyle::white, {{0.5f, 0.5f}, {0, 200}, {460, 460}}});
    p->currency = UiFactory::MakeIcon(
        o, {"Currency", UiStyle::diamond, UiStyle::white, {{0.5f, 0.5f}, {0, 200}, {280, 280}}});
    // The amount is a child of the gem icon, so it stays hidden while the icon's scale is 0 and
    // grows together with it.
    p->text = UiFactory::MakeLabel(&p->currency->object(), {.name = "Reward",
                                                            .text = "+^1",
                                                            .size = TextSize::Title,
                                                            .color = UiStyle::white,
                                                            .place = {{0.5f, 0.0f}, {0, -60}, {500, 110}}});
    // No ConMissions and no skip button here: the panel only displays the mission that was just
    // finished.
    p->mission = DisplayMissions::build(o, "Mission", {0, kPanelStartY}, nullptr, false);
    p->gems = RunPopupFx::MakeDiamondPool(&p->background->object());
    p->buttons.close =
        RunPopupFx::FadingButton(UiFactory::MakeButton(o, {.name = "Close",
                                                           .sprite = UiStyle::buttonGreen,
                                                           .text = I18NManager::Key("CLAIM"),
                                                           .localize = true,
                                                           .place = {{0.5f, 0.5f}, {0, kCloseY}, {400, 140}},
                                                           .onClick = [p] { p->OnClose(); }}));
    p->audioAction = RunPopupFx::AddAudio(o, "Sounds/reward");
    return p;
}

// Puts back what an earlier showing changed, then queues the motion. With a panel, the rise ends
// at 0.4 + 1.0 = 1.4 s and calls burst, the payment follows at about 1.9 s, and the second move
// ends at 2.4 s and calls showClose, whose fade makes the button usable at about 3.0 s.
bool CurrencyMission::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    Mission* m = currentMission();
    // Without a complete mission the popup still plays and can be closed, so the run goes on to
    // FINISH, but owed_ stays false and payout does nothing.
    if (!m || m->state != Mission::State::COMPLETE) {
        LOG_WARN("mission reward shown without a complete mission: nothing to pay");
        reward = 0;
        owed_ = false;
    } else {
        // Copied now, so that payout does not depend on which mission is current when it runs.
        reward = m->values.currency;
        owed_ = true;
    }
    RunPopupFx::WhiteToDark(background);
    if (text) text->SetData(std::vector<int>{reward});
    // These stay invisible until burst pops them in. Leftover tweens are stopped first, or they
    // could overwrite the values set here.
    for (Node* n : {currency, decoration1, decoration2}) {
        if (!n) continue;
        n->StopTweens(false);
        Node_Color::SetFade(n, 0.0f);
        Node_Scale::SetScale(n, 0.0f);
    }
    if (Kestrow::Entities::Button* close = buttons.close) {
        close->Create(true);
        close->StopTweens(false);
        // The exit motion slides the button, so its place has to be restored for the next showing.
        Node_Position::SetPosition(close, 0.0f, kCloseY);
        Node_Scale::SetScale(close, 1.0f);
        Node_Color::SetFade(close, 0.0f);
        // The button is still invisible; showClose enables it when its fade has ended.
        close->SetInteractions(false);
    }
    if (Node* panel = mission) {
        panel->Destroy(false);
        panel->Create(true);  // refreshes the goal and replays the progress
        panel->StopTweens(false);
        Node_Color::SetFade(panel, 0.0f);
        Node_Position::SetPosition(panel, 0.0f, kPanelStartY);
        const float a = UiStyle::elasticAmplitude;
        const float p = UiStyle::elasticPeriod;
        // Same delay, time and easing as the first move below, so the panel brightens while it
        // rises.
        panel->Sequence({Tweener_Delay::Delay(panel, 0.4),
                         Tweener_Color::Fade(panel, 1.0, 1.0f).setEase(Ease::OutElastic, a, p)});
        panel->Sequence(
            {Tweener_Delay::Delay(panel, 0.4),
             Tweener_Move::Move(panel, 1.0, 0.0f, 0.0f, 0.0f).setEase(Ease::OutElastic, a, p),
             Tweener_Misc::Finish(panel, [this] { burst(); }),
             Tweener_Move::Move(panel, 1.0, 0.0f, kPanelEndY, 0.0f).setEase(Ease::OutElastic, a, p),
             Tweener_Misc::Finish(panel, [this] { showClose(); })});
    } else {
        // With no panel there is no sequence to trigger these two, and the button would stay
        // invisible and locked.
        burst();
        showClose();
    }
    return true;
}

void CurrencyMission::burst() {
    // Keep this 0.5 in step with the gem's pop-in on the next line, which takes the same value.
    RunPopupFx::Later(this, 0.5, [this] { payout(); });
    RunPopupFx::PopIn(currency, 0.5, 0.6, 1.0f, 1.0f);
    RunPopupFx::Glow(decoration1, 0.3);
    RunPopupFx::PopIn(decoration2, 0.2, 0.6, 1.0f, 1.0f);
}

// Pays at most once per showing. owed_ is cleared before anything else, so the second caller,
// timer or OnHide, returns at once without a second shower or sound.
void CurrencyMission::payout() {
    if (!owed_) return;
    owed_ = false;
    RunPopupFx::Shower(gems, 100, -500.0f, 600.0f, kGemAmplitude);
    Controller* root = Controller::instance;
    if (root && root->counter) {
        root->counter->OnCurrency(reward);
        root->counter->Save();
        // The counters keep no diamonds: the hub record is what must survive.
        if (root->dao) root->dao->Save();
    } else {
        LOG_ERROR("mission reward: no game counters to pay %d diamonds through", reward);
    }
    RunPopupFx::Play(audioAction);
}

void CurrencyMission::showClose() {
    Kestrow::Entities::Button* close = buttons.close;
    if (!close) return;
    // Interactions come on in the step after the fade, so a tap cannot land on a half-visible
    // button.
    close->Sequence({Tweener_Color::Fade(close, 0.6, 1.0f)
                         .setEase(Ease::OutElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod),
                     Tweener_Misc::Finish(close, [close] { close->SetInteractions(true); })});
}

void CurrencyMission::OnClose() {
    if (!IsOpen()) return;
    // The chain moves on before the state changes, so the finish screen starts with the next
    // mission as the current one.
    Hide([] {
        Controller* root = Controller::instance;
        if (!root) return;
        if (root->taskBiz) root->taskBiz->NextMission();
        root->ChangeState(State::FINISH, 0);
    });
}

bool CurrencyMission::CustomHide() {
    // A repeated hide must not restart the exit motion or schedule a second HideLater. CustomShow
    // clears the flag for the next showing.
    if (hiding_) return true;
    hiding_ = true;
    RunPopupFx::PopOut(background, 0.3, false);
    RunPopupFx::PopOut(decoration1, 0.0, true);
    RunPopupFx::PopOut(decoration2, 0.0, true);
    RunPopupFx::PopOut(currency, 0.0, true);
    RunPopupFx::PopOut(mission, 0.0, true);
    if (Kestrow::Entities::Button* close = buttons.close) {
        close->SetInteractions(false);
        // Drops a fade from showClose that is still running, since its last step would enable the
        // button again during the exit.
        close->StopTweens(false);
        RunPopupFx::SlideFade(close, 0.0, 0.2, 0.0f, -100.0f, 0.0f, true);
    }
    HideLater(0.5);
    return true;
}

void CurrencyMission::OnHide() {
    payout();  // closed before the burst: the reward is still the player's
    // The cast gives the braced list a single element type, Node*, which the loop needs.
    for (Node* n : {static_cast<Node*>(mission), currency, decoration1, decoration2})
        if (n) n->Destroy(false);
    SlopePopup::OnHide();
}

}  // namespace Kestrow::Application
