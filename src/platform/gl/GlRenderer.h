#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystems.h"
#include "platform/gl/GpuCache.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/UiRenderer.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"

namespace platform {

class Engine;
class Camera;
class Light;
class Renderer;
class MeshRenderer;
class TrailRenderer;
class SpriteRenderer;
class ParticleSystem;
class TextRasterizer;

// The GLES 3.0 forward renderer: a 3D pass from the active camera (opaque, then transparent back
// to front; meshes, trails, particles, world sprites; fog and soft directional light), then the UI
// pass. Needs a current GL context (Window or OffscreenContext) for its whole life.
class GlRenderer : public RenderSystem {
public:
    // How the kept image is stored. Upside down costs nothing to draw, and makes showing it on a
    // window whose rows run top first (Mesa's) a plain copy instead of a shader pass, ~10 ms a
    // frame at 1080x1920 under llvmpipe. Auto: upside down for a window only.
    enum class KeptRows { Auto, Upright, Flipped };
    struct Config {
        TextureFiltering filtering;
        // Fraction of the drawable's size at which the 3D pass is drawn, then scaled up with
        // linear filtering; 1 draws straight into the drawable. Under llvmpipe the scale-up
        // costs more than a light 3D pass saves (bench/README-render.md).
        float renderScale = 1.0f;
        // Draws the UI at the drawable's full size over the scaled 3D image (sharp text); false
        // draws it into the scaled image too (cheapest).
        bool sharpUi = true;
        // Keeps the image in a frame of its own and redraws only what changed (nothing when
        // nothing did), copying the kept image to the drawable every frame.
        bool skipUnchanged = true;
        KeptRows keptRows = KeptRows::Auto;
        // Frames that change everything one after another (a run) are drawn straight into the
        // drawable, without the copy. Upside-down storage rasterizes exactly like such a window.
        bool directFrames = true;
        // Frees an image's CPU pixels once it is a texture (llvmpipe keeps its own copy).
        bool releaseCpuImages = true;
    };

    GlRenderer(Engine& engine, Config config);
    explicit GlRenderer(Engine& engine) : GlRenderer(engine, Config{}) {}
    ~GlRenderer() override;

    // False when the shaders did not build; render() then only clears.
    bool ok() const { return ok_; }

    void render(Engine& engine) override;
    void onSceneUnloaded() override;

    // Draw calls issued by the last frame that was drawn.
    int drawCalls() const { return drawCalls_; }
    // Frames that drew (all or part of the image), and frames that only showed the kept image
    // again because nothing changed. Every frame leaves the whole image in the drawable.
    int frameCount() const { return frames_; }
    int skippedFrames() const { return skipped_; }
    // Frames drawn from the settled layer and what moves over it.
    int layeredFrames() const { return layered_; }
    // True once after render() left a whole image in the drawable (every frame it ran): only
    // then is there anything to show.
    bool takePresented() {
        bool p = presented_;
        presented_ = false;
        return p;
    }
    // True once after a frame whose image differs from the last one.
    bool takeNewFrame() {
        bool n = newFrame_;
        newFrame_ = false;
        return n;
    }
    // The drawable lost its contents (exposed, resized, recreated): the next frame is drawn.
    void invalidate() { invalid_ = true; }
    // Writes the framebuffer that was just drawn as PNG; call after a frame and before the swap.
    bool saveScreenshot(const std::string& path);
    // Reads the framebuffer into RGBA rows, top row first.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    GpuCache& cache() { return *cache_; }
    const UiRenderer& ui() const { return *ui_; }
    TextRasterizer& text();

    // Shared with the UI pass.
    struct MeshProgram {
        ShaderProgram program;
        int mvp, modelView, normal, color, emission, lit, ambient, lightCount, lightDir, lightColor, fogMode,
            fog, fogColor, texture, textured;
    };
    MeshProgram& meshProgram() { return mesh_; }
    // The UI pass's program for a mesh: the 3D pass's fogless variant, textured or not, lit or
    // not (it sets every uniform of each draw; the next 3D pass sets its camera's again). Made
    // when first needed; the mesh program if one does not build.
    MeshProgram& uiMeshProgram(bool textured, bool lit);
    void countDraw() { ++drawCalls_; }
    // Binds a material's uniforms and texture to the program in use (the mesh program outside
    // the 3D pass).
    void bindMaterial(const struct Material& material, const GpuTexture* texture);

private:
    struct DrawItem {
        Renderer* renderer;
        const GpuMesh* mesh;
        const GpuTexture* texture;
        Mat4 model;
        float depth;
        int firstVertex;  // dynamic geometry: range in the stream buffer
        int vertexCount;
        int order = 0;  // collection order: ties keep it
    };
    struct TrailState {
        struct Point {
            Vec3 position;
            double time;
        };
        std::vector<Point> points;  // oldest first
        int clearCount = 0;
        int64_t seenFrame = 0;
    };

