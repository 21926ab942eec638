/*
 * Puts up a timed offer to go on with a run that has ended, and carries out the answer. The scene
 * calls build once, fills in the fields that build leaves unset, and each showing then runs
 * through CustomShow, one answer and CustomHide. A tap on either button, the end of the ring's
 * countdown and a video's result all meet in OnAction or OnClose, where done_ lets just one answer
 * through. The work that follows an answer is passed to Hide as a callback, which checks again
 * that the game is still in the REVIVE state before changing anything.
 */
#include "run/screens/Revive.h"

#include <string>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/KsData.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Progress.h"
#include "framework/Node_Rotation.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Progress.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "run/Character.h"
#include "run/Environment.h"
#include "run/RunScreens.h"
#include "run/SlopeController.h"
#include "run/screens/DisplayScore.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Screens {

using namespace Ui;
using Kit = RunScreenKit;
using State = Controller::State;

namespace {

constexpr float kReviveY = 550, kCloseY = 400;  // from the bottom
constexpr float kScoreY = -300, kBestY = -700;  // from the top
// The countdown ring under the best score; its words stay inside the inner disc (a box whose
// corners lie within it).
constexpr float kRingY = 80, kRing = 440, kRingInner = 366, kGlow = 800;  // from the centre
// Used both as the track's colour in build and as the end of its fade in CustomShow, so the two
// agree.
constexpr float kRingBackAlpha = 0.35f;
// The box is centred 8 above the ring's centre, so its farthest corners lie 160 across and 58 up,
// about 170 away, inside the inner disc's radius of 183.
constexpr Ui::Place kContinue{{0.5f, 0.5f}, {0, kRingY + 8}, {320, 100}};
// The free badge is a tilted sticker above the revive button's top-right corner, clear of the button.
constexpr Ui::Place kBadge{{1.0f, 1.0f}, {-90, 42}, {160, 60}};
constexpr float kBadgeTilt = 8;

// Guards work that may arrive late: taps, the countdown's end, a video's answer and the callbacks
// given to Hide. It is also false when there is no root controller, so these then do nothing.
bool inRevive() {
    return Kit::Root() && Kit::Root()->state == State::REVIVE;
}

}  // namespace

