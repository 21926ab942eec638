#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/Vec3.h"

namespace platform {

class Resources;
struct MeshData;
struct ImageData;

// Interleaved vertex of every 3D draw: meshes, trails, particles, world sprites.
struct Vertex3D {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    uint8_t r, g, b, a;
};

// A mesh on the GPU.
struct GpuMesh {
    uint32_t vao = 0;
    uint32_t vbo = 0;
    uint32_t ibo = 0;
    int indexCount = 0;
    bool frontFaceClockwise = true;  // the winding that faces outward, after the view's z flip
    Vec3 boundsMin{};
    Vec3 boundsMax{};
    float radius = 0.0f;  // of the bounding sphere about the bounds' centre
};

struct GpuTexture {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    // Summed-area table over cells of kOpacityCell x kOpacityCell texels: how many cells up to
    // (x, y) hold a texel that is not fully opaque. Lets the UI draw opaque parts unblended.
    static constexpr int kOpacityCell = 8;
    std::vector<uint32_t> translucentCells;
    // True when every texel that linear sampling inside texels [x0, x1) x [y0, y1) can read is
    // fully opaque (rows counted from the image's first row).
    bool opaqueIn(int x0, int y0, int x1, int y1) const;
    // The same over cells that hold a texel that is not fully transparent.
    std::vector<uint32_t> visibleCells;
    // Shrinks texels [x0, x1) x [y0, y1) to the part outside of which linear sampling reads only
    // fully transparent texels (whole cells, one texel of margin); false when nothing is visible
    // there. Left as it is when the texture keeps no table.
    bool visibleIn(int& x0, int& y0, int& x1, int& y1) const;
};

// How textures are sampled. Measured under llvmpipe: see bench/README-render.md.
struct TextureFiltering {
    bool mipmaps = false;
    bool linear = true;
};

// Meshes and textures uploaded once per resource path. Counts of live GL objects for tests.
class GpuCache {
public:
    explicit GpuCache(Resources& resources) : resources_(&resources) {}
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    void setFiltering(TextureFiltering f) { filtering_ = f; }
    // Drops an image's pixels from the registry once it is on the GPU (made again if the texture
    // is ever needed after a release). Meshes keep their CPU copy: game code reads MeshData.
    void setReleaseCpuImages(bool release) { releaseCpuImages_ = release; }

    // Null when the path names no mesh (logged once) or the mesh is empty.
    const GpuMesh* mesh(std::string_view path);
    const GpuTexture* texture(std::string_view path);
    // A 1x1 white texture for untextured draws.
    const GpuTexture& white();

    // Drops every entry whose path is not in `keep`.
    void releaseExcept(const std::unordered_set<std::string>& keepMeshes,
                       const std::unordered_set<std::string>& keepTextures);
    void releaseAll();

    size_t liveMeshes() const { return meshes_.size(); }
    size_t liveTextures() const { return textures_.size(); }

    // Uploads CPU mesh data; exposed for meshes that are not in the registry.
    static GpuMesh upload(const MeshData& data);
    static GpuTexture upload(const ImageData& image, TextureFiltering filtering);
    static void destroy(GpuMesh& m);
    static void destroy(GpuTexture& t);

    // GL buffers, textures and vertex arrays made by the renderer and not yet deleted.
    static int liveGlBuffers();
    static int liveGlTextures();
    static int liveGlVertexArrays();
    static void noteBuffer(int delta);
    static void noteTexture(int delta);
    static void noteVertexArray(int delta);

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Resources* resources_;
    TextureFiltering filtering_;
    bool releaseCpuImages_ = true;
    std::unordered_map<std::string, GpuMesh, StringHash, std::equal_to<>> meshes_;
    std::unordered_map<std::string, GpuTexture, StringHash, std::equal_to<>> textures_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> missing_;
    GpuTexture white_;
};

}  // namespace platform
