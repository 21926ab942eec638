/*
 * Draws a frame with OpenGL ES, the 3D view first and the UI over it, and redraws as little as it
 * can. render() has collect() turn the scenes into draw lists and one array of world-space
 * vertices, then compares a digest of them with the last frame's and asks the UI for its changed
 * boxes. From that it shows the kept image again, repairs boxes of it, redraws it whole or draws
 * straight to the drawable. The draw methods work on the framebuffer bound by their caller and
 * read flipH_, so both must be set first.
 */
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/assets/ImageData.h"
#include "platform/assets/Resources.h"
#include "platform/gl/FrameSignature.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/PngEncoder.h"
#include "platform/gl/Shaders.h"
#include "platform/gl/StreamUpload.h"
#include "platform/gl/TextRasterizer.h"
#include "platform/gl/UiRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Clamps, then rounds to nearest by adding a half before the cast: 0.5 gives 127.5 + 0.5 = 128,
// and 1.0 gives 255.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Upper 3x3 of the inverse transpose, for normals under non-uniform scale.
void normalMatrix(const Mat4& m, float out[9]) {
    // Matrices are stored by column, so reading inv.m[r * 4 + c] into out[c * 3 + r] swaps rows
    // and columns: that is the transpose.
    Mat4 inv = m.inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.m[r * 4 + c];
}

Color mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Needs both a RectTransform of its own and a Canvas on itself or above; collect() leaves such
// objects to the UI pass.
bool isUiObject(const Object& o) {
    return o.getComponent<RectTransform>() && o.getComponentInParent<Canvas>();
}

}  // namespace

// Builds the general mesh program, the vertex layout for streamed quads and the particle dot. The
// specialised mesh programs are left to variant(), which builds each when first needed. A GL
// context must be current.
GlRenderer::GlRenderer(Engine& engine, Config config)
    : engine_(&engine), config_(config), cache_(std::make_unique<GpuCache>(engine.resources())) {
    cache_->setFiltering(config.filtering);
    cache_->setReleaseCpuImages(config.releaseCpuImages);
    ok_ = mesh_.program.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    if (ok_) locate(mesh_);
    // Written as a negated range test so that NaN fails it too; NaN then becomes 1, while other
    // values are clamped.
    if (!(config_.renderScale >= 0.1f && config_.renderScale <= 1.0f)) {
        LOG_WARN("renderer: render scale %.2f is outside 0.1..1; clamped", config_.renderScale);
        config_.renderScale =
            std::isnan(config_.renderScale) ? 1.0f : std::clamp(config_.renderScale, 0.1f, 1.0f);
    }
    // glBlitFramebuffer costs llvmpipe several times what one textured triangle does.
    if (ok_ && config_.renderScale < 1.0f) {
        ok_ = upscale_.build("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment);
        if (ok_) {
            upscale_.use();
            glUniform1i(upscale_.uniform("uImage"), 0);
        }
    }
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    GpuCache::noteVertexArray(1);
    GpuCache::noteBuffer(1);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Layout of a vertex by byte offset: position at 0, normal at 12, texture coordinates at 24,
    // and colour at 32 as four bytes that GL scales to 0..1. A change to Vertex3D must be matched
    // here.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex3D), reinterpret_cast<void*>(32));
    glBindVertexArray(0);

    // Soft round dot for untextured particles.
    ImageData dot(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Maps pixel centres to -1..1 around the middle: x = 0 gives -0.97, x = 15 gives
            // -0.03. The alpha falls with distance from the centre and reaches zero at radius 1,
            // so the corners are clear.
            float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = dot.at(x, y);
            p[0] = p[1] = p[2] = 255;
            // Smoothstep softens both ends of the falloff: a = 0.25 becomes 0.156, stored as 40,
            // while a = 0.5 stays 0.5.
            p[3] = toByte(a * a * (3 - 2 * a));
        }
    dot_ = GpuCache::upload(dot, {false, true});

    cameras_.reserve(8);
    lights_.reserve(8);
    opaque_.reserve(1024);
    transparent_.reserve(1024);
    stream_.reserve(8192);
    dirty_.reserve(16);
    ui_ = std::make_unique<UiRenderer>(*this);
    // One flag covers both passes: a failure of either makes draw3d() return at once and keeps the
    // UI from being executed.
    if (!ok_ || !ui_->ok()) {
        ok_ = false;
        LOG_ERROR("renderer: shaders failed; frames will only be cleared");
    }
}

// Deletes GL objects, so the context must still be current. The UI goes first; releaseRetained()
// reaches releaseLayer(), which tests ui_ and by then finds it null. The cache goes last.
GlRenderer::~GlRenderer() {
    ui_.reset();
    releaseTarget();
    releaseRetained();
    GpuCache::destroy(dot_);
    if (streamVbo_) {
        glDeleteBuffers(1, &streamVbo_);
        GpuCache::noteBuffer(-1);
    }
    if (streamVao_) {
        glDeleteVertexArrays(1, &streamVao_);
        GpuCache::noteVertexArray(-1);
    }
    cache_.reset();
}

// Made on first use; later calls return the same rasterizer, which this renderer owns.
TextRasterizer& GlRenderer::text() {
    if (!text_) text_ = std::make_unique<TextRasterizer>();
    return *text_;
}

// Tells the object's active components when a renderer comes into or goes out of view. It acts
// only on a change, so collect() can call it each frame. The flag is set before the callbacks,
// which therefore see the new value.
void GlRenderer::updateVisibility(Renderer& r, bool visible) {
    if (r.visible == visible) return;
    r.visible = visible;
    for (const auto& c : r.object().components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (visible)
            c->onBecameVisible();
        else
            c->onBecameInvisible();
    }
}

// Tests the mesh's bounding box, carried into world space, against the six camera planes. It errs
// towards drawing: a box near a frustum corner can pass although nothing of it shows, but a box
// that reaches into the view is not rejected.
bool GlRenderer::inFrustum(const GpuMesh& mesh, const Mat4& model) const {
    Vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    Vec3 e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    Vec3 wc = model.transformPoint(c);
    // World-space half extents of the transformed box.
    const float* m = model.m;
    // The absolute values of the matrix give the axis-aligned box around the rotated one. Turned
    // by 45 degrees about z, half extents of 1 and 1 become about 1.41 each.
    Vec3 we{std::fabs(m[0]) * e.x + std::fabs(m[4]) * e.y + std::fabs(m[8]) * e.z,
            std::fabs(m[1]) * e.x + std::fabs(m[5]) * e.y + std::fabs(m[9]) * e.z,
            std::fabs(m[2]) * e.x + std::fabs(m[6]) * e.y + std::fabs(m[10]) * e.z};
    for (const auto& p : planes_) {
        float d = p[0] * wc.x + p[1] * wc.y + p[2] * wc.z + p[3];
        float r = std::fabs(p[0]) * we.x + std::fabs(p[1]) * we.y + std::fabs(p[2]) * we.z;
        // d is the centre's signed distance and r the box's reach towards the plane. With d = -3,
        // a reach of 2 leaves it wholly outside (-1), a reach of 4 crosses the plane.
        if (d + r < 0) return false;
    }
    return true;
}

// Appends two triangles, a-b-c and a-c-d, so a quad is always six vertices in stream_. Corners go
// around the quad from a; a and b get v1, c and d get v0, which puts the image's first row at the
// c-d edge.
void GlRenderer::pushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color ca, Color cb, Color cc, Color cd, float u0,
                          float v0, float u1, float v1) {
    auto vert = [](Vec3 p, Color col, float u, float v) {
        Vertex3D x{};
        x.px = p.x, x.py = p.y, x.pz = p.z;
        x.ny = 1.0f;
        x.u = u, x.v = v;
        x.r = toByte(col.r), x.g = toByte(col.g), x.b = toByte(col.b), x.a = toByte(col.a);
        return x;
    };
    Vertex3D va = vert(a, ca, u0, v1), vb = vert(b, cb, u1, v1), vc = vert(c, cc, u1, v0),
             vd = vert(d, cd, u0, v0);
    stream_.push_back(va);
    stream_.push_back(vb);
    stream_.push_back(vc);
    stream_.push_back(va);
    stream_.push_back(vc);
    stream_.push_back(vd);
}

