/*
 * A button that counts down to a free present and pays it when tapped after the time is up.
 * Storage holds the start of the wait, its length and the index of the next one, so the countdown
 * goes on while the game is closed. OnCreate picks the state from these values, Update moves
 * NORMAL on to ACTIVE when the time has passed, and a tap in ACTIVE starts the next wait before it
 * opens the popup. OnNormal and OnActive swap the two labels and replace each other's tweens.
 */
#include "run/popups/PresentButton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Scale.h"
#include "framework/Storage.h"
#include "framework/Times.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Vibration.h"
#include "framework/entities/Text.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "run/popups/CurrencyPresent.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using platform::Ease;
using namespace Ui;

namespace {
// Minutes of each countdown, by the stored index before the call; after 6 the cycle restarts at
// 1, so the short first wait comes only once.
constexpr int kMinutes[7] = {5, 15, 30, 60, 15, 45, 60};
// Starting from index 0 the waits are 5, 15, 30, 60, 15, 45 and 60 minutes, then 15 again.
constexpr int kNext[7] = {1, 2, 3, 4, 5, 6, 1};
// One label leaves during this time while the other waits just as long before it comes in, so the
// two do not overlap in their shared place.
constexpr double kSwap = 0.2;
}  // namespace

PresentButton* PresentButton::build(platform::Object* parent, const Place& place, CurrencyPresent* present,
                                    SlopeController* controller) {
    platform::Object* o = UiFactory::MakeRect(parent, "Present", place);
    auto& img = o->addComponent<platform::Image>();
    img.sprite = "UI/gift_big";
    img.preserveAspect = true;
    img.raycastTarget = true;
    o->addComponent<platform::CanvasGroup>();  // the pulse fades the whole button
    o->addComponent<platform::Selectable>();
    auto& click = o->addComponent<platform::AudioSource>();
    click.clip = UiStyle::buttonSound;
    PresentButton* b = &o->addComponent<PresentButton>();
    b->present = present;
    b->controller = controller;
    b->buttonAudio.onPointerClick = &click;
    b->audio.active1 = RunPopupFx::AddAudio(o, "Sounds/presentActive1");
    b->audio.active2 = RunPopupFx::AddAudio(o, "Sounds/presentActive2");
    b->audio.active3 = RunPopupFx::AddAudio(o, "Sounds/presentActive3");
    b->audio.normal = RunPopupFx::AddAudio(o, "Sounds/error");
    // UpdateNormal fills the two marks with minutes and seconds.
    b->text1 = UiFactory::MakeLabel(o, {.name = "Countdown",
                                        .text = "^1:^2",
                                        .size = TextSize::Body,
                                        .color = UiStyle::white,
                                        .outline = true,
                                        .place = {{0.5f, 0.0f}, {0, -10}, {260, 70}}});
    b->text2 = UiFactory::MakeLabel(o, {.name = "Label",
                                        .text = I18NManager::Key("FREE GIFT"),
                                        .localize = true,
                                        .size = TextSize::Button,
                                        .color = UiStyle::white,
                                        .place = {{0.5f, 0.0f}, {0, -10}, {320, 80}}});
    b->CacheComponents();
    b->autocreate = true;
    return b;
}

// Leaves both results untouched when the index is outside the tables; StartNextWait relies on the
// false to choose its fallback.
bool PresentButton::Interval(int index, int& seconds, int& next) {
    if (index < 0 || index > 6) return false;
    seconds = Times::Minutes(kMinutes[index]);
    next = kNext[index];
    return true;
}

// The moment the present falls due, as start plus wait. OnCreate and TakeIfDue read a result of
// zero or less as no wait started yet.
int64_t PresentButton::GetTime() {
    return Times::FromStored(Storage::GetInt(kKeyCurrent)) + Storage::GetInt(kKeyElapsed);
}

// Keeps the new due time in due_, so the countdown need not read storage on every update.
void PresentButton::ChangeTime() {
    due_ = StartNextWait();
}

// While the wait is running it returns false and changes nothing. Once it is over the next wait
// starts at once, so one wait yields true a single time. If no wait was ever stored, it starts the
// first one and still returns false.
bool PresentButton::TakeIfDue() {
    const int64_t due = Times::FromStored(Storage::GetInt(kKeyCurrent)) + Storage::GetInt(kKeyElapsed);
    if (due > Times::Now()) return false;
    StartNextWait();
    return due > 0;
}

