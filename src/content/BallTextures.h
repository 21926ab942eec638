#pragma once

#include "content/BallCatalog.h"
#include "platform/assets/ImageData.h"
#include "platform/math/Vec3.h"

namespace content {

// Textures of the balls: the equirectangular skin wrapped on the ball meshes ("Balls/"), and the
// two-colour strip of the ornament ("Desc/": left half main colour, right half second colour).
class BallTextures {
public:
    static constexpr int kBallWidth = 128;
    static constexpr int kBallHeight = 64;
    static constexpr int kDescSize = 64;

    static platform::ImageData ball(const BallLook& look);
    static platform::ImageData desc(const BallLook& look);
    // Colour of the ball surface toward direction d (unit; the face looks toward -z).
    static Color surface(const BallLook& look, platform::Vec3 d, float aa);
    static void ornamentColors(const BallLook& look, Color& main, Color& second);
};

}  // namespace content