// Each animated node has its old tweens stopped and its start pose set before new tweens are
// added, so a repeated showing looks like the first. The parts arrive in turn: the score at once,
// the best score after 0.5 s, the words after 0.7 s, the revive button after 1.5 s and the decline
// button after 2 s.
bool Revive::CustomShow() {
    // Both answers return early while this is set, so a second showing would ignore its buttons
    // without the reset.
    done_ = false;
    Create(true);
    if (background) {
        background->Create(true);
        background->StopTweens(false);
        background->Sequence({Tweener_Color::Fade(background, 0.25, 0.8f)});
    }
    Kestrow::Audio::Sound::Play(audio.revive, -1, -1);
    KsData* c = Kit::Counter();
    if (Kestrow::Entities::Text* t = texts.score) {
        t->StopTweens(false);
        t->Create(true);
        Node_Color::SetFade(t, 1.0f);
        t->SetText(std::to_string(c ? c->values.score.current : 0));
        // MoveBy is relative, so the position has to be put back first: the score goes from -300
        // to -500 each time, where without this it would sink another 200 with every showing.
        Node_Position::SetPosition(t, 0.0f, kScoreY);
        t->Sequence({Kit::OutElastic(Tweener_Move::MoveBy(t, 0.6, 0.0f, -200.0f))});
    }
    for (Kestrow::Entities::Text* t : {texts.decoration, texts.desc2}) {
        if (!t) continue;
        t->StopTweens(false);
        Node_Color::SetFade(t, 1.0f);
        Node_Scale::SetScale(t, 0.0f);
        t->Sequence({Tweener_Delay::Delay(t, 0.7), Kit::OutElastic(Tweener_Scale::Scale(t, 0.6, 1.0f))});
    }
    if (Misc::DisplayScore* s = score) {
        s->Destroy(true);
        s->Create(true);
        Node_Position::SetPosition(s, 0.0f, kBestY);
        Node_Color::SetFade(s, 0.0f);
        // The move and the fade are separate sequences with the same delay, so they run together.
        // The display rises from -700 to -600 while it appears.
        s->Sequence(
            {Tweener_Delay::Delay(s, 0.5), Kit::OutElastic(Tweener_Move::MoveBy(s, 0.6, 0.0f, 100.0f))});
        s->Sequence({Tweener_Delay::Delay(s, 0.5), Kit::OutElastic(Tweener_Color::Fade(s, 0.6, 1.0f))});
    }
    if (UiButton* b = buttons.action) {
        b->StopTweens(false);
        b->Create(true);
        Node_Position::SetPosition(b, 0.0f, kReviveY);
        Node_Color::SetFade(b, 0.0f);
        // StopCountdown and CustomHide both leave the button disabled, so every showing has to
        // enable it again.
        b->EnableInteractions();
        b->Sequence({Tweener_Delay::Delay(b, 1.5), Tweener_Color::Fade(b, 0.6, 1.0f)});
    }
    if (UiButton* b = buttons.close) {
        b->StopTweens(false);
        b->Create(true);
        Node_Position::SetPosition(b, 0.0f, kCloseY);
        Node_Color::SetFade(b, 0.0f);
        // Taps count only once the button is fully visible, 2.0 + 0.6 = 2.6 s after the screen
        // opens.
        b->DisableInteractions();
        b->Sequence({Tweener_Delay::Delay(b, 2.0), Tweener_Color::Fade(b, 0.6, 1.0f),
                     Tweener_Misc::Finish(b, [this, b] {
                         // StopCountdown disables this button but leaves its tweens running. If
                         // the player takes the revive at 2.2 s, this step still fires at 2.6 s,
                         // and without the check it would bring the decline button back to life
                         // during the video.
                         if (!done_) b->EnableInteractions();
                     })});
    }
    if (Node* g = decoration1) {
        g->StopTweens(false);
        Node_Color::SetFade(g, 0.0f);
        g->Sequence({Tweener_Delay::Delay(g, 0.5), Tweener_Color::Fade(g, 0.6, 0.3f)});
        // The endless turn has a sequence of its own so that the fade above is not repeated.
        // Incremental loops start from where the last one ended, giving a steady 10 degrees a
        // second, a full turn in 36 s.
        g->Sequence({Tweener_Rotate::RotateBy(g, 1.0, 0.0f, 0.0f, 10.0f).setEase(platform::Ease::Linear),
                     Tweener_Misc::Loops(g, -1, platform::LoopType::Incremental)});
    }
    if (Node* ring = decoration2) {
        ring->StopTweens(false);
        Node_Progress::SetProgress(ring, 1.0f);
        Node_Color::SetFade(ring, 0.0f);
        // The ring starts to empty only after its 0.6 s fade, so the offer lapses 0.6 + 4.0 = 4.6
        // s after the screen opens.
        ring->Sequence({Tweener_Color::Fade(ring, 0.6, 1.0f),
                        Tweener_Progress::Progress(ring, kCountdown, 0.0f).setEase(platform::Ease::Linear),
                        Tweener_Misc::Finish(ring, [this] {
                            // OnClose returns without touching the buttons when the state is no
                            // longer REVIVE, so they are disabled here first.
                            if (buttons.action) buttons.action->DisableInteractions();
                            if (buttons.close) buttons.close->DisableInteractions();
                            OnClose();
                        })});
    }
    // The track stops at its own partial alpha while the inner disc becomes opaque, hence a target
    // for each.
    for (auto [n, alpha] : {std::pair{ringBack, kRingBackAlpha}, std::pair{ringInner, 1.0f}}) {
        if (!n) continue;
        n->StopTweens(false);
        Node_Color::SetFade(n, 0.0f);
        n->Sequence({Tweener_Color::Fade(n, 0.6, alpha)});
    }
    // autocreate too: a node that has not started yet would otherwise undo this.
    if (badge) {
        badge->autocreate = !byVideo;
        byVideo ? badge->Destroy(true) : badge->Create(true);
    }
    // The opposite of the badge: for either value of byVideo one of the two marks is shown and the
    // other hidden.
    if (nodeAd) {
        nodeAd->autocreate = byVideo;
        byVideo ? nodeAd->Create(true) : nodeAd->Destroy(true);
    }
    OnShow();
    return true;
}

