/*
 * Supplies compile-time constants and nothing else: the class holds no state and has no functions,
 * so code reads a value straight from the class without an instance. Colours are built from hex or
 * from float channels, sprites and sounds are path strings, and the rest are plain numbers.
 * Because the values are compiled into their users, a change takes effect only once those users
 * are rebuilt.
 */
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace Kestrow::Application::Ui {

// The look of every screen and popup in one place: colours, type sizes, sprites and timings.
class UiStyle {
public:
    // Palette.
    static constexpr platform::Color ink = platform::Color::hex(0x3B2F63);  // body text on light panels
    static constexpr platform::Color inkSoft = platform::Color::hex(0x7A6FA0);
    static constexpr platform::Color white = platform::Color::white();
    static constexpr platform::Color outline = platform::Color::hex(0x2A1F4D);  // title and button text rims
    // The green channel is byte 185 scaled to 0..1, about 0.725; the division has to stay in
    // floats, since 185 / 255 in integers gives 0.
    static constexpr platform::Color gold = platform::Color(1.0f, 185.0f / 255.0f, 0.0f, 1.0f);
    static constexpr platform::Color grey = platform::Color(0.6f, 0.6f, 0.6f, 1.0f);
    static constexpr platform::Color dim = platform::Color(0.0f, 0.0f, 0.0f, 0.6f);
    static constexpr platform::Color rewardStart = platform::Color(1.0f, 1.0f, 1.0f, 0.85f);
    // Has the same 0.85 alpha as rewardStart, so going from one to the other changes the
    // brightness and not the opacity.
    static constexpr platform::Color rewardDim = platform::Color(0.18f, 0.18f, 0.2f, 0.85f);
    static constexpr platform::Color pillBack = platform::Color(0.1f, 0.07f, 0.25f, 0.55f);
    static constexpr platform::Color bannerGood = platform::Color::hex(0x4B3A8C);
    static constexpr platform::Color bannerBad = platform::Color::hex(0x8C2F45);

    // Typography (reference pixels).
    static constexpr float titleSize = 76.0f;
    static constexpr float bodySize = 46.0f;
    static constexpr float captionSize = 32.0f;
    static constexpr float buttonTextSize = 52.0f;
    static constexpr float titleOutline = 5.0f;
    static constexpr float buttonOutline = 3.0f;

    // Canvas.
    static constexpr platform::Vec2 reference{1080.0f, 1920.0f};
    static constexpr float match = 0.5f;

    // Sprites.
    static constexpr const char* buttonGreen = "UI/button_green";
    static constexpr const char* buttonBlue = "UI/button_blue";
    static constexpr const char* buttonOrange = "UI/button_orange";
    static constexpr const char* buttonRed = "UI/button_red";
    static constexpr const char* buttonPurple = "UI/button_purple";
    static constexpr const char* buttonGrey = "UI/button_grey";
    static constexpr const char* panel = "UI/panel";
    static constexpr const char* panelPopup = "UI/panel_popup";
    static constexpr const char* panelDark = "UI/panel_dark";
    static constexpr const char* panelInner = "UI/panel_inner";
    static constexpr const char* progressBack = "UI/progress_back";
    static constexpr const char* progressFill = "UI/progress_fill";
    static constexpr const char* badgeRed = "UI/badge_red";
    static constexpr const char* glow = "UI/glow";
    static constexpr const char* coin = "UI/coin";
    static constexpr const char* diamond = "UI/diamond";
    static constexpr const char* close = "UI/close";
    // This and coinSound are sound paths, although they sit among the sprites and buttonSound is
    // named like the button images.
    static constexpr const char* buttonSound = "Sounds/button";
    static constexpr const char* coinSound = "Sounds/coinIn";

    // Button feedback.
    static constexpr double pressScale = 0.92;
    static constexpr double pressTime = 0.08;

    // Popup motion.
    static constexpr float popupDrop = 300.0f;
    static constexpr double popupEnterTime = 0.3;
    static constexpr double popupExitTime = 0.2;
    static constexpr float elasticAmplitude = 0.0f;
    static constexpr float elasticPeriod = 0.6f;
    static constexpr double rewardFadeTime = 0.4;
    static constexpr double rewardScaleTime = 0.6;
    // At this rate a full turn takes 36 seconds.
    static constexpr float glowDegreesPerSecond = 10.0f;
    // The steps sum to zero: applied one after another as offsets they lead to 10, -10, 10 and 0,
    // so the motion ends where it began. Keep that sum when changing them.
    static constexpr float shakeSteps[4] = {10.0f, -20.0f, 20.0f, -10.0f};
    static constexpr double shakeStepTime = 0.1;
};

}  // namespace Kestrow::Application::Ui
