/*
 * Builds the run's start screen, animates it in and out, and sends its button clicks on to the
 * environment, the ads or the root controller. build() creates the widgets once, CustomShow()
 * resets and animates them at each showing, and CustomHide() ends in OnHide(). The root's previous
 * state, read through prev(), decides whether the title drops in and whether the music restarts.
 * The active game type is not kept here: RefreshGameType() reads it from Kit::Endless() and has to
 * run after each change. Play and the hub buttons share leaving_, so once one exit has begun the
 * other is ignored until the next showing.
 */
#include "run/screens/Menu.h"

#include <string>
#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/PersistData.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Music.h"
#include "framework/entities/Text.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "run/Environment.h"
#include "run/RunScreens.h"
#include "run/SlopeController.h"
#include "run/screens/DisplayScore.h"
#include "run/screens/GameEndlessButton.h"
#include "run/screens/GameNormalButton.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Screens {

using namespace Ui;
using Kit = RunScreenKit;
using State = Controller::State;

namespace {

// Without a root controller this gives NONE, which freshEntry() treats as a fresh entry.
State prev() {
    return Kit::Root() ? Kit::Root()->p : State::NONE;
}

// With any previous state other than these four, OnShow() leaves the music alone, so a track that
// is already playing carries on without a break.
bool freshEntry(State p) {
    return p == State::NONE || p == State::GAME || p == State::FINISH || p == State::MERGED;
}

}  // namespace

void Menu::OnShow() {
    if (freshEntry(prev())) {
        SlopeController* sc = controller;
        Sequence({Tweener_Misc::Finish(this, [sc] {
            platform::AudioSource* music = Kit::MusicOf(sc);
            if (!music) return;
            // Rewound before the fade from 0.0 to 1.0, so that the track is heard from its
            // beginning.
            music->time = 0;
            Audio::Music::Fade(music, 1.0, 0.0, 1.0, nullptr, false);
        })});
    }
    Screen::OnShow();
}