// Fades the texts and the ring, drops the two buttons one after the other, and takes the screen
// down when the last of these tweens is over. The background is not touched here.
bool Revive::CustomHide() {
    for (Node* n : {static_cast<Node*>(texts.score), static_cast<Node*>(texts.decoration),
                    static_cast<Node*>(texts.desc2), decoration1, decoration2, ringBack, ringInner}) {
        if (!n) continue;
        // For the ring this also cancels the countdown, whose last step would otherwise call
        // OnClose while the screen is leaving.
        n->StopTweens(false);
        n->Sequence({Tweener_Color::Fade(n, 0.2, 0.0f)});
    }
    if (UiButton* b = buttons.close) {
        b->DisableInteractions();
        b->StopTweens(false);
        b->Sequence({Kit::InElastic(Tweener_Move::MoveBy(b, 0.2, 0.0f, -100.0f))});
        b->Sequence({Kit::InElastic(Tweener_Color::Fade(b, 0.2, 0.0f))});
    }
    if (UiButton* b = buttons.action) {
        b->DisableInteractions();
        b->StopTweens(false);
        b->Sequence(
            {Tweener_Delay::Delay(b, 0.1), Kit::InElastic(Tweener_Move::MoveBy(b, 0.2, 0.0f, -100.0f))});
        b->Sequence({Tweener_Delay::Delay(b, 0.1), Kit::InElastic(Tweener_Color::Fade(b, 0.2, 0.0f))});
    }
    // The clip loops, so it plays on until it is stopped here.
    Kestrow::Audio::Sound::Stop(audio.revive);
    // The wait matches the slowest part above, the revive button with 0.1 s of delay and 0.2 s of
    // movement. A longer exit tween needs a longer wait, or it is cut off. OnHide comes last, once
    // the screen itself has been taken down.
    Sequence({Tweener_Delay::Delay(this, 0.3), Tweener_Misc::Finish(this, [this] {
                  for (Node* n : {static_cast<Node*>(score), static_cast<Node*>(buttons.action),
                                  static_cast<Node*>(buttons.close)}) {
                      if (n) n->Destroy(true);
                  }
                  Destroy(true);
                  OnHide();
              })});
    return true;
}

// Stopping the ring's tweens removes the step that would decline the offer by itself, which
// matters while a video is on screen. The tweens of the glow and the buttons go on.
void Revive::StopCountdown() {
    if (decoration2) decoration2->StopTweens(false);
    if (buttons.action) buttons.action->DisableInteractions();
    if (buttons.close) buttons.close->DisableInteractions();
}

// Takes the offer. done_ is set before anything else happens, so a second tap or a late decline
// finds the offer already answered.
void Revive::OnAction() {
    if (done_ || !inRevive()) return;
    done_ = true;
    StopCountdown();
    AdsManager* ads = Kit::Ads();
    // With no ads manager there is nothing to play, so the revive is granted as if it were free.
    if (!byVideo || !ads) {
        Continue();
        return;
    }
    // Sent before the video is requested, so it counts attempts and not completed views.
    ads->AfEvent(UMConstants::umVideo, UMConstants::VideoTypeName(UMConstants::revive));
    // The countdown stays stopped while the video plays; an unwatched video declines the offer.
    ads->ShowRewardedVideo([this](bool watched) {
        if (!inRevive()) return;
        if (watched) {
            Continue();
        } else {
            // OnClose gives up when done_ is set, so the flag is cleared to let the decline go
            // through.
            done_ = false;
            OnClose();
        }
    });
}

// Hides the screen first and restarts the run from the callback. The callback holds a copy of the
// controller pointer and not the screen.
void Revive::Continue() {
    SlopeController* sc = controller;
    Hide([sc] {
        if (!inRevive()) return;
        KsData* c = Kit::Counter();
        // The distance is read before the environment is reset and the state changes, so it is the
        // place where the run stopped and not one set by the restart.
        if (c && sc && sc->character) c->addCharactorReviveDistance(sc->character->transform().position().z);
        if (sc && sc->environment) sc->environment->Reset();
        Kit::ChangeState(static_cast<int>(State::GAME));
    });
}

// Reached from the decline button, from the end of the countdown and from an unwatched video; the
// first answer wins.
void Revive::OnClose() {
    if (done_ || !inRevive()) return;
    done_ = true;
    StopCountdown();
    RunScreens* s = screens;
    Hide([s] {
        if (!inRevive()) return;
        // A finished mission leads to its reward, with no state change made here; any other run
        // goes straight to FINISH.
        if (s && s->MissionComplete()) {
            s->ShowMissionReward();
        } else {
            Kit::ChangeState(static_cast<int>(State::FINISH));
        }
    });
}

