#pragma once

#include <string_view>

#include "platform/assets/ImageData.h"

namespace content {

// Per-theme track textures ("Plates/<2002+c>", "Plates/<4001+c>", "Plates/<8002+c>",
// "Plates/c|d|t<2002+c>") and the fixed textures of track props and effects.
class TrackTextures {
public:
    static platform::ImageData plate(int theme);       // top | side | checker regions across u
    static platform::ImageData decoration(int theme);  // side columns: body | top
    // The sky behind the run's view, laid out as the screen: theme 0..3's night sky, or for
    // theme 4 the daylight sky of sky colour `skyColor` ("Sky/4/<skyColor>").
    static platform::ImageData sky(int theme, int skyColor = 0);
    static platform::ImageData tunnel(int theme);           // channel stripes
    static platform::ImageData disk(int theme, char kind);  // 'c', 'd' or 't'
    // name below "Track/" or "Effects/": "danger", "landing_spark", "speed_streak", "landing_ring",
    // "trail", "glow", "fly_1".."fly_7", "confetti". Empty image for unknown names.
    static platform::ImageData fixed(std::string_view name);
};

}  // namespace content
