#pragma once

#include <string>

#include "platform/math/Color.h"

namespace platform {

// How a surface is drawn: tint, optional texture by resource path, lit or unlit.
struct Material {
    Color color = Color::white();
    std::string texture;
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;
    Color emission = Color::clear();  // added after lighting; rgb, a unused
    bool fog = true;                  // false: the scene's fog leaves it alone (a sky beyond the fog)
    // A picture behind everything (a sky fixed in the camera's view, opaque, with nothing drawn
    // beyond it): the renderer keeps its image while it holds still in view and copies it in
    // place of the clear, instead of shading it again under the scene every frame.
    bool backdrop = false;
};

}  // namespace platform
