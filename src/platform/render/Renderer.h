#pragma once

#include "platform/Component.h"
#include "platform/render/Material.h"

namespace platform {

// Anything drawn in the 3D pass. The render backend sets `visible` and calls the visibility
// hooks of the object's components when it changes.
class Renderer : public Component {
public:
    Material material;
    bool visible = false;
    int sortingOrder = 0;
};

}  // namespace platform
