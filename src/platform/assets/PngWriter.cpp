/*
 * Checks that an image's size and pixel buffer agree, then has stb_image_write encode it to a
 * file. The library's function bodies are compiled here, which must happen in just one source file
 * of the program.
 */
#include "platform/assets/PngWriter.h"

// Third-party single-header code: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/Log.h"

namespace platform {

bool PngWriter::write(const std::string& path, const ImageData& image) {
    // A 2 x 3 image needs exactly 24 bytes; with a shorter buffer the encoder would read past its
    // end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        LOG_ERROR("PngWriter: refusing to write malformed image to %s", path.c_str());
        return false;
    }
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        LOG_ERROR("PngWriter: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
