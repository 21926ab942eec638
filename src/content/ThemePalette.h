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
};

class ThemePalette {
public:
    static constexpr int kThemeCount = 5;
    // Theme 4 has a coloured sky (picked from skyColors() at each reset); the others use black.
    static constexpr int kSkyTheme = 4;

    static const ThemeColors& theme(int index);  // index clamped into 0..4
    static const std::vector<Color>& skyColors();
};

}  // namespace content