// The new wait is measured from now and not from the old due time, so presents do not pile up
// during a long absence. From index 0 it stores 5 minutes and index 1.
int64_t PresentButton::StartNextWait() {
    int index = Storage::GetInt(kKeyIndex);
    int seconds = 0;
    int next = index;
    if (!Interval(index, seconds, next)) {
        // An index the game never writes would make every tap pay at once: start the cycle over.
        LOG_WARN("present: stored index %d is not in the cycle, starting again at 15 minutes", index);
        Interval(1, seconds, next);
    }
    Storage::SetInt(kKeyCurrent, Times::ToStored(Times::Now()));
    Storage::SetInt(kKeyElapsed, seconds);
    Storage::SetInt(kKeyIndex, next);
    Storage::Save();
    // Built from the stored values, so it equals what GetTime will give after a restart.
    return Times::FromStored(Storage::GetInt(kKeyCurrent)) + Storage::GetInt(kKeyElapsed);
}

void PresentButton::OnCreate() {
    due_ = GetTime();
    // A button that already has a state only plays that state's entry again; the stored time
    // decides for a fresh one.
    if (state == State::ACTIVE) {
        OnActive();
        return;
    }
    if (state == State::NORMAL) {
        OnNormal();
        return;
    }
    const int64_t due = GetTime();
    due_ = due;
    if (due <= Times::Now()) {
        if (due > 0) {
            ChangeState(State::ACTIVE);
        } else {
            ChangeTime();  // the very first countdown
            ChangeState(State::NORMAL);
        }
    } else {
        ChangeState(State::NORMAL);
    }
}

// The state is set before the handlers run because OnNormal may find the time already over and
// call this again with ACTIVE. The tests look at s and not at state, so OnActive is not run a
// second time when that inner call returns.
void PresentButton::ChangeState(State s) {
    state = s;
    if (s == State::NORMAL) OnNormal();
    if (s == State::ACTIVE) OnActive();
}

void PresentButton::Update() {
    if (state == State::NORMAL) UpdateNormal();
    if (state == State::ACTIVE) UpdateActive();
}

void PresentButton::UpdateNormal() {
    // The 64-bit difference is clamped before it is narrowed, so a very distant stored time cannot
    // wrap round to the other sign.
    const int left = static_cast<int>(std::clamp<int64_t>(due_ - Times::Now(), INT32_MIN, INT32_MAX));
    // At exactly zero the label still reads 00:00; the switch comes with the next second.
    if (left < 0) {
        ChangeState(State::ACTIVE);
        return;
    }
    // Redraws the label once per second and not on every update.
    if (left == shownLeft_ || !text1) return;
    shownLeft_ = left;
    // Whole minutes, so that a 60-minute wait reads 60:00 rather than 00:00.
    text1->SetData(std::vector<std::string>{Times::Decorate(left / 60), Times::Decorate(left % 60)});
}

void PresentButton::OnNormal() {
    // No countdown value that reaches the label is negative, so -1 forces the first redraw.
    shownLeft_ = -1;
    // Ends the endless pulse of the ACTIVE state. The button may be caught at any size or fade, so
    // both are then led back to 1.
    StopTweens(false);
    Sequence({Tweener_Scale::Scale(this, kSwap, 1.0f)});
    Sequence({Tweener_Color::Fade(this, kSwap, 1.0f)});
    if (components.imageRenderer) components.imageRenderer->color = platform::Color::white();
    if (text1) {
        text1->Create(true);
        text1->StopTweens(false);
        Node_Scale::SetScale(text1, 0.0f);
        Node_Color::SetFade(text1, 0.0f);
        text1->Sequence({Tweener_Delay::Delay(text1, kSwap),
                         Tweener_Scale::Scale(text1, kSwap, 1.0f).setEase(Ease::InOutSine)});
        text1->Sequence({Tweener_Delay::Delay(text1, kSwap),
                         Tweener_Color::Fade(text1, kSwap, 1.0f).setEase(Ease::InOutSine)});
    }
    if (Kestrow::Entities::Text* t = text2) {
        t->StopTweens(false);
        t->Sequence({Tweener_Scale::Scale(t, kSwap, 0.0f).setEase(Ease::InOutSine)});
        t->Sequence({Tweener_Color::Fade(t, kSwap, 0.0f).setEase(Ease::InOutSine),
                     Tweener_Misc::Finish(t, [t] { t->Destroy(false); })});
    }
    // Fills in the label at once, without waiting for the next update; it can also switch straight
    // to ACTIVE.
    UpdateNormal();
}

