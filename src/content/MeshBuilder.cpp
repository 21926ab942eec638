/*
 * Generates triangle meshes by appending to one set of parallel vertex lists and an index list.
 * The shape methods work out corners in local space and pass them to vertex(), which applies the
 * current transform, and to tri(), which records indices. Flat shapes go through flatTri so that
 * each facet has its own normal, while smooth ones supply normals themselves. Transforms therefore
 * have to be set before a shape is added, bakeLight belongs after the last shape, and take() hands
 * the mesh over and leaves the builder empty.
 */
#include "content/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;
float rad(float deg) {
    return deg * kPi / 180.0f;
}
}  // namespace

Xform Xform::translate(Vec3 t) {
    Xform x;
    x.t = t;
    return x;
}
// Positive angles turn +y towards +z here, +z towards +x in rotateY and +x towards +y in rotateZ.
// The vectors set are the images of the axes, so rotateX(90) sends +y exactly to where ry points,
// +z.
Xform Xform::rotateX(float deg) {
    float c = std::cos(rad(deg)), s = std::sin(rad(deg));
    Xform x;
    x.ry = {0, c, s};
    x.rz = {0, -s, c};
    return x;
}
Xform Xform::rotateY(float deg) {
    float c = std::cos(rad(deg)), s = std::sin(rad(deg));
    Xform x;
    x.rx = {c, 0, -s};
    x.rz = {s, 0, c};
    return x;
}
Xform Xform::rotateZ(float deg) {
    float c = std::cos(rad(deg)), s = std::sin(rad(deg));
    Xform x;
    x.rx = {c, s, 0};
    x.ry = {-s, c, 0};
    return x;
}
Xform Xform::scale(Vec3 s) {
    Xform x;
    x.rx = {s.x, 0, 0};
    x.ry = {0, s.y, 0};
    x.rz = {0, 0, s.z};
    return x;
}
// The axes go through vector(), which leaves the translation out, and only the origin goes through
// point(). Order matters: translate({0, 1, 0}) * rotateZ(90) takes (1, 0, 0) to (0, 2, 0), while
// the reverse product takes it to (-1, 1, 0).
Xform Xform::operator*(const Xform& o) const {
    Xform r;
    r.rx = vector(o.rx);
    r.ry = vector(o.ry);
    r.rz = vector(o.rz);
    r.t = point(o.t);
    return r;
}

// Appends one entry to each of the four vertex lists, which keeps them the same length, and
// returns the new index for use in tri(). Position and normal are transformed now, so a later
// setXform does not move vertices already added.
uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n, Vec2 uv, Color c) {
    m_.positions.push_back(xf_.point(p));
    // Normals go through the inverse transpose; for rotation + scale this is the scaled inverse.
    Vec3 nx = xf_.rx / std::max(xf_.rx.dot(xf_.rx), 1e-12f);
    Vec3 ny = xf_.ry / std::max(xf_.ry.dot(xf_.ry), 1e-12f);
    Vec3 nz = xf_.rz / std::max(xf_.rz.dot(xf_.rz), 1e-12f);
    Vec3 tn = nx * n.x + ny * n.y + nz * n.z;
    Vec3 nn = tn.normalized();
    // A normal that collapsed to nothing is replaced by straight up, so lighting still has a unit
    // vector to work with.
    if (nn.length() < 0.5f) nn = {0, 1, 0};
    m_.normals.push_back(nn);
    m_.uvs.push_back(uv);
    m_.colors.push_back(c);
    return static_cast<uint32_t>(m_.positions.size() - 1);
}

void MeshBuilder::tri(uint32_t a, uint32_t b, uint32_t c) {
    m_.indices.push_back(a);
    m_.indices.push_back(b);
    m_.indices.push_back(c);
}

// Takes the normal from the corner order, in local space, and leaves it to vertex() to transform.
// A triangle without area adds neither vertices nor indices, so callers may pass collapsed
// corners.
void MeshBuilder::flatTri(Vec3 a, Vec3 b, Vec3 c, Color col, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 n = (b - a).cross(c - a).normalized();
    if (n.length() < 0.5f) return;  // degenerate
    uint32_t i = vertex(a, n, ua, col), j = vertex(b, n, ub, col), k = vertex(c, n, uc, col);
    tri(i, j, k);
}

// Splits the quad along the diagonal from a to c, so the corners have to be given in order around
// the edge. If two neighbouring corners coincide, only the half with area remains.
void MeshBuilder::flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    flatTri(a, b, c, col, ua, ub, uc);
    flatTri(a, c, d, col, ua, uc, ud);
}

