#include "content/TrackMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/Canvas.h"
#include "content/MeshBuilder.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;
const Color kW = Color::white();
const Color kSide{0.78f, 0.78f, 0.8f, 1};
const Color kUnder{0.55f, 0.55f, 0.6f, 1};
// Regions of the "Plates/" texture (see TrackTextures): top across u 0..0.62, sides at u 0.69,
// checker at u 0.75..1; v repeats along the track.
constexpr float kTopU1 = 0.62f, kSideU = 0.69f, kCheckU0 = 0.76f, kCheckU1 = 0.99f;
constexpr float kVPeriod = 16.0f;

// A flat-topped strip along a path of centre points: top, two sides and an underside.
void strip(MeshBuilder& b, const std::vector<Vec3>& path, float halfWidth, float thick, float u0 = 0,
           float u1 = kTopU1, Color top = kW) {
    float dist = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vec3 p = path[i], q = path[i + 1];
        Vec3 dir = (q - p).normalized();
        Vec3 s = Vec3{dir.z, 0, -dir.x}.normalized();
        Vec3 n = dir.cross(s);
        if (n.y < 0) n = -n;
        float len = (q - p).length();
        float v0 = dist / kVPeriod, v1 = (dist + len) / kVPeriod;
        dist += len;
        Vec3 pl = p - s * halfWidth, pr = p + s * halfWidth, ql = q - s * halfWidth, qr = q + s * halfWidth;
        Vec3 d = n * thick;
        b.flatQuad(pl, ql, qr, pr, top, {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
        b.flatQuad(pl - d, pr - d, qr - d, ql - d, kUnder, {kSideU, v0}, {kSideU, v0}, {kSideU, v1},
                   {kSideU, v1});
        b.flatQuad(pr, qr, qr - d, pr - d, kSide, {kSideU, v0}, {kSideU, v1}, {kSideU, v1}, {kSideU, v0});
        b.flatQuad(pl, pl - d, ql - d, ql, kSide, {kSideU, v0}, {kSideU, v0}, {kSideU, v1}, {kSideU, v1});
        if (i == 0)
            b.flatQuad(pl, pr, pr - d, pl - d, kSide, {kSideU, 0}, {kSideU, 0}, {kSideU, 0}, {kSideU, 0});
        if (i + 2 == path.size())
            b.flatQuad(ql, ql - d, qr - d, qr, kSide, {kSideU, 0}, {kSideU, 0}, {kSideU, 0}, {kSideU, 0});
    }
}

std::vector<Vec3> line(Vec3 a, Vec3 b, int n) {
    std::vector<Vec3> p;
    for (int i = 0; i <= n; ++i) p.push_back(a + (b - a) * (float(i) / n));
    return p;
}

// Half-pipe channel with walls along a path (tunnel roads), u runs around the channel.
void channel(MeshBuilder& b, const std::vector<Vec3>& path, float radius, float arcDeg, int sides,
             Color col) {
    float dist = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vec3 p = path[i], q = path[i + 1];
        Vec3 dir = (q - p).normalized();
        Vec3 s = Vec3{dir.z, 0, -dir.x}.normalized();
        Vec3 n = dir.cross(s);
        if (n.y < 0) n = -n;
        float len = (q - p).length();
        float v0 = dist / kVPeriod, v1 = (dist + len) / kVPeriod;
        dist += len;
        for (int k = 0; k < sides; ++k) {
            float a0 = (-arcDeg / 2 + arcDeg * k / sides) * kPi / 180,
                  a1 = (-arcDeg / 2 + arcDeg * (k + 1) / sides) * kPi / 180;
            // Centre of the circle sits radius above the road line; the surface faces inward.
            auto at = [&](Vec3 c, float a) {
                return c + n * radius + (s * std::sin(a) - n * std::cos(a)) * radius;
            };
            float u0 = float(k) / sides, u1 = float(k + 1) / sides;
            b.flatQuad(at(p, a0), at(q, a0), at(q, a1), at(p, a1), col, {u0, v0}, {u0, v1}, {u1, v1},
                       {u1, v0});
            b.flatQuad(at(p, a1), at(q, a1), at(q, a0), at(p, a0), kUnder, {u1, v0}, {u1, v1}, {u0, v1},
                       {u0, v0});
        }
    }
}

void hoop(MeshBuilder& b, Vec3 at, float r, float thick, Color c, float tiltDeg) {
    b.setXform(Xform::translate(at) * Xform::rotateX(tiltDeg));
    b.torus(r, thick, 20, 6, c);
    b.resetXform();
}

