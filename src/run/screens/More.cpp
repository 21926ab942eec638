/*
 * Shows the settings panel with its three switches and the social buttons. The settings themselves
 * live in the sound, music and vibration classes: SetSwitches() copies them to the switches at
 * each showing, and a click on a switch calls a handler that changes the setting there. When there
 * is a background, its fade times OnShow() and the end of the hide; without one, both happen at
 * once. build() makes the widgets from small tables and ties their clicks to the screen instance.
 */
#include "run/screens/More.h"

#include "ads/AdsManager.h"
#include "application/I18NManager.h"
#include "application/ui/SwitchButton.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Screens {

using namespace Ui;
using Kit = RunScreenKit;
using Switch = Misc::SwitchButton;

namespace {
constexpr const char* kRibbon = "UI/title_3";
// Shared by the ribbon and the gear, whose x is worked out from this width, so a change here moves
// both together.
constexpr platform::Vec2 kRibbonSize{640, 150};

// Sound, music and vibration each have a State type of their own; comparing with ENABLE and
// passing the bool through here turns them into the switch's type.
Switch::State on(bool value) {
    return value ? Switch::State::ENABLE : Switch::State::DISABLE;
}
}  // namespace

// Any state other than ENABLE is shown as off, and a switch that has not been built is skipped.
void More::SetSwitches() {
    if (buttons.sound)
        buttons.sound->ChangeState(on(Audio::Sound::state() == Audio::Sound::State::ENABLE), false);
    if (buttons.music)
        buttons.music->ChangeState(on(Audio::Music::state() == Audio::Music::State::ENABLE), false);
    if (buttons.vibration)
        buttons.vibration->ChangeState(on(Vibration::state() == Vibration::State::ENABLE), false);
}

// The parts run on separate clocks: the background fade ends at 0.2 and calls OnShow(), while the
// panel goes on moving until 0.6.
bool More::CustomShow() {
    Create(true);
    if (background) {
        background->StopTweens(false);
        Node_Color::SetFade(background, 0.0f);
        background->Sequence({Tweener_Color::Fade(background, 0.2, 1.0f),
                              Tweener_Misc::Finish(background, [this] { OnShow(); })});
    }
    if (Node* d = decoration1) {
        d->StopTweens(false);
        // The panel starts at 400 and settles at 90, the same y that build() gives it, so the two
        // values have to be changed together.
        Node_Position::SetPosition(d, 0.0f, 400.0f);
        d->Sequence({Kit::OutElastic(Tweener_Move::Move(d, 0.6, 0.0f, 90.0f, 0.0f))});
    }
    // The title and the close button ride on the panel; the button is live once it has landed.
    if (UiButton* c = buttons.close) {
        // Stopping the tweens first drops a delayed enable left from an earlier showing, which
        // could otherwise make the button live too soon. The 0.6 delay matches the length of the
        // panel's move.
        c->StopTweens(false);
        c->DisableInteractions();
        c->Sequence(
            {Tweener_Delay::Delay(c, 0.6), Tweener_Misc::Finish(c, [c] { c->EnableInteractions(); })});
    }
    // Vibration is always reported as supported.
    SetSwitches();
    if (buttons.vibration) buttons.vibration->Create(true);
    if (texts.vibration) texts.vibration->Create(true);
    // The call in the fade's finish step exists only with a background, so OnShow() is started
    // from one of the two places and not from both.
    if (!background) OnShow();
    return true;
}

bool More::CustomHide() {
    if (!background) {
        OnHide();
        Destroy(true);
        return true;
    }
    // Ends a show fade that is still running, so that the two fades do not work against each other
    // on the same layer.
    background->StopTweens(false);
    background->Sequence(
        {Tweener_Color::Fade(background, 0.1, 0.0f), Tweener_Misc::Finish(background, [this] {
             OnHide();
             Destroy(true);
         })});
    return true;
}

void More::OnSound() {
    Audio::Sound::ChangeState();
}

void More::OnMusic() {
    Audio::Music::ChangeState();
}

// Gives a sample only when the change ends in ENABLE: a light vibration at once and a heavy one
// 0.1 later. Switching it off returns before either.
void More::OnVibration() {
    if (Vibration::ChangeState() != Vibration::State::ENABLE) return;
    Vibration::Vibrate(Vibration::Style::LIGHT);
    Sequence({Tweener_Delay::Delay(this, 0.1),
              Tweener_Misc::Finish(this, [] { Vibration::Vibrate(Vibration::Style::HEAVY); })});
}

void More::OnSocial() {
    if (AdsManager* ads = Kit::Ads()) ads->OpenFacebook();
}

void More::OnMediations() {
    if (AdsManager* ads = Kit::Ads()) ads->ShowInterstitial(nullptr);
}

