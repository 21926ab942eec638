/*
 * Turns engine pointer events into handler calls and feedback. An event enters through the
 * overload taking a PointerEvent, which for pointer events checks `interactable` and then calls
 * the virtual overload without arguments. That one runs the event's handlers, if it has a list,
 * and then the audio, sprite and scale steps in that order. While a press is held, FixedUpdate
 * drives the move handlers. Start must run before the default sprites are in place.
 */
#include "framework/entities/Button.h"

#include "framework/Node_Misc.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Scale.h"
#include "framework/audio/Sound.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace Kestrow::Entities {

namespace {
constexpr const char* kAnimation = "button.animation";
}

// The five events here match the five lower-case overrides in the header; selection is not among
// them.
uint32_t Button::pointerHandlers() const {
    return platform::kPointerDown | platform::kPointerUp | platform::kPointerClick | platform::kPointerEnter |
           platform::kPointerExit;
}

void Button::invoke(Handlers& handlers) {
    // Index loop over a stable count: a handler may add handlers.
    for (size_t i = 0, n = handlers.size(); i < n; ++i) {
        // Calling an empty std::function throws, so empty entries are skipped.
        if (handlers[i]) handlers[i]();
    }
}

void Button::Start() {
    std::string current;
    // The image takes precedence when both renderers exist; with neither, the name stays empty.
    if (components.imageRenderer) {
        current = components.imageRenderer->sprite;
    } else if (components.spriteRenderer) {
        current = components.spriteRenderer->sprite;
    }
    // A button disabled before its first frame already shows its disabled sprite: its own is then
    // the one it was built with, when it was given one.
    if (interactable || buttonSprites.onEnabled.empty()) buttonSprites.onEnabled = current;
    // Must follow the line that settles onEnabled. With onEnabled "a" and no release or exit
    // sprite given, both become "a", so a press or hover picture is undone when the pointer lifts
    // or leaves.
    if (buttonSprites.onPointerUp.empty()) buttonSprites.onPointerUp = buttonSprites.onEnabled;
    if (buttonSprites.onPointerExit.empty()) buttonSprites.onPointerExit = buttonSprites.onEnabled;
}

void Button::FixedUpdate() {
    // Runs once per fixed step from press to release, not on pointer movement; disabling the
    // button in between suspends it.
    if (active && interactable) OnPointerMove();
}

void Button::OnPointerClick(platform::PointerEvent&) {
    if (interactable) OnPointerClick();
}

void Button::OnPointerDown(platform::PointerEvent&) {
    // Tracked even while the button is disabled, so enabling it under a held pointer starts the
    // move handlers.
    active = true;
    if (interactable) OnPointerDown();
}

void Button::OnPointerUp(platform::PointerEvent&) {
    // Cleared before the check, so a button disabled during the press does not stay active.
    active = false;
    if (interactable) OnPointerUp();
}

void Button::OnPointerEnter(platform::PointerEvent&) {
    if (interactable) OnPointerEnter();
}

void Button::OnPointerExit(platform::PointerEvent&) {
    if (interactable) OnPointerExit();
}

void Button::OnSelect(platform::PointerEvent&) {
    OnSelect();
}

void Button::OnPointerEnter() {
    OnPointerEnterAudio();
    OnPointerEnterSprites();
    OnPointerEnterScale();
}

void Button::OnPointerExit() {
    OnPointerExitAudio();
    OnPointerExitSprites();
    OnPointerExitScale();
}

void Button::OnPointerDown() {
    invoke(pointerDown);
    OnPointerDownAudio();
    OnPointerDownSprites();
    OnPointerDownScale();
}

void Button::OnPointerUp() {
    invoke(pointerUp);
    OnPointerUpAudio();
    OnPointerUpSprites();
    OnPointerUpScale();
}

void Button::Click() {
    // Goes straight to the shared click path, so `interactable` is not consulted here.
    OnPointerClick();
}

void Button::OnPointerClick() {
    invoke(pointerClick);
    OnPointerClickAudio();
    OnPointerClickSprites();
    OnPointerClickScale();
}