// In the corner names the digits stand for x, y and z, with 0 for lo and 1 for hi. Each component
// of lo must be below that of hi; swapping one would turn the faces inward.
void MeshBuilder::box(Vec3 lo, Vec3 hi, Color top, Color side, Color bottom) {
    Vec3 p000{lo.x, lo.y, lo.z}, p100{hi.x, lo.y, lo.z}, p010{lo.x, hi.y, lo.z}, p110{hi.x, hi.y, lo.z};
    Vec3 p001{lo.x, lo.y, hi.z}, p101{hi.x, lo.y, hi.z}, p011{lo.x, hi.y, hi.z}, p111{hi.x, hi.y, hi.z};
    flatQuad(p010, p011, p111, p110, top);     // +y
    flatQuad(p000, p100, p101, p001, bottom);  // -y
    flatQuad(p001, p101, p111, p011, side);    // +z
    flatQuad(p100, p000, p010, p110, side);    // -z
    flatQuad(p101, p100, p110, p111, side);    // +x
    flatQuad(p000, p001, p011, p010, side);    // -x
}

// Steps around the axis from +z towards +x. Each segment adds its own vertices even when smooth;
// the sides look round because neighbours use the same radial normal at their common edge. It also
// means u can reach 1 at the seam instead of jumping back to 0.
void MeshBuilder::cylinder(float r, float y0, float y1, int seg, Color side, Color cap, bool smooth) {
    for (int i = 0; i < seg; ++i) {
        float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
        Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        Vec3 b0 = d0 * r + Vec3{0, y0, 0}, b1 = d1 * r + Vec3{0, y0, 0};
        Vec3 t0 = d0 * r + Vec3{0, y1, 0}, t1 = d1 * r + Vec3{0, y1, 0};
        float u0 = float(i) / seg, u1 = float(i + 1) / seg;
        if (smooth) {
            uint32_t a = vertex(b0, d0, {u0, 1}, side), b = vertex(b1, d1, {u1, 1}, side);
            uint32_t c = vertex(t1, d1, {u1, 0}, side), d = vertex(t0, d0, {u0, 0}, side);
            tri(a, b, c);
            tri(a, c, d);
        } else {
            flatQuad(b0, b1, t1, t0, side, {u0, 1}, {u1, 1}, {u1, 0}, {u0, 0});
        }
        Vec2 c0{0.5f + 0.5f * d0.x, 0.5f + 0.5f * d0.z}, c1{0.5f + 0.5f * d1.x, 0.5f + 0.5f * d1.z};
        flatTri({0, y1, 0}, t0, t1, cap, {0.5f, 0.5f}, c0, c1);
        // The bottom fan takes its rim points in the opposite order from the top one, which makes
        // it face down.
        flatTri({0, y0, 0}, b1, b0, cap, {0.5f, 0.5f}, c1, c0);
    }
}

void MeshBuilder::cone(float r, float y0, float y1, int seg, Color col, bool smooth) {
    // The first profile edge is the base disc and the second the sloping side, so lathe closes the
    // cone without a separate cap.
    std::vector<Vec2> prof{{0, y0}, {r, y0}, {0, y1}};
    lathe(prof, seg, col, smooth);
}

// Sweeps each profile edge around the axis as a band of quads. The facing comes from the profile's
// direction: an edge going straight up, e = (0, 1), gets a normal pointing away from the axis. A
// profile with fewer than two points adds nothing.
void MeshBuilder::lathe(const std::vector<Vec2>& prof, int seg, Color col, bool smooth) {
    for (size_t k = 0; k + 1 < prof.size(); ++k) {
        Vec2 p0 = prof[k], p1 = prof[k + 1];
        // Profile normal (outward) for smooth shading: perpendicular to the profile edge.
        Vec2 e = p1 - p0;
        for (int i = 0; i < seg; ++i) {
            float a0 = 2 * kPi * i / seg, a1 = 2 * kPi * (i + 1) / seg;
            Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
            Vec3 q00 = d0 * p0.x + Vec3{0, p0.y, 0}, q10 = d1 * p0.x + Vec3{0, p0.y, 0};
            Vec3 q01 = d0 * p1.x + Vec3{0, p1.y, 0}, q11 = d1 * p1.x + Vec3{0, p1.y, 0};
            // v follows the point's position in the list, not the distance along the profile: with
            // five points the second has v = 0.25 however long the first edge is.
            float v0 = float(k) / (prof.size() - 1), v1 = float(k + 1) / (prof.size() - 1);
            float u0 = float(i) / seg, u1 = float(i + 1) / seg;
            if (smooth) {
                // The normal belongs to this profile edge alone, so even a smooth lathe keeps a
                // crease where two edges meet.
                Vec3 n0 = (d0 * e.y + Vec3{0, -e.x, 0}).normalized();
                Vec3 n1 = (d1 * e.y + Vec3{0, -e.x, 0}).normalized();
                uint32_t a = vertex(q00, n0, {u0, v0}, col), b = vertex(q10, n1, {u1, v0}, col);
                uint32_t c = vertex(q11, n1, {u1, v1}, col), d = vertex(q01, n0, {u0, v1}, col);
                // At radius 0 one side of the quad shrinks to a point and one of its triangles has
                // no area. tri() does not filter such triangles, so the smooth branch needs these
                // tests.
                if (p0.x > 1e-5f) tri(a, b, c);
                if (p1.x > 1e-5f) tri(a, c, d);
            } else {
                if (p0.x > 1e-5f) flatTri(q00, q10, q11, col, {u0, v0}, {u1, v0}, {u1, v1});
                if (p1.x > 1e-5f) flatTri(q00, q11, q01, col, {u0, v0}, {u1, v1}, {u0, v1});
            }
        }
    }
}

