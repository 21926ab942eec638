#pragma once

namespace platform {

// How a text fits a box: the size and wrap width to draw it with, and the block that makes.
struct TextFit {
    int pixelSize = 0;
    int outlinePx = 0;
    int wrapWidth = 0;  // 0: lines stay unbroken
    int width = 0;      // the block in pixels, outline included
    int height = 0;
    int lines = 0;
    bool fits = false;  // false: even the smallest size allowed overflows the box
};

}  // namespace platform