    void collect(Engine& engine);
    void updateVisibility(Renderer& r, bool visible);
    void drawOpaque();
    void drawTransparent();
    void drawItem(const DrawItem& item);
    void buildTrail(TrailRenderer& trail, Engine& engine);
    void buildParticles(ParticleSystem& ps);
    void buildSprite(SpriteRenderer& sprite, Engine& engine);
    void pushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd, float u0, float v0,
                  float u1, float v1);
    bool inFrustum(const GpuMesh& mesh, const Mat4& model) const;
    void setCameraUniforms();
    // The 3D pass's program for a material: textured (1), lit (2), fogged (4); made when first
    // needed. Falls back to the mesh program, which does all three, if one does not build.
    void useVariant(bool textured, bool lit, bool fog);
    // The variant program of index v (textured 1, lit 2, fogged 4), built on first use; null if
    // it does not build.
    MeshProgram* variant(int v);
    static void locate(MeshProgram& p);
    // Builds the variant program of those defines into `p` (left without a program on failure).
    static void buildVariant(MeshProgram& p, bool textured, bool lit, bool fog);
    uint64_t signature(Color background) const;
    bool ensureTarget(int width, int height);
    void releaseTarget();
    bool ensureRetained(int width, int height);
    void releaseRetained();
    void draw3d();
    void drawFull(Color background, uint32_t out);
    void drawBoxes(Color background, bool fromLayer);
    // The settled layer, whole or in `boxes`.
    void drawLayer(Color background, const std::vector<UiRenderer::Box>* boxes = nullptr);
    bool ensureLayer();
    void releaseLayer();
    // Storage for a colour texture of the bound name, in the drawable's byte order if it can.
    void allocateColor(int width, int height);
    void present(uint32_t out);

    Engine* engine_;
    Config config_;
    bool ok_ = false;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<TextRasterizer> text_;
    std::unique_ptr<UiRenderer> ui_;
    MeshProgram mesh_;
    MeshProgram variants_[8];
    bool variantTried_[8] = {};
    int64_t variantCamera_[8] = {};  // the 3D pass whose camera uniforms a variant holds
    int64_t pass3d_ = 0;
    int activeVariant_ = -1;
    MeshProgram* active_ = &mesh_;
    ShaderProgram upscale_;

    // Per-frame lists, reserved once.
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<Vertex3D> stream_;
    std::vector<Renderer*> seen_;
    uint32_t streamVao_ = 0;
    uint32_t streamVbo_ = 0;
    size_t streamCapacity_ = 0;
    GpuTexture dot_;

    std::unordered_map<const TrailRenderer*, TrailState> trails_;

    Mat4 view_;
    Mat4 proj_;
    Mat4 viewProj_;
    float planes_[6][4] = {};
    // Light and fog uniforms of the 3D pass, worked out while collecting.
    struct Lighting {
        float ambient[3] = {};
        float dirs[12] = {};
        float cols[12] = {};
        int count = 0;
        int fogMode = 0;
        float fog[3] = {};
        float fogColor[3] = {};
    } lighting_;
    Camera* camera_ = nullptr;
    // The scaled 3D target.
    uint32_t targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
    int targetW_ = 0, targetH_ = 0;
    // The kept image of the whole drawable, and whether it holds the last frame.
    uint32_t retainFbo_ = 0, retainColor_ = 0, retainDepth_ = 0;
    int retainW_ = 0, retainH_ = 0;
    bool retainedValid_ = false;
    bool retainedFlipped_ = false;
    // The settled layer (UiRenderer), same size and depth buffer as the kept image.
    uint32_t layerFbo_ = 0, layerColor_ = 0;
    int layerW_ = 0, layerH_ = 0;
    bool layerFlipped_ = false;
    int flipH_ = 0;  // while drawing upside down: the height of the framebuffer
    Mat4 drawProj_;
    Mat4 drawViewProj_;
    bool lastFull_ = false;
    // Whether the drawable has a depth buffer of its own (asked again when it changes).
    bool drawableDepth_ = false;
    int64_t depthAskedFor_ = -1;
    std::vector<UiRenderer::Box> dirty_;
    int64_t streamFrame_ = -1;  // the frame whose dynamic vertices are in the stream buffer
    uint64_t lastSignature_ = 0;
    bool invalid_ = true;
    bool newFrame_ = false;
    bool presented_ = false;
    int skipped_ = 0;
    int layered_ = 0;
    Vec3 cameraPos_{};
    Vec3 cameraRight_{1, 0, 0};
    Vec3 cameraUp_{0, 1, 0};
    Vec3 cameraForward_{0, 0, 1};
    int drawCalls_ = 0;
    int frames_ = 0;
    int64_t frameIndex_ = 0;
};

}  // namespace platform
