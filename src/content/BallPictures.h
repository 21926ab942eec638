#pragma once

#include "content/BallCatalog.h"
#include "platform/assets/ImageData.h"

namespace content {

// The flat picture of a ball for UI lists, planes and cards ("Skin/"): the ball mesh with its skin
// and ornament rendered in a 3/4 view over a soft contact shadow.
class BallPictures {
public:
    static constexpr int kSize = 128;
    static platform::ImageData skin(const BallLook& look);
};

}  // namespace content
