#pragma once

#include "platform/math/Vec2.h"

namespace Kestrow::Application {

// Where the store's and the skins screen's widgets sit, in reference pixels: one table, so the
// screens' builders read as layouts.
struct StoreLayout {
    using Vec2 = platform::Vec2;

    // The screen panel (below the currency bar) and its list area.
    Vec2 panelPos{0, -70};
    Vec2 panelSize{1000, 1580};
    Vec2 titlePos{0, -10};
    Vec2 tab1Pos{-225, -190};
    Vec2 tab2Pos{225, -190};
    Vec2 tabSize{430, 130};
    Vec2 listPos{0, -100};
    Vec2 listSize{940, 1180};
    float rowStep = 240;  // between two rows
    float firstRowY = -125;

    // A row: things left of centre are anchored to the row's left edge, buy controls to its right.
    Vec2 rowSize{920, 220};
    Vec2 lvBadge{58, 62};
    Vec2 ballView{165, 0};
    float ballSize = 180;
    Vec2 name{435, 0};  // from the ball view to just short of the buy button
    Vec2 nameSize{320, 90};
    Vec2 lock{-170, 0};
    Vec2 buy{-170, 0};
    Vec2 buySize{300, 120};
    // Booster rows.
    Vec2 card{110, 10};
    float cardSize = 150;
    Vec2 cardValue{110, -70};
    Vec2 boosterName{560, 52};  // across the row, above the price
    Vec2 boosterNameSize{640, 64};
    Vec2 boosterDesc{400, -44};
    Vec2 boosterDescSize{320, 90};
    Vec2 boosterBuy{-160, -40};
    Vec2 boosterBuySize{280, 110};

    // Skins carousel: one ball every skinStep across the strip.
    float skinStep = 380;
    Vec2 skinViewPos{0, 260};
    Vec2 skinViewSize{1000, 640};
    float skinY = 0;  // the balls' height in the strip, from its centre line
    float skinBallSize = 150;
    float skinScaleCentre = 2;
    Vec2 skinNamePos{0, -150};  // between the arrows
    Vec2 skinControlPos{0, -250};
    Vec2 skinSelPos{0, -520};
    Vec2 skinSelSize{460, 150};
    Vec2 skinArrowLeft{-400, -150};
    Vec2 skinArrowRight{400, -150};
    Vec2 skinArrowSize{120, 120};
    Vec2 skinLightPos{0, 260};
    float skinLightSize = 700;
    float skinSelMark = 56;

    static const StoreLayout& Default() {
        static const StoreLayout layout;
        return layout;
    }
};

}  // namespace Kestrow::Application
