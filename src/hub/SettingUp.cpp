/*
 * Builds the hub's settings popup and connects its controls to the sound, music, vibration and ad
 * services. The three switch rows come from one table that pairs each label and switch with the
 * handler it calls. The switches keep no setting of their own: a handler changes the service's
 * state, then SetSwitches reads all three services back, as it also does when the popup opens. The
 * rating and leaderboard buttons go through the ads manager and do nothing without one.
 */
#include "hub/SettingUp.h"

#include <string>

#include "ads/AdsManager.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/ui/SwitchButton.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"
#include "framework/entities/Text.h"
#include "hub/SocialButton.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;
using Switch = Misc::SwitchButton;

namespace {
constexpr platform::Vec2 kPanel{860, 1000};
constexpr float kFirstRowY = 255;
// Puts the three rows at 255, 110 and -35, above the social button at -230.
constexpr float kRowStep = 145;
constexpr float kSocialY = -230;  // the social page, wide: its gift badge sits on it
constexpr float kLinksY = -365;
constexpr const char* kRibbon = "UI/title_3";
constexpr platform::Vec2 kRibbonSize{640, 150};
// Follows the panel's size: for 860 by 1000 it is 390 to the right and 460 up.
constexpr platform::Vec2 kClosePosition{kPanel.x / 2 - 40, kPanel.y / 2 - 40};  // from the panel's centre

// Sound, music and vibration have state types of their own; each is reduced to a bool and turned
// into the switch's state here.
Switch::State on(bool value) {
    return value ? Switch::State::ENABLE : Switch::State::DISABLE;
}

// Null while there is no controller, or when it has no ads manager, so callers have to check.
AdsManager* ads() {
    return Controller::instance ? Controller::instance->adsManager : nullptr;
}
}  // namespace

// The batch lasts until the function returns and so spans the building of the whole popup.
SettingUp* SettingUp::build(platform::Engine& engine, platform::Object* parent,
                            MergedController* controller) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = UiFactory::MakeRect(parent, "SettingUp", {});
    // The rect is made without a size and stretched over its parent; the panel is built inside it.
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<SettingUp>();
    p.rootMoveY = -260;
    // The title on a ribbon with the gear at its left end; the close button keeps to the other
    // corner, clear of both.
    platform::Object* root = p.BuildFrame(engine, kPanel, {});
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = kRibbon,
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, kRibbonSize}});
    // On a ribbon 640 wide the gear's centre lands at -320 + 75 = -245, so its right edge is at
    // -205.
    UiFactory::MakeIcon(root, {.name = "Gear",
                               .sprite = "UI/gear",
                               .place = {{0.5f, 1.0f}, {-kRibbonSize.x / 2 + 75, 8}, {80, 80}}});
    // Moved 50 to the right to make room for the gear: the label's box runs from -200 to 300.
    UiFactory::MakeLabel(root, {.name = "Title",
                                .text = I18NManager::Key("SETTINGS"),
                                .localize = true,
                                .size = TextSize::Title,
                                .color = UiStyle::white,
                                .place = {{0.5f, 1.0f}, {50, 6}, {500, 110}}});
    if (p.btnClose) {
        if (auto* rt = p.btnClose->object().getComponent<platform::RectTransform>())
            rt->anchoredPosition = kClosePosition;
    }
    // The double pointers say where the loop stores the widgets it makes, so a new switch needs a
    // row here, its fields in the header and a line in SetSwitches.
    struct Row {
        const char* name;
        std::string_view key;
        const char* icon;
        Entities::Text** text;
        Switch** button;
        void (SettingUp::*action)();
    };
    const Row rows[] = {{"Sound", I18NManager::Key("SOUND"), "UI/sound_on", &p.texts.sound,
                         &p.buttons.btnSound, &SettingUp::OnSound},
                        {"Music", I18NManager::Key("MUSIC"), "UI/music_on", &p.texts.music,
                         &p.buttons.btnMusic, &SettingUp::OnMusic},
                        {"Vibration", I18NManager::Key("VIBRATION"), "UI/vibration_on", &p.texts.vibration,
                         &p.buttons.btnVibration, &SettingUp::OnVibration}};
    float y = kFirstRowY;
    for (const Row& r : rows) {
        UiFactory::MakeIcon(root, {.name = std::string(r.name) + "Icon",
                                   .sprite = r.icon,
                                   .color = UiStyle::ink,
                                   .place = {{0.5f, 0.5f}, {-330, y}, {80, 80}}});
        *r.text = UiFactory::MakeLabel(root, {.name = std::string(r.name) + "Label",
                                              .text = r.key,
                                              .localize = true,
                                              .size = TextSize::Button,
                                              .color = UiStyle::ink,
                                              .align = platform::TextAlign::Left,
                                              .place = {{0.5f, 0.5f}, {-90, y}, {360, 80}}});
        *r.button = Switch::build(root, r.name, 250, y);
        // Copied out of the row because the table is local to this function, while the click
        // handler runs long after it has returned. The popup itself can be captured by reference,
        // as it is a component that outlives the call.
        auto action = r.action;
        (*r.button)->AddClick([&p, action] { (p.*action)(); });
        // Steps down for the next row, since y grows upwards.
        y -= kRowStep;
    }
    p.buttons.btnSocial = SocialButton::build(root,
                                              {.name = "Social",
                                               .sprite = UiStyle::buttonBlue,
                                               .text = I18NManager::Key("FOLLOW"),
                                               .localize = true,
                                               .place = {{0.5f, 0.5f}, {0, kSocialY}, {560, 110}}},
                                              kSocialKey);
    // Given after the button is built, as its build call takes no controller.
    p.buttons.btnSocial->controller = controller;
    // The two link buttons share a row: 320 wide and centred at -170 and 170, they leave 20
    // between them.
    p.buttons.btnRate = UiFactory::MakeButton(root, {.name = "Rate",
                                                     .sprite = UiStyle::buttonOrange,
                                                     .text = I18NManager::Key("RATE US"),
                                                     .localize = true,
                                                     .place = {{0.5f, 0.5f}, {-170, kLinksY}, {320, 110}},
                                                     .onClick = [&p] { p.OnRate(); }});
    p.buttons.btnRank = UiFactory::MakeButton(root, {.name = "Rank",
                                                     .sprite = UiStyle::buttonPurple,
                                                     .text = I18NManager::Key("RANK"),
                                                     .localize = true,
                                                     .place = {{0.5f, 0.5f}, {170, kLinksY}, {320, 110}},
                                                     .onClick = [&p] { p.OnRank(); }});
    return &p;
}