void plate(MeshBuilder& b) {
    const float L = TrackMetrics::kPlateLength, hw = TrackMetrics::kPlateHalfWidth;
    strip(b, {{0, 0, 0}, {0, 0, L}}, hw, 1.2f);
    const size_t rails = b.mesh().positions.size();
    // Raised rails read as edges at speed.
    for (float s : {-1.0f, 1.0f}) {
        float x0 = s * (hw - 0.35f), x1 = s * hw;
        Vec3 lo{std::min(x0, x1), 0, 0.0f}, hi{std::max(x0, x1), 0.25f, L};
        b.box(lo, hi, kW, kSide, kUnder);
    }
    for (size_t i = rails; i < b.mesh().uvs.size(); ++i) b.mesh().uvs[i] = {0.02f, 0.5f};
}

void finishPlate(MeshBuilder& b) {
    strip(b, line({0, 0, 0}, {0, 0, 60}, 1), 10, 2);
    strip(b, line({0, 0.02f, 6}, {0, 0.02f, 12}, 1), 10, 0.02f, kCheckU0, kCheckU1);
    // Arch with a checker banner.
    for (float s : {-1.0f, 1.0f}) {
        size_t m0 = b.mesh().positions.size();
        b.box({s * 10.5f - 0.8f, 0, 8}, {s * 10.5f + 0.8f, 12, 9.6f}, kW, kSide, kUnder);
        for (size_t i = m0; i < b.mesh().uvs.size(); ++i) b.mesh().uvs[i] = {0.3f, 0.5f};
    }
    size_t m1 = b.mesh().positions.size();
    b.box({-11.3f, 10, 8.2f}, {11.3f, 13, 9.4f}, kW, kW, kUnder);
    auto& uv = b.mesh().uvs;
    auto& pos = b.mesh().positions;
    for (size_t i = m1; i < uv.size(); ++i)
        uv[i] = {kCheckU0 + (pos[i].y - 10) / 3 * (kCheckU1 - kCheckU0), (pos[i].x + 11.3f) / kVPeriod * 2};
}

void thinSlope(MeshBuilder& b, bool sCurve) {
    const float L = sCurve ? TrackMetrics::kThinSlopeSLength : TrackMetrics::kThinSlopeLength;
    std::vector<Vec3> path;
    for (int i = 0; i <= 24; ++i) {
        float t = i / 24.0f;
        float x = sCurve ? std::sin(t * 2 * kPi) * 4 : 0;
        path.push_back({x, -1.2f * L * t, L * t});
    }
    strip(b, path, sCurve ? 1.6f : 2.0f, 0.8f);
}

void roller(MeshBuilder& b) {
    const float L = TrackMetrics::kRollerLength;
    const float drop = 100, halfLength = 4.5f;
    // Each roller wraps the plate's top across its length (edge lines at both ends, the theme's
    // gradient between) and shows the plate's side colour on its caps; every other one is a
    // shade darker, so the run of rollers reads as a ladder at speed.
    const Color dark = shade(kW, 0.8f);
    for (int i = 0; i < 26; ++i) {
        float t = (i + 0.5f) / 26;
        Vec3 c{0, -drop * t - 1.4f, L * t * 0.9f};
        size_t m0 = b.mesh().positions.size();
        b.setXform(Xform::translate(c) * Xform::rotateZ(90));
        const Color body = i % 2 ? dark : kW;
        b.cylinder(1.4f, -halfLength, halfLength, 10, body, body, true);
        b.resetXform();
        auto& m = b.mesh();
        for (size_t k = m0; k < m.positions.size(); ++k) {
            const bool cap = std::fabs(m.normals[k].x) > 0.9f;
            const float across = (m.positions[k].x + halfLength) / (2 * halfLength);
            // Around the roller: the plate's first rows, clear of its chevrons.
            m.uvs[k] = cap ? Vec2{kSideU, 0.5f} : Vec2{across * kTopU1, 0.02f + m.uvs[k].x * 0.16f};
        }
    }
    for (float s : {-1.0f, 1.0f})
        strip(b, line({s * 5.2f, -1.0f, 0}, {s * 5.2f, -drop - 1.0f, L * 0.9f}, 4), 0.5f, 2.5f, 0.0f, 0.05f);
}

