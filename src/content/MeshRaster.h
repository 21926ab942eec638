#pragma once

#include <vector>

#include "content/MeshBuilder.h"
#include "platform/assets/ImageData.h"

namespace content {

// A small software rasterizer: z-buffered, perspective-correct triangles with vertex colour x
// texture x tint and per-pixel soft lighting, rendered supersampled and box-filtered down. Used for
// the ball pictures of the UI and for content previews.
class MeshRaster {
public:
    MeshRaster(int width, int height, int supersample);

    // Orthographic when fovDegrees <= 0 (halfHeight = visible half height in world units).
    void setCamera(Vec3 eye, Vec3 target, float fovDegrees, float halfHeight = 1.0f);
    void draw(const MeshData& mesh, const Xform& model, const platform::ImageData* texture, Color tint,
              bool lit = true);
    platform::ImageData resolve() const;  // transparent where nothing was drawn

private:
    struct V {
        float sx, sy, z, w;
        Vec3 n;
        Vec2 uv;
        Color c;
    };
    void triangle(const V& a, const V& b, const V& c, const platform::ImageData* tex, Color tint, bool lit);

    int w_, h_, ss_, W_, H_;
    std::vector<float> depth_;
    std::vector<Color> color_;
    Vec3 eye_, right_, up_, fwd_;
    float fov_ = 0, half_ = 1;
};

}  // namespace content
