#pragma once

#include "hub/DisplayMore.h"
#include "platform/math/Vec2.h"

namespace Kestrow::Application {

// Where the hub screen's widgets sit, in reference pixels from the canvas centre (y up), and
// the tuning of its bonus buttons. The hub scene fills one in and hands it to Merged::build.
struct MergedLayout {
    struct Box {
        platform::Vec2 position{};
        platform::Vec2 size{};
    };
    Box play;                             // play a normal level
    Box endless;                          // endless run with tickets
    Box buy;                              // the main buy button
    Box shop;                             // store
    Box skin;                             // skins
    Box wheel;                            // lucky wheel
    Box tasks;                            // daily tasks
    Box booster;                          // speed rain
    DisplayMore::Layout sideMenu;         // the side menu and its button
    Box hamster;                          // hamster gift
    Box flyBuff;                          // the flying buff
    Box ballView;                         // the big view of the run ball (square: size.x)
    Box skinLight;                        // the light behind the ball view
    Box level;                            // "Level {0}" on the play card, from its centre
    Box rainTimer;                        // one running rain's pill; two sit side by side
    float rainTimerGap = 0;               // between the two pills' centres
    platform::Vec2 shopTip{87, 88};       // the shop tip, from the shop button's centre
    platform::Vec2 guideOffset{20, -30};  // the guide hand's tip against the button it points at
    float handSize = 150;
    float flyBuffYNarrow = -390;  // aspect 0.5 or narrower
    float flyBuffYWide = -278;
    float flyBuffZ = -200;
    float flyBuffMargin = 100;  // starts this far left of the screen's edge
    float hamsterFirst = 8;     // seconds after the screen shows
    float hamsterShown = 30;    // seconds it stays before the next check
    float hamsterAfterUse = 10;
    float hamsterHiddenMin = 10, hamsterHiddenMax = 30;
    int hamsterLevel = 6;  // player level from which it comes
    float guideStep4Delay = 5;
};

}  // namespace Kestrow::Application