// Creates the whole screen in its hidden state. The background, screens and byVideo fields are not
// set here; the methods above cope with the first two being null.
Revive* Revive::build(platform::Object* canvas, SlopeController* controller) {
    Revive* r = Kit::MakeScreen<Revive>(canvas, "Revive");
    r->controller = controller;
    platform::Object* o = &r->object();
    r->texts.score = UiFactory::MakeLabel(o, {.name = "Score",
                                              .text = "0",
                                              .size = TextSize::Title,
                                              .color = UiStyle::white,
                                              .place = {{0.5f, 1.0f}, {0, kScoreY}, {700, 150}}});
    Kit::Fadeable(r->texts.score);
    if (r->texts.score->components.text) r->texts.score->components.text->fontSize = 130;
    r->score = Misc::DisplayScore::build(o, 0, kBestY);
    Kit::Fadeable(r->score);
    // Keeps the display hidden until CustomShow creates it.
    r->score->autocreate = false;

    r->decoration1 = UiFactory::MakeIcon(o, {.name = "Glow",
                                             .sprite = UiStyle::glow,
                                             .color = UiStyle::gold,
                                             .place = {{0.5f, 0.5f}, {0, kRingY}, {kGlow, kGlow}}});
    r->ringBack = UiFactory::MakeIcon(o, {.name = "RingBack",
                                          .sprite = "UI/badge_red",
                                          .color = platform::Color(0, 0, 0, kRingBackAlpha),
                                          .place = {{0.5f, 0.5f}, {0, kRingY}, {kRing, kRing}}});
    r->decoration2 = UiFactory::MakeIcon(o, {.name = "Ring",
                                             .sprite = "UI/badge_red",
                                             .color = platform::Color::hex(0x5BE37D),
                                             .place = {{0.5f, 0.5f}, {0, kRingY}, {kRing, kRing}}});
    // Radial filling lets the ring's progress, running from 1 to 0, show as a shrinking arc.
    if (platform::Image* img = r->decoration2->components.imageRenderer) {
        img->type = platform::ImageType::Filled;
        img->fillMethod = platform::FillMethod::Radial360;
        img->fillClockwise = false;
    }
    // The ring's sprite is a whole disc. This smaller one, added after it, covers the middle and
    // leaves a rim of (440 - 366) / 2 = 37.
    r->ringInner = UiFactory::MakeIcon(o, {.name = "Inner",
                                           .sprite = "UI/badge_red",
                                           .color = UiStyle::outline,
                                           .place = {{0.5f, 0.5f}, {0, kRingY}, {kRingInner, kRingInner}}});
    r->texts.decoration = UiFactory::MakeLabel(o, {.name = "Continue",
                                                   .text = I18NManager::Key("CONTINUE?"),
                                                   .localize = true,
                                                   .size = TextSize::Title,
                                                   .color = UiStyle::white,
                                                   .place = kContinue});
    Kit::Fadeable(r->texts.decoration);
    r->texts.desc2 = UiFactory::MakeLabel(o, {.name = "Desc",
                                              .text = I18NManager::Key("SCORE"),
                                              .localize = true,
                                              .size = TextSize::Caption,
                                              .color = UiStyle::white,
                                              .place = {{0.5f, 1.0f}, {0, -380}, {500, 60}}});
    Kit::Fadeable(r->texts.desc2);

    r->buttons.action = UiFactory::MakeButton(o, {.name = "Revive",
                                                  .sprite = UiStyle::buttonGreen,
                                                  .text = I18NManager::Key("REVIVE"),
                                                  .localize = true,
                                                  .place = {{0.5f, 0.0f}, {0, kReviveY}, {560, 170}},
                                                  .onClick = [r] { r->OnAction(); }});
    Kit::Fadeable(r->buttons.action);
    // A revive sold for a video carries the video mark on its corner; the words keep the middle.
    r->nodeAd = UiVideoIcon::Add(&r->buttons.action->object());
    // Being a child of the revive button, the sticker moves and fades with it.
    r->badge = UiFactory::MakeGroup(&r->buttons.action->object(), "Free", kBadge);
    Node_Rotation::SetRotation(r->badge, 0, 0, -kBadgeTilt);
    UiFactory::MakePanel(&r->badge->object(), {.name = "Back",
                                               .sprite = UiStyle::panel,
                                               .color = UiStyle::gold,
                                               .blocksTouches = false,
                                               .place = {{0.5f, 0.5f}, {}, kBadge.size}});
    UiFactory::MakeLabel(&r->badge->object(),
                         {.name = "Text",
                          .text = I18NManager::Key("FREE"),
                          .localize = true,
                          .size = TextSize::Caption,
                          .color = UiStyle::white,
                          .outline = true,
                          .place = {{0.5f, 0.5f}, {0, 2}, {kBadge.size.x - 20, kBadge.size.y - 8}}});
    r->buttons.close = UiFactory::MakeButton(o, {.name = "Close",
                                                 .sprite = UiStyle::buttonGrey,
                                                 .text = I18NManager::Key("NO THANKS"),
                                                 .localize = true,
                                                 .place = {{0.5f, 0.0f}, {0, kCloseY}, {420, 120}},
                                                 .onClick = [r] { r->OnClose(); }});
    Kit::Fadeable(r->buttons.close);
    auto& sound = o->addComponent<platform::AudioSource>();
    sound.clip = "Sounds/reviveTick";
    sound.loop = true;
    r->audio.revive = &sound;
    return r;
}

}  // namespace Kestrow::Application::Screens