// Keeps a trail's path between frames in trails_, then turns it into a ribbon of quads facing the
// camera. The points are ordered oldest first, which both the expiry and the drawing rely on.
void GlRenderer::buildTrail(TrailRenderer& trail, Engine& engine) {
    TrailState& st = trails_[&trail];
    st.seenFrame = frameIndex_;
    const double now = engine.time().time;
    // A changed counter is the request to clear: the path recorded so far is dropped before this
    // frame's point is added.
    if (st.clearCount != trail.clearCount) {
        st.points.clear();
        st.clearCount = trail.clearCount;
    }
    Vec3 pos = trail.transform().position();
    // A new point needs more than 0.02 units of movement. Below that the newest point only has its
    // time renewed, so the head of a resting trail does not age while the older points still run
    // out.
    if (trail.emitting && (st.points.empty() || (st.points.back().position - pos).length() > 0.02f)) {
        if (st.points.capacity() < 64) st.points.reserve(64);
        st.points.push_back({pos, now});
    } else if (trail.emitting && !st.points.empty()) {
        st.points.back().time = now;
    }
    size_t drop = 0;
    while (drop < st.points.size() && now - st.points[drop].time > trail.time) ++drop;
    // Expired points form a prefix, so one erase is enough. At time 10 with a trail time of 1,
    // points from 8.5, 8.9 and 9.5 lose the first two. A single remaining point makes no segment.
    if (drop) st.points.erase(st.points.begin(), st.points.begin() + static_cast<long>(drop));
    if (st.points.size() < 2) return;

    int first = static_cast<int>(stream_.size());
    const float life = std::max(trail.time, 1e-3f);
    // Half the ribbon's width at a point, as a vector across both the path and the line to the
    // camera, with the colour there. The last point has no successor and takes its direction from
    // the one before. With widths 0.4 to 0 and an age of 0.25 the width is 0.3, so the vector is
    // 0.15 long.
    auto sideAt = [&](size_t i) {
        Vec3 dir = i + 1 < st.points.size() ? st.points[i + 1].position - st.points[i].position
                                            : st.points[i].position - st.points[i - 1].position;
        Vec3 toCam = cameraPos_ - st.points[i].position;
        Vec3 side = dir.cross(toCam).normalized();
        float age = std::clamp(static_cast<float>(now - st.points[i].time) / life, 0.0f, 1.0f);
        // Width and colour run from start (newest) to end (oldest).
        float w = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        return std::pair{side * (w * 0.5f), Color::lerp(trail.startColor, trail.endColor, age)};
    };
    auto [s0, c0] = sideAt(0);
    for (size_t i = 1; i < st.points.size(); ++i) {
        auto [s1, c1] = sideAt(i);
        Vec3 p0 = st.points[i - 1].position, p1 = st.points[i].position;
        Color t0 = mul(c0, trail.material.color), t1 = mul(c1, trail.material.color);
        pushQuad(p0 - s0, p0 + s0, p1 + s1, p1 - s1, t0, t0, t1, t1, 0, 0, 1, 1);
        // The next quad starts from the edge this one ended with, so neighbouring segments meet
        // without a gap.
        s0 = s1;
        c0 = c1;
    }
    Mat4 identity;
    // The whole trail sorts by its object's position, as one item covering the vertices from first
    // onwards.
    float depth = (pos - cameraPos_).dot(cameraForward_);
    transparent_.push_back({&trail, nullptr, cache_->texture(trail.material.texture), identity, depth, first,
                            static_cast<int>(stream_.size()) - first});
}

// Makes each particle a square spanned by the camera's right and up axes, so it faces the view.
// The system is one draw item, sorted by its own position; its particles are not sorted against
// each other.
void GlRenderer::buildParticles(ParticleSystem& ps) {
    int n = ps.particleCount();
    if (n == 0) return;
    int first = static_cast<int>(stream_.size());
    for (int i = 0; i < n; ++i) {
        Vec3 p = ps.worldPosition(i);
        float h = ps.sizeOf(i) * 0.5f;
        Vec3 r = cameraRight_ * h, u = cameraUp_ * h;
        Color c = mul(ps.colorOf(i), ps.material.color);
        pushQuad(p - r - u, p + r - u, p + r + u, p - r + u, c, c, c, c, 0, 0, 1, 1);
    }
    // An empty texture name asks for the dot; a named texture that cannot be had falls back to it
    // below.
    const GpuTexture* tex = ps.texture.empty() ? &dot_ : cache_->texture(ps.texture);
    float depth = (ps.transform().position() - cameraPos_).dot(cameraForward_);
    transparent_.push_back(
        {&ps, nullptr, tex ? tex : &dot_, Mat4{}, depth, first, static_cast<int>(stream_.size()) - first});
}