// The handlers keep the raw pointer m, so the screen must outlive its buttons. The close button
// and the titles are children of the panel, which is why CustomShow() needs to move only the
// panel.
More* More::build(platform::Object* canvas) {
    More* m = Kit::MakeScreen<More>(canvas, "More");
    platform::Object* o = &m->object();
    m->background = Kit::Fadeable(UiFactory::MakeDim(o, "Background"));
    m->decoration1 = UiFactory::MakePanel(o, {.name = "Panel", .place = {{0.5f, 0.5f}, {0, 90}, {860, 980}}});
    platform::Object* panel = &m->decoration1->object();
    // One line of the switch table. text and button hold the addresses of the members to fill, so
    // the loop stores each new widget straight into the screen, and action names the handler for
    // its click.
    struct Row {
        const char* name;
        std::string_view key;
        Kestrow::Entities::Text** text;
        Switch** button;
        void (More::*action)();
    };
    const Row rows[] = {
        {"Sound", I18NManager::Key("SOUND"), &m->texts.sound, &m->buttons.sound, &More::OnSound},
        {"Music", I18NManager::Key("MUSIC"), &m->texts.music, &m->buttons.music, &More::OnMusic},
        {"Vibration", I18NManager::Key("VIBRATION"), &m->texts.vibration, &m->buttons.vibration,
         &More::OnVibration}};
    // Rows run downwards in steps of 150: sound at 265, music at 115, vibration at -35. A further
    // row would come to -185.
    float y = 265;
    for (const Row& r : rows) {
        *r.text = UiFactory::MakeLabel(panel, {.name = std::string(r.name) + "Label",
                                               .text = r.key,
                                               .localize = true,
                                               .size = TextSize::Button,
                                               .color = UiStyle::ink,
                                               .align = platform::TextAlign::Left,
                                               .place = {{0.5f, 0.5f}, {-170, y}, {420, 80}}});
        *r.button = Switch::build(panel, r.name, 230, y);
        // Copied out because r refers to the local table, which is gone by the time a click
        // arrives. The handler keeps its own copy of the member pointer.
        auto action = r.action;
        (*r.button)->AddClick([m, action] { (m->*action)(); });
        y -= 150;
    }
    // The three social buttons all lead to the game's social page.
    struct Social {
        const char* name;
        const char* sprite;
        std::string_view key;
        float x, y;  // from the panel's bottom edge
    };
    // The upper two are 360 wide and centred on -200 and 200, which leaves a gap of 40 between
    // them. The third sits in the middle, 150 lower.
    const Social socials[] = {{"Follow", UiStyle::buttonBlue, I18NManager::Key("FOLLOW"), -200, 275},
                              {"Subscribe", UiStyle::buttonRed, I18NManager::Key("SUBSCRIBE"), 200, 275},
                              {"Like", UiStyle::buttonGreen, I18NManager::Key("LIKE"), 0, 125}};
    for (const Social& b : socials) {
        UiFactory::MakeButton(panel, {.name = b.name,
                                      .sprite = b.sprite,
                                      .text = b.key,
                                      .localize = true,
                                      .place = {{0.5f, 0.0f}, {b.x, b.y}, {360, 120}},
                                      .onClick = [m] { m->OnSocial(); }});
    }
    // The title on a ribbon across the panel's top edge, the gear at its left end; the close
    // button keeps to the panel's other corner, away from the gear that opened the screen.
    UiFactory::MakePanel(panel, {.name = "Ribbon",
                                 .sprite = kRibbon,
                                 .blocksTouches = false,
                                 .place = {{0.5f, 1.0f}, {0, 0}, kRibbonSize}});
    // The x comes to -640 / 2 + 75 = -245, which is 75 in from the ribbon's left end.
    UiFactory::MakeIcon(panel, {.name = "Gear",
                                .sprite = "UI/gear",
                                .place = {{0.5f, 1.0f}, {-kRibbonSize.x / 2 + 75, 8}, {80, 80}}});
    // Shifted 50 to the right to make room for the gear: 500 wide around 50 reaches from -200 to
    // 300, while the gear ends at -205.
    m->texts.title = UiFactory::MakeLabel(panel, {.name = "Title",
                                                  .text = I18NManager::Key("SETTINGS"),
                                                  .localize = true,
                                                  .size = TextSize::Title,
                                                  .color = UiStyle::white,
                                                  .place = {{0.5f, 1.0f}, {50, 6}, {500, 110}}});
    m->buttons.close = UiFactory::MakeButton(panel, {.name = "Close",
                                                     .sprite = UiStyle::buttonRed,
                                                     .icon = UiStyle::close,
                                                     .iconSize = 70,
                                                     .place = {{1.0f, 1.0f}, {-40, -40}, {120, 120}},
                                                     .onClick = [m] { m->Hide(); }});
    return m;
}

}  // namespace Kestrow::Application::Screens