void disk(MeshBuilder& b, int sides, float rot) {
    const float r = TrackMetrics::kDiskLength / 2;
    std::vector<Vec2> o;
    for (int i = 0; i < sides; ++i) {
        float a = (rot + 360.0f * i / sides) * kPi / 180;
        o.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    b.prism(o, -1.0f, 0.0f, kW, kSide, kUnder, 1.0f / (2 * r));
    // Centre the disk on the head along z so the next piece starts at its far edge.
    for (auto& p : b.mesh().positions) p.z += r;
}

void tunnel(MeshBuilder& b, float length) {
    std::vector<Vec3> road = line({0, -16 + 5, -5}, {0, -16 - length, length}, static_cast<int>(length / 10));
    channel(b, road, 4.5f, 200, 10, kW);
    // Hoops over the road read as a tunnel at speed; the last one is striped as a warning.
    int n = static_cast<int>(length / 15);
    for (int i = 0; i <= n; ++i) {
        float z = -5 + (length + 5) * i / n;
        hoop(b, {0, -16 - z + 4.5f, z}, 4.9f, 0.35f, i % 2 ? kW : Color(1.0f, 0.92f, 0.6f, 1), 45);
    }
}

void beginTunnel(MeshBuilder& b) {
    std::vector<Vec3> path;
    for (int i = 0; i <= 20; ++i) {
        float z = -10 + 70.0f * i / 20;
        float y = z < 8 ? -1 : -1 - (z - 8) * (z - 8) / 40.0f;
        path.push_back({0, y, z});
    }
    strip(b, path, 3.5f, 1.5f);
    // A short tube over the start pad.
    std::vector<Vec3> roof = line({0, -1, -10}, {0, -1, 6}, 4);
    for (int i = 0; i < 5; ++i)
        hoop(b, {0, 2.0f, -10 + i * 4.0f}, 4.2f, 0.4f, i % 2 ? kW : Color(1.0f, 0.9f, 0.55f, 1), 0);
    channel(b, roof, 4.6f, 240, 12, Color(0.85f, 0.85f, 0.9f, 1));
}

void ring(MeshBuilder& b) {
    const float L = TrackMetrics::kRingLength;
    strip(b, line({0, 0, 0}, {0, -1.2f * L, L}, 10), 2.5f, 0.8f);
    for (int i = 0; i < 3; ++i) {
        float z = 10 + i * 15.0f;
        hoop(b, {0, -1.2f * z + 5, z}, 5, 0.5f, Color(1.0f, 0.95f, 0.7f, 1), 0);
    }
}

void trampoline(MeshBuilder& b) {
    // Unit pad (1 x 1 footprint) with a springy rim; the template sizes it to the plate.
    const Color pad = Color::hex(0xFF3FA8), rim = Color::hex(0xFFE53F);
    b.setXform(Xform::scale({0.5f, 1, 0.5f}));
    b.cylinder(1.0f, 0, 0.15f, 16, rim, rim, false);
    b.cylinder(0.75f, 0.15f, 0.2f, 16, pad, pad, false);
    b.resetXform();
    for (int i = 0; i < 3; ++i) {
        float z = -0.25f + i * 0.2f;
        b.flatTri({-0.2f, 0.22f, z}, {0.2f, 0.22f, z}, {0, 0.22f, z + 0.15f}, Color::white());
    }
    b.bakeLight(0.7f);
}

void boost(MeshBuilder& b) {
    const Color pad = Color::hex(0x2A2AFF), arrow = Color::hex(0x3FF2E0);
    b.box({-2, 0, 0}, {2, 0.1f, 6}, pad, shade(pad, 0.7f), pad);
    for (int i = 0; i < 3; ++i) {
        float z = 1 + i * 1.6f;
        std::vector<Vec3> chevron = {{-1.4f, 0.12f, z},       {0, 0.12f, z + 1.1f}, {1.4f, 0.12f, z},
                                     {1.4f, 0.12f, z + 0.5f}, {0, 0.12f, z + 1.6f}, {-1.4f, 0.12f, z + 0.5f}};
        b.flatQuad(chevron[0], chevron[5], chevron[4], chevron[1], arrow);
        b.flatQuad(chevron[1], chevron[4], chevron[3], chevron[2], arrow);
    }
    b.bakeLight(0.75f);
}

void dangerBlock(MeshBuilder& b) {
    b.box({-0.5f, 0, -0.5f}, {0.5f, 1.0f, 0.5f}, kW, kW, kUnder);
    // Spikes on top; uv picks the black of the warning stripes.
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 0.22f : -0.22f), z = (i / 2 ? 0.22f : -0.22f);
        size_t m0 = b.mesh().positions.size();
        b.setXform(Xform::translate({x, 1.0f, z}));
        b.cone(0.18f, 0, 0.45f, 5, Color(0.9f, 0.9f, 0.95f, 1));
        b.resetXform();
        for (size_t k = m0; k < b.mesh().uvs.size(); ++k) b.mesh().uvs[k] = {0.5f, 0.5f};
    }
    b.bakeLight(0.7f);
}