// Draws the sprite as a quad in its object's plane, centred on the origin. When the sprite or its
// texture is not to be had, nothing is added.
void GlRenderer::buildSprite(SpriteRenderer& sr, Engine& engine) {
    const SpriteData* sprite = engine.resources().sprite(sr.sprite);
    if (!sprite) return;
    const GpuTexture* tex = cache_->texture(sprite->texture);
    if (!tex) return;
    const Mat4& m = sr.transform().worldMatrix();
    // Half sizes at 100 pixels per unit: a sprite 64 pixels wide spans 0.64 units, so hw is 0.32.
    float hw = sprite->width / 200.0f, hh = sprite->height / 200.0f;
    Vec3 a = m.transformPoint({-hw, -hh, 0}), b = m.transformPoint({hw, -hh, 0}),
         c = m.transformPoint({hw, hh, 0}), d = m.transformPoint({-hw, hh, 0});
    // The sprite's rectangle as fractions of its texture: x = 32 and width 64 in a texture 256
    // wide give 0.125 to 0.375. Flipping swaps the ends and leaves the corners where they are.
    float u0 = static_cast<float>(sprite->x) / tex->width,
          u1 = static_cast<float>(sprite->x + sprite->width) / tex->width;
    float v0 = static_cast<float>(sprite->y) / tex->height,
          v1 = static_cast<float>(sprite->y + sprite->height) / tex->height;
    if (sr.flipX) std::swap(u0, u1);
    if (sr.flipY) std::swap(v0, v1);
    Color col = mul(sr.color, sr.material.color);
    int first = static_cast<int>(stream_.size());
    pushQuad(a, b, c, d, col, col, col, col, u0, v0, u1, v1);
    float depth = (sr.transform().position() - cameraPos_).dot(cameraForward_);
    transparent_.push_back({&sr, nullptr, tex, Mat4{}, depth, first, 6});
}

// Rebuilds the frame's draw lists, camera and lighting from the active and the persistent scene.
// Cameras and lights are gathered in a walk of their own, because culling, depths and
// camera-facing quads in the second walk need the chosen camera, wherever its object stands in the
// scenes.
void GlRenderer::collect(Engine& engine) {
    cameras_.clear();
    lights_.clear();
    opaque_.clear();
    transparent_.clear();
    stream_.clear();
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const auto& o : scene->objects()) {
            if (!o->activeInHierarchy() || o->isDestroyed()) continue;
            for (const auto& c : o->components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (auto* cam = dynamic_cast<Camera*>(c.get()))
                    cameras_.push_back(cam);
                else if (auto* light = dynamic_cast<Light*>(c.get()))
                    lights_.push_back(light);
            }
        }
    }
    // The camera with the highest depth wins; on a tie the first one met stays, and the active
    // scene is walked first.
    Camera* camera = nullptr;
    for (Camera* c : cameras_)
        if (!camera || c->depth > camera->depth) camera = c;
    camera_ = camera;

    // Sizes are raised to at least 1, so a screen without height does not divide by zero.
    const float aspect =
        static_cast<float>(std::max(1, engine.screenWidth())) / std::max(1, engine.screenHeight());
    if (camera) {
        const Transform& t = camera->transform();
        cameraPos_ = t.position();
        Quat rot = t.rotation();
        cameraRight_ = rot.rotate(Vec3::right());
        cameraUp_ = rot.rotate(Vec3::up());
        cameraForward_ = rot.rotate(Vec3::forward());
        view_ = Mat4::view(cameraPos_, rot);
        proj_ = Mat4::perspective(camera->fieldOfView, aspect, camera->nearClip, camera->farClip);
        viewProj_ = proj_ * view_;
        // Frustum planes (Gribb and Hartmann) from the rows of the view-projection matrix.
        const float* m = viewProj_.m;
        auto row = [m](int r, int col) { return m[col * 4 + r]; };
        // Planes come in pairs: 0 and 1 are the fourth row plus and minus the x row (left and
        // right), 2 and 3 use y, 4 and 5 use z.
        for (int i = 0; i < 6; ++i) {
            int axis = i / 2;
            float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            float len = 0;
            for (int col = 0; col < 4; ++col) {
                planes_[i][col] = row(3, col) + sign * row(axis, col);
                if (col < 3) len += planes_[i][col] * planes_[i][col];
            }
            // Scaled to unit normals, so plane values are distances in world units; the floor
            // keeps a degenerate matrix from dividing by zero.
            len = std::sqrt(std::max(len, 1e-20f));
            for (float& v : planes_[i]) v /= len;
        }
    }

    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const auto& o : scene->objects()) {
            if (!o->activeInHierarchy() || o->isDestroyed()) continue;
            for (const auto& c : o->components()) {
                auto* r = dynamic_cast<Renderer*>(c.get());
                if (!r) continue;
                // A renderer switched off still has to be reported as out of view, so this comes
                // before the step that passes over UI objects and before the camera is needed.
                if (!r->isActiveAndEnabled()) {
                    updateVisibility(*r, false);
                    continue;
                }
                if (isUiObject(*o)) continue;  // drawn by the UI pass
                if (!camera) {
                    updateVisibility(*r, false);
                    continue;
                }
                if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
                    const GpuMesh* mesh = cache_->mesh(mr->mesh);
                    if (!mesh) {
                        updateVisibility(*r, false);
                        continue;
                    }
                    const Mat4& model = o->transform().worldMatrix();
                    bool vis = inFrustum(*mesh, model);
                    updateVisibility(*r, vis);
                    if (!vis) continue;
                    DrawItem item{mr, mesh, cache_->texture(mr->material.texture), model, 0.0f, 0, 0};
                    // Depth is the distance along the view direction. Opaque meshes use the centre
                    // of their bounds; transparent ones are sorted by the object's origin instead,
                    // the same kind of point trails, particles and sprites use.
                    item.depth =
                        (model.transformPoint((mesh->boundsMin + mesh->boundsMax) * 0.5f) - cameraPos_)
                            .dot(cameraForward_);
                    if (mr->material.transparent) {
                        item.depth = (model.translation() - cameraPos_).dot(cameraForward_);
                        transparent_.push_back(item);
                    } else {
                        opaque_.push_back(item);
                    }
                } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
                    updateVisibility(*r, true);
                    buildTrail(*tr, engine);
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
                    // A system without particles counts as out of view, whatever its position.
                    updateVisibility(*r, ps->particleCount() > 0);
                    buildParticles(*ps);
                } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
                    updateVisibility(*r, true);
                    buildSprite(*sr, engine);
                }
            }
        }
    }
    // Trails whose renderer was not seen this frame are gone or inactive.
    if (frameIndex_ % 60 == 0)
        std::erase_if(trails_, [this](const auto& kv) { return kv.second.seenFrame != frameIndex_; });

    // Opaque front to back: what is hidden behind nearer shapes fails the depth test before it
    // is shaded. Ties (shapes at one depth) keep grouping by texture and mesh.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        uint32_t ta = a.texture ? a.texture->id : 0, tb = b.texture ? b.texture->id : 0;
        if (ta != tb) return ta < tb;
        return a.mesh->vao < b.mesh->vao;
    });
    // Stable through the collection order: std::stable_sort would ask for a buffer every frame.
    for (size_t i = 0; i < transparent_.size(); ++i) transparent_[i].order = static_cast<int>(i);
    // Blending needs far shapes before near ones, but sortingOrder comes first: an item of order 1
    // is drawn after one of order 0 even when it lies farther away.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });

    const RenderSettings& rs = engine.activeScene().renderSettings();
    Lighting& L = lighting_;
    L = Lighting{};
    L.ambient[0] = rs.ambientLight.r, L.ambient[1] = rs.ambientLight.g, L.ambient[2] = rs.ambientLight.b;
    // The arrays hold four lights at three floats each; light n starts at n * 3. Lights past the
    // fourth, in collection order, have no effect.
    for (Light* l : lights_) {
        if (L.count == 4) break;
        const int n = L.count++;
        Vec3 d = l->transform().forward().normalized();
        L.dirs[n * 3] = d.x, L.dirs[n * 3 + 1] = d.y, L.dirs[n * 3 + 2] = d.z;
        L.cols[n * 3] = l->color.r * l->intensity, L.cols[n * 3 + 1] = l->color.g * l->intensity,
                   L.cols[n * 3 + 2] = l->color.b * l->intensity;
    }
    if (L.count == 0) {
        // A scene without lights still shows its shapes: a soft light from above the camera.
        Vec3 d = (cameraForward_ - cameraUp_ * 1.2f).normalized();
        L.dirs[0] = d.x, L.dirs[1] = d.y, L.dirs[2] = d.z;
        L.cols[0] = L.cols[1] = L.cols[2] = 0.6f;
        L.count = 1;
    }
    // 0 is no fog, 1 linear, 2 exponential and 3 whatever other mode is set; the shaders get this
    // number.
    L.fogMode = !rs.fog ? 0 : rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
    L.fog[0] = rs.fogStart, L.fog[1] = rs.fogEnd, L.fog[2] = rs.fogDensity;
    L.fogColor[0] = rs.fogColor.r, L.fogColor[1] = rs.fogColor.g, L.fogColor[2] = rs.fogColor.b;
}