// Each animated part has its old tweens stopped or its start values set again first, because the
// same widgets are reused for every showing. OnShow() is called directly at the end, not from a
// tween, so it runs while the entry animations are still playing.
bool Menu::CustomShow() {
    // Reopens the exits that OnPlay() and OnNewBall() close. Without this, a menu shown for the
    // second time would ignore its play button.
    leaving_ = false;
    Create(true);
    // An empty std::function converts to false, so a handler has to be assigned before the showing
    // in which the button should appear.
    UiFactory::Show(buttons.btnCollection, static_cast<bool>(onCollection));
    State p = prev();
    if (background) {
        background->Create(true);
        background->StopTweens(false);
        RunScreens* s = screens;
        // The update popup waits for the fade to 0.4 to finish. The root is looked up inside the
        // callback, so its state at that moment counts, not the one at the start of the showing.
        background->Sequence(
            {Tweener_Color::Fade(background, 0.5, 0.4f), Tweener_Misc::Finish(background, [s] {
                 Controller* root = Kit::Root();
                 if (s && root && root->IsOldPlayer()) s->ShowUpdateInfo();
             })});
    }
    if (title) {
        title->StopTweens(false);
        // Coming from MERGED the title is taken away instead of being dropped in.
        if (p == State::MERGED) {
            title->Destroy(true);
        } else {
            title->Create(true);
            Node_Color::SetFade(title, 0.0f);
            // MoveBy is relative, so the start has to be fixed each time: -250 moved by -200 rests
            // at -450. CustomHide() then lifts the title by 100 to -350, and without this reset
            // the next drop would end at -550.
            Node_Position::SetPosition(title, 0.0f, -250.0f);
            title->Sequence({Tweener_Delay::Delay(title, 0.1),
                             Kit::OutElastic(Tweener_Move::MoveBy(title, 0.6, 0.0f, -200.0f))});
            // The fade is a sequence of its own so that it runs alongside the move; as a further
            // step of the first sequence it would start only after the title had landed.
            title->Sequence(
                {Tweener_Delay::Delay(title, 0.1), Kit::OutElastic(Tweener_Color::Fade(title, 0.6, 1.0f))});
        }
    }
    if (UiButton* r = buttons.btnRank) {
        r->StopTweens(false);
        // Three pulses between 1.1 and 1.0 take 0.2 + 0.15 + 0.15 + 0.1 + 0.1 + 0.1 = 0.8, and
        // with the 0.5 rest one round lasts 1.3. The loop from an earlier showing is stopped
        // first, otherwise two would drive the same scale.
        r->Sequence({Tweener_Scale::Scale(r, 0.2, 1.1f), Tweener_Scale::Scale(r, 0.15, 1.0f),
                     Tweener_Scale::Scale(r, 0.15, 1.1f), Tweener_Scale::Scale(r, 0.1, 1.0f),
                     Tweener_Scale::Scale(r, 0.1, 1.1f), Tweener_Scale::Scale(r, 0.1, 1.0f),
                     Tweener_Delay::Delay(r, 0.5), Tweener_Misc::Loops(r)});
    }
    if (buttom) {
        buttom->StopTweens(false);
        // The target of this move is absolute, so the group lands on 0 however often the menu is
        // shown.
        Node_Position::SetPosition(buttom, 0.0f, -400.0f);
        buttom->Sequence({Tweener_Delay::Delay(buttom, 0.2),
                          Kit::OutElastic(Tweener_Move::Move(buttom, 0.6, 0.0f, 0.0f, 0.0f))});
    }
    if (tutorial) {
        tutorial->Create(true);
        Node_Color::SetFade(tutorial, 0.0f);
        tutorial->Sequence({Tweener_Color::Fade(tutorial, 0.1, 1.0f)});
    }
    if (score) {
        score->Destroy(true);
        score->Create(true);
    }
    // Both game-type buttons are updated before RefreshGameType() decides which of them is drawn
    // as selected.
    if (normal) normal->OnCreate();
    if (endless) endless->OnDataUpdate();
    RefreshGameType();
    KsData* c = Kit::Counter();
    if (c && c->values.level > 2) {
        // Level 3 is the first to get the video. Its offset is half the screen height less 100, so
        // a height of 1920 gives 860.
        if (AdsManager* ads = Kit::Ads())
            ads->ShowDLVideo(0, static_cast<int>(Kit::ScreenHeight(controller) / 2 - 100));
    }
    OnShow();
    return true;
}

// Brings the widgets that depend on the game type into line with the mode in force. It runs at
// each showing and again after OnGameType().
void Menu::RefreshGameType() {
    KsData* c = Kit::Counter();
    bool endlessGame = Kit::Endless();
    if (normal) normal->ChangeState(!endlessGame);
    // Endless is drawn as selected only when it is also unlocked. If the mode is endless while the
    // button is still locked, neither button is selected.
    if (endless) endless->ChangeState(endlessGame && endless->Unlocked());
    // Exactly one of the home and new-ball buttons is shown, and both lead to OnNewBall(). Level 3
    // in the level game shows the ball, while level 2, endless mode or missing data shows home.
    bool newBall = !endlessGame && c && c->values.level > 2;
    UiFactory::Show(buttons.btnHome, !newBall);
    if (UiButton* b = buttons.btnNewBall) {
        if (!newBall) {
            // Not yet started buttons would create themselves on their first frame.
            b->autocreate = false;
            b->Destroy(false);
        } else {
            b->Create(true);
            Controller* root = Kit::Root();
            // If the root, its dao or the selected ball is missing, the view is left as it was.
            Misc::KsBall* ball = root && root->dao ? root->dao->curSelBall : nullptr;
            if (ballView && ball) {
                ballView->SetBall(ball);
                ballView->Spin();
            }
        }
    }
    if (score) {
        score->Destroy(true);
        score->Create(true);
    }
}

