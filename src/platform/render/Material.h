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
};

}  // namespace platform