// Looks up the uniforms once, when a program is built. The general program and its variants share
// this struct, so the drawing code need not know which one is active.
void GlRenderer::locate(MeshProgram& m) {
    const ShaderProgram& p = m.program;
    m.mvp = p.uniform("uMvp");
    m.modelView = p.uniform("uModelView");
    m.normal = p.uniform("uNormal");
    m.color = p.uniform("uColor");
    m.emission = p.uniform("uEmission");
    m.lit = p.uniform("uLit");
    m.ambient = p.uniform("uAmbient");
    m.lightCount = p.uniform("uLightCount");
    m.lightDir = p.uniform("uLightDir");
    m.lightColor = p.uniform("uLightColor");
    m.fogMode = p.uniform("uFogMode");
    m.fog = p.uniform("uFog");
    m.fogColor = p.uniform("uFogColor");
    m.texture = p.uniform("uTexture");
    m.textured = p.uniform("uTextured");
    // glUniform1i acts on the program in use, so it is bound before its sampler is pointed at
    // texture unit 0.
    p.use();
    glUniform1i(m.texture, 0);
}

// Sets what differs between materials, on the program in active_, which must be in use. A material
// that opts out of fog gets mode 0 here, overriding the mode setCameraUniforms() sent for the
// whole pass.
void GlRenderer::bindMaterial(const Material& material, const GpuTexture* texture) {
    const MeshProgram& p = *active_;
    glUniform4f(p.color, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform3f(p.emission, material.emission.r, material.emission.g, material.emission.b);
    glUniform1i(p.lit, material.lit ? 1 : 0);
    glUniform1i(p.fogMode, material.fog ? lighting_.fogMode : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(p.textured, texture ? 1 : 0);
    // Without a texture the white one is bound, so the sampler does not keep the previous item's
    // image.
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : cache_->white().id);
}

// Sends what is the same for a whole 3D pass. useVariant() calls it when a program first comes up
// in a pass, since uniform values belong to each program separately.
void GlRenderer::setCameraUniforms() {
    const Lighting& L = lighting_;
    const MeshProgram& p = *active_;
    glUniform3fv(p.ambient, 1, L.ambient);
    glUniform1i(p.lightCount, L.count);
    glUniform3fv(p.lightDir, 4, L.dirs);
    glUniform3fv(p.lightColor, 4, L.cols);
    glUniform1i(p.fogMode, L.fogMode);
    glUniform3fv(p.fog, 1, L.fog);
    glUniform3fv(p.fogColor, 1, L.fogColor);
}

void GlRenderer::buildVariant(MeshProgram& p, bool textured, bool lit, bool fog) {
    char vs[2048], fs[1024];
    const char* defines[] = {textured ? "#define TEXTURED\n" : "", lit ? "#define LIT\n" : "",
                             fog ? "#define FOG\n" : ""};
    // The version line has to come first in the source, so the defines are put between it and the
    // shared body. The result must fit these buffers: snprintf cuts off what does not.
    std::snprintf(vs, sizeof vs, "#version 300 es\n%s%s%s%s", defines[0], defines[1], defines[2],
                  shaders::kMeshVariantVertex);
    std::snprintf(fs, sizeof fs, "#version 300 es\n%s%s%s%s", defines[0], defines[1], defines[2],
                  shaders::kMeshVariantFragment);
    if (p.program.build("mesh variant", vs, fs)) locate(p);
}

// The number is a bit set: 1 textured, 2 lit, 4 fog, so 5 is textured and fogged but unlit. Each
// build is tried once; a failed one returns null from then on, without compiling again in later
// frames, and callers fall back to mesh_.
GlRenderer::MeshProgram* GlRenderer::variant(int v) {
    if (!variantTried_[v]) {
        variantTried_[v] = true;
        buildVariant(variants_[v], (v & 1) != 0, (v & 2) != 0, (v & 4) != 0);
    }
    return variants_[v].program.id() ? &variants_[v] : nullptr;
}

GlRenderer::MeshProgram& GlRenderer::uiMeshProgram(bool textured, bool lit) {
    MeshProgram* p = variant((textured ? 1 : 0) | (lit ? 2 : 0));
    return p ? *p : mesh_;
}

// Makes the cheapest fitting program active and skips the switch when it already is. Key 8 stands
// for the general mesh program, 0 to 7 for the variants.
void GlRenderer::useVariant(bool textured, bool lit, bool fog) {
    const int v = (textured ? 1 : 0) | (lit ? 2 : 0) | (fog ? 4 : 0);
    MeshProgram* p = variant(v);
    if (!p) p = &mesh_;
    const int key = p == &mesh_ ? 8 : v;
    if (key == activeVariant_) return;
    activeVariant_ = key;
    active_ = p;
    p->program.use();
    // A variant remembers the pass in which it last got the camera's uniforms, so returning to it
    // in the same pass sends nothing again. The general program keeps no such stamp and gets them
    // on each switch to it.
    int64_t& stamp = key == 8 ? variantCamera_[0] : variantCamera_[v];
    if (key == 8 || stamp != pass3d_) {
        setCameraUniforms();
        if (key != 8) stamp = pass3d_;
    }
}

// Draws one item: a mesh with its own matrices, or a range of the streamed vertices. The
// model-view matrix always uses the unflipped view; a flip is in drawProj_ and drawViewProj_ only.
void GlRenderer::drawItem(const DrawItem& item) {
    const Material& mat = item.renderer->material;
    const bool fog = mat.fog && lighting_.fogMode != 0;
    if (item.mesh) {
        useVariant(item.texture != nullptr, mat.lit, fog);
        Mat4 mv = view_ * item.model;
        Mat4 mvp = drawProj_ * mv;
        glUniformMatrix4fv(active_->mvp, 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(active_->modelView, 1, GL_FALSE, mv.m);
        // An unlit variant needs no normals, which saves inverting the matrix; the general program
        // gets them in either case.
        if (mat.lit || active_ == &mesh_) {
            float nm[9];
            normalMatrix(item.model, nm);
            glUniformMatrix3fv(active_->normal, 1, GL_FALSE, nm);
        }
        if (mat.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            // Mirroring the image vertically reverses the winding on screen, so a flipped pass
            // swaps which side is the front: a clockwise mesh is then drawn with GL_CCW.
            glFrontFace(item.mesh->frontFaceClockwise != (flipH_ > 0) ? GL_CW : GL_CCW);
        }
        bindMaterial(mat, item.texture);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        // Trails, particles and sprites: already in world space, unlit, both sides.
        useVariant(item.texture != nullptr, false, fog);
        glUniformMatrix4fv(active_->mvp, 1, GL_FALSE, drawViewProj_.m);
        glUniformMatrix4fv(active_->modelView, 1, GL_FALSE, view_.m);
        Material unlit = mat;
        // The vertices already carry the material's colour, multiplied in when the quads were
        // built; sending it again would apply it twice.
        unlit.color = Color::white();
        unlit.lit = false;
        glDisable(GL_CULL_FACE);
        bindMaterial(unlit, item.texture);
        glBindVertexArray(streamVao_);
        glDrawArrays(GL_TRIANGLES, item.firstVertex, item.vertexCount);
    }
    ++drawCalls_;
}

void GlRenderer::drawOpaque() {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : opaque_) drawItem(item);
}

// Transparent items are tested against the depth of opaque ones but write none, so they do not
// hide each other. Writing is turned on again afterwards because glClear obeys the mask too. The
// alpha channel has its own factors, so that it accumulates coverage.
void GlRenderer::drawTransparent() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent_) drawItem(item);
    glDepthMask(GL_TRUE);
}

