#pragma once

#include <string>

#include "platform/assets/ImageData.h"

namespace platform {

// Writes RGBA8 images as PNG files (screenshots, content previews).
class PngWriter {
public:
    // False (and a log line) when the image is empty or the file cannot be written.
    static bool write(const std::string& path, const ImageData& image);
};

}  // namespace platform