void gem(MeshBuilder& b) {
    const Color c = Color::hex(0x3FE0FF);
    const Color top = Color::hex(0xB8F8FF);
    // Brilliant cut: crown table, crown facets, pavilion to a point.
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        Vec3 g0{std::sin(a0) * 0.5f, 0.1f, std::cos(a0) * 0.5f},
            g1{std::sin(a1) * 0.5f, 0.1f, std::cos(a1) * 0.5f};
        Vec3 t0{std::sin(a0) * 0.28f, 0.32f, std::cos(a0) * 0.28f},
            t1{std::sin(a1) * 0.28f, 0.32f, std::cos(a1) * 0.28f};
        b.flatQuad(g0, g1, t1, t0, i % 2 ? c : shade(c, 1.2f));
        b.flatTri({0, 0.32f, 0}, t0, t1, top);
        b.flatTri(g1, g0, {0, -0.5f, 0}, i % 2 ? shade(c, 0.8f) : c);
    }
    b.bakeLight(0.65f);
}

void pillar(MeshBuilder& b) {
    std::vector<Vec2> hex;
    for (int i = 0; i < 6; ++i) hex.push_back({std::cos(i * kPi / 3) * 8, std::sin(i * kPi / 3) * 8});
    b.prism(hex, -400, 0, kW, kW, kUnder, 1.0f / 16);
    auto& pos = b.mesh().positions;
    auto& uv = b.mesh().uvs;
    auto& nrm = b.mesh().normals;
    for (size_t i = 0; i < uv.size(); ++i)
        if (std::fabs(nrm[i].y) < 0.5f) uv[i] = {uv[i].x, -pos[i].y / 100};  // bands repeat down the column
    std::vector<Vec2> cap;
    for (int i = 0; i < 6; ++i)
        cap.push_back({std::cos(i * kPi / 3 + 0.5f) * 9.5f, std::sin(i * kPi / 3 + 0.5f) * 9.5f});
    b.prism(cap, -1.5f, 1.0f, kW, Color(0.9f, 0.9f, 0.9f, 1), kUnder, 1.0f / 19);
    b.bakeLight(0.6f);
}

// Theme scenery of the side columns: the body wraps the left half of the theme's decoration
// texture round the column (its pattern repeats every 100 units down), caps and crowns sample the
// right half.
void wrapUv(MeshBuilder& b, size_t from, bool body) {
    auto& m = b.mesh();
    for (size_t i = from; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        if (body) {
            m.uvs[i] = {std::fabs(std::atan2(p.x, p.z)) / kPi * 0.5f, -p.y / 100};
        } else {
            m.uvs[i] = {0.75f, std::clamp(0.5f - p.y / 40, 0.02f, 0.98f)};
        }
    }
}

// Candy: a striped stick with a round sweet on top. The stick's top and the sweet's underside
// lie inside each other, and the inner half of the ring inside the sweet: never seen, dropped.
void candyPillar(MeshBuilder& b) {
    size_t m0 = b.mesh().positions.size();
    const size_t t0 = b.triangleCount();
    b.cylinder(6.5f, -400, 0, 16, kW, kW, true);
    wrapUv(b, m0, true);
    size_t m1 = b.mesh().positions.size();
    const size_t t1 = b.triangleCount();
    b.setXform(Xform::translate({0, 7, 0}));
    b.uvSphere(10.5f, 16, 10, kW, false);
    const size_t t2 = b.triangleCount();
    b.setXform(Xform::translate({0, 7, 0}) * Xform::rotateX(90));
    b.torus(10.6f, 1.4f, 20, 6, Color(1, 1, 1, 1));
    b.resetXform();
    wrapUv(b, m1, false);
    b.bakeLight(0.6f);
    const MeshBuilder::Part stick{t0, t1}, sweet{t1, t2}, ring{t2, b.triangleCount()};
    b.dropEnclosed({{stick, sweet}, {sweet, stick}, {ring, sweet}});
}

