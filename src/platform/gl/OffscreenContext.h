#pragma once

#include <cstdint>

namespace platform {

// A GLES 3.0 context without a window (EGL on Mesa: surfaceless, else a pbuffer), drawing into
// its own framebuffer of the given size, which stays bound. For headless screenshots and tests.
class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False when no context could be made (logged); nothing may be drawn then.
    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void makeCurrent();
    // Name of the GL renderer, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const char* rendererName() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    uint32_t fbo_ = 0;
    uint32_t color_ = 0;
    uint32_t depth_ = 0;
    int width_;
    int height_;
    bool ok_ = false;
};

}  // namespace platform
