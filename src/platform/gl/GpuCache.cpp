/*
 * Turns CPU meshes and images into GL objects and keeps them by resource path. A lookup tries its
 * map first, then the set of paths already found missing, and only then asks Resources and
 * uploads. Uploading also works out what drawing asks for later: winding and bounds for a mesh,
 * summed alpha tables for an image, which the two rectangle queries read. GL objects made or
 * deleted here are also counted in process-wide totals. Uploads and releases, the destructor's
 * included, need the GL context to be current.
 */
#include "platform/gl/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/assets/ImageData.h"
#include "platform/assets/MeshData.h"
#include "platform/assets/Resources.h"
#include "platform/gl/GlHeaders.h"

namespace platform {

namespace {

// Shared by all caches in the process and changed without locking, so every note call belongs on
// one thread.
int gBuffers = 0;
int gTextures = 0;
int gVertexArrays = 0;

// Clamps before converting, since a float outside the byte's range has no defined result. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

int GpuCache::liveGlBuffers() {
    return gBuffers;
}
int GpuCache::liveGlTextures() {
    return gTextures;
}
int GpuCache::liveGlVertexArrays() {
    return gVertexArrays;
}
void GpuCache::noteBuffer(int d) {
    gBuffers += d;
}
void GpuCache::noteTexture(int d) {
    gTextures += d;
}
void GpuCache::noteVertexArray(int d) {
    gVertexArrays += d;
}

GpuCache::~GpuCache() {
    releaseAll();
}

// The caller owns the returned GL names and must pass them to destroy(); copying the struct copies
// only the names. Without a vertex or a whole triangle the result has indexCount 0 and no GL
// objects.
GpuMesh GpuCache::upload(const MeshData& data) {
    GpuMesh m;
    const size_t n = data.positions.size();
    if (n == 0) return m;
    // An optional array counts only if it has one entry per position; one of another length is
    // ignored, so makeVertex never reads past its end.
    const bool hasNormals = data.normals.size() == n;
    const bool hasUvs = data.uvs.size() == n;
    const bool hasColors = data.colors.size() == n;
    std::vector<uint32_t> indices = data.indices;
    // Without indices the positions are taken three by three: 8 positions give 6 indices and the
    // last two are left out.
    if (indices.empty()) {
        indices.resize(n - n % 3);
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint32_t>(i);
    }
    // Every index that stays is below n, so the code below can read the vertex arrays unchecked.
    std::erase_if(indices, [n](uint32_t i) { return i >= n; });
    indices.resize(indices.size() - indices.size() % 3);

    std::vector<Vertex3D> verts;
    std::vector<uint32_t> outIndices;
    Vec3 lo = data.boundsMin(), hi = data.boundsMax();
    Vec3 centre = (lo + hi) * 0.5f;
    auto makeVertex = [&](uint32_t i, Vec3 normal) {
        Vertex3D v{};
        Vec3 p = data.positions[i];
        v.px = p.x, v.py = p.y, v.pz = p.z;
        v.nx = normal.x, v.ny = normal.y, v.nz = normal.z;
        if (hasUvs) v.u = data.uvs[i].x, v.v = data.uvs[i].y;
        Color c = hasColors ? data.colors[i] : Color::white();
        v.r = toByte(c.r), v.g = toByte(c.g), v.b = toByte(c.b), v.a = toByte(c.a);
        return v;
    };
    // The winding that faces outward is taken from the data (normals, or the mesh centre when
    // there are none), so meshes made either way round are culled correctly.
    double agree = 0.0;
    if (hasNormals) {
        verts.reserve(n);
        for (uint32_t i = 0; i < n; ++i) verts.push_back(makeVertex(i, data.normals[i]));
        outIndices = std::move(indices);
        for (size_t t = 0; t + 2 < outIndices.size(); t += 3) {
            Vec3 a = data.positions[outIndices[t]], b = data.positions[outIndices[t + 1]],
                 c = data.positions[outIndices[t + 2]];
            Vec3 cr = (b - a).cross(c - a);
            Vec3 nsum = data.normals[outIndices[t]] + data.normals[outIndices[t + 1]] +
                        data.normals[outIndices[t + 2]];
            // The cross product's length is twice the triangle's area, so large faces weigh more
            // and a few odd ones do not turn the whole mesh. For (0,0,0), (1,0,0), (0,1,0) with
            // normals along +z, the cross product is (0,0,1), the normals sum to (0,0,3) and 3 is
            // added.
            agree += cr.dot(nsum);
        }
    } else {
        // Flat shading: one vertex per corner with the face normal.
        verts.reserve(indices.size());
        outIndices.reserve(indices.size());
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vec3 a = data.positions[indices[t]], b = data.positions[indices[t + 1]],
                 c = data.positions[indices[t + 2]];
            Vec3 cr = (b - a).cross(c - a);
            Vec3 mid = (a + b + c) / 3.0f;
            // Positive when the numeric normal points away from the centre of the bounds. A
            // negative side turns only the stored normal; the corners keep their order, as the
            // winding is settled once for the whole mesh. A flat mesh gives about 0 here.
            float side = cr.dot(mid - centre);
            agree += side;
            Vec3 normal = cr.normalized();
            if (side < 0) normal = -normal;
            for (int k = 0; k < 3; ++k) {
                outIndices.push_back(static_cast<uint32_t>(verts.size()));
                verts.push_back(makeVertex(indices[t + k], normal));
            }
        }
    }
    if (outIndices.empty()) return m;
    // Numeric cross products pointing outward appear clockwise on screen once the view flips z.
    m.frontFaceClockwise = agree >= 0.0;
    m.boundsMin = lo;
    m.boundsMax = hi;
    // Measured to the farthest vertex, not to the box's corner, which gives a tighter sphere:
    // points at distance 1 along each axis give 1 instead of about 1.73.
    for (const Vec3& p : data.positions) m.radius = std::max(m.radius, (p - centre).length());
    m.indexCount = static_cast<int>(outIndices.size());

    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    noteVertexArray(1);
    noteBuffer(2);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex3D)), verts.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while the array is bound, and
    // the array is unbound before anything else can replace it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(outIndices.size() * sizeof(uint32_t)),
                 outIndices.data(), GL_STATIC_DRAW);
    // Offsets and stride follow Vertex3D: 12 bytes of position, 12 of normal, 8 of uv and 4 of
    // colour, 36 in all. A change to the struct must be repeated here. Colour bytes are
    // normalised, so 255 reads as 1.0.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex3D), reinterpret_cast<void*>(32));
    glBindVertexArray(0);
    return m;
}