// The tutorial and title animations take at most 0.2 and so end well within the 0.5 delay that
// comes before the screen is destroyed.
bool Menu::CustomHide() {
    if (tutorial) tutorial->Sequence({Tweener_Color::Fade(tutorial, 0.1, 0.0f)});
    if (title) {
        title->StopTweens(false);
        title->Sequence({Kit::InElastic(Tweener_Move::MoveBy(title, 0.2, 0.0f, 100.0f))});
        title->Sequence({Kit::InElastic(Tweener_Color::Fade(title, 0.2, 0.0f))});
    }
    Sequence({Tweener_Delay::Delay(this, 0.5), Tweener_Misc::Finish(this, [this] {
                  // The action may show this screen again: hide first.
                  Destroy(true);
                  OnHide();
              })});
    return true;
}

void Menu::OnHide() {
    if (AdsManager* ads = Kit::Ads()) ads->HideDLVideo();
    Screen::OnHide();
}

// leaving_ stays set until the next CustomShow(), so a second tap during the hide animation cannot
// request the game state twice.
void Menu::OnPlay() {
    if (leaving_) return;
    leaving_ = true;
    // The action captures nothing, so it does not depend on the menu, which is destroyed during
    // the hide.
    Hide([] {
        if (AdsManager* ads = Kit::Ads()) ads->HideDLVideo();
        Kit::ChangeState(static_cast<int>(State::GAME));
    });
}

void Menu::OnNewBall() {
    if (leaving_) return;
    // Unlike in OnPlay(), the flag takes the call's result: if LeaveForHub() returns false, the
    // menu stays usable and the player can tap again.
    leaving_ = Kit::LeaveForHub(*this, controller, background);
}

void Menu::OnRank() {
    if (AdsManager* ads = Kit::Ads()) ads->ShowLeaderboard();
}

// Type 1 is refused while endless is absent or locked, before the environment hears of it. The
// buttons are then redrawn from Kit::Endless(), not from the type passed in, so they follow the
// mode that is really set.
void Menu::OnGameType(int type) {
    if (type == 1 && (!endless || !endless->Unlocked())) return;
    if (controller && controller->environment) controller->environment->ChangeGameType(type);
    RefreshGameType();
}

