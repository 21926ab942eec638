/*
 * Runs the popup shown over a paused game, and takes the game screen's pause button and the music
 * away while it is open. Nothing here pauses the run; it is only resumed. OnClose() resumes it
 * through the action given to Hide(), while OnRestart() and OnMenu() work inside a Kit::Cover()
 * callback, where they hide the popup, destroy the character and resume before the root changes
 * state.
 */
#include "run/screens/Pause.h"

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Music.h"
#include "platform/Object.h"
#include "run/Character.h"
#include "run/SlopeController.h"
#include "run/screens/Game.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Popups {

using namespace Ui;
using Kit = RunScreenKit;
using State = Controller::State;

bool Pause::CustomShow() {
    // The popup has to sit under the game screen; the parent is set again only if it has become a
    // different one.
    if (game && Node_Misc::GetParent(this) != game) Node_Misc::SetParent(this, game);
    if (game && game->buttons.pause) {
        UiButton* b = game->buttons.pause;
        // Stops the growth that CustomHide() may have started, which would otherwise compete with
        // this shrink when the popup is reopened quickly.
        b->StopTweens(false);
        b->Sequence({Tweener_Scale::Scale(b, 0.1, 0.0f), Tweener_Misc::Finish(b, [b] { b->Destroy(true); })});
    }
    return UiPopup::CustomShow();
}

bool Pause::CustomHide() {
    // The pause button comes back only while the game screen itself is still created, so closing
    // the popup does not revive a button on a screen that has been taken down.
    if (game && game->buttons.pause && game->states.create) {
        UiButton* b = game->buttons.pause;
        b->StopTweens(false);
        b->Create(true);
        b->EnableInteractions();
        // Set to zero so that the button always grows from nothing, whatever scale an interrupted
        // shrink left behind.
        Node_Scale::SetScale(b, 0.0f);
        b->Sequence({Tweener_Scale::Scale(b, 0.1, 1.0f)});
    }
    return UiPopup::CustomHide();
}

void Pause::OnShow() {
    // Fades the music from 1.0 to 0.0; OnHide() runs the same fade the other way round, so each
    // show needs its matching hide to bring the sound back.
    Audio::Music::Fade(Kit::MusicOf(controller), 1.0, 1.0, 0.0, nullptr, false);
    UiPopup::OnShow();
}

void Pause::OnHide() {
    Audio::Music::Fade(Kit::MusicOf(controller), 1.0, 0.0, 1.0, nullptr, false);
    UiPopup::OnHide();
}

// The run resumes through the action handed to Hide(), not at the moment of the tap. The
// controller is copied so that the action does not need the popup.
void Pause::OnClose() {
    SlopeController* sc = controller;
    Hide([sc] {
        if (sc) sc->Resume();
    });
}

// Goes through Click(), so back takes the same path as a tap on resume. It returns true even when
// the button cannot be used or the popup is already hiding, so the key press counts as handled.
bool Pause::OnBack() {
    if (buttons.resume && buttons.resume->IsInteractable() && !IsHiding()) buttons.resume->Click();
    return true;
}

void Pause::OnRestart() {
    SlopeController* sc = controller;
    Kit::Cover(foreground, [this, sc] {
        Hide();
        if (sc && sc->character) sc->character->Destroy(true);
        if (sc) sc->Resume();
        // A fresh run as after a finish: new score, track and colours.
        if (Controller* root = Kit::Root()) {
            // Written directly, without ChangeState(), so that the following change to GAME starts
            // from FINISH as it does after a completed run.
            root->state = State::FINISH;
            root->ChangeState(State::GAME);
        }
    });
}

void Pause::OnMenu() {
    SlopeController* sc = controller;
    Screens::Game* g = game;
    Kit::Cover(foreground, [this, sc, g] {
        Hide();
        if (sc && sc->character) sc->character->Destroy(true);
        if (sc) sc->Resume();
        auto toMenu = [] { Kit::ChangeState(static_cast<int>(State::MENU)); };
        if (g) {
            // With a game screen, the change to MENU is passed to its Hide() as the action;
            // without one there is nothing to wait for and it happens at once.
            g->Hide(toMenu);
        } else {
            toMenu();
        }
    });
}

// foreground is not set here, although OnRestart() and OnMenu() pass it to Kit::Cover(). The popup
// also does not create itself, so it stays away until it is shown.
Pause* Pause::build(Screens::Game* game, SlopeController* controller) {
    Pause* p = UiFactory::MakePopup<Pause>(&game->object(), "PausePopup",
                                           {.name = "Panel", .place = {{0.5f, 0.5f}, {0, 0}, {800, 900}}});
    p->autocreate = false;
    p->controller = controller;
    p->game = game;
    platform::Object* root = &p->root->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_0",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, {620, 140}}});
    p->texts.title = UiFactory::MakeLabel(root, {.name = "Title",
                                                 .text = I18NManager::Key("PAUSED"),
                                                 .localize = true,
                                                 .size = TextSize::Title,
                                                 .color = UiStyle::white,
                                                 .place = {{0.5f, 1.0f}, {0, 6}, {560, 110}}});
    p->buttons.resume = UiFactory::MakeButton(root, {.name = "Resume",
                                                     .sprite = UiStyle::buttonGreen,
                                                     .text = I18NManager::Key("RESUME"),
                                                     .localize = true,
                                                     .icon = "UI/play",
                                                     .place = {{0.5f, 0.5f}, {0, 150}, {520, 160}},
                                                     .onClick = [p] { p->OnClose(); }});
    p->buttons.restart = UiFactory::MakeButton(root, {.name = "Restart",
                                                      .sprite = UiStyle::buttonOrange,
                                                      .text = I18NManager::Key("RESTART"),
                                                      .localize = true,
                                                      .place = {{0.5f, 0.5f}, {0, -40}, {520, 150}},
                                                      .onClick = [p] { p->OnRestart(); }});
    p->buttons.home = UiFactory::MakeButton(root, {.name = "Home",
                                                   .sprite = UiStyle::buttonBlue,
                                                   .text = I18NManager::Key("HOME"),
                                                   .localize = true,
                                                   .icon = "UI/home",
                                                   .place = {{0.5f, 0.5f}, {0, -220}, {520, 150}},
                                                   .onClick = [p] { p->OnMenu(); }});
    return p;
}

}  // namespace Kestrow::Application::Popups