void Button::OnPointerMove() {
    invoke(pointerMove);
}

void Button::OnSelect() {
    OnSelectAudio();
    OnSelectSprites();
    OnSelectScale();
}

void Button::playAudio(platform::AudioSource* source) {
    // A null source means no sound for that event; -1 keeps the source's own volume and pitch.
    if (source) Audio::Sound::Play(source, -1, -1);
}

void Button::OnPointerEnterAudio() {
    playAudio(buttonAudio.onPointerEnter);
}
void Button::OnPointerExitAudio() {
    playAudio(buttonAudio.onPointerExit);
}
void Button::OnPointerDownAudio() {
    playAudio(buttonAudio.onPointerDown);
}
void Button::OnPointerUpAudio() {
    playAudio(buttonAudio.onPointerUp);
}
void Button::OnPointerClickAudio() {
    playAudio(buttonAudio.onPointerClick);
}
void Button::OnSelectAudio() {
    playAudio(buttonAudio.onSelect);
}

void Button::showSprite(const std::string& sprite) {
    // An empty name means the event has no sprite, and the current picture stays.
    if (!sprite.empty()) Node_Misc::ChangeSprite(this, sprite);
}

void Button::OnPointerEnterSprites() {
    showSprite(buttonSprites.onPointerEnter);
}
void Button::OnPointerExitSprites() {
    // Start normally fills in the exit sprite; the fallback serves an exit that comes before Start
    // or after the name was emptied.
    showSprite(buttonSprites.onPointerExit.empty() ? buttonSprites.onEnabled : buttonSprites.onPointerExit);
}
void Button::OnPointerDownSprites() {
    showSprite(buttonSprites.onPointerDown);
}
void Button::OnPointerUpSprites() {
    showSprite(buttonSprites.onPointerUp);
}
void Button::OnPointerClickSprites() {
    showSprite(buttonSprites.onPointerClick);
}
void Button::OnSelectSprites() {
    showSprite(buttonSprites.onSelect);
}

void Button::scaleTo(const ButtonScaleParameter& p) {
    // Returns before StopTween, so an event without scale feedback leaves a running animation to
    // finish.
    if (p.scale == 0.0) return;
    // Stops the previous feedback first; otherwise a quick press and release would have two tweens
    // driving the same scale.
    StopTween(kAnimation);
    auto s = static_cast<float>(p.scale);
    // The sequence carries the name that the next StopTween call asks for, so both must use the
    // same constant.
    Sequence({Tweener_Scale::Scale(this, p.time, s, s, s), Tweener_Misc::Name(this, kAnimation)});
}

void Button::OnPointerEnterScale() {
    scaleTo(buttonScale.onPointerEnter);
}
void Button::OnPointerExitScale() {
    scaleTo(buttonScale.onPointerExit);
}
void Button::OnPointerDownScale() {
    scaleTo(buttonScale.onPointerDown);
}
void Button::OnPointerUpScale() {
    scaleTo(buttonScale.onPointerUp);
}
void Button::OnPointerClickScale() {
    scaleTo(buttonScale.onPointerClick);
}
void Button::OnSelectScale() {
    scaleTo(buttonScale.onSelect);
}

void Button::OnInteractionsEnable() {
    // Before Start has run this name may still be empty, in which case the picture does not
    // change.
    showSprite(buttonSprites.onEnabled);
    if (components.button) components.button->interactable = true;
}

void Button::OnInteractionsDisable() {
    showSprite(buttonSprites.onDisabled);
    if (components.button) components.button->interactable = false;
}

void Button::EnableInteractions() {
    // Set before the hook so that an override already reads the new state. There is no check for a
    // change, so repeated calls run the hook again.
    interactable = true;
    OnInteractionsEnable();
}

void Button::DisableInteractions() {
    interactable = false;
    OnInteractionsDisable();
}

void Button::SetInteractions(bool value) {
    if (value) {
        EnableInteractions();
    } else {
        DisableInteractions();
    }
}

}  // namespace Kestrow::Entities
