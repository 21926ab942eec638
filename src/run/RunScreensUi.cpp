/*
 * Passes the run's requests to the screens, popups and banners that exist, and turns the back
 * action into a press that fits the root's state. Where the run needs an answer to move on, a
 * missing screen is replaced by the base class default; elsewhere a null member just means nothing
 * is shown. BuildRunScreens makes and wires the parts, after which LinkCards and AttachMissions
 * connect the ones that depend on the popups.
 */
#include "run/RunScreensUi.h"

#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/notifications/ConNotifications.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "rewards/Item.h"
#include "run/Environment.h"
#include "run/SlopeController.h"
#include "run/popups/ConMissions.h"
#include "run/popups/DisplayMissions.h"
#include "run/popups/RankPop.h"
#include "run/popups/RunPopupFx.h"
#include "run/popups/RunPopups.h"
#include "run/screens/Collection.h"
#include "run/screens/Finish.h"
#include "run/screens/Game.h"
#include "run/screens/Menu.h"
#include "run/screens/More.h"
#include "run/screens/Pause.h"
#include "run/screens/Process.h"
#include "run/screens/Revive.h"

namespace Kestrow::Application {

void RunScreensUi::ShowMenu() {
    if (menu) menu->Show();
}

void RunScreensUi::ShowGame() {
    if (game) game->Show();
}

void RunScreensUi::HideGame() {
    if (game) game->Hide();
}

void RunScreensUi::GameOnLose() {
    if (game) game->OnLose();
}

void RunScreensUi::GameOnWin() {
    if (game) game->OnWin();
}

void RunScreensUi::ShowPause() {
    if (pause) pause->Show();
}

void RunScreensUi::ShowRevive() {
    // Without a screen the default has to run: it declines the offer after a delay, and otherwise
    // nothing here would take the root out of REVIVE.
    if (revive) {
        revive->Show();
    } else {
        RunScreens::ShowRevive();
    }
}

void RunScreensUi::ShowFinish() {
    if (finish) {
        finish->Show();
    } else {
        RunScreens::ShowFinish();
    }
}

void RunScreensUi::ShowUnlock(int ballIndex, std::function<void()> onClose) {
    // Both branches hand onClose on, since it carries the rest of the flow. It is moved, so it
    // can't be used here afterwards.
    if (popups) {
        popups->ShowUnlock(ballIndex, std::move(onClose));
    } else {
        RunScreens::ShowUnlock(ballIndex, std::move(onClose));
    }
}

void RunScreensUi::ShowGacha() {
    // The class-qualified call picks the base version directly; a plain ShowGacha() would come
    // back to this override and recurse without end.
    popups ? popups->ShowGacha() : RunScreens::ShowGacha();
}

bool RunScreensUi::MissionComplete() {
    return popups ? popups->MissionComplete() : RunScreens::MissionComplete();
}

void RunScreensUi::ShowMissionReward() {
    popups ? popups->ShowMissionReward() : RunScreens::ShowMissionReward();
}

void RunScreensUi::ShowNotification(int kind) {
    if (!notifications) return;
    switch (kind) {
        case 0:
            notifications->Show(ConNotifications::Type::SCORE);
            break;
        case 1:
            notifications->Show(ConNotifications::Type::MISSION);
            break;
        default:
            LOG_WARN("run screens: no banner for notification %d", kind);
            break;
    }
}

void RunScreensUi::ShowUpdateInfo() {
    if (popups) popups->ShowUpdateInfo();
}

void RunScreensUi::ShowPromotion(int value) {
    if (popups) popups->ShowPromotion(value);
}

void RunScreensUi::ShowRandomUnlock(int type, int parameter) {
    if (popups) popups->ShowRandomUnlock(type, parameter);
}

void RunScreensUi::ShowPresent() {
    if (popups) popups->ShowPresent();
}

// Call this after BuildRunScreens: the notifications pointer is copied here, while missions and
// rankPop are read at each use and may be set later. Without a collection nothing is linked. The
// lambdas keep the raw runPopups pointer, so a non-null one has to outlive them.
void RunScreensUi::LinkCards(RunPopups* runPopups) {
    if (!collection) return;
    DisplayStoreElement::Links& l = collection->links;
    l.completedMissions = [runPopups] {
        return runPopups && runPopups->missions ? runPopups->missions->GetCompleteMissions() : 0;
    };
    l.showRankPop = [runPopups] {
        if (runPopups && runPopups->rankPop) runPopups->rankPop->Show(0);
    };
    l.needRankWin = [n = notifications] {
        if (n) n->Show(ConNotifications::Type::NEEDRANKWIN);
    };
}

// A second call changes nothing once finish->missions is filled. The panel is given
// runPopups->missions as it stands at this call, so set that first.
void RunScreensUi::AttachMissions(RunPopups* runPopups) {
    if (!finish || finish->missions || !runPopups) return;
    DisplayMissions* panel =
        DisplayMissions::build(&finish->object(), "Missions", {0.0f, 0.0f}, runPopups->missions, true);
    panel->autocreate = false;
    finish->missions = panel;
}

void RunScreensUi::Play() {
    // The menu takes the press only when states.create is set; otherwise the default changes the
    // state directly, and only from MENU or READY.
    if (menu && menu->states.create) {
        menu->OnPlay();
    } else {
        RunScreens::Play();
    }
}

// True means the press is used up, even if nothing reacted to it, as with a hidden button or a
// state between screens. Only a missing root gives false.
bool RunScreensUi::Back() {
    Controller* root = Controller::instance;
    if (!root) return false;
    // Back acts as a tap on the button, so a missing, hidden or disabled button ignores it.
    auto press = [](Ui::UiButton* b) {
        if (b && b->object().activeInHierarchy() && b->IsInteractable()) b->Click();
    };
    using State = Controller::State;
    switch (root->state) {
        case State::GAME:
            press(game ? game->buttons.pause : nullptr);
            break;
        case State::MENU:
            if (menu && menu->states.create) menu->OnNewBall();
            break;
        case State::FINISH:
            press(finish ? finish->buttons.more : nullptr);
            break;
        default:  // between screens: a death, a win, an offer on its way in
            break;
    }
    return true;
}

namespace {

// The run's banners pass between the pause button and the gem counter, never over either.
constexpr float kBannerWidth = 660.0f;

Node* fadeLayer(platform::Object* canvas, const char* name, platform::Color color, bool catchesTouches) {
    Node* layer = Ui::UiFactory::MakeStretch(canvas, name);
    auto& img = layer->object().addComponent<platform::Image>();
    img.color = color;
    img.raycastTarget = catchesTouches;
    layer->CacheComponents();
    layer->autocreate = false;
    return layer;
}

}  // namespace

// The lambdas below hold the raw pointer s. Returning the unique_ptr doesn't move the object, so s
// stays good, but the caller has to keep the object for as long as the screens can call back. The
// background comes before the screens that receive it, and the game screen before the pause screen
// built on it.
std::unique_ptr<RunScreensUi> BuildRunScreens(platform::Engine&, platform::Object* canvas,
                                              SlopeController* controller, const std::vector<Item>& cards,
                                              int cardColumns) {
    auto ui = std::make_unique<RunScreensUi>();
    RunScreensUi* s = ui.get();
    s->controller = controller;
    // The background dims the track behind the screens without catching the steering drags;
    // the foreground covers a restart and swallows taps while it is up.
    s->background = fadeLayer(canvas, "Background", platform::Color(0, 0, 0, 0), false);
    s->game = Screens::Game::build(canvas, controller);
    s->game->background = s->background;
    s->pause = Popups::Pause::build(s->game, controller);
    s->menu = Screens::Menu::build(canvas, controller);
    s->menu->screens = s;
    s->menu->background = s->background;
    s->revive = Screens::Revive::build(canvas, controller);
    s->revive->screens = s;
    s->revive->background = s->background;
    s->finish = Screens::Finish::build(canvas, controller);
    s->finish->screens = s;
    s->finish->background = s->background;
    s->more = Screens::More::build(canvas);
    s->menu->onMore = [s] { s->more->Show(); };
    s->finish->onAd = [s] { s->more->Show(); };
    // With no cards the collection stays null and onCollection is left unset, so LinkCards later
    // has nothing to link.
    if (!cards.empty()) {
        s->collection = Screens::Collection::build(canvas, cards, cardColumns);
        s->menu->onCollection = [s] { s->collection->Show(); };
        s->collection->links.openSocial = [] {
            if (Controller::instance && Controller::instance->adsManager)
                Controller::instance->adsManager->OpenFacebook();
        };
        s->collection->links.showVideo = [](std::function<void(bool)> done) {
            RunPopupFx::ShowVideo(std::move(done));
        };
    }
    s->process = Popups::Process::build(canvas);
    s->notifications = ConNotifications::Build(canvas, kBannerWidth);
    s->foreground = fadeLayer(canvas, "Foreground", platform::Color::black(), true);
    // Pause and finish were built before the foreground existed, so they receive it only now.
    s->pause->foreground = s->foreground;
    s->finish->foreground = s->foreground;
    if (controller && controller->environment) {
        // A layer the environment already has is kept; only an empty slot takes the new one.
        if (!controller->environment->background) controller->environment->background = s->background;
        if (!controller->environment->foreground) controller->environment->foreground = s->foreground;
    }
    // Fade alpha of the background goes through its colour: start clear but black.
    if (auto* img = s->background->object().getComponent<platform::Image>())
        img->color = platform::Color::black();
    if (auto* img = s->background->object().getComponent<platform::Image>()) img->color.a = 0.0f;
    return ui;
}

}  // namespace Kestrow::Application
