#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/assets/MeshData.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace content {

using platform::Color;
using platform::MeshData;
using platform::Vec2;
using platform::Vec3;

// Rotation + scale + translation applied to the vertices a builder emits.
struct Xform {
    Vec3 rx{1, 0, 0}, ry{0, 1, 0}, rz{0, 0, 1};  // columns of the rotation-scale matrix
    Vec3 t;

    static Xform translate(Vec3 t);
    static Xform rotateX(float deg);
    static Xform rotateY(float deg);
    static Xform rotateZ(float deg);
    static Xform scale(Vec3 s);
    Xform operator*(const Xform& o) const;  // this after o
    Vec3 point(Vec3 p) const { return rx * p.x + ry * p.y + rz * p.z + t; }
    Vec3 vector(Vec3 v) const { return rx * v.x + ry * v.y + rz * v.z; }
};

// Builds low-poly meshes: flat faces keep their own vertices so the facets read; smooth parts share.
class MeshBuilder {
public:
    void setXform(const Xform& x) { xf_ = x; }
    void resetXform() { xf_ = {}; }

    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv, Color c);
    void tri(uint32_t a, uint32_t b, uint32_t c);
    // Flat faces, counter-clockwise seen from outside; uv per corner.
    void flatTri(Vec3 a, Vec3 b, Vec3 c, Color col, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {});
    void flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, Vec2 ua = {0, 0}, Vec2 ub = {1, 0},
                  Vec2 uc = {1, 1}, Vec2 ud = {0, 1});

    // Axis-aligned box with one colour per face group (top, sides, bottom); uv per face 0..1.
    void box(Vec3 min, Vec3 max, Color top, Color side, Color bottom);
    // Cylinder along y; smooth sides when smooth is true.
    void cylinder(float radius, float y0, float y1, int segments, Color side, Color cap, bool smooth = true);
    void cone(float radius, float y0, float y1, int segments, Color col, bool smooth = false);
    // Surface of revolution of (radius, y) points around y.
    void lathe(const std::vector<Vec2>& profile, int segments, Color col, bool smooth = true);
    void torus(float major, float minor, int segments, int sides, Color col);
    // Sphere with equirectangular uv (u = 0.5 looks toward -z, v = 0 at the top); seam duplicated.
    void uvSphere(float radius, int segments, int rings, Color col, bool flat = false);
    // Prism of a convex or star-shaped outline in the xz plane (centre fan), from y0 to y1.
    void prism(const std::vector<Vec2>& outline, float y0, float y1, Color top, Color side, Color bottom,
               float uvScale = 0);

    // Triangles [first, end) of the index list, in triangles: a part of the mesh built so far.
    struct Part {
        size_t first = 0, end = 0;
    };
    size_t triangleCount() const { return m_.indices.size() / 3; }
    // Drops each pair's triangles of `part` that lie wholly inside `solid`: they can never be
    // seen, but a software rasterizer still sets up and depth-tests them. A corner counts as
    // inside when it is behind every face of the solid by `margin` and the solid's surface wraps
    // it exactly once, so a solid that is not convex or not closed only ever keeps more.
    void dropEnclosed(std::initializer_list<std::pair<Part, Part>> pairs, float margin = 0.05f);

    // Multiplies vertex colours by a soft key + sky light so unlit materials still look shaded.
    void bakeLight(float ambient = 0.55f);
    MeshData take();
    const MeshData& mesh() const { return m_; }
    MeshData& mesh() { return m_; }

private:
    MeshData m_;
    Xform xf_;
};

}  // namespace content
