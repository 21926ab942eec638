#pragma once

#include <algorithm>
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

// The UI pass: canvases by sort order, each subtree depth-first in sibling order. Quads go into
// one vertex stream and are drawn in as few calls as the texture and clip changes allow; text
// comes from one shared atlas texture. A frame is first recorded (quads and commands, no drawing)
// so that what changed since the last frame can be found and only that drawn again.
class UiRenderer {
public:
    explicit UiRenderer(GlRenderer& owner);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return ok_; }
    // Builds this frame's quads and commands; only new text touches GL (the atlas).
    void record(Engine& engine);
    // A rectangle of screen pixels, rows counted from the bottom as GL does.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        Box merged(const Box& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
        Box clipped(const Box& o) const {
            return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        }
    };
    // Where this frame's recording differs from the last one's: every element (an image, a text,
    // a UI mesh) that changed, appeared, went or moved in the drawing order, at both its old and
    // its new place. Pixels outside these boxes are the same in both frames; no pixel lies in two
    // boxes. Call once per recording; the first recording after onSceneUnloaded() or forget() is
    // all dirty.
    void dirtyBoxes(std::vector<Box>& out);
    // The next dirtyBoxes() compares with nothing: everything is dirty.
    void forget() {
        previous_.clear();
        elements_.clear();
        compared_ = false;
    }

    // The settled layer: an image of the elements that have not changed for a while and that
    // nothing changing lies under, kept by the caller. A box is then redrawn from that image
    // and the unsettled elements alone. After dirtyBoxes(): whether the layer the caller keeps
    // still shows this frame's settled elements.
    bool layerValid() const { return layerValid_; }
    // Where the layer must be drawn again (settled elements as they are now) before it is used:
    // elements left it there.
    const std::vector<Box>& layerRepairs() const { return layerRepairs_; }
    // Worth making (again) now; then settleLayer() picks its elements and the caller draws them
    // with Pass::Settled into its layer image.
    bool wantsLayer();
    void settleLayer();
    // The caller's layer image is gone (a new 3D view, screen or drawable).
    void dropLayer();
    // Whether the element drawn last over screen pixel (x, y) is in the settled layer.
    bool settledAt(int x, int y) const;
    enum class Pass { All, Settled, Unsettled };
    // Draws what record() built into the bound framebuffer, whose pixels are `pixelScale` times
    // the screen's (the viewport is set by the caller); the screen's corner is at (originX,
    // originY) framebuffer pixels, which clipping rectangles are offset by. With `region`, only
    // the pixels inside it are drawn (screen pixels at scale 1). A `flipHeight` above 0 draws the
    // image upside down in a framebuffer of that height.
    void execute(float pixelScale, int originX, int originY, const Box* region = nullptr, int flipHeight = 0,
                 Pass pass = Pass::All);
    void onSceneUnloaded();
    size_t cachedTexts() const { return texts_.size(); }
    // Times the atlas was emptied because one frame's new text found no room.
    int atlasResets() const { return atlasResets_; }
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
        Box bounds;  // the screen pixels it can touch
    };
    // One image, text or UI mesh as drawn: a digest of everything that decides its pixels, and
    // the screen pixels it can touch.
    struct Element {
        uint64_t digest = 0;
        Box bounds;
        int first = 0, count = 0;  // its quads' vertices
        int command = -1;          // a UI mesh: its command
        Box opaque;                // pixels it covers unblended (its largest such part)
        float discX = 0, discY = 0, discR = 0;  // a UI mesh: the disc it stays in, whatever its turn
        int age = 0;               // frames it has been drawn unchanged
        bool settled = false;      // drawn in the settled layer
    };
    // Part of a command: the quads of some elements, or a mesh.
    struct Piece {
        int command = 0;
        int first = 0, count = 0;
        Box bounds;
    };
    struct TextEntry {
        std::string text;
        int x = 0, y = 0, w = 0, h = 0;
        int slotW = 0, slotH = 0;  // the atlas space it holds, at least w x h
        int64_t usedFrame = 0;
        uint64_t stamp = 0;  // which writing of the atlas made these pixels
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
    // Ends the element whose quads started at vertex `first`; `extra` adds what the vertices do
    // not show (the text in the atlas).
    void endElement(int first, uint64_t extra);
    // The quad p0-p1 of the element being recorded is drawn unblended.
    void noteOpaque(const Affine& m, Vec2 p0, Vec2 p1);
    // Takes `hole` out of boxes[from...], splitting those it cuts.
    static void cut(std::vector<Box>& boxes, size_t from, Box hole);
    Box boundsOf(int first, int end) const;
    void checkLayer();
    // Whether `b` overlaps the pixels an unsettled element drawn so far (unsettled_) can touch.
    bool underUnsettled(const Box& b) const;
    void addUnsettled(const Element& e);
    void buildPieces(Pass pass);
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
    int uFlip_[kPrograms] = {-1, -1, -1};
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
    std::vector<Element> elements_;
    std::vector<Element> previous_;
    bool compared_ = false;
    uint64_t stamps_ = 0;
    uint64_t labelStamp_ = 0;  // stamp of the text the last drawn label used
    static constexpr int kSettleFrames = 30;
    bool layerValid_ = false, layerBuilt_ = false;
    int64_t layerDropped_ = 0;
    int64_t layerMade_ = 0;
    static constexpr int kRenewFrames = 120;
    std::vector<Box> layerRepairs_;
    std::vector<Box> split_;  // dirtyBoxes() making its boxes disjoint
    // dirtyBoxes(): an element left unpaired (this frame's or the last one's), and an unchanged
    // opaque part with its place in both frames.
    struct Source {
        int index;
        bool now;
    };
    struct Occluder {
        Box box;
        int now, before;
    };
    std::vector<Source> sources_;
    std::vector<Occluder> occluders_;
    Box opaque_;  // of the element being recorded
    // The unsettled elements met so far in drawing order (their bounds and disc), and the union
    // of their bounds.
    struct Mover {
        Box box;
        float x = 0, y = 0, r = 0;
    };
    std::vector<Mover> unsettled_;
    Box unsettledUnion_;
    std::vector<Piece> pieces_;
    int64_t piecesFrame_ = -1;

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
    std::vector<uint8_t> zeros_;  // a row or column of empty coverage
    int atlasResets_ = 0;
    bool atlasFull_ = false;    // text did not fit while recording
    bool atlasResetOk_ = true;  // false on the last recording of a frame (empty atlas at full size)
    int64_t frame_ = 0;
    int64_t uploadedFrame_ = -1;  // the recording whose vertices are in the buffer
};

}  // namespace platform
