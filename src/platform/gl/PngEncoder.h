#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes 8-bit RGBA pixels (row 0 at the top) to a PNG file. False (logged) on failure.
class PngEncoder {
public:
    static bool write(const std::string& path, int width, int height, const uint8_t* rgba, int strideBytes);
};

}  // namespace platform
