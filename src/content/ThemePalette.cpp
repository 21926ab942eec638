/*
 * Holds the fixed colour table for the five track themes and the list of daylight horizon colours,
 * and answers lookups into both. Rows are filled by position, so reordering the fields of
 * ThemeColors would silently move colours to other roles. Indexes are clamped, and the references
 * returned point at constants that last for the whole program.
 */
#include "content/ThemePalette.h"

#include <algorithm>

namespace content {

namespace {
constexpr Color h(uint32_t rgb) {
    return Color::hex(rgb);
}

// Themes 0..3 sit on a night sky, so they are saturated and glow; theme 4 is pastel daylight.
const ThemeColors kThemes[ThemePalette::kThemeCount] = {
    {"candy", h(0xFF4FA3), h(0xFF8CC6), h(0xB0246E), h(0xFFFFFF), h(0xFFD23F), h(0x3FD8FF), h(0xFFD23F),
     h(0x9B6BFF), h(0x6A2CD6), h(0xFF4FA3), h(0x5B2BB5), h(0x8F5CFF), h(0xFF5FAE), h(0x1A0633), h(0xC2488A),
     h(0x5A1F5E)},
    {"ocean", h(0x2F8BFF), h(0x6FC1FF), h(0x1A4FB0), h(0xFFFFFF), h(0x3FF2E0), h(0xFFC43F), h(0x3FF2E0),
     h(0xFF6B8B), h(0x1B2F7A), h(0x3FF2E0), h(0x164A8C), h(0x2FA8D8), h(0x3D9BFF), h(0x030C2E), h(0x2E73B8),
     h(0x123A6E)},
    {"sunset", h(0xFF8A2F), h(0xFFB86B), h(0xC0501A), h(0xFFF3D6), h(0xFF3F6C), h(0x8A5CFF), h(0xFF3F6C),
     h(0x2FD6A0), h(0x7A1F3A), h(0xFFC43F), h(0x8C2D4F), h(0xE0566F), h(0xFF9A3D), h(0x2A0A40), h(0xD9703A),
     h(0x6A2A48)},
    {"forest", h(0x4FD65B), h(0x9CF07A), h(0x23893A), h(0xFFFFFF), h(0xFFE53F), h(0xFF7A3F), h(0xFFE53F),
     h(0x3FB8FF), h(0x1F5A3A), h(0xC6FF5C), h(0x2D6B4A), h(0x5FAF6E), h(0x45C35A), h(0x02140F), h(0x1E7A5E),
     h(0x0E3F36)},
    {"daylight", h(0xFFFFFF), h(0xFFFFFF), h(0xC9D3E6), h(0x8A96B8), h(0xFFB23F), h(0xFF6F91), h(0x6FC8FF),
     h(0xB38CFF), h(0xF1E6D6), h(0xFF6F91), h(0x8CCB6B), h(0xC9EFA5), h(0x7B61FF), h(0x5FB0F0), h(0xFFFFFF),
     h(0x8FD3FF)},
};

// Must keep at least one entry, because horizon() clamps to size() - 1.
const std::vector<Color> kSky = {h(0x8FD3FF), h(0xFFC1D9), h(0xC6B3FF),
                                 h(0xA8F0D1), h(0xFFD9A0), h(0xB0E3E8)};
}  // namespace

const ThemeColors& ThemePalette::theme(int index) {
    return kThemes[std::clamp(index, 0, kThemeCount - 1)];
}

const std::vector<Color>& ThemePalette::skyColors() {
    return kSky;
}

// Only theme 4 looks at skyColor; theme 1 gives 0x123A6E for any value. With six sky colours,
// skyColor 9 clamps to 5 and gives 0xB0E3E8.
Color ThemePalette::horizon(int theme, int skyColor) {
    if (theme != kSkyTheme) return ThemePalette::theme(theme).skyHorizon;
    return kSky[static_cast<size_t>(std::clamp(skyColor, 0, static_cast<int>(kSky.size()) - 1))];
}

}  // namespace content
