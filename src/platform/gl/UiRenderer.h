#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/ShaderProgram.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

namespace platform {

class Engine;
class Object;
class GlRenderer;
class Image;
class Label;
class MeshRenderer;
class Canvas;
class RectTransform;
struct SpriteData;
struct GpuTexture;
struct GpuMesh;
class FrameSignature;

// The UI pass: canvases by sort order, each subtree depth-first in sibling order. Quads go into
// one vertex stream and are drawn in as few calls as the texture and clip changes allow; text
// comes from one shared atlas texture, so it never breaks a batch. A frame is first recorded
// (quads and commands, no drawing) so that an unchanged frame can be recognised and skipped.
class UiRenderer {
public:
    explicit UiRenderer(GlRenderer& owner);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return ok_; }
    // Builds this frame's quads and commands; only new text touches GL (the atlas).
    void record(Engine& engine);
    // Adds what record() built to the frame's signature.
    void sign(FrameSignature& signature) const;
    // Draws what record() built into the bound framebuffer, whose pixels are `pixelScale` times
    // the screen's (the viewport is set by the caller); the screen's corner is at (originX,
    // originY) framebuffer pixels, which clipping rectangles are offset by.
    void execute(float pixelScale, int originX, int originY);
    void onSceneUnloaded();
    size_t cachedTexts() const { return texts_.size(); }
    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t color[4];
        uint8_t outline[4];
    };
    // The UI's programs, one per material.
    enum Program : uint8_t { kColor, kSprite, kText, kPrograms };
    // 2D affine map of canvas units: x' = a*x + c*y + e, y' = b*x + d*y + f.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
        Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    };
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };
    // A run of quads with one program, texture, blending and clip, or one UI mesh.
    struct Command {
        int first = 0, count = 0;
        uint32_t texture = 0;
        Program program = kColor;
        bool blend = true;
        Clip clip;
        const GpuMesh* mesh = nullptr;
        uint32_t meshTexture = 0;
        Mat4 mvp;
        float normal[9] = {};
        Color color, emission;
        bool lit = true, doubleSided = false, transparent = false;
        int slot = 0;
    };
    struct TextEntry {
        std::string text;
        int x = 0, y = 0, w = 0, h = 0;
        int64_t usedFrame = 0;
    };

    void drawTree(Object& object, float alpha, Affine affine, Clip clip);
    void drawImage(const Image& image, const Rect& rect, float alpha, const Affine& affine);
    void drawLabel(const Label& label, const RectTransform& rt, const Rect& rect, float alpha,
                   const Affine& affine);
    void drawMesh(MeshRenderer& mr, const Rect& rect, const Affine& affine, const Clip& clip);
    void quad(const Affine& m, Vec2 p0, Vec2 p1, float u0, float v0, float u1, float v1, const uint8_t* color,
              const uint8_t* outline);
    void triangle(const Affine& m, Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc, const uint8_t* color);
    // The state of the quads that follow; a change closes the batch. Colour quads use no texture.
    void useState(Program program, uint32_t texture, bool blend);
    void useClip(const Clip& clip);
    void closeBatch();
    void recordRoots();
    const TextEntry* text(const std::string& s, int px, bool bold, int outline, int wrap, int align);
    void resetAtlas();
    bool growAtlas();
    void releaseAtlas();

    GlRenderer* owner_;
    Engine* engine_ = nullptr;
    bool ok_ = false;
    ShaderProgram programs_[kPrograms];
    int uScreen_[kPrograms] = {-1, -1, -1};
    uint32_t vao_ = 0;
    uint32_t vbo_ = 0;
    size_t vboCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    int batchStart_ = 0;
    int screenW_ = 0, screenH_ = 0;
    uint32_t boundTexture_ = 0;
    Program program_ = kColor;
    bool blend_ = true;
    Clip clip_;
    float scale_ = 1.0f;
    int meshSlot_ = 0;
    std::vector<Object*> roots_;

    // Text atlas: shelves of rendered strings in one RG8 texture. It starts small (llvmpipe keeps
    // every texture in process memory) and grows only when one frame's text does not fit.
    static constexpr int kAtlasStartWidth = 1024;
    static constexpr int kAtlasStartHeight = 256;
    static constexpr int kAtlasMaxWidth = 2048;
    static constexpr int kAtlasMaxHeight = 1024;
    uint32_t atlas_ = 0;
    int atlasW_ = kAtlasStartWidth, atlasH_ = kAtlasStartHeight;
    int atlasWidest_ = 0;  // widest text that did not fit this frame
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::unordered_map<uint64_t, TextEntry> texts_;
    TextBitmap scratch_;
    bool atlasFull_ = false;    // text did not fit while recording
    bool atlasResetOk_ = true;  // false on the last recording of a frame (empty atlas at full size)
    int64_t frame_ = 0;
};

}  // namespace platform
