#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {

// CPU-side triangle mesh; the renderer uploads it once.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;      // same count as positions, or empty (flat shading computed)
    std::vector<Vec2> uvs;          // same count as positions, or empty
    std::vector<Color> colors;      // same count as positions, or empty (white)
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

}  // namespace platform