// build leaves the switches without a state, so they get it here, on each opening; this also picks
// up a setting changed elsewhere while the popup was closed.
void SettingUp::OnOpened() {
    SetSwitches();
}

// Each switch is set from its service rather than flipped, so it cannot drift from the real
// setting.
void SettingUp::SetSwitches() {
    if (buttons.btnSound)
        buttons.btnSound->ChangeState(on(Audio::Sound::state() == Audio::Sound::State::ENABLE), false);
    if (buttons.btnMusic)
        buttons.btnMusic->ChangeState(on(Audio::Music::state() == Audio::Music::State::ENABLE), false);
    if (buttons.btnVibration)
        buttons.btnVibration->ChangeState(on(Vibration::state() == Vibration::State::ENABLE), false);
}

void SettingUp::OnSound() {
    // The service changes first; redrawing before it would show the old state.
    Audio::Sound::ChangeState();
    SetSwitches();
}

void SettingUp::OnMusic() {
    Audio::Music::ChangeState();
    SetSwitches();
}

void SettingUp::OnVibration() {
    // The result of the change itself decides whether a sample follows.
    const bool nowOn = Vibration::ChangeState() == Vibration::State::ENABLE;
    SetSwitches();
    // Switching vibration off ends here, without a buzz.
    if (!nowOn) return;
    // Lets the player feel what was turned on: a light buzz at once and a heavy one after a delay
    // of 0.1.
    Vibration::Vibrate(Vibration::Style::LIGHT);
    Sequence({Tweener_Delay::Delay(this, 0.1),
              Tweener_Misc::Finish(this, [] { Vibration::Vibrate(Vibration::Style::HEAVY); })});
}

void SettingUp::OnRate() {
    if (AdsManager* a = ads()) a->Rate();
}

void SettingUp::OnRank() {
    if (AdsManager* a = ads()) a->ShowLeaderboard();
}

}  // namespace Kestrow::Application
