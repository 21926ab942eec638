/*
 * Finds the opposite corners of a mesh's box by scanning its positions; an empty mesh gives a
 * default Vec3 for both.
 */
#include "platform/assets/MeshData.h"

#include <algorithm>

namespace platform {

Vec3 MeshData::boundsMin() const {
    if (positions.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box.
    Vec3 r = positions.front();
    for (const Vec3& p : positions) r = {std::min(r.x, p.x), std::min(r.y, p.y), std::min(r.z, p.z)};
    return r;
}

Vec3 MeshData::boundsMax() const {
    if (positions.empty()) return {};
    Vec3 r = positions.front();
    for (const Vec3& p : positions) r = {std::max(r.x, p.x), std::max(r.y, p.y), std::max(r.z, p.z)};
    return r;
}

}  // namespace platform