// Digests the inputs of the 3D picture, which render() compares with the last frame's. Anything
// new that affects drawing must be added here, or a change to it leaves the old image on screen.
// Meshes and textures enter by GL name, not content; the UI tracks its own changes.
uint64_t GlRenderer::signature(Color bg) const {
    FrameSignature sig;
    sig.add(engine_->displayWidth());
    sig.add(engine_->displayHeight());
    sig.add(engine_->screenLeft());
    sig.add(engine_->screenTop());
    sig.add(engine_->screenWidth());
    sig.add(engine_->screenHeight());
    float clear[3] = {bg.r, bg.g, bg.b};
    sig.add(clear);
    sig.add(ok_);
    if (camera_) {
        sig.add(view_.m);
        sig.add(proj_.m);
        const Lighting& L = lighting_;
        sig.add(L.ambient);
        sig.add(L.dirs);
        sig.add(L.cols);
        sig.add(L.count);
        sig.add(L.fogMode);
        sig.add(L.fog);
        sig.add(L.fogColor);
        for (const auto* list : {&opaque_, &transparent_}) {
            for (const DrawItem& it : *list) {
                const Material& m = it.renderer->material;
                sig.add(it.mesh ? it.mesh->vao : 0u);
                sig.add(it.texture ? it.texture->id : 0u);
                sig.add(it.model.m);
                sig.add(it.firstVertex);
                sig.add(it.vertexCount);
                // The eighth float has no value of its own and is zero-initialised, so the digest
                // does not take in stray memory.
                float surface[8] = {m.color.r,    m.color.g,    m.color.b,   m.color.a,
                                    m.emission.r, m.emission.g, m.emission.b};
                sig.add(surface);
                sig.add(m.lit);
                sig.add(m.doubleSided);
                sig.add(m.transparent);
                sig.add(m.fog);
            }
            // The length of each list goes in as well, so moving an item from the end of one list
            // to the start of the other changes the digest.
            sig.add(list->size());
        }
        sig.bytes(stream_.data(), stream_.size() * sizeof(Vertex3D));
    }
    return sig.value();
}