// Ocean: a cluster of ice spires.
void iceSpire(MeshBuilder& b) {
    const float r[] = {7.5f, 4.5f, 3.5f};
    const Vec3 at[] = {{0, 0, 0}, {6, -30, 3}, {-5, -55, -3}};
    for (int i = 0; i < 3; ++i) {
        size_t m0 = b.mesh().positions.size();
        b.setXform(Xform::translate(at[i]) * Xform::rotateY(i * 25.0f));
        b.lathe({{r[i], -400}, {r[i], -18 + i * 4.0f}, {r[i] * 0.75f, 0}, {0, 16 - i * 3.0f}}, 6, kW, false);
        b.resetXform();
        wrapUv(b, m0, true);
    }
    b.bakeLight(0.65f);
}

// Sunset: a city tower with a stepped roof and a mast.
void tower(MeshBuilder& b) {
    size_t m0 = b.mesh().positions.size();
    b.box({-7, -400, -7}, {7, 0, 7}, kW, kW, kW);
    wrapUv(b, m0, true);
    size_t m1 = b.mesh().positions.size();
    b.box({-5, 0, -5}, {5, 6, 5}, kW, kW, kW);
    b.box({-2.5f, 6, -2.5f}, {2.5f, 10, 2.5f}, kW, kW, kW);
    b.cylinder(0.5f, 10, 24, 5, kW, kW, false);
    wrapUv(b, m1, false);
    b.bakeLight(0.6f);
}

// Forest: a giant tree, trunk and a crown of leaves.
void giantTree(MeshBuilder& b) {
    size_t m0 = b.mesh().positions.size();
    const size_t t0 = b.triangleCount();
    b.lathe({{5.5f, -400}, {4.5f, -40}, {3.5f, 0}, {2.5f, 6}}, 9, kW, true);
    wrapUv(b, m0, true);
    size_t m1 = b.mesh().positions.size();
    const Vec3 at[] = {{0, 12, 0}, {7, 6, 2}, {-7, 7, -2}, {2, 6, -7}, {-2, 5, 7}};
    const float r[] = {10, 7, 7, 6.5f, 6.5f};
    MeshBuilder::Part leaves[5];
    for (int i = 0; i < 5; ++i) {
        leaves[i].first = b.triangleCount();
        b.setXform(Xform::translate(at[i]) * Xform::scale({r[i], r[i] * 0.85f, r[i]}));
        b.uvSphere(1, 9, 6, kW, true);
        leaves[i].end = b.triangleCount();
    }
    b.resetXform();
    wrapUv(b, m1, false);
    b.bakeLight(0.6f);
    // Where the crown's balls overlap, what lies inside another is never seen.
    const MeshBuilder::Part trunk{t0, leaves[0].first};
    b.dropEnclosed({{trunk, leaves[0]}, {leaves[0], leaves[1]}, {leaves[0], leaves[2]}, {leaves[0], leaves[3]},
                    {leaves[0], leaves[4]}, {leaves[1], leaves[0]}, {leaves[2], leaves[0]}, {leaves[3], leaves[0]},
                    {leaves[4], leaves[0]}});
}

void tree(MeshBuilder& b) {
    b.cylinder(1.8f, -30, 4, 6, Color::hex(0x8A5A3A), Color::hex(0x8A5A3A), false);
    const Color leaves[] = {Color::hex(0x3FB85F), Color::hex(0x5FD86F), Color::hex(0x8AE86F)};
    for (int i = 0; i < 3; ++i) b.cone(11 - i * 3.0f, 2 + i * 7.0f, 16 + i * 7.0f, 7, leaves[i]);
    b.bakeLight(0.6f);
}

void rock(MeshBuilder& b) {
    const Color c[] = {Color::hex(0xB8A8D8), Color::hex(0x9C8CC8), Color::hex(0xD0C4EA)};
    Vec3 at[] = {{0, 0, 0}, {8, -2, 3}, {-6, -3, -4}};
    float r[] = {9, 6, 5};
    for (int i = 0; i < 3; ++i) {
        b.setXform(Xform::translate(at[i]) * Xform::rotateY(i * 40.0f) *
                   Xform::scale({r[i], r[i] * 0.8f, r[i]}));
        b.uvSphere(1, 6, 4, c[i], true);
    }
    b.resetXform();
    b.bakeLight(0.6f);
}