void MeshBuilder::torus(float R, float r, int seg, int sides, Color col) {
    // Ring in the xy plane around z, so a hoop stands across a track running along z.
    uint32_t base = static_cast<uint32_t>(m_.positions.size());
    // Both loops run one step past the last segment to duplicate the seam, which lets u and v
    // reach 1. With seg = 10 and sides = 5 that makes 11 * 6 = 66 vertices.
    for (int i = 0; i <= seg; ++i) {
        float a = 2 * kPi * i / seg;
        Vec3 d{std::cos(a), std::sin(a), 0};
        for (int j = 0; j <= sides; ++j) {
            float b = 2 * kPi * j / sides;
            Vec3 n = d * std::cos(b) + Vec3{0, 0, std::sin(b)};
            vertex(d * R + n * r, n, {float(i) / seg, float(j) / sides}, col);
        }
    }
    for (int i = 0; i < seg; ++i)
        for (int j = 0; j < sides; ++j) {
            // One ring holds sides + 1 vertices, so adding that to a reaches the same spot on the
            // next ring. base skips whatever the mesh held before.
            uint32_t a = base + i * (sides + 1) + j, b = a + sides + 1;
            tri(a, b, b + 1);
            tri(a, b + 1, a + 1);
        }
}

void MeshBuilder::uvSphere(float radius, int seg, int rings, Color col, bool flat) {
    // Longitude starts at +z, where the seam lies, and th runs from the top pole down.
    auto dir = [&](int i, int j) {
        float lon = (float(i) / seg - 0.5f) * 2 * kPi;
        float th = float(j) / rings * kPi;
        return Vec3{std::sin(lon) * std::sin(th), std::cos(th), -std::cos(lon) * std::sin(th)};
    };
    if (flat) {
        for (int j = 0; j < rings; ++j)
            for (int i = 0; i < seg; ++i) {
                Vec3 a = dir(i, j), b = dir(i + 1, j), c = dir(i + 1, j + 1), d = dir(i, j + 1);
                Vec2 ua{float(i) / seg, float(j) / rings}, ub{float(i + 1) / seg, float(j) / rings};
                Vec2 uc{float(i + 1) / seg, float(j + 1) / rings}, ud{float(i) / seg, float(j + 1) / rings};
                // Counter-clockwise from outside: top ring -> next ring while longitude grows.
                if (j > 0) flatTri(a * radius, b * radius, d * radius, col, ua, ub, ud);
                // The first and last rows touch a pole, where one triangle of each cell has no
                // area and is left out. seg = 6 and rings = 4 therefore give 6 + 12 + 12 + 6 = 36
                // triangles.
                if (j < rings - 1) flatTri(b * radius, c * radius, d * radius, col, ub, uc, ud);
            }
        return;
    }
    uint32_t base = static_cast<uint32_t>(m_.positions.size());
    for (int j = 0; j <= rings; ++j)
        for (int i = 0; i <= seg; ++i) {
            Vec3 d = dir(i, j);
            vertex(d * radius, d, {float(i) / seg, float(j) / rings}, col);
        }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < seg; ++i) {
            uint32_t a = base + j * (seg + 1) + i, b = a + 1, d = a + seg + 1, c = d + 1;
            if (j > 0) tri(a, b, d);
            if (j < rings - 1) tri(b, c, d);
        }
}

