/*
 * Implements a toggle whose state drives its look. Clicks and direct calls both end in
 * ChangeState, which stores the new state and then calls OnEnabled or OnDisabled; these move the
 * knob and swap the words through Slide and then restyle the track. A freshly built switch is in
 * NONE, so its owner must set a first state before clicks can toggle it.
 */
#include "application/ui/SwitchButton.h"

#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"

namespace Kestrow::Application::Misc {

using namespace Ui;
using Kestrow::Entities::Text;

namespace {
// The track, its knob and the space beside the knob that holds the state's word.
constexpr float kTrackWidth = 300, kTrackHeight = 96, kKnob = 84, kKnobInset = 18;
// 150 - 42 - 18 = 90: the knob's centre rests at x -90 for on and 90 for off, leaving 18 between
// knob and track end.
constexpr float kKnobX = kTrackWidth / 2 - kKnob / 2 - kKnobInset;  // knob centre, either side
// With the knob on the left, the word spans from beside it to the track's right end.
constexpr float kWordLeft = -kKnobX + kKnob / 2 + 6, kWordRight = kTrackWidth / 2 - 12;
// The word runs from -90 + 42 + 6 = -42 to 150 - 12 = 138, which gives a width of 180 centred at
// 48. The off word uses the mirrored centre, -48.
constexpr float kWordWidth = kWordRight - kWordLeft, kWordX = (kWordLeft + kWordRight) / 2;
}  // namespace

void SwitchButton::ChangeState(State next, bool animation) {
    // Setting the current state again does nothing, so the motions are not replayed and the
    // overridable handlers are not called twice.
    if (next == state) return;
    // Stored before the handlers run, so an override that reads state sees the new value.
    state = next;
    if (state == State::ENABLE) OnEnabled(animation);
    if (state == State::DISABLE) OnDisabled(animation);
}

void SwitchButton::ChangeState(bool animation) {
    if (state == State::ENABLE) {
        ChangeState(State::DISABLE, animation);
    } else if (state == State::DISABLE) {
        ChangeState(State::ENABLE, animation);
    }
}

void SwitchButton::OnPointerClick() {
    // Toggled before the base handles the click, so whatever that triggers already finds the new
    // state.
    ChangeState(true);
    Button::OnPointerClick();
}

// Moves the knob to x and exchanges the two words, either in one step or over 0.1 s. Each node is
// optional, and a missing one is skipped.
void SwitchButton::Slide(float x, Text* show, Text* hide, bool animation) {
    if (!animation) {
        if (element) Node_Position::SetPosition(element, x, 0.0f);
        if (show) {
            show->Create(true);
            // An animated change may have left this word at fade 0, so creating it alone would not
            // make it visible.
            Node_Color::SetFade(show, 1.0f);
        }
        if (hide) hide->Destroy(true);
        return;
    }
    StopTweens(false);
    if (element) {
        element->StopTweens(false);
        element->Sequence({Tweener_Move::Move(element, 0.1, x, 0.0f, 0.0f)});
    }
    if (show) {
        // On a quick double toggle this word may still be fading out; stopping that also drops its
        // pending Destroy, which would remove the word just shown.
        show->StopTweens(false);
        show->Create(true);
        Node_Color::SetFade(show, 0.0f);
        show->Sequence({Tweener_Color::Fade(show, 0.1, 1.0f)});
    }
    // A word that is not created has nothing to fade. Otherwise it is destroyed only after the
    // fade, so that it stays visible while it goes.
    if (hide && hide->states.create) {
        hide->StopTweens(false);
        hide->Sequence({Tweener_Color::Fade(hide, 0.1, 0.0f),
                        Tweener_Misc::Finish(hide, [hide] { hide->Destroy(true); })});
    }
}

void SwitchButton::OnEnabled(bool animation) {
    Slide(-kKnobX, text1, text2, animation);
    // On: a bright green track (the dark bar tinted green read as off).
    Node_Misc::ChangeSprite(this, UiStyle::progressFill);
    // The sprite change leaves the tint alone, so the grey of the off state has to be replaced as
    // well.
    if (components.imageRenderer) Node_Color::SetColor(this, UiStyle::white);
}

void SwitchButton::OnDisabled(bool animation) {
    Slide(kKnobX, text2, text1, animation);
    Node_Misc::ChangeSprite(this, UiStyle::progressBack);
    if (components.imageRenderer) Node_Color::SetColor(this, UiStyle::grey);
}

SwitchButton* SwitchButton::build(platform::Object* parent, const char* name, float x, float y) {
    Node* track =
        UiFactory::MakePanel(parent, {.name = name,
                                      .sprite = UiStyle::progressBack,
                                      .color = UiStyle::grey,
                                      .place = {{0.5f, 0.5f}, {x, y}, {kTrackWidth, kTrackHeight}}});
    platform::Object* o = &track->object();
    SwitchButton& s = o->addComponent<SwitchButton>();
    s.CacheComponents();
    s.autocreate = true;
    // The knob starts on the on side while the track has its off look and both words exist. The
    // first ChangeState to ENABLE or DISABLE brings them into line, for example by moving the knob
    // to 90 and destroying text1 for DISABLE.
    s.element = UiFactory::MakeIcon(o, {.name = "Knob",
                                        .sprite = "UI/knob",
                                        .color = UiStyle::white,
                                        .place = {{0.5f, 0.5f}, {-kKnobX, 0}, {kKnob, kKnob}}});
    s.text1 = UiFactory::MakeLabel(o, {.name = "On",
                                       .text = I18NManager::Key("ON"),
                                       .localize = true,
                                       .size = TextSize::Caption,
                                       .color = UiStyle::white,
                                       .outline = true,
                                       .place = {{0.5f, 0.5f}, {kWordX, 0}, {kWordWidth, 60}}});
    s.text2 = UiFactory::MakeLabel(o, {.name = "Off",
                                       .text = I18NManager::Key("OFF"),
                                       .localize = true,
                                       .size = TextSize::Caption,
                                       .color = UiStyle::white,
                                       .outline = true,
                                       .place = {{0.5f, 0.5f}, {-kWordX, 0}, {kWordWidth, 60}}});
    return &s;
}

}  // namespace Kestrow::Application::Misc
