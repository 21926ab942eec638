#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// 8-bit RGBA pixels, row 0 at the top.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    ImageData() = default;
    ImageData(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// A sprite is a rectangle of a texture with a nine-slice border (pixels) for panels and buttons.
struct SpriteData {
    std::string texture;  // resource path of the texture
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int borderLeft = 0;
    int borderRight = 0;
    int borderTop = 0;
    int borderBottom = 0;
};

}  // namespace platform