// Works on triangle ranges of the index list, so each range must end at or before triangleCount().
// Triangles are only marked while the pairs are processed and removed at the end, so the ranges
// stay valid from pair to pair. Ranges noted before the call no longer fit afterwards. Vertices
// stay in place, used or not.
void MeshBuilder::dropEnclosed(std::initializer_list<std::pair<Part, Part>> pairs, float margin) {
    const auto& pos = m_.positions;
    auto& idx = m_.indices;
    std::vector<bool> drop(idx.size() / 3, false);
    struct Plane {
        Vec3 n;
        float d;
    };
    std::vector<Plane> faces;
    for (const auto& pair : pairs) {
        // Named copies, not a structured binding: the lambda below uses them, and the browser
        // build's compiler cannot capture a binding.
        const Part part = pair.first;
        const Part solid = pair.second;
        faces.clear();
        for (size_t t = solid.first; t < solid.end; ++t) {
            Vec3 a = pos[idx[t * 3]], b = pos[idx[t * 3 + 1]], c = pos[idx[t * 3 + 2]];
            Vec3 n = (b - a).cross(c - a);
            if (n.length() < 1e-12f) continue;  // degenerate: bounds nothing
            n = n.normalized();
            faces.push_back({n, n.dot(a)});
        }
        if (faces.empty()) continue;
        // Behind every face, and wrapped exactly once by the solid's surface: a solid with a
        // hole (or not closed at all) wraps a point less than once, and keeps its neighbours.
        auto inside = [&](Vec3 p) {
            // The plane test comes first because it is cheap and rejects most distant points
            // before the sum over the whole surface. Points less than margin behind a face count
            // as outside.
            for (const Plane& f : faces)
                if (f.n.dot(p) - f.d > -margin) return false;
            double angle = 0;  // solid angle of the surface seen from p (Van Oosterom, Strackee)
            for (size_t t = solid.first; t < solid.end; ++t) {
                Vec3 a = pos[idx[t * 3]] - p, b = pos[idx[t * 3 + 1]] - p, c = pos[idx[t * 3 + 2]] - p;
                double la = a.length(), lb = b.length(), lc = c.length();
                double num = a.dot(b.cross(c));
                double den = la * lb * lc + a.dot(b) * lc + b.dot(c) * la + c.dot(a) * lb;
                angle += 2 * std::atan2(num, den);
            }
            // A closed surface with outward faces adds up to 4 pi seen from inside and to 0 from
            // outside, so the quotient is compared with 1. The tolerance absorbs rounding.
            return std::fabs(angle / (4 * kPi) - 1) < 1e-5;
        };
        // Testing three corners is enough for the planes: the region behind all of them is convex,
        // so it holds the whole triangle once it holds the corners.
        for (size_t t = part.first; t < part.end; ++t)
            if (inside(pos[idx[t * 3]]) && inside(pos[idx[t * 3 + 1]]) && inside(pos[idx[t * 3 + 2]]))
                drop[t] = true;
    }
    size_t out = 0;
    for (size_t t = 0; t < drop.size(); ++t) {
        if (drop[t]) continue;
        // Kept triangles move down in place. out never passes t, so nothing is overwritten before
        // it has been read.
        for (int k = 0; k < 3; ++k) idx[out * 3 + k] = idx[t * 3 + k];
        ++out;
    }
    idx.resize(out * 3);
}

void MeshBuilder::prism(const std::vector<Vec2>& o, float y0, float y1, Color top, Color side, Color bottom,
                        float uvScale) {
    size_t n = o.size();
    Vec2 c{};
    for (Vec2 p : o) c += p;
    // The average of the points is the hub of both cap fans, so it has to see every outline edge
    // directly; otherwise cap triangles would fold over each other.
    c = c / float(n);
    // With uvScale 0 the caps get uv (0, 0) throughout. With 1, the outline point (0.5, 0) maps to
    // (1, 0.5).
    auto uv = [&](Vec2 p) { return uvScale > 0 ? Vec2{p.x * uvScale + 0.5f, p.y * uvScale + 0.5f} : Vec2{}; };
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = o[i], b = o[(i + 1) % n];
        Vec3 ta{a.x, y1, a.y}, tb{b.x, y1, b.y}, ba{a.x, y0, a.y}, bb{b.x, y0, b.y};
        // Outline points are (x, z) with the angle turning from +x towards +z.
        flatTri({c.x, y1, c.y}, tb, ta, top, uv(c), uv(b), uv(a));
        flatTri({c.x, y0, c.y}, ba, bb, bottom, uv(c), uv(a), uv(b));
        flatQuad(ba, ta, tb, bb, side, {0, 1}, {0, 0}, {1, 0}, {1, 1});
    }
}

void MeshBuilder::bakeLight(float ambient) {
    const Vec3 key = Vec3{0.35f, 0.85f, -0.4f}.normalized();
    for (size_t i = 0; i < m_.colors.size(); ++i) {
        Vec3 n = m_.normals[i];
        float sky = 0.5f + 0.5f * n.y;
        float l = ambient + (1 - ambient) * (0.75f * std::max(0.0f, n.dot(key)) + 0.25f * sky);
        Color& c = m_.colors[i];
        c = {c.r * l, c.g * l, c.b * l, c.a};
    }
}

MeshData MeshBuilder::take() {
    MeshData out = std::move(m_);
    // The moved-from lists are replaced by a fresh mesh so that indices start at 0 again. The
    // transform is not reset and would apply to the next shape.
    m_ = {};
    return out;
}

}  // namespace content