// The click handlers keep the raw pointer m, so the menu must live as long as its buttons can be
// clicked. screens, background, onMore and onCollection are not filled in here and stay empty
// until they are set from outside.
Menu* Menu::build(platform::Object* canvas, SlopeController* controller) {
    Menu* m = Kit::MakeScreen<Menu>(canvas, "Menu");
    m->controller = controller;
    platform::Object* o = &m->object();

    Node* title = Kit::Fadeable(UiFactory::MakeGroup(o, "Title", {{0.5f, 1.0f}, {0, -250}, {860, 220}}));
    UiFactory::MakePanel(&title->object(), {.name = "Ribbon",
                                            .sprite = "UI/title_0",
                                            .blocksTouches = false,
                                            .place = {{0.5f, 0.5f}, {0, 0}, {860, 220}}});
    Kestrow::Entities::Text* name =
        UiFactory::MakeLabel(&title->object(), {.name = "Name",
                                                .text = "ROLLMERGE",
                                                .size = TextSize::Title,
                                                .color = UiStyle::white,
                                                .place = {{0.5f, 0.5f}, {0, 10}, {760, 160}}});
    if (name->components.text) name->components.text->fontSize = 110;
    m->title = title;
    m->score = Misc::DisplayScore::build(o, 0, -640);
    // CustomShow() and RefreshGameType() create the score themselves, so it must not appear on its
    // own before them.
    m->score->autocreate = false;

    m->buttons.btnRank = UiFactory::MakeButton(o, {.name = "Rank",
                                                   .sprite = UiStyle::buttonOrange,
                                                   .icon = "UI/crown",
                                                   .iconSize = 80,
                                                   .place = {{0.0f, 1.0f}, {100, -110}, {130, 130}},
                                                   .onClick = [m] { m->OnRank(); }});
    m->buttons.btnMore = UiFactory::MakeButton(o, {.name = "More",
                                                   .sprite = UiStyle::buttonGrey,
                                                   .icon = "UI/gear",
                                                   .iconSize = 80,
                                                   .place = {{1.0f, 1.0f}, {-100, -110}, {130, 130}},
                                                   .onClick = [m] {
                                                       // Tested at the time of the click, so onMore may be
                                                       // assigned after build(); while it is empty a tap
                                                       // does nothing.
                                                       if (m->onMore) m->onMore();
                                                   }});

    m->buttons.btnHome = UiFactory::MakeButton(o, {.name = "Home",
                                                   .sprite = UiStyle::buttonOrange,
                                                   .icon = "UI/home",
                                                   .iconSize = 80,
                                                   .place = {{1.0f, 1.0f}, {-100, -270}, {130, 130}},
                                                   .onClick = [m] { m->OnNewBall(); }});
    m->buttons.btnCollection = UiFactory::MakeButton(o, {.name = "Collection",
                                                         .sprite = UiStyle::buttonPurple,
                                                         .icon = "UI/star",
                                                         .iconSize = 80,
                                                         .place = {{0.0f, 1.0f}, {100, -270}, {130, 130}},
                                                         .onClick = [m] {
                                                             if (m->onCollection) m->onCollection();
                                                         }});

    m->tutorial = Kit::Fadeable(UiFactory::MakeGroup(o, "Tutorial", {{0.5f, 0.5f}, {0, -60}, {700, 200}}));
    UiFactory::MakeIcon(&m->tutorial->object(),
                        {.name = "Hand", .sprite = "UI/hand", .place = {{0.5f, 0.5f}, {0, 40}, {130, 130}}});
    UiFactory::MakeLabel(&m->tutorial->object(), {.name = "Hint",
                                                  .text = I18NManager::Key("DRAG TO STEER"),
                                                  .localize = true,
                                                  .size = TextSize::Button,
                                                  .color = UiStyle::white,
                                                  .place = {{0.5f, 0.5f}, {0, -70}, {700, 80}}});

    m->buttom = UiFactory::MakeGroup(o, "Buttom", {{0.5f, 0.0f}, {0, 0}, {1080, 800}});
    // With anchor and pivot both on the bottom edge, the group's y is the height of its lower
    // edge. At the -400 where CustomShow() starts it, half of its 800 height lies below the
    // parent's edge.
    m->buttom->object().getComponent<platform::RectTransform>()->pivot = {0.5f, 0.0f};
    platform::Object* bottom = &m->buttom->object();
    m->buttons.btnPlay = UiFactory::MakeButton(bottom, {.name = "Play",
                                                        .sprite = UiStyle::buttonGreen,
                                                        .text = I18NManager::Key("PLAY"),
                                                        .localize = true,
                                                        .icon = "UI/play",
                                                        .iconSize = 100,
                                                        .place = {{0.5f, 0.0f}, {0, 540}, {620, 200}},
                                                        .onClick = [m] { m->OnPlay(); }});
    if (auto* l = m->buttons.btnPlay->label ? m->buttons.btnPlay->label->components.text : nullptr)
        l->fontSize = 80;
    m->normal = Misc::GameNormalButton::build(bottom, controller, -235, 300);
    // The 0 here and the 1 below are the type values that OnGameType() passes on to the
    // environment.
    m->normal->button->AddClick([m] { m->OnGameType(0); });
    m->endless = Misc::GameEndlessButton::build(bottom, controller, 235, 300);
    m->endless->button->AddClick([m] { m->OnGameType(1); });

    m->buttons.btnNewBall = UiFactory::MakeButton(bottom, {.name = "NewBall",
                                                           .sprite = UiStyle::buttonBlue,
                                                           .place = {{0.5f, 0.0f}, {0, 110}, {200, 170}},
                                                           .onClick = [m] { m->OnNewBall(); }});
    m->ballView =
        UiBallView::Make(&m->buttons.btnNewBall->object(), "Ball", {{0.5f, 0.5f}, {0, 6}, {130, 130}});
    m->nodeBall = m->ballView->nodeBall;
    UiFactory::MakeIcon(&m->buttons.btnNewBall->object(),
                        {.name = "Home", .sprite = "UI/home", .place = {{1.0f, 1.0f}, {-20, -20}, {64, 64}}});
    return m;
}

}  // namespace Kestrow::Application::Screens
