#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/gl/GlHeaders.h"

namespace platform {

// Writes a frame's vertices into a stream buffer, which grows (doubling) only when they do not
// fit, so that a warm frame re-specifies no storage.
inline void uploadStream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace platform