// Returns a texture with id 0 when a side is not positive or there are fewer than four bytes per
// texel. Otherwise the caller owns the texture, which is left bound to the active unit.
GpuTexture GpuCache::upload(const ImageData& image, TextureFiltering filtering) {
    GpuTexture t;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4)
        return t;
    t.width = image.width;
    t.height = image.height;
    // Which cells hold a texel that is not opaque, summed so that any rect is four lookups.
    const int cell = GpuTexture::kOpacityCell;
    // Rounded up, so a width of 20 has 3 cells, the last one partly filled. The tables get one
    // more row and column of zeros, which spares lookups at the edge a special case.
    const int cw = (image.width + cell - 1) / cell, ch = (image.height + cell - 1) / cell;
    t.translucentCells.assign(static_cast<size_t>(cw + 1) * (ch + 1), 0);
    t.visibleCells.assign(t.translucentCells.size(), 0);
    std::vector<uint8_t> clear(static_cast<size_t>(cw) * ch, 0), seen(clear.size(), 0);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &image.pixels[static_cast<size_t>(y) * image.width * 4];
        uint8_t* cells = &clear[static_cast<size_t>(y / cell) * cw];
        uint8_t* shown = &seen[static_cast<size_t>(y / cell) * cw];
        for (int x = 0; x < image.width; ++x) {
            const uint8_t a = row[x * 4 + 3];
            // The two marks are independent: alpha 128 sets both, 255 only the visible one, 0 only
            // the translucent one.
            if (a != 255) cells[x / cell] = 1;
            if (a != 0) shown[x / cell] = 1;
        }
    }
    // Each entry adds the sums above and to the left and takes away their overlap, which was
    // counted twice. Rows and columns must run upwards, as each entry needs those before it. Two
    // marked cells in a row give 0, 1, 2.
    auto sum = [cw, ch](std::vector<uint32_t>& table, const std::vector<uint8_t>& marks) {
        const size_t w = static_cast<size_t>(cw) + 1;
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                table[(y + 1) * w + x + 1] = marks[static_cast<size_t>(y) * cw + x] + table[y * w + x + 1] +
                                             table[(y + 1) * w + x] - table[y * w + x];
    };
    sum(t.translucentCells, clear);
    sum(t.visibleCells, seen);
    glGenTextures(1, &t.id);
    noteTexture(1);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    GLint mag = filtering.linear ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    if (filtering.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Smaller levels mix far neighbours: never treated as opaque, nor trimmed.
        t.translucentCells.clear();
        t.visibleCells.clear();
        min = filtering.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    // Must be set even without mipmaps: GL's default minifying filter expects them, and a texture
    // lacking them would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// False also means unknown: with no table or an empty rectangle the caller gets the answer that
// keeps blending on.
bool GpuTexture::opaqueIn(int x0, int y0, int x1, int y1) const {
    if (translucentCells.empty() || x1 <= x0 || y1 <= y0) return false;
    // One texel more on each side: linear filtering reads the neighbours of the edge texels.
    const int cell = kOpacityCell;
    const int cw = (width + cell - 1) / cell, ch = (height + cell - 1) / cell;
    // With 8-texel cells and a wide image, texels [8, 16) widen to 7 through 16, so cells 0, 1 and
    // 2 are checked.
    const int cx0 = std::clamp(x0 - 1, 0, width - 1) / cell, cy0 = std::clamp(y0 - 1, 0, height - 1) / cell;
    const int cx1 = std::clamp(x1, 0, width - 1) / cell + 1, cy1 = std::clamp(y1, 0, height - 1) / cell + 1;
    if (cx1 > cw || cy1 > ch) return false;
    const size_t w = static_cast<size_t>(cw) + 1;
    const auto at = [&](int x, int y) { return translucentCells[static_cast<size_t>(y) * w + x]; };
    // The subtraction may wrap on the way, but unsigned arithmetic still ends at the exact count.
    return at(cx1, cy1) - at(cx0, cy1) - at(cx1, cy0) + at(cx0, cy0) == 0;
}

// With no table or an empty rectangle it answers true and leaves the bounds alone, so nothing is
// wrongly dropped. The bounds are also untouched when it returns false.
bool GpuTexture::visibleIn(int& x0, int& y0, int& x1, int& y1) const {
    if (visibleCells.empty() || x1 <= x0 || y1 <= y0) return true;
    const int cell = kOpacityCell;
    const int cw = (width + cell - 1) / cell, ch = (height + cell - 1) / cell;
    const int cx0 = std::clamp(x0, 0, width - 1) / cell, cy0 = std::clamp(y0, 0, height - 1) / cell;
    const int cx1 = std::clamp(x1 - 1, 0, width - 1) / cell + 1, cy1 = std::clamp(y1 - 1, 0, height - 1) / cell + 1;
    if (cx1 > cw || cy1 > ch) return true;
    const size_t w = static_cast<size_t>(cw) + 1;
    const auto count = [&](int ax, int ay, int bx, int by) {
        const auto at = [&](int x, int y) { return visibleCells[static_cast<size_t>(y) * w + x]; };
        return at(bx, by) - at(ax, by) - at(bx, ay) + at(ax, ay);
    };
    if (count(cx0, cy0, cx1, cy1) == 0) return false;
    // The range is known to hold a marked cell, so each loop stops there before the range runs
    // empty. For texels [0, 32) with only column 1 marked, the columns shrink to [1, 2) and the
    // result is [7, 17).
    int lx = cx0, hx = cx1, ly = cy0, hy = cy1;
    while (count(lx, ly, lx + 1, hy) == 0) ++lx;
    while (count(hx - 1, ly, hx, hy) == 0) --hx;
    while (count(lx, ly, hx, ly + 1) == 0) ++ly;
    while (count(lx, hy - 1, hx, hy) == 0) --hy;
    // One texel beyond the visible cells: linear sampling there still reads them.
    x0 = std::max(x0, lx * cell - 1);
    y0 = std::max(y0, ly * cell - 1);
    x1 = std::min(x1, hx * cell + 1);
    y1 = std::min(y1, hy * cell + 1);
    return true;
}

void GpuCache::destroy(GpuMesh& m) {
    if (m.vao) {
        glDeleteVertexArrays(1, &m.vao);
        noteVertexArray(-1);
    }
    if (m.vbo) {
        glDeleteBuffers(1, &m.vbo);
        noteBuffer(-1);
    }
    if (m.ibo) {
        glDeleteBuffers(1, &m.ibo);
        noteBuffer(-1);
    }
    // Clearing the names makes a second destroy() do nothing and keeps the counts right.
    m = GpuMesh{};
}

void GpuCache::destroy(GpuTexture& t) {
    if (t.id) {
        glDeleteTextures(1, &t.id);
        noteTexture(-1);
    }
    t = GpuTexture{};
}

// The pointer stays good while other entries are added, since the map does not move its elements,
// but not once this entry is released. An empty mesh keeps its entry, so it is not uploaded again
// at each call.
const GpuMesh* GpuCache::mesh(std::string_view path) {
    if (path.empty()) return nullptr;
    auto it = meshes_.find(path);
    if (it != meshes_.end()) return it->second.indexCount > 0 ? &it->second : nullptr;
    if (missing_.contains(path)) return nullptr;
    const MeshData* data = resources_->mesh(path);
    if (!data) {
        LOG_WARN("renderer: no mesh registered at '%.*s'", static_cast<int>(path.size()), path.data());
        // Remembered so that a path asked for every frame is looked up and logged once, until a
        // release clears the set.
        missing_.emplace(path);
        return nullptr;
    }
    auto [slot, _] = meshes_.emplace(std::string(path), upload(*data));
    return slot->second.indexCount > 0 ? &slot->second : nullptr;
}

const GpuTexture* GpuCache::texture(std::string_view path) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.id ? &it->second : nullptr;
    if (missing_.contains(path)) return nullptr;
    const ImageData* data = resources_->image(path);
    if (!data) {
        LOG_WARN("renderer: no image registered at '%.*s'", static_cast<int>(path.size()), path.data());
        missing_.emplace(path);
        return nullptr;
    }
    // Filtering is fixed at upload; a later setFiltering() does not reach textures already held.
    auto [slot, _] = textures_.emplace(std::string(path), upload(*data, filtering_));
    // Has to follow the upload, which reads the registry's pixels through data.
    if (releaseCpuImages_) resources_->releaseImage(path);
    return slot->second.id ? &slot->second : nullptr;
}

// Made on first use, when a context is needed anyway, and made again after releaseAll().
// releaseExcept() leaves it alone.
const GpuTexture& GpuCache::white() {
    if (!white_.id) {
        ImageData px(1, 1);
        px.pixels = {255, 255, 255, 255};
        white_ = upload(px, {false, false});
    }
    return white_;
}

void GpuCache::releaseExcept(const std::unordered_set<std::string>& keepMeshes,
                             const std::unordered_set<std::string>& keepTextures) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (keepMeshes.contains(it->first)) {
            ++it;
            continue;
        }
        // The GL objects go first: erasing the entry frees only the struct that holds their names.
        destroy(it->second);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (keepTextures.contains(it->first)) {
            ++it;
            continue;
        }
        destroy(it->second);
        it = textures_.erase(it);
    }
    // Gives paths registered since then another chance, at the price of a new warning for those
    // still absent.
    missing_.clear();
}

void GpuCache::releaseAll() {
    releaseExcept({}, {});
    destroy(white_);
}

}  // namespace platform
