#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace content {

using platform::Color;

// Colours of one track theme (KsData colorIndex 0..4). The run retextures its shared materials with
// the "Plates/" textures painted from these.
struct ThemeColors {
    const char* name;
    Color plate, plateLight, plateSide, edge, stripe;  // plate groups and the finish plate
    Color diskCircle, diskDiamond, diskTriangle;       // "Plates/c…", "Plates/d…", "Plates/t…"
    Color tunnel, tunnelStripe;                        // "Plates/8002+"
    Color decoration, decorationLight;                 // "Plates/4001+"
    Color ui;                                          // UI tint of menus and fonts in this theme
    // The sky of themes 0..3 ("Sky/<theme>"): its top, the glow above the far track and the
    // horizon, which is also the fog colour, so the far track fades into the sky behind it.
    Color skyTop, skyGlow, skyHorizon;
};

class ThemePalette {
public:
    static constexpr int kThemeCount = 5;
    // Theme 4 is daylight: its sky colour is picked from skyColors() at each reset ("Sky/4/<i>",
    // that colour at the horizon); the others have one night sky each.
    static constexpr int kSkyTheme = 4;

    static const ThemeColors& theme(int index);  // index clamped into 0..4
    static const std::vector<Color>& skyColors();
    // The fog colour of a theme: its horizon, or for theme 4 the picked sky colour.
    static Color horizon(int theme, int skyColor);
};

}  // namespace content
