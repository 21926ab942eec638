/*
 * Checks the image arguments, hands the pixels to stb_image_write and turns its result into a
 * logged true or false.
 */
#include "platform/gl/PngEncoder.h"

#include "platform/Log.h"

// Static linkage keeps this copy of stb_image_write private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool PngEncoder::write(const std::string& path, int width, int height, const uint8_t* rgba, int strideBytes) {
    if (width <= 0 || height <= 0 || !rgba) {
        LOG_ERROR("screenshot: nothing to write to %s", path.c_str());
        return false;
    }
    // 4 is the number of channels per pixel. strideBytes is the distance between the starts of two
    // rows, so rows may carry padding at their end.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, strideBytes)) {
        LOG_ERROR("screenshot: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