void PresentButton::OnActive() {
    StopTweens(false);
    Node_Scale::SetScale(this, 1.0f);
    Node_Color::SetFade(this, 1.0f);
    if (components.imageRenderer) components.imageRenderer->color = platform::Color::white();
    using Style = Vibration::Style;
    const Style styles[3] = {Style::LIGHT, Style::MEDIUM, Style::HEAVY};
    platform::AudioSource* sounds[3] = {audio.active1, audio.active2, audio.active3};
    // Three beats of 0.1 s up and 0.1 s down, each with a stronger vibration, make 0.6 s. With the
    // 2 s rest the loop lasts 2.6 s.
    for (int i = 0; i < 3; ++i) {
        Style style = styles[i];
        platform::AudioSource* sound = sounds[i];
        Tweener_Scale::Scale(this, 0.1, 1.3f);
        Tweener_Misc::Finish(this, [style, sound] {
            Vibration::Vibrate(style);
            // Asked at every beat, so the sounds are heard only while the finish screen is up,
            // while the vibration does not depend on it.
            Controller* root = Controller::instance;
            if (root && root->state == Controller::State::FINISH) RunPopupFx::Play(sound);
        });
        Tweener_Scale::Scale(this, 0.1, 1.0f);
    }
    Tweener_Delay::Delay(this, 2.0);
    Sequence({Tweener_Misc::Loops(this, -1, platform::LoopType::Restart)});
    // Six fades of 0.1 s and the same 2 s rest also make 2.6 s, which keeps this loop in step with
    // the beats.
    for (float f : {0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f}) Tweener_Color::Fade(this, 0.1, f);
    Tweener_Delay::Delay(this, 2.0);
    Sequence({Tweener_Misc::Loops(this, -1, platform::LoopType::Restart)});
    if (Kestrow::Entities::Text* t = text2) {
        t->Create(true);
        t->StopTweens(false);
        Node_Scale::SetScale(t, 0.0f);
        Node_Color::SetFade(t, 0.0f);
        t->Sequence(
            {Tweener_Delay::Delay(t, kSwap), Tweener_Color::Fade(t, kSwap, 1.0f).setEase(Ease::InOutSine)});
        // Grows to 0.95 first, the size at which each round of the breathing loop starts and ends,
        // so there is no jump.
        t->Sequence({Tweener_Delay::Delay(t, kSwap),
                     Tweener_Scale::Scale(t, kSwap, 0.95f).setEase(Ease::InOutSine),
                     Tweener_Misc::Finish(t, [t] {
                         // Breathes for as long as the present waits.
                         t->Sequence({Tweener_Scale::Scale(t, 0.5, 1.05f).setEase(Ease::InOutSine),
                                      Tweener_Scale::Scale(t, 0.5, 0.95f).setEase(Ease::InOutSine),
                                      Tweener_Misc::Loops(t, -1, platform::LoopType::Restart)});
                     })});
    }
    if (Kestrow::Entities::Text* t = text1) {
        t->StopTweens(false);
        t->Sequence({Tweener_Scale::Scale(t, kSwap, 0.0f)});
        t->Sequence(
            {Tweener_Color::Fade(t, kSwap, 0.0f), Tweener_Misc::Finish(t, [t] { t->Destroy(false); })});
    }
}

void PresentButton::OnPointerClick() {
    Kestrow::Entities::Button::OnPointerClick();
    if (state == State::NORMAL) {
        RunPopupFx::Play(audio.normal);
        Ui::UiAnimations::ShakeRefusal(this);
        return;
    }
    if (state != State::ACTIVE) return;
    // Tested before the time is changed, so the present is not used up when it cannot be paid.
    if (!present) {
        LOG_ERROR("present: no popup to pay through; the present stays due");
        return;
    }
    // The order matters. ChangeState(NORMAL) checks due_ at once and would fall back to ACTIVE on
    // the old time. The next wait is also saved before the popup opens, so a second tap meets the
    // NORMAL state and is refused.
    ChangeTime();
    ChangeState(State::NORMAL);
    present->Show(CurrencyPresent::Type::FIRST);
}

void PresentButton::OnPointerClickAudio() {
    // The refusal has its own sound; only a due present plays the tap.
    if (state == State::ACTIVE) Kestrow::Entities::Button::OnPointerClickAudio();
}

}  // namespace Kestrow::Application