void crystal(MeshBuilder& b) {
    const Color c[] = {Color::hex(0xFF8FD0), Color::hex(0xB38CFF), Color::hex(0x8FE8FF)};
    for (int i = 0; i < 3; ++i) {
        b.setXform(Xform::translate({(i - 1) * 5.0f, -2.0f * (i % 2), 0}) * Xform::rotateZ((i - 1) * 18.0f));
        b.lathe({{0, -6}, {3.2f - i * 0.4f, 0}, {3.2f - i * 0.4f, 14 - i * 3.0f}, {0, 19 - i * 3.0f}}, 5,
                c[i], false);
    }
    b.resetXform();
    b.bakeLight(0.65f);
}

void cloud(MeshBuilder& b) {
    Vec3 at[] = {{0, 0, 0}, {7, -1, 0}, {-7, -1.5f, 0}, {3, 3, 1}, {-3, 2.5f, -1}};
    float r[] = {6, 4.5f, 4, 4.5f, 4};
    for (int i = 0; i < 5; ++i) {
        b.setXform(Xform::translate(at[i]) * Xform::scale({r[i], r[i], r[i]}));
        b.uvSphere(1, 8, 6, Color::white(), true);
    }
    b.resetXform();
    b.bakeLight(0.8f);
}

// A unit square in the xy plane round the origin, top of the picture at +y (the sky backdrop).
void quadXY(MeshBuilder& b) {
    b.flatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, kW, {0, 1}, {1, 1},
               {1, 0}, {0, 0});
}

// Camera-facing effect quads: unit length along +y from the origin, in the xy plane.
void quad(MeshBuilder& b, float halfWidth, float length) {
    b.flatQuad({-halfWidth, 0, 0}, {halfWidth, 0, 0}, {halfWidth, length, 0}, {-halfWidth, length, 0}, kW,
               {0, 1}, {1, 1}, {1, 0}, {0, 0});
    b.flatQuad({-halfWidth, 0, 0}, {-halfWidth, length, 0}, {halfWidth, length, 0}, {halfWidth, 0, 0}, kW,
               {0, 1}, {0, 0}, {1, 0}, {1, 1});
}
}  // namespace

platform::MeshData TrackMeshes::make(std::string_view n) {
    MeshBuilder b;
    if (n == "Track/Plate")
        plate(b);
    else if (n == "Track/FinishPlate")
        finishPlate(b);
    else if (n == "Track/ThinSlope")
        thinSlope(b, false);
    else if (n == "Track/ThinSlopeS")
        thinSlope(b, true);
    else if (n == "Track/Roller")
        roller(b);
    else if (n == "Track/DiskCircle")
        disk(b, 20, 0);
    else if (n == "Track/DiskDiamond")
        disk(b, 4, 0);
    else if (n == "Track/DiskTriangle")
        disk(b, 3, -90);
    else if (n == "Track/Tunnel")
        tunnel(b, TrackMetrics::kTunnelLength);
    else if (n == "Track/TunnelLongLong")
        tunnel(b, TrackMetrics::kLongTunnelLength);
    else if (n == "Track/BeginTunnel")
        beginTunnel(b);
    else if (n == "Track/Ring")
        ring(b);
    else if (n == "Track/Trampoline")
        trampoline(b);
    else if (n == "Track/Boost")
        boost(b);
    else if (n == "Track/DangerBlock")
        dangerBlock(b);
    else if (n == "Track/Gem")
        gem(b);
    else if (n == "Decorations/1")
        pillar(b);
    else if (n == "Sky/Backdrop")
        quadXY(b);
    else if (n == "Decorations/6")
        candyPillar(b);
    else if (n == "Decorations/7")
        iceSpire(b);
    else if (n == "Decorations/8")
        tower(b);
    else if (n == "Decorations/9")
        giantTree(b);
    else if (n == "Decorations/2")
        tree(b);
    else if (n == "Decorations/3")
        rock(b);
    else if (n == "Decorations/4")
        crystal(b);
    else if (n == "Decorations/5")
        cloud(b);
    else if (n == "Effects/LandingSpark")
        quad(b, 0.5f, 1.0f);
    else if (n == "Effects/SpeedStreak")
        quad(b, 0.5f, 1.0f);
    // Textured pieces keep white-ish colours times a baked light; the texture brings the theme.
    if (n.substr(0, 6) == "Track/" && n != "Track/Gem" && n != "Track/Boost" && n != "Track/Trampoline" &&
        n != "Track/DangerBlock")
        b.bakeLight(0.62f);
    return b.take();
}

}  // namespace content