// Provides the smaller framebuffer for a render scale below 1, reusing it while the size stays the
// same. Linear filtering smooths the enlargement. On failure all parts are released and drawFull()
// takes its unscaled path.
bool GlRenderer::ensureTarget(int width, int height) {
    if (targetFbo_ && targetW_ == width && targetH_ == height) return true;
    releaseTarget();
    glGenFramebuffers(1, &targetFbo_);
    glGenTextures(1, &targetColor_);
    glGenRenderbuffers(1, &targetDepth_);
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        LOG_ERROR("renderer: no %dx%d offscreen target; drawing at full size", width, height);
        releaseTarget();
        return false;
    }
    targetW_ = width;
    targetH_ = height;
    return true;
}

void GlRenderer::releaseTarget() {
    if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
    if (targetColor_) glDeleteTextures(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    // Zeroed names make a second release harmless and make ensureTarget() build anew.
    targetFbo_ = targetColor_ = targetDepth_ = 0;
    targetW_ = targetH_ = 0;
}

// Provides the framebuffer that keeps the picture between frames, at the drawable's size. An empty
// drawable gives false, and render() then draws directly.
bool GlRenderer::ensureRetained(int width, int height) {
    if (retainFbo_ && retainW_ == width && retainH_ == height) return true;
    releaseRetained();
    if (width <= 0 || height <= 0) return false;
    glGenFramebuffers(1, &retainFbo_);
    glGenTextures(1, &retainColor_);
    glGenRenderbuffers(1, &retainDepth_);
    GpuCache::noteTexture(1);
    glBindTexture(GL_TEXTURE_2D, retainColor_);
    allocateColor(width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, retainDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    GLint out = 0;
    // The drawable's binding is put back after the check, because render() next asks the bound
    // framebuffer for its depth bits.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &out);
    glBindFramebuffer(GL_FRAMEBUFFER, retainFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, retainColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, retainDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(out));
    if (!complete) {
        LOG_WARN("renderer: no %dx%d retained frame; every frame is drawn in full", width, height);
        releaseRetained();
        return false;
    }
    retainW_ = width;
    retainH_ = height;
    // New storage has undefined content, so the next draw into it must cover everything.
    retainedValid_ = false;
    return true;
}

void GlRenderer::releaseRetained() {
    releaseLayer();  // it shares the depth buffer
    if (retainFbo_) glDeleteFramebuffers(1, &retainFbo_);
    if (retainColor_) {
        glDeleteTextures(1, &retainColor_);
        GpuCache::noteTexture(-1);
    }
    if (retainDepth_) glDeleteRenderbuffers(1, &retainDepth_);
    retainFbo_ = retainColor_ = retainDepth_ = 0;
    retainW_ = retainH_ = 0;
    retainedValid_ = false;
}

// Draws the collected 3D items into the bound framebuffer. It may run several times a frame, once
// per changed box, with the scissor limiting what is written.
void GlRenderer::draw3d() {
    if (!ok_ || !camera_ || (opaque_.empty() && transparent_.empty())) return;
    // The vertices are the same for each call within a frame, so they are uploaded by the first
    // one only.
    if (!stream_.empty() && streamFrame_ != frameIndex_) {
        streamFrame_ = frameIndex_;
        uploadStream(streamVbo_, streamCapacity_, stream_.data(), stream_.size() * sizeof(Vertex3D));
    }
    drawProj_ = proj_;
    drawViewProj_ = viewProj_;
    // Negating the second row of the projection turns the picture upside down, for an image kept
    // with its rows reversed.
    if (flipH_ > 0)
        for (int col = 0; col < 4; ++col) {
            drawProj_.m[col * 4 + 1] = -drawProj_.m[col * 4 + 1];
            drawViewProj_.m[col * 4 + 1] = -drawViewProj_.m[col * 4 + 1];
        }
    // A new pass number makes each program's camera uniforms count as stale, and the -1 below
    // makes the first item bind its program again, since other code may have bound another one
    // since.
    ++pass3d_;
    activeVariant_ = -1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    drawOpaque();
    drawTransparent();
    glBindVertexArray(0);
    // The UI pass draws its 3D items with the mesh program.
    active_ = &mesh_;
    activeVariant_ = -1;
}

// Redraws the whole screen into out, by way of the smaller target when the render scale is below
// 1. render() turns flipping off for such scales, so the scaled branch places the image unflipped.
void GlRenderer::drawFull(Color bg, GLuint out) {
    Engine& engine = *engine_;
    const int w = engine.screenWidth(), h = engine.screenHeight();
    const float scale = std::clamp(config_.renderScale, 0.1f, 1.0f);
    // Rounded and at least one pixel: 1080x1920 at 0.5 gives 540x960. If rounding leaves the full
    // size, no target is used.
    const int tw = std::max(1, static_cast<int>(std::lround(w * scale))),
              th = std::max(1, static_cast<int>(std::lround(h * scale)));
    const bool scaled = ok_ && (tw < w || th < h) && ensureTarget(tw, th);
    // The screen inside the drawable (GL counts rows from the bottom); the bars around it, if
    // any, show the scene's backdrop colour.
    const int vx = engine.screenLeft(), vy = engine.displayHeight() - h - engine.screenTop();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    if (scaled) {
        if (vx != 0 || vy != 0) glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
        glViewport(0, 0, tw, th);
    } else {
        glViewport(vx, flipH_ > 0 ? flipH_ - vy - h : vy, w, h);
    }
    // Clearing ignores the viewport and the scissor test is off, so without scaling this fills the
    // bars too.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw3d();
    if (scaled) {
        // The UI either goes into the small target, shrunk by the same ratio as the 3D view, or
        // with sharpUi over the enlarged picture at full resolution.
        if (ok_ && !config_.sharpUi) ui_->execute(static_cast<float>(tw) / w, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, out);
        glViewport(vx, vy, w, h);
        // Every pixel is written, so neither colour nor depth needs clearing first; depth is
        // cleared by the UI pass where its meshes need it.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        upscale_.use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, targetColor_);
        glBindVertexArray(streamVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        ++drawCalls_;
        if (ok_ && config_.sharpUi) ui_->execute(1.0f, vx, vy);
    } else if (ok_) {
        ui_->execute(1.0f, vx, vy, nullptr, flipH_);
    }
}

// Brings only the boxes in dirty_ up to date in the kept image. Without a layer each box is
// cleared and drawn anew, 3D view and UI; with one, the settled picture is copied in and just the
// unsettled UI is drawn over it.
void GlRenderer::drawBoxes(Color bg, bool fromLayer) {
    Engine& engine = *engine_;
    const int w = engine.screenWidth(), h = engine.screenHeight();
    const int vx = engine.screenLeft(), vy = engine.displayHeight() - h - engine.screenTop();
    glViewport(vx, flipH_ > 0 ? flipH_ - vy - h : vy, w, h);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    if (fromLayer) {
        // The settled picture, copied (a plain copy between equal formats) into every box before
        // anything is drawn: a copy after drawing would wait for the rasterizer each time. The
        // boxes share no pixel, so what moves is then drawn over each once.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, layerFbo_);
        for (const UiRenderer::Box& b : dirty_) {
            if (b.empty()) continue;
            // Boxes count rows from the screen's bottom. With flipH_ = 2000 and vy = 50, a box
            // from y0 = 100 to y1 = 300 starts at row 1650 when flipped and at 150 otherwise.
            const int x = vx + b.x0, y = flipH_ > 0 ? flipH_ - (vy + b.y1) : vy + b.y0;
            const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
            glBlitFramebuffer(x, y, x + bw, y + bh, x, y, x + bw, y + bh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // Only the read side was moved to the layer; this makes reading and drawing use the kept
        // image again.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, retainFbo_);
    }
    for (const UiRenderer::Box& b : dirty_) {
        if (b.empty()) continue;
        const int x = vx + b.x0, y = flipH_ > 0 ? flipH_ - (vy + b.y1) : vy + b.y0;
        const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        if (fromLayer) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, bw, bh);
            ui_->execute(1.0f, vx, vy, &b, flipH_, UiRenderer::Pass::Unsettled);
            continue;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, bw, bh);
        // glClear respects both the depth mask and the scissor: the mask must be on for depth to
        // be cleared, and the scissor confines the clear to this box.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw3d();
        ui_->execute(1.0f, vx, vy, &b, flipH_);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Draws the 3D view and the settled UI into the layer, which the caller has bound. Null boxes mean
// the whole picture; otherwise just the given ones are cleared and drawn again.
void GlRenderer::drawLayer(Color bg, const std::vector<UiRenderer::Box>* boxes) {
    Engine& engine = *engine_;
    const int w = engine.screenWidth(), h = engine.screenHeight();
    const int vx = engine.screenLeft(), vy = engine.displayHeight() - h - engine.screenTop();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepthf(1.0f);
    glViewport(vx, flipH_ > 0 ? flipH_ - vy - h : vy, w, h);
    if (!boxes) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw3d();
        ui_->execute(1.0f, vx, vy, nullptr, flipH_, UiRenderer::Pass::Settled);
        return;
    }
    for (const UiRenderer::Box& b : *boxes) {
        if (b.empty()) continue;  // an element of no size: a negative scissor would be a GL error
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx + b.x0, flipH_ > 0 ? flipH_ - (vy + b.y1) : vy + b.y0, b.x1 - b.x0, b.y1 - b.y0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw3d();
        ui_->execute(1.0f, vx, vy, &b, flipH_, UiRenderer::Pass::Settled);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Provides the settled layer at the kept image's size, which has to exist already, as its depth
// buffer is attached here too. That sharing is why both must have equal sizes. The kept image is
// left bound on return from a build.
bool GlRenderer::ensureLayer() {
    if (layerFbo_ && layerW_ == retainW_ && layerH_ == retainH_) return true;
    releaseLayer();
    glGenFramebuffers(1, &layerFbo_);
    glGenTextures(1, &layerColor_);
    GpuCache::noteTexture(1);
    glBindTexture(GL_TEXTURE_2D, layerColor_);
    allocateColor(retainW_, retainH_);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, retainDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, retainFbo_);
    if (!complete) {
        releaseLayer();
        return false;
    }
    layerW_ = retainW_;
    layerH_ = retainH_;
    return true;
}

void GlRenderer::releaseLayer() {
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerColor_) {
        glDeleteTextures(1, &layerColor_);
        GpuCache::noteTexture(-1);
    }
    layerFbo_ = layerColor_ = 0;
    layerW_ = layerH_ = 0;
    // The UI is told, so that it does not go on treating elements as drawn in a layer that no
    // longer exists.
    if (ui_) ui_->dropLayer();
}

// Gives the currently bound texture its storage, of one level. Nearest filtering is enough, since
// the copies made from it are pixel for pixel.
void GlRenderer::allocateColor(int width, int height) {
    // In the drawable's own byte order where the driver allows it, so that showing the image is
    // a plain copy (llvmpipe copies equal formats with memcpy, others go through a shader).
    constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (ext && std::strstr(ext, "GL_EXT_texture_format_BGRA8888"))
        glTexImage2D(GL_TEXTURE_2D, 0, kBgra, width, height, 0, kBgra, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Copies the kept image to the drawable and leaves the drawable bound. The scissor test would cut
// the copy, so it is switched off. Swapped source rows undo the flip.
void GlRenderer::present(GLuint out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, retainFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out);
    glDisable(GL_SCISSOR_TEST);
    // An upside-down image is turned back by the copy.
    glBlitFramebuffer(0, retainedFlipped_ ? retainH_ : 0, retainW_, retainedFlipped_ ? 0 : retainH_, 0, 0,
                      retainW_, retainH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, out);
}

// Makes one frame: gathers the scene, works out what changed, picks the cheapest way to a correct
// picture and shows it. Recording the UI must come before asking it for changed boxes, and the
// drawable's name is read before any other framebuffer is bound.
void GlRenderer::render(Engine& engine) {
    ++frameIndex_;
    presented_ = true;
    collect(engine);
    ui_->record(engine);
    const Color bg = camera_ ? camera_->background : Color::black();
    // The drawable: the window's framebuffer, or the one an offscreen context keeps bound.
    GLint outId = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outId);
    const GLuint out = static_cast<GLuint>(outId);

    // What changed: the 3D view, the screen or a lost drawable redraw everything; the UI only
    // the boxes of its elements that changed.
    const uint64_t sig = signature(bg);
    const float scale = std::clamp(config_.renderScale, 0.1f, 1.0f);
    // A render scale below 1 counts as a change each frame, since there the picture is made
    // through the small target as a whole.
    const bool sceneChanged =
        !config_.skipUnchanged || invalid_ || sig != lastSignature_ || scale < 1.0f || !ok_;
    ui_->dirtyBoxes(dirty_);
    const UiRenderer::Box screen{0, 0, engine.screenWidth(), engine.screenHeight()};
    const bool wholeUi = dirty_.size() == 1 && dirty_[0].x0 <= 0 && dirty_[0].y0 <= 0 &&
                         dirty_[0].x1 >= screen.x1 && dirty_[0].y1 >= screen.y1;
    lastSignature_ = sig;
    invalid_ = false;
    // The image is kept in a frame of its own, so that a frame that changes little draws little
    // and the rest is copied. Frames that change everything one after another (a run) go
    // straight to the drawable instead, which saves the copy.
    const bool retain =
        config_.skipUnchanged && ok_ && ensureRetained(engine.displayWidth(), engine.displayHeight());
    const KeptRows rows = config_.keptRows;
    // Auto keeps the rows reversed when the drawable is framebuffer 0, the window's own.
    const bool flip = scale >= 1.0f && (rows == KeptRows::Flipped || (rows == KeptRows::Auto && out == 0));
    if (flip != retainedFlipped_) retainedValid_ = false;
    // The settled layer shows the 3D view and the settled UI as they were drawn.
    const bool layer = retain && !sceneChanged && layerFbo_ && layerFlipped_ == flip && ui_->layerValid();
    if (!layer) ui_->dropLayer();
    // A UI change over the whole screen normally means a full redraw, but with a layer it is one
    // copy plus the unsettled elements.
    bool full = sceneChanged || (wholeUi && !layer);
    // Straight into the drawable only where it has a depth buffer: the window has none, as the
    // kept image has its own and a second one would hold 8 MB at 1080x1920 for nothing.
    if (static_cast<int64_t>(out) != depthAskedFor_) {
        GLint bits = 0;
        glGetIntegerv(GL_DEPTH_BITS, &bits);
        drawableDepth_ = bits > 0;
        depthAskedFor_ = out;
    }
    // lastFull_ still holds the previous frame's answer here, so it takes two full frames in a row
    // to go direct; a single one is drawn into the kept image and stays reusable.
    const bool direct = !retain || (config_.directFrames && drawableDepth_ && full && lastFull_);
    // After a direct frame the kept image is out of date. Without a layer to rebuild it from,
    // patching boxes would show old pixels around them, so it is drawn whole.
    if (!direct && !retainedValid_ && !layer) full = true;
    lastFull_ = full;
    // With a layer, one box of the screen's size restores the whole image by copying.
    if (layer && (wholeUi || !retainedValid_)) {
        dirty_.clear();
        dirty_.push_back(screen);
    }
    if (!direct && !full && dirty_.empty()) {
        // Nothing changed: show the kept image again.
        ++skipped_;
        present(out);
        return;
    }
    newFrame_ = true;
    drawCalls_ = 0;
    if (direct) {
        retainedValid_ = false;
        drawFull(bg, out);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, retainFbo_);
        retainedFlipped_ = flip;
        flipH_ = flip ? retainH_ : 0;
        // Damaged parts of the layer are mended before drawBoxes() copies from it.
        if (layer && !ui_->layerRepairs().empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
            drawLayer(bg, &ui_->layerRepairs());
            glBindFramebuffer(GL_FRAMEBUFFER, retainFbo_);
        }
        if (full)
            drawFull(bg, retainFbo_);
        else
            drawBoxes(bg, layer);
        layered_ += !full && layer;
        retainedValid_ = true;
        // Long-unchanged parts of the picture go into the settled layer, drawn once.
        if (!sceneChanged && ui_->wantsLayer() && ensureLayer()) {
            glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
            ui_->settleLayer();
            drawLayer(bg);
            layerFlipped_ = flip;
        }
        // Direct frames do not set this value themselves, so it must not stay on after the kept
        // image is done.
        flipH_ = 0;
        present(out);
    }
    ++frames_;
}

// Frees the GPU copies that the persistent objects do not use. Inactive objects and components are
// counted as users too, so switching one on later finds its assets. Sprites are resolved to their
// textures, since the cache keeps textures by name.
void GlRenderer::onSceneUnloaded() {
    // Keep what the persistent objects use; the rest is made again if the next scene needs it.
    std::unordered_set<std::string> meshes, textures;
    Resources& res = engine_->resources();
    for (const auto& o : engine_->persistentScene().objects()) {
        for (const auto& c : o->components()) {
            if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) meshes.insert(mr->mesh);
            if (auto* r = dynamic_cast<Renderer*>(c.get())) textures.insert(r->material.texture);
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) textures.insert(ps->texture);
            if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()))
                if (const SpriteData* s = res.sprite(sr->sprite)) textures.insert(s->texture);
            if (auto* img = dynamic_cast<Image*>(c.get()))
                if (const SpriteData* s = res.sprite(img->sprite)) textures.insert(s->texture);
        }
    }
    cache_->releaseExcept(meshes, textures);
    // Trails are keyed by the address of their renderer, which a later object could be given
    // again, so old paths must not survive.
    trails_.clear();
    ui_->onSceneUnloaded();
    invalid_ = true;
    retainedValid_ = false;
}

// Reads the bound framebuffer into rows from top to bottom with four bytes a pixel. The caller's
// buffer is resized only after a successful read; on failure it keeps its content, though width
// and height are already set.
bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // The whole drawable, bars included.
    width = engine_->displayWidth();
    height = engine_->displayHeight();
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first: with a height of 3, output row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * stride], stride,
                    &rgba[static_cast<size_t>(y) * stride]);
    // Blending leaves varying alpha behind; the picture is made opaque so that it looks as it does
    // on screen.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// Call it while the drawable is bound, as render() leaves it. The last argument is the length of a
// row in bytes; the result also reports whether the file was written.
bool GlRenderer::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        LOG_ERROR("screenshot: cannot read the frame");
        return false;
    }
    return PngEncoder::write(path, w, h, rgba.data(), w * 4);
}

}  // namespace platform
