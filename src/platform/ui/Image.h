#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A UI picture: a sprite by resource path, tinted, optionally nine-sliced or filled.
class Image : public Graphic {
public:
    std::string sprite;  // resource path; empty draws a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 left/bottom/top (radial: top), 1 right/top
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Resizes the rect to the sprite's pixel size.
    void setNativeSize();
};

}  // namespace platform
