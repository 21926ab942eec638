#include "platform/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/assets/Resources.h"
#include "platform/gl/FrameSignature.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GpuCache.h"
#include "platform/gl/LabelLayout.h"
#include "platform/gl/Shaders.h"
#include "platform/gl/StreamUpload.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

void toBytes(Color c, float alpha, uint8_t out[4]) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    out[0] = b(c.r), out[1] = b(c.g), out[2] = b(c.b), out[3] = b(c.a * alpha);
}

uint64_t hashText(const std::string& s, int px, bool bold, int outline, int wrap, int align) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (char c : s) mix(static_cast<uint8_t>(c));
    mix(static_cast<uint64_t>(px) | (static_cast<uint64_t>(bold) << 16) |
        (static_cast<uint64_t>(outline) << 20) | (static_cast<uint64_t>(align) << 28) |
        (static_cast<uint64_t>(static_cast<uint32_t>(wrap)) << 32));
    return h;
}

}  // namespace

UiRenderer::UiRenderer(GlRenderer& owner) : owner_(&owner) {
    ok_ = programs_[kColor].build("ui colour", shaders::kUiVertex, shaders::kUiColorFragment) &&
          programs_[kSprite].build("ui sprite", shaders::kUiVertex, shaders::kUiSpriteFragment) &&
          programs_[kText].build("ui text", shaders::kUiVertex, shaders::kUiTextFragment);
    if (ok_) {
        for (int i = 0; i < kPrograms; ++i) {
            programs_[i].use();
            uScreen_[i] = programs_[i].uniform("uScreen");
            uFlip_[i] = programs_[i].uniform("uFlip");
        }
        programs_[kSprite].use();
        glUniform1i(programs_[kSprite].uniform("uTexture"), 0);
        programs_[kText].use();
        glUniform1i(programs_[kText].uniform("uText"), 1);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    GpuCache::noteVertexArray(1);
    GpuCache::noteBuffer(1);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    vertices_.reserve(16384);
    commands_.reserve(256);
    elements_.reserve(1024);
    pieces_.reserve(1024);
    layerRepairs_.reserve(256);
    split_.reserve(256);
    sources_.reserve(1024);
    occluders_.reserve(256);
    previous_.reserve(1024);
    roots_.reserve(64);
    texts_.reserve(512);
    zeros_.assign(static_cast<size_t>(std::max(kAtlasMaxWidth, kAtlasMaxHeight) + 1) * 2, 0);
}

UiRenderer::~UiRenderer() {
    releaseAtlas();
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    GpuCache::noteBuffer(-1);
    GpuCache::noteVertexArray(-1);
}

void UiRenderer::onSceneUnloaded() {
    // The next screen starts again on a small atlas.
    forget();
    releaseAtlas();
    atlasW_ = kAtlasStartWidth;
    atlasH_ = kAtlasStartHeight;
}

void UiRenderer::resetAtlas() {
    if (!texts_.empty()) ++atlasResets_;
    texts_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

void UiRenderer::releaseAtlas() {
    resetAtlas();
    if (atlas_) {
        glDeleteTextures(1, &atlas_);
        GpuCache::noteTexture(-1);
        atlas_ = 0;
    }
}

bool UiRenderer::growAtlas() {
    if (atlasWidest_ > atlasW_ && atlasW_ < kAtlasMaxWidth)
        atlasW_ = kAtlasMaxWidth;
    else if (atlasH_ < kAtlasMaxHeight)
        atlasH_ *= 2;
    else if (atlasW_ < kAtlasMaxWidth)
        atlasW_ *= 2;
    else
        return false;
    releaseAtlas();  // made at the new size by the next text
    return true;
}

const UiRenderer::TextEntry* UiRenderer::text(const std::string& s, int px, bool bold, int outline, int wrap,
                                              int align) {
    uint64_t key = hashText(s, px, bold, outline, wrap, align);
    auto it = texts_.find(key);
    if (it != texts_.end() && it->second.text == s) {
        it->second.usedFrame = frame_;
        return &it->second;
    }
    if (!owner_->text().render(s, px, bold, outline, wrap, align, scratch_)) return nullptr;
    const int w = scratch_.width, h = scratch_.height;
    if (w > kAtlasMaxWidth || h > kAtlasMaxHeight) {
        LOG_WARN("text: '%.40s' is too large to draw at %d px", s.c_str(), px);
        return nullptr;
    }
    if (w > atlasW_ || h > atlasH_) {
        atlasWidest_ = std::max(atlasWidest_, w);
        atlasFull_ = true;  // record() grows the atlas and starts the frame again
        return nullptr;
    }
    if (!atlas_) {
        glGenTextures(1, &atlas_);
        GpuCache::noteTexture(1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, atlasW_, atlasH_, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A text no quad of this frame uses gives up its place when the new one fits in it (a
    // counter that changes every frame writes over its last value): the best fit, taken when
    // it wastes little or when the shelves are full.
    auto stale = texts_.end();
    long staleArea = 0;
    for (auto c = texts_.begin(); c != texts_.end(); ++c) {
        const TextEntry& t = c->second;
        if (t.usedFrame == frame_ || t.slotW < w || t.slotH < h) continue;
        const long area = static_cast<long>(t.slotW) * t.slotH;
        if (stale == texts_.end() || area < staleArea) stale = c, staleArea = area;
    }
    if (shelfX_ + w > atlasW_ && shelfY_ + shelfH_ + 1 + h <= atlasH_) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    const bool shelfRoom = shelfX_ + w <= atlasW_ && shelfY_ + h <= atlasH_;
    const bool reuse = stale != texts_.end() && (!shelfRoom || staleArea <= 2L * w * h);
    if (!reuse && !shelfRoom) {
        // Full: quads already recorded point into the current contents, so nothing they use may
        // be overwritten now. record() starts the frame again on an empty atlas.
        if (!atlasResetOk_)
            LOG_WARN("text: one frame needs more text than the atlas holds; '%.40s' is left out", s.c_str());
        atlasFull_ = true;
        return nullptr;
    }
    // The map's own node is moved to the new key: no allocation once warm.
    auto node = reuse ? texts_.extract(stale) : decltype(texts_)::node_type{};
    TextEntry fresh;
    TextEntry& e = reuse ? node.mapped() : fresh;
    if (!reuse) {
        e.x = shelfX_;
        e.y = shelfY_;
        e.slotW = w;
        e.slotH = h;
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h);
    }
    e.text.assign(s);
    e.w = w;
    e.h = h;
    e.usedFrame = frame_;
    e.stamp = ++stamps_;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, e.x, e.y, w, h, GL_RG, GL_UNSIGNED_BYTE, scratch_.coverage.data());
    // What the last text left beside and below this one is cleared where filtering can reach.
    if (w < e.slotW)
        glTexSubImage2D(GL_TEXTURE_2D, 0, e.x + w, e.y, 1, h, GL_RG, GL_UNSIGNED_BYTE, zeros_.data());
    if (h < e.slotH)
        glTexSubImage2D(GL_TEXTURE_2D, 0, e.x, e.y + h, std::min(w + 1, e.slotW), 1, GL_RG, GL_UNSIGNED_BYTE,
                        zeros_.data());
    glActiveTexture(GL_TEXTURE0);
    if (reuse) {
        node.key() = key;
        texts_.erase(key);  // a colliding text under the same key is no longer drawn from
        return &texts_.insert(std::move(node)).position->second;
    }
    auto [slot, _] = texts_.insert_or_assign(key, std::move(e));
    return &slot->second;
}

void UiRenderer::useState(Program program, uint32_t texture, bool blend) {
    if (program == kColor) texture = 0;
    if (program == program_ && texture == boundTexture_ && blend == blend_) return;
    closeBatch();
    program_ = program;
    boundTexture_ = texture;
    blend_ = blend;
}

void UiRenderer::useClip(const Clip& clip) {
    if (clip == clip_) return;
    closeBatch();
    clip_ = clip;
}

void UiRenderer::closeBatch() {
    const int end = static_cast<int>(vertices_.size());
    if (end == batchStart_) return;
    Command c;
    c.first = batchStart_;
    c.count = end - batchStart_;
    c.texture = boundTexture_;
    c.program = program_;
    c.blend = blend_;
    c.clip = clip_;
    c.bounds = boundsOf(batchStart_, end);
    commands_.push_back(c);
    batchStart_ = end;
}

UiRenderer::Box UiRenderer::boundsOf(int first, int end) const {
    if (first >= end) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = first; i < end; ++i) {
        const Vertex& v = vertices_[static_cast<size_t>(i)];
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    // Far off screen stays far off screen without overflowing an int.
    auto px = [](float v, bool up) {
        return static_cast<int>(std::clamp(up ? std::ceil(v) : std::floor(v), -1e6f, 1e6f));
    };
    Box b{px(x0, false), px(y0, false), px(x1, true), px(y1, true)};
    b = b.clipped({0, 0, screenW_, screenH_});
    if (clip_.on) b = b.clipped({clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h});
    return b;
}

void UiRenderer::endElement(int first, uint64_t extra) {
    const int end = static_cast<int>(vertices_.size());
    if (end == first) return;
    FrameSignature sig;
    sig.bytes(&vertices_[static_cast<size_t>(first)], static_cast<size_t>(end - first) * sizeof(Vertex));
    sig.add(boundTexture_);
    sig.add(static_cast<int>(program_));
    sig.add(extra);
    const int clip[5] = {clip_.on, clip_.x, clip_.y, clip_.w, clip_.h};
    sig.add(clip);
    Element e;
    e.digest = sig.value();
    e.bounds = boundsOf(first, end);
    e.opaque = opaque_;
    opaque_ = {};
    e.first = first;
    e.count = end - first;
    elements_.push_back(e);
}

void UiRenderer::dirtyBoxes(std::vector<Box>& out) {
    out.clear();
    const Box screen{0, 0, screenW_, screenH_};
    // Boxes join when their union wastes little (one inside another, an element's old and new
    // place); others stay apart, overlapping or not: a box is drawn whole, so a part two boxes
    // share is just drawn twice. Beyond a few, each new box joins the one it grows least.
    constexpr size_t kMaxBoxes = 32;
    // With the settled layer a box costs only what changes in it, so boxes join only when their
    // union is no larger than the two (an element's old and new place): two hopping balls side
    // by side stay apart, and a still ball between them is not drawn again.
    const long waste = layerValid_ ? 4 : 5;
    auto absorb = [&out, waste](Box& b) {
        for (size_t i = 0; i < out.size();) {
            const Box u = b.merged(out[i]);
            if (u.area() * 4 > (b.area() + out[i].area()) * waste) {
                ++i;
                continue;
            }
            b = u;
            out[i] = out.back();
            out.pop_back();
            i = 0;
        }
    };
    auto add = [&](Box b) {
        if (b.empty()) return;
        absorb(b);
        if (out.size() >= kMaxBoxes) {
            size_t best = 0;
            long growth = -1;
            for (size_t i = 0; i < out.size(); ++i) {
                const long g = out[i].merged(b).area() - out[i].area();
                if (growth < 0 || g < growth) best = i, growth = g;
            }
            b = b.merged(out[best]);
            out[best] = out.back();
            out.pop_back();
            absorb(b);
        }
        out.push_back(b);
    };
    auto same = [](const Element& a, const Element& b) {
        return a.digest == b.digest && a.bounds.x0 == b.bounds.x0 && a.bounds.y0 == b.bounds.y0 &&
               a.bounds.x1 == b.bounds.x1 && a.bounds.y1 == b.bounds.y1;
    };
    // Unpaired elements, as (index, frame): new ones dirty where they are, gone ones where they
    // were; an element that went also leaves the settled layer there.
    layerRepairs_.clear();
    sources_.clear();
    occluders_.clear();
    auto gone = [&](size_t j) {
        sources_.push_back({static_cast<int>(j), false});
        if (previous_[j].settled) layerRepairs_.push_back(previous_[j].bounds);
    };
    auto came = [&](size_t i) { sources_.push_back({static_cast<int>(i), true}); };
    if (!compared_) {
        out.push_back(screen);
        layerValid_ = false;
    } else {
        // Pairs of equal elements in the same order in both frames (a common subsequence, found
        // greedily with a bounded look-ahead); every element left unpaired is dirty where it is
        // or was. A pixel outside those boxes meets only paired elements, so the same ones in
        // the same order: the same colour.
        constexpr size_t kLookAhead = 32;
        const size_t n = elements_.size(), m = previous_.size();
        size_t i = 0, j = 0;
        auto pair = [this](size_t a, size_t b) {
            elements_[a].age = previous_[b].age + 1;
            elements_[a].settled = previous_[b].settled;
            if (!elements_[a].opaque.empty())
                occluders_.push_back({elements_[a].opaque, static_cast<int>(a), static_cast<int>(b)});
        };
        while (i < n && j < m) {
            if (same(elements_[i], previous_[j])) {
                pair(i++, j++);
                continue;
            }
            // The nearer of: this new element further on in the old list (old ones went), or
            // this old one further on in the new list (new ones came).
            size_t inOld = 0, inNew = 0;
            for (size_t k = 1; k <= kLookAhead && !inOld && j + k < m; ++k)
                if (same(elements_[i], previous_[j + k])) inOld = k;
            for (size_t k = 1; k <= kLookAhead && !inNew && i + k < n; ++k)
                if (same(elements_[i + k], previous_[j])) inNew = k;
            if (inOld && (!inNew || inOld <= inNew)) {
                for (size_t k = 0; k < inOld; ++k) gone(j + k);
                j += inOld;
            } else if (inNew) {
                for (size_t k = 0; k < inNew; ++k) came(i + k);
                i += inNew;
            } else {
                came(i++);
                gone(j++);
            }
        }
        for (; i < n; ++i) came(i);
        for (; j < m; ++j) gone(j);
        // What an unchanged opaque part drawn later covers shows that part in both frames,
        // whatever changed under it (the hub moving under a popup's panel).
        for (const Source& src : sources_) {
            const Box b = src.now ? elements_[static_cast<size_t>(src.index)].bounds
                                  : previous_[static_cast<size_t>(src.index)].bounds;
            split_.clear();
            split_.push_back(b);
            for (const Occluder& o : occluders_)
                if ((src.now ? o.now : o.before) > src.index) cut(split_, 0, o.box);
            for (const Box& piece : split_) add(piece);
        }
    }
    checkLayer();
    compared_ = true;
    long area = 0;
    for (const Box& b : out) area += b.area();
    // Without the settled layer a box costs what the whole screen costs in it; with the layer,
    // boxes that cover less than the screen are always less to draw than all of it.
    if (layerValid_ ? area >= screen.area() : area * 10 > screen.area() * 6) {
        out.clear();
        out.push_back(screen);
        return;
    }
    // No pixel in two boxes: the boxes can all be filled first and drawn over after, and what is
    // drawn blended over one is never drawn twice.
    split_.clear();
    for (const Box& b : out) {
        const size_t placed = split_.size();
        split_.push_back(b);
        for (size_t k = 0; k < placed; ++k) cut(split_, placed, split_[k]);
    }
    out.swap(split_);
}

void UiRenderer::cut(std::vector<Box>& boxes, size_t from, Box hole) {
    for (size_t i = from; i < boxes.size();) {
        const Box p = boxes[i];
        if (!p.overlaps(hole)) {
            ++i;
            continue;
        }
        // What of p lies outside the hole: up to four pieces.
        boxes[i] = boxes.back();
        boxes.pop_back();
        if (p.y0 < hole.y0) boxes.push_back({p.x0, p.y0, p.x1, hole.y0});
        if (p.y1 > hole.y1) boxes.push_back({p.x0, hole.y1, p.x1, p.y1});
        const int y0 = std::max(p.y0, hole.y0), y1 = std::min(p.y1, hole.y1);
        if (p.x0 < hole.x0) boxes.push_back({p.x0, y0, hole.x0, y1});
        if (p.x1 > hole.x1) boxes.push_back({hole.x1, y0, p.x1, y1});
    }
}

void UiRenderer::triangle(const Affine& m, Vec2 a, Vec2 b, Vec2 c, Vec2 ua, Vec2 ub, Vec2 uc,
                          const uint8_t* color) {
    auto v = [&](Vec2 p, Vec2 uv) {
        Vec2 q = m.apply(p);
        Vertex x{q.x * scale_, q.y * scale_, uv.x, uv.y, {color[0], color[1], color[2], color[3]},
                 {0, 0, 0, 0}};
        vertices_.push_back(x);
    };
    v(a, ua);
    v(b, ub);
    v(c, uc);
}

void UiRenderer::quad(const Affine& m, Vec2 p0, Vec2 p1, float u0, float v0, float u1, float v1,
                      const uint8_t* color, const uint8_t* outline) {
    // p0 bottom-left, p1 top-right in canvas units; v0 is the texture row at the top.
    auto v = [&](float x, float y, float u, float vv) {
        Vec2 q = m.apply({x, y});
        Vertex out{q.x * scale_,
                   q.y * scale_,
                   u,
                   vv,
                   {color[0], color[1], color[2], color[3]},
                   {outline[0], outline[1], outline[2], outline[3]}};
        vertices_.push_back(out);
    };
    v(p0.x, p0.y, u0, v1);
    v(p1.x, p0.y, u1, v1);
    v(p1.x, p1.y, u1, v0);
    v(p0.x, p0.y, u0, v1);
    v(p1.x, p1.y, u1, v0);
    v(p0.x, p1.y, u0, v0);
}

void UiRenderer::drawImage(const Image& image, const Rect& r, float alpha, const Affine& m) {
    uint8_t col[4];
    toBytes(image.color, alpha, col);
    if (col[3] == 0 || r.width <= 0 || r.height <= 0) return;
    static const uint8_t kNone[4] = {0, 0, 0, 0};
    Resources& res = engine_->resources();
    const SpriteData* sprite = image.sprite.empty() ? nullptr : res.sprite(image.sprite);
    const GpuTexture* tex = nullptr;
    SpriteData whole;
    if (sprite) {
        tex = owner_->cache().texture(sprite->texture);
    } else if (!image.sprite.empty() && res.hasImage(image.sprite)) {
        tex = owner_->cache().texture(image.sprite);
        if (tex) {
            whole.width = tex->width;
            whole.height = tex->height;
            sprite = &whole;
        }
    }
    // Opaque pixels are drawn unblended: the same image, without reading what lies beneath.
    const bool tinted = col[3] != 255;
    const Program program = tex ? kSprite : kColor;
    const uint32_t texId = tex ? tex->id : 0;
    auto opaqueTexels = [&](int x0, int y0, int x1, int y1) { return !tex || tex->opaqueIn(x0, y0, x1, y1); };
    const bool allOpaque =
        !tinted && (!sprite || opaqueTexels(sprite->x, sprite->y, sprite->x + sprite->width,
                                            sprite->y + sprite->height));
    useState(program, texId, !allOpaque);
    float tw = tex ? static_cast<float>(tex->width) : 1.0f, th = tex ? static_cast<float>(tex->height) : 1.0f;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (tex && sprite) {
        u0 = sprite->x / tw;
        u1 = (sprite->x + sprite->width) / tw;
        v0 = sprite->y / th;
        v1 = (sprite->y + sprite->height) / th;
    }
    Rect rect = r;
    if (image.preserveAspect && tex && sprite && sprite->width > 0 && sprite->height > 0) {
        float aspect = static_cast<float>(sprite->width) / sprite->height;
        if (rect.width / rect.height > aspect) {
            float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    const Vec2 lo = rect.min(), hi = rect.max();

    if (image.type == ImageType::Sliced && tex && sprite &&
        (sprite->borderLeft | sprite->borderRight | sprite->borderTop | sprite->borderBottom)) {
        // Nine slices; borders shrink together when the rect is smaller than they are.
        float bl = static_cast<float>(sprite->borderLeft), br = static_cast<float>(sprite->borderRight);
        float bt = static_cast<float>(sprite->borderTop), bb = static_cast<float>(sprite->borderBottom);
        float sx = bl + br > rect.width ? rect.width / (bl + br) : 1.0f;
        float sy = bt + bb > rect.height ? rect.height / (bt + bb) : 1.0f;
        float xs[4] = {lo.x, lo.x + bl * sx, hi.x - br * sx, hi.x};
        float ys[4] = {lo.y, lo.y + bb * sy, hi.y - bt * sy, hi.y};
        float us[4] = {u0, (sprite->x + bl) / tw, (sprite->x + sprite->width - br) / tw, u1};
        float vs[4] = {v1, (sprite->y + sprite->height - bb) / th, (sprite->y + bt) / th,
                       v0};  // bottom to top
        // The slices do not overlap: the opaque ones (a panel's middle) go first, unblended.
        const int tx[4] = {sprite->x, sprite->x + sprite->borderLeft,
                           sprite->x + sprite->width - sprite->borderRight, sprite->x + sprite->width};
        const int ty[4] = {sprite->y, sprite->y + sprite->borderTop,
                           sprite->y + sprite->height - sprite->borderBottom, sprite->y + sprite->height};
        bool opaque[3][3];
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi)
                opaque[yi][xi] = !tinted && opaqueTexels(tx[xi], ty[2 - yi], tx[xi + 1], ty[3 - yi]);
        for (bool pass : {true, false}) {
            useState(program, texId, !pass);
            for (int yi = 0; yi < 3; ++yi)
                for (int xi = 0; xi < 3; ++xi) {
                    if (opaque[yi][xi] != pass || xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
                    quad(m, {xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, us[xi], vs[yi + 1], us[xi + 1],
                         vs[yi], col, kNone);
                    if (pass) noteOpaque(m, {xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]});
                }
        }
        return;
    }
    if (image.type == ImageType::Filled) {
        float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (image.fillMethod == FillMethod::Horizontal) {
            float w = rect.width * f, du = (u1 - u0) * f;
            if (image.fillOrigin == 1)
                quad(m, {hi.x - w, lo.y}, hi, u1 - du, v0, u1, v1, col, kNone);
            else
                quad(m, lo, {lo.x + w, hi.y}, u0, v0, u0 + du, v1, col, kNone);
            return;
        }
        if (image.fillMethod == FillMethod::Vertical) {
            float h = rect.height * f, dv = (v1 - v0) * f;
            if (image.fillOrigin == 1)
                quad(m, {lo.x, hi.y - h}, hi, u0, v0, u1, v0 + dv, col, kNone);
            else
                quad(m, lo, {hi.x, lo.y + h}, u0, v1 - dv, u1, v1, col, kNone);
            return;
        }
        // Radial: a fan from the centre, starting at the top (origin 0) and sweeping clockwise.
        Vec2 c = rect.center();
        float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
        float start = 1.5707963f - static_cast<float>(image.fillOrigin) * 1.5707963f;
        float sweep = f * 6.2831853f * (image.fillClockwise ? -1.0f : 1.0f);
        int segments = std::max(4, static_cast<int>(std::ceil(f * 64)));
        auto edge = [&](float a) {
            float dx = std::cos(a), dy = std::sin(a);
            float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                               std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
            return Vec2{c.x + dx * t, c.y + dy * t};
        };
        auto uvOf = [&](Vec2 p) {
            float tx = (p.x - lo.x) / rect.width, ty = (p.y - lo.y) / rect.height;
            return Vec2{u0 + (u1 - u0) * tx, v1 + (v0 - v1) * ty};
        };
        Vec2 prev = edge(start);
        for (int i = 1; i <= segments; ++i) {
            Vec2 next = edge(start + sweep * static_cast<float>(i) / segments);
            triangle(m, c, prev, next, uvOf(c), uvOf(prev), uvOf(next), col);
            prev = next;
        }
        return;
    }
    if (tex && sprite && sprite->width > 0 && sprite->height > 0) {
        // Only the part with something to show: llvmpipe shades every pixel a quad covers, and
        // the box a moving picture makes dirty shrinks with it (a ball's clear corners).
        int x0 = sprite->x, y0 = sprite->y, x1 = sprite->x + sprite->width, y1 = sprite->y + sprite->height;
        if (!tex->visibleIn(x0, y0, x1, y1)) return;
        const float sw = static_cast<float>(sprite->width), sh = static_cast<float>(sprite->height);
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        const Vec2 a{lo.x + (x0 - sprite->x) / sw * w, hi.y - (y1 - sprite->y) / sh * h};
        const Vec2 b{lo.x + (x1 - sprite->x) / sw * w, hi.y - (y0 - sprite->y) / sh * h};
        quad(m, a, b, x0 / tw, y0 / th, x1 / tw, y1 / th, col, kNone);
        return;
    }
    quad(m, lo, hi, u0, v0, u1, v1, col, kNone);
    if (allOpaque) noteOpaque(m, lo, hi);
}

void UiRenderer::noteOpaque(const Affine& m, Vec2 p0, Vec2 p1) {
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return;  // turned: not a box of pixels
    const Vec2 a = m.apply(p0), b = m.apply(p1);
    // The pixels whose centres it surely covers.
    Box box{static_cast<int>(std::ceil(std::clamp(a.x * scale_, -1e6f, 1e6f))),
            static_cast<int>(std::ceil(std::clamp(a.y * scale_, -1e6f, 1e6f))),
            static_cast<int>(std::floor(std::clamp(b.x * scale_, -1e6f, 1e6f))),
            static_cast<int>(std::floor(std::clamp(b.y * scale_, -1e6f, 1e6f)))};
    box = box.clipped({0, 0, screenW_, screenH_});
    if (clip_.on) box = box.clipped({clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h});
    if (box.area() > opaque_.area()) opaque_ = box;
}

void UiRenderer::drawLabel(const Label& label, const RectTransform& rt, const Rect& r, float alpha,
                           const Affine& m) {
    if (label.text.empty() || label.color.a * alpha <= 0.0f) return;
    const TextFit* fit = LabelLayout::fit(owner_->text(), label, rt.size(), scale_);
    if (!fit) return;
    const int col = static_cast<int>(label.alignment) % 3;  // 0 left, 1 centre, 2 right
    const TextEntry* e = text(label.text, fit->pixelSize, label.bold, fit->outlinePx, fit->wrapWidth, col);
    if (!e) return;
    labelStamp_ = e->stamp;
    // Canvas units: the fitted block, stretched by the scale of the rect (a popping popup).
    const Vec2 stretch = rt.canvasScale();
    const float w = e->w / scale_ * stretch.x, h = e->h / scale_ * stretch.y;
    const Rect block = LabelLayout::place(label, r, w, h);
    float x = block.x, y = block.y;
    if (stretch.x == 1.0f && stretch.y == 1.0f && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
        // Whole pixels keep unscaled text sharp.
        x = std::round((x + m.e) * scale_) / scale_ - m.e;
        y = std::round((y + m.f) * scale_) / scale_ - m.f;
    }
    uint8_t fill[4], edge[4];
    toBytes(label.color, alpha, fill);
    toBytes(label.outlineColor, alpha, edge);
    const float aw = static_cast<float>(atlasW_), ah = static_cast<float>(atlasH_);
    float u0 = e->x / aw, u1 = (e->x + e->w) / aw;
    float v0 = e->y / ah, v1 = (e->y + e->h) / ah;
    useState(kText, atlas_, true);
    quad(m, {x, y}, {x + w, y + h}, u0, v0, u1, v1, fill, edge);
}

void UiRenderer::drawMesh(MeshRenderer& mr, const Rect& r, const Affine& affine, const Clip& clip) {
    const GpuMesh* mesh = owner_->cache().mesh(mr.mesh);
    if (!mesh || r.width <= 0 || r.height <= 0) {
        mr.visible = false;
        return;
    }
    if (!mr.visible) {
        mr.visible = true;
        for (const auto& c : mr.object().components())
            if (c->isActiveAndEnabled()) c->onBecameVisible();
    }
    closeBatch();
    // The mesh is fitted into its rect, turned by its own rotation, and lit by a small light of
    // its own; each one gets a slice of the depth range so later ones draw over earlier ones.
    // Fitted by the bounding sphere, so a turning mesh never leaves its rect.
    float extent = std::max(mesh->radius * 2.0f, 1e-4f);
    Vec2 centre = affine.apply(r.center());
    float fit = std::min(r.width, r.height) * scale_ / extent;
    Vec3 bc = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    Mat4 rotScale = Mat4::trs({}, mr.transform().rotation(), {fit, fit, fit}) * Mat4::trs(-bc, {}, {1, 1, 1});
    Mat4 place = Mat4::trs({centre.x * scale_, centre.y * scale_, 0}, {}, {1, 1, -1});
    Mat4 model = place * rotScale;
    Mat4 proj = Mat4::orthographic(0, static_cast<float>(screenW_), 0, static_cast<float>(screenH_),
                                   -20000.0f, 20000.0f);
    Command c;
    c.mesh = mesh;
    c.mvp = proj * model;
    Mat4 inv = rotScale.inverse();
    for (int col = 0; col < 3; ++col)
        for (int rr = 0; rr < 3; ++rr) c.normal[col * 3 + rr] = inv.m[rr * 4 + col];
    const GpuTexture* tex = owner_->cache().texture(mr.material.texture);
    c.meshTexture = tex ? tex->id : 0;
    c.color = mr.material.color;
    c.emission = mr.material.emission;
    c.lit = mr.material.lit;
    c.doubleSided = mr.material.doubleSided;
    c.transparent = mr.material.transparent;
    c.clip = clip;
    c.slot = std::min(meshSlot_++, 255);
    // It stays inside its bounding sphere, whatever its turn.
    const float reach = fit * mesh->radius + 2.0f;
    const float cx = centre.x * scale_, cy = centre.y * scale_;
    Box bounds{static_cast<int>(std::floor(std::max(cx - reach, -1e6f))),
               static_cast<int>(std::floor(std::max(cy - reach, -1e6f))),
               static_cast<int>(std::ceil(std::min(cx + reach, 1e6f))),
               static_cast<int>(std::ceil(std::min(cy + reach, 1e6f)))};
    bounds = bounds.clipped({0, 0, screenW_, screenH_});
    if (clip.on) bounds = bounds.clipped({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
    c.bounds = bounds;
    commands_.push_back(c);
    FrameSignature sig;
    sig.add(mesh->vao);
    sig.add(c.meshTexture);
    sig.add(c.mvp.m);
    sig.add(c.normal);
    const float surface[7] = {c.color.r,    c.color.g,    c.color.b,   c.color.a,
                              c.emission.r, c.emission.g, c.emission.b};
    sig.add(surface);
    const int flags[8] = {c.lit,   c.doubleSided, c.transparent, c.slot,
                          clip.on, clip.x,        clip.y,        clip.w * 65536 + clip.h};
    sig.add(flags);
    Element e;
    e.digest = sig.value();
    e.bounds = bounds;
    e.discX = cx, e.discY = cy, e.discR = reach;
    e.command = static_cast<int>(commands_.size()) - 1;
    elements_.push_back(e);
}

void UiRenderer::drawTree(Object& object, float alpha, Affine affine, Clip clip) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    if (auto* group = object.getComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (alpha <= 0.002f) return;
    }
    auto* rt = object.getComponent<RectTransform>();
    if (rt && rt->isActiveAndEnabled()) {
        Rect r = rt->canvasRect();
        Quat q = object.transform().localRotation();
        if (!(q == Quat::identity()) && !object.getComponent<Canvas>()) {
            // Turn this subtree about its pivot; the rects themselves ignore rotation.
            float angle = q.toEuler().z * 0.01745329f;
            Vec2 p = rt->canvasPivot();
            float cs = std::cos(angle), sn = std::sin(angle);
            Affine rot{cs, sn, -sn, cs, p.x - cs * p.x + sn * p.y, p.y - sn * p.x - cs * p.y};
            Affine out;
            out.a = affine.a * rot.a + affine.c * rot.b;
            out.b = affine.b * rot.a + affine.d * rot.b;
            out.c = affine.a * rot.c + affine.c * rot.d;
            out.d = affine.b * rot.c + affine.d * rot.d;
            out.e = affine.a * rot.e + affine.c * rot.f + affine.e;
            out.f = affine.b * rot.e + affine.d * rot.f + affine.f;
            affine = out;
        }
        if (rt->wholePixels && scale_ > 0) {
            const Vec2 p = affine.apply(rt->canvasPivot());
            affine.e += std::round(p.x * scale_) / scale_ - p.x;
            affine.f += std::round(p.y * scale_) / scale_ - p.y;
        }
        if (auto* mask = object.getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
            Vec2 corners[4] = {affine.apply(r.min()), affine.apply({r.x + r.width, r.y}),
                               affine.apply(r.max()), affine.apply({r.x, r.y + r.height})};
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (Vec2 c : corners) {
                x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x),
                y1 = std::max(y1, c.y);
            }
            int ix0 = static_cast<int>(std::floor(x0 * scale_)),
                iy0 = static_cast<int>(std::floor(y0 * scale_));
            int ix1 = static_cast<int>(std::ceil(x1 * scale_)),
                iy1 = static_cast<int>(std::ceil(y1 * scale_));
            if (clip.on) {
                ix0 = std::max(ix0, clip.x), iy0 = std::max(iy0, clip.y);
                ix1 = std::min(ix1, clip.x + clip.w), iy1 = std::min(iy1, clip.y + clip.h);
            }
            clip = {true, ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
            if (clip.w == 0 || clip.h == 0) return;
        }
        useClip(clip);
        for (const auto& c : object.components()) {
            if (!c->isActiveAndEnabled()) continue;
            const int first = static_cast<int>(vertices_.size());
            opaque_ = {};
            if (auto* image = dynamic_cast<Image*>(c.get())) {
                drawImage(*image, r, alpha, affine);
                endElement(first, 0);
            } else if (auto* label = dynamic_cast<Label*>(c.get())) {
                labelStamp_ = 0;
                drawLabel(*label, *rt, r, alpha, affine);
                endElement(first, labelStamp_);
            } else if (auto* mr = dynamic_cast<MeshRenderer*>(c.get()))
                drawMesh(*mr, r, affine, clip);
        }
    }
    for (Transform* child : object.transform().children()) drawTree(child->object(), alpha, affine, clip);
}

void UiRenderer::recordRoots() {
    vertices_.clear();
    commands_.clear();
    elements_.clear();
    batchStart_ = 0;
    boundTexture_ = 0;
    clip_ = Clip{};
    meshSlot_ = 0;
    for (Object* root : roots_) {
        scale_ = root->getComponent<Canvas>()->scaleFactor(screenW_, screenH_);
        drawTree(*root, 1.0f, Affine{}, Clip{});
        closeBatch();
    }
}

void UiRenderer::record(Engine& engine) {
    engine_ = &engine;
    ++frame_;
    std::swap(previous_, elements_);  // the last recording is what this one is compared with
    elements_.clear();
    vertices_.clear();
    commands_.clear();
    if (!ok_) return;
    if (owner_->text().refreshFonts()) {
        // Text drawn before the font arrived lacks its glyphs.
        resetAtlas();
        owner_->invalidate();
    }
    roots_.clear();
    engine.activeScene().rootObjects(roots_);
    engine.persistentScene().rootObjects(roots_);
    std::erase_if(roots_, [](Object* o) {
        auto* c = o->getComponent<Canvas>();
        return !c || !c->isActiveAndEnabled() || !o->activeInHierarchy();
    });
    if (roots_.empty()) return;
    // Insertion sort: stable, and unlike std::stable_sort it never asks for a buffer.
    for (size_t i = 1; i < roots_.size(); ++i) {
        Object* o = roots_[i];
        const int order = o->getComponent<Canvas>()->sortOrder;
        size_t j = i;
        for (; j > 0 && roots_[j - 1]->getComponent<Canvas>()->sortOrder > order; --j)
            roots_[j] = roots_[j - 1];
        roots_[j] = o;
    }
    screenW_ = engine.screenWidth();
    screenH_ = engine.screenHeight();
    atlasFull_ = false;
    atlasWidest_ = 0;
    atlasResetOk_ = true;
    recordRoots();
    // Text of earlier frames is dropped first; the atlas grows only when this frame alone does
    // not fit. The recording on an empty atlas at full size is the last one, and logs what is left out.
    bool reset = false;
    while (atlasFull_) {
        if (!reset)
            resetAtlas();
        else if (!growAtlas())
            break;
        reset = true;
        atlasResetOk_ = atlasW_ < kAtlasMaxWidth || atlasH_ < kAtlasMaxHeight;
        atlasFull_ = false;
        recordRoots();
    }
    atlasResetOk_ = true;
}

bool UiRenderer::underUnsettled(const Box& b) const {
    if (!b.overlaps(unsettledUnion_)) return false;
    for (const Mover& u : unsettled_) {
        if (!u.box.overlaps(b)) continue;
        if (u.r <= 0) return true;
        // A turning mesh beside a still button shares its square's corner, not its disc.
        const float dx = u.x - std::clamp(u.x, static_cast<float>(b.x0), static_cast<float>(b.x1));
        const float dy = u.y - std::clamp(u.y, static_cast<float>(b.y0), static_cast<float>(b.y1));
        if (dx * dx + dy * dy < u.r * u.r) return true;
    }
    return false;
}

void UiRenderer::addUnsettled(const Element& e) {
    if (e.bounds.empty()) return;
    unsettledUnion_ = unsettled_.empty() ? e.bounds : unsettledUnion_.merged(e.bounds);
    unsettled_.push_back({e.bounds, e.discX, e.discY, e.discR});
}

void UiRenderer::checkLayer() {
    if (!layerValid_) {
        dropLayer();
        return;
    }
    // The layer composes its elements under everything else only while nothing unsettled lies
    // under a settled element: one that now has something so under it leaves the layer.
    unsettled_.clear();
    long area = 0;
    for (Element& e : elements_) {
        if (e.settled && underUnsettled(e.bounds)) {
            e.settled = false;
            layerRepairs_.push_back(e.bounds);
        }
        if (!e.settled) addUnsettled(e);
    }
    for (const Box& b : layerRepairs_) area += b.area();
    // Mending more than half of it costs more than making it again later.
    if (area * 2 > static_cast<long>(screenW_) * screenH_) dropLayer();
}

void UiRenderer::dropLayer() {
    if (layerValid_ || layerBuilt_) layerDropped_ = frame_;
    layerValid_ = layerBuilt_ = false;
    layerRepairs_.clear();
    for (Element& e : elements_) e.settled = false;
}

bool UiRenderer::wantsLayer() {
    // Made when something has stayed; made again now and then to take in what has stayed since,
    // not for what stays under something that moves (it would never come in).
    const int64_t wait = layerValid_ ? kRenewFrames : kSettleFrames;
    if (frame_ - (layerValid_ ? layerMade_ : layerDropped_) < wait) return false;
    unsettled_.clear();
    for (const Element& e : elements_) {
        const bool settles = e.age >= kSettleFrames && !underUnsettled(e.bounds);
        if (settles && !e.settled && e.age >= wait) return true;
        if (!settles) addUnsettled(e);
    }
    return false;
}

bool UiRenderer::settledAt(int x, int y) const {
    for (auto e = elements_.rbegin(); e != elements_.rend(); ++e)
        if (e->bounds.x0 <= x && x < e->bounds.x1 && e->bounds.y0 <= y && y < e->bounds.y1) return e->settled;
    return false;
}

void UiRenderer::settleLayer() {
    // Long-unchanged elements that nothing unsettled lies under.
    unsettled_.clear();
    for (Element& e : elements_) {
        e.settled = e.age >= kSettleFrames && !underUnsettled(e.bounds);
        if (!e.settled) addUnsettled(e);
    }
    layerValid_ = layerBuilt_ = true;
    layerMade_ = frame_;
    layerRepairs_.clear();
}

void UiRenderer::buildPieces(Pass pass) {
    pieces_.clear();
    size_t ci = 0;
    for (const Element& e : elements_) {
        if ((pass == Pass::Settled) != e.settled) continue;
        if (e.command >= 0) {
            pieces_.push_back({e.command, 0, 0, e.bounds});
            continue;
        }
        // The element's quads, split where the batches it lies in split.
        const int end = e.first + e.count;
        while (ci < commands_.size() &&
               (commands_[ci].mesh || commands_[ci].first + commands_[ci].count <= e.first))
            ++ci;
        for (size_t k = ci; k < commands_.size(); ++k) {
            const Command& c = commands_[k];
            if (c.mesh) continue;
            if (c.first >= end) break;
            const int a = std::max(c.first, e.first), b = std::min(c.first + c.count, end);
            if (b <= a) continue;
            if (!pieces_.empty() && pieces_.back().command == static_cast<int>(k) &&
                pieces_.back().first + pieces_.back().count == a && pieces_.back().count > 0) {
                pieces_.back().count = b - pieces_.back().first;
                pieces_.back().bounds = pieces_.back().bounds.merged(e.bounds);
            } else {
                pieces_.push_back({static_cast<int>(k), a, b - a, e.bounds});
            }
        }
    }
}

void UiRenderer::execute(float pixelScale, int originX, int originY, const Box* region, int flipHeight,
                         Pass pass) {
    if (commands_.empty()) return;
    if (pass != Pass::All && piecesFrame_ != frame_ * 2 + (pass == Pass::Settled)) {
        piecesFrame_ = frame_ * 2 + (pass == Pass::Settled);
        buildPieces(pass);
    }
    const bool flip = flipHeight > 0;
    // The command's clip and the region, in framebuffer pixels.
    auto scissor = [pixelScale, originX, originY, region, flipHeight](const Clip& clip) {
        if (!clip.on && !region) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        Box b = region ? *region : Box{-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};
        if (clip.on) {
            b = b.clipped({static_cast<int>(std::floor(clip.x * pixelScale)),
                           static_cast<int>(std::floor(clip.y * pixelScale)),
                           static_cast<int>(std::ceil((clip.x + std::max(0, clip.w)) * pixelScale)),
                           static_cast<int>(std::ceil((clip.y + std::max(0, clip.h)) * pixelScale))});
        }
        glEnable(GL_SCISSOR_TEST);
        const int y = flipHeight > 0 ? flipHeight - (originY + b.y1) : originY + b.y0;
        glScissor(originX + b.x0, y, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0));
    };
    // GL state of the quads as last set: -1 unknown (after a mesh).
    int program = -1, blend = -1;
    auto quadState = [&] {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(vao_);
        program = blend = -1;
    };
    quadState();
    for (int i = 0; i < kPrograms; ++i) {
        programs_[i].use();
        glUniform2f(uScreen_[i], static_cast<float>(screenW_), static_cast<float>(screenH_));
        glUniform1f(uFlip_[i], flip ? -1.0f : 1.0f);
    }
    if (!vertices_.empty() && uploadedFrame_ != frame_) {
        uploadedFrame_ = frame_;
        uploadStream(vbo_, vboCapacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
    }
    if (atlas_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, atlas_);
    }
    glActiveTexture(GL_TEXTURE0);
    bool depthCleared = false;
    const size_t count = pass == Pass::All ? commands_.size() : pieces_.size();
    for (size_t index = 0; index < count; ++index) {
        const Command& c =
            pass == Pass::All ? commands_[index] : commands_[static_cast<size_t>(pieces_[index].command)];
        const Box& bounds = pass == Pass::All ? c.bounds : pieces_[index].bounds;
        const int first = pass == Pass::All ? c.first : pieces_[index].first;
        const int vertices = pass == Pass::All ? c.count : pieces_[index].count;
        if (region && !bounds.overlaps(*region)) continue;
        if (c.mesh && !depthCleared) {
            // Only meshes need depth, and only among themselves.
            scissor(Clip{});
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            depthCleared = true;
        }
        scissor(c.clip);
        if (!c.mesh) {
            if (program != c.program) {
                programs_[c.program].use();
                program = c.program;
            }
            if (blend != static_cast<int>(c.blend)) {
                if (c.blend)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
                blend = c.blend;
            }
            if (c.program == kSprite) glBindTexture(GL_TEXTURE_2D, c.texture);
            glDrawArrays(GL_TRIANGLES, first, vertices);
            owner_->countDraw();
            continue;
        }
        auto& mp = owner_->uiMeshProgram(c.meshTexture != 0, c.lit);
        mp.program.use();
        Mat4 mvp = c.mvp;
        if (flip)
            for (int col = 0; col < 4; ++col) mvp.m[col * 4 + 1] = -mvp.m[col * 4 + 1];
        glUniformMatrix4fv(mp.mvp, 1, GL_FALSE, mvp.m);
        Mat4 identity;
        glUniformMatrix4fv(mp.modelView, 1, GL_FALSE, identity.m);
        glUniformMatrix3fv(mp.normal, 1, GL_FALSE, c.normal);
        glUniform3f(mp.ambient, 0.55f, 0.55f, 0.58f);
        Vec3 ld = Vec3{0.35f, -0.55f, 0.75f}.normalized();
        float dirs[12] = {ld.x, ld.y, ld.z}, cols[12] = {0.62f, 0.62f, 0.6f};
        glUniform1i(mp.lightCount, 1);
        glUniform3fv(mp.lightDir, 4, dirs);
        glUniform3fv(mp.lightColor, 4, cols);
        glUniform1i(mp.fogMode, 0);
        glUniform4f(mp.color, c.color.r, c.color.g, c.color.b, c.color.a);
        glUniform3f(mp.emission, c.emission.r, c.emission.g, c.emission.b);
        glUniform1i(mp.lit, c.lit ? 1 : 0);
        glUniform1i(mp.textured, c.meshTexture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, c.meshTexture ? c.meshTexture : owner_->cache().white().id);
        glDepthRangef(1.0f - (c.slot + 1) / 256.0f, 1.0f - c.slot / 256.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        if (c.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(c.mesh->frontFaceClockwise != flip ? GL_CW : GL_CCW);  // a flip turns the winding
        }
        if (c.transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else
            glDisable(GL_BLEND);
        glBindVertexArray(c.mesh->vao);
        glDrawElements(GL_TRIANGLES, c.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        owner_->countDraw();
        glDepthRangef(0.0f, 1.0f);
        quadState();
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace platform
