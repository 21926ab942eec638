/*
 * Generates the ball and ornament meshes in code, picking a shape by its name. Each ornament
 * helper appends to a shared MeshBuilder in the same rhythm: set a transform, add primitives, then
 * point their texture coordinates at one of two columns, so one mesh can show two colours. Balls
 * have radius 1 about the origin, and the ornament positions are worked out against that. The
 * builder's transform is state that outlasts a call, so a helper has to set its own before adding
 * geometry if it is to follow another piece. Because pieces only append, several can be chained
 * into one mesh.
 */
#include "content/BallMeshes.h"

#include <cmath>
#include <vector>

#include "content/MeshBuilder.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;
const Color kWhite = Color::white();
// The u values 0.25 and 0.75 are the middles of the left and right halves of the texture, well
// away from the seam between them.
constexpr Vec2 kMain{0.25f, 0.3f};
constexpr Vec2 kSecond{0.75f, 0.3f};

// Flat polygon seen from both sides (ears, leaves, wings).
void twoSided(MeshBuilder& b, const std::vector<Vec3>& pts, Vec2 uv) {
    // Fans out from pts[0] and adds each triangle twice with opposite winding; a four-point
    // outline gives four triangles. Every point must be visible from pts[0], and fewer than three
    // points add nothing.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        b.flatTri(pts[0], pts[i], pts[i + 1], kWhite, uv, uv, uv);
        b.flatTri(pts[0], pts[i + 1], pts[i], kWhite, uv, uv, uv);
    }
}

// Low-poly pyramid from a base polygon to an apex.
void pyramid(MeshBuilder& b, const std::vector<Vec3>& base, Vec3 apex, Vec2 uv) {
    for (size_t i = 0; i < base.size(); ++i) {
        Vec3 a = base[i], c = base[(i + 1) % base.size()];
        // The apex takes v 0.05 instead of the base's v, so the sides run along the texture column
        // towards the tip.
        b.flatTri(a, c, apex, kWhite, uv, uv, {uv.x, 0.05f});
    }
    // The base fan runs in reverse order so that its winding agrees with the sides around the
    // closed solid.
    for (size_t i = 1; i + 1 < base.size(); ++i) b.flatTri(base[0], base[i + 1], base[i], kWhite, uv, uv, uv);
}

// Points start on the +z side and turn towards +x. With n 4 and rot 0 the offsets are (0, r), (r,
// 0), (0, -r) and (-r, 0) in x and z.
std::vector<Vec3> ringPoints(Vec3 c, float r, int n, float rot = 0) {
    std::vector<Vec3> p;
    for (int i = 0; i < n; ++i) {
        float a = rot + 2 * kPi * i / n;
        p.push_back({c.x + std::sin(a) * r, c.y, c.z + std::cos(a) * r});
    }
    return p;
}

void setUv(MeshBuilder& b, size_t from, Vec2 uv) {
    auto& m = b.mesh();
    for (size_t i = from; i < m.uvs.size(); ++i) m.uvs[i] = {uv.x, std::fmod(std::fabs(m.uvs[i].y), 1.0f)};
}

// The position count serves as a start index into uvs in setUv, which relies on the two arrays
// growing together.
size_t mark(const MeshBuilder& b) {
    return b.mesh().positions.size();
}

void earsCat(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
        b.setXform(Xform::translate({0.55f * s, 0.72f, 0.05f}) * Xform::rotateZ(-28 * s));
        pyramid(b, {{-0.28f, 0, -0.12f}, {0.28f, 0, -0.12f}, {0, 0, 0.16f}}, {0, 0.62f, 0}, kMain);
        // The inner ear drops the 0.05 z offset of the outer one, which brings it out in front of
        // the ear on the -z side instead of inside it.
        b.setXform(Xform::translate({0.55f * s, 0.72f, 0.0f}) * Xform::rotateZ(-28 * s));
        twoSided(b, {{-0.15f, 0.06f, -0.125f}, {0.15f, 0.06f, -0.125f}, {0, 0.42f, -0.05f}}, kSecond);
    }
}

void earsBunny(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
        size_t m0 = mark(b);
        b.setXform(Xform::translate({0.3f * s, 0.75f, 0.1f}) * Xform::rotateZ(-12 * s) *
                   Xform::scale({0.22f, 1.0f, 0.12f}));
        b.lathe({{0, 0}, {0.9f, 0.15f}, {1, 0.55f}, {0.75f, 1.0f}, {0, 1.15f}}, 8, kWhite, false);
        setUv(b, m0, kMain);
        b.setXform(Xform::translate({0.3f * s, 0.75f, 0.0f}) * Xform::rotateZ(-12 * s));
        // The outer ear reaches z 0.1 - 0.12 = -0.02 at its deepest, so this sheet at about -0.1
        // stays clear of it.
        twoSided(b, {{0, 0.2f, -0.1f}, {0.12f, 0.55f, -0.1f}, {0, 1.0f, -0.08f}, {-0.12f, 0.55f, -0.1f}},
                 kSecond);
    }
}

void earsBear(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
        size_t m0 = mark(b);
        // Transforms apply from right to left: the quarter turn about x first lays the cylinder's
        // axis along z, so its flat end becomes the face of the ear.
        b.setXform(Xform::translate({0.62f * s, 0.72f, 0.05f}) * Xform::rotateZ(-35 * s) *
                   Xform::rotateX(90));
        b.cylinder(0.3f, -0.1f, 0.1f, 10, kWhite, kWhite, false);
        setUv(b, m0, kMain);
        size_t m1 = mark(b);
        b.setXform(Xform::translate({0.62f * s, 0.72f, -0.07f}) * Xform::rotateZ(-35 * s) *
                   Xform::rotateX(90));
        b.cylinder(0.17f, -0.03f, 0.03f, 10, kWhite, kWhite, false);
        setUv(b, m1, kSecond);
    }
}

void horns(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
        // Three stacked cones bend the horn outward.
        float r = 0.17f;
        Vec3 at{0.42f * s, 0.82f, 0};
        float tilt = 15;
        for (int k = 0; k < 3; ++k) {
            size_t m0 = mark(b);
            b.setXform(Xform::translate(at) * Xform::rotateZ(-tilt * s));
            float len = 0.2f;
            // The top radius of 0.7 r is the base radius of the next segment, so the joints meet:
            // 0.17, then 0.119, then 0.083. The last segment rises to a point at 0.4 instead of
            // closing flat at 0.2.
            b.lathe({{0, 0}, {r, 0}, {r * 0.7f, len}, {0, len + (k == 2 ? 0.2f : 0)}}, 7, kWhite, false);
            setUv(b, m0, k == 2 ? kSecond : kMain);
            // This is the segment's own axis after its tilt, so the next one starts at this one's
            // end. The tilts are 15, 37 and 59 degrees, and s mirrors the bend.
            Vec3 dir{std::sin(tilt * kPi / 180) * s, std::cos(tilt * kPi / 180), 0};
            at = at + dir * len;
            r *= 0.7f;
            tilt += 22;
        }
    }
}

void crown(MeshBuilder& b) {
    size_t m0 = mark(b);
    b.setXform(Xform::translate({0, 0.8f, 0}));
    b.lathe({{0.5f, 0}, {0.55f, 0.22f}, {0, 0.22f}}, 10, kWhite, false);
    for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * i / 5;
        // The spikes start at 0.2, just under the band's rim at 0.22, so no gap shows.
        Vec3 c{std::sin(a) * 0.5f, 0.2f, std::cos(a) * 0.5f};
        pyramid(b, ringPoints(c, 0.13f, 4, a), c + Vec3{std::sin(a) * 0.05f, 0.3f, std::cos(a) * 0.05f},
                kMain);
    }
    setUv(b, m0, kMain);
    for (int i = 0; i < 5; ++i) {
        // The half step puts each bead midway between two spikes, at 36, 108 degrees and so on.
        // Its height 0.91 is the band's base 0.8 plus half of its 0.22.
        float a = 2 * kPi * (i + 0.5f) / 5;
        size_t m1 = mark(b);
        b.setXform(Xform::translate({std::sin(a) * 0.56f, 0.91f, std::cos(a) * 0.56f}) *
                   Xform::rotateY(a * 180 / kPi) * Xform::scale({0.08f, 0.08f, 0.05f}));
        b.uvSphere(1, 6, 4, kWhite, true);
        setUv(b, m1, kSecond);
    }
}

void partyHat(MeshBuilder& b) {
    b.setXform(Xform::translate({0.15f, 0.78f, 0}) * Xform::rotateZ(-15));
    for (int k = 0; k < 4; ++k) {
        size_t m0 = mark(b);
        // Each ring starts at the radius the one below ended with: 0.38, 0.285, 0.19, 0.095, then
        // 0 at the tip.
        float r0 = 0.38f * (1 - k / 4.0f), r1 = 0.38f * (1 - (k + 1) / 4.0f);
        b.lathe({{r0, k * 0.22f}, {r1, (k + 1) * 0.22f}}, 10, kWhite, false);
        setUv(b, m0, k % 2 ? kSecond : kMain);
    }
    size_t m1 = mark(b);
    // The second translate acts before the tilt, so the ball moves along the hat's leaning axis to
    // 0.9, right at the tip at 0.88.
    b.setXform(Xform::translate({0.15f, 0.78f, 0}) * Xform::rotateZ(-15) * Xform::translate({0, 0.9f, 0}) *
               Xform::scale({0.13f, 0.13f, 0.13f}));
    b.uvSphere(1, 8, 5, kWhite, true);
    setUv(b, m1, kSecond);
}

void halo(MeshBuilder& b) {
    size_t m0 = mark(b);
    b.setXform(Xform::translate({0, 1.3f, 0}) * Xform::rotateX(90));
    b.torus(0.55f, 0.07f, 18, 6, kWhite);
    setUv(b, m0, kMain);
}

void antenna(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
        size_t m0 = mark(b);
        b.setXform(Xform::translate({0.3f * s, 0.9f, 0}) * Xform::rotateZ(-20 * s));
        b.cylinder(0.035f, 0, 0.5f, 6, kWhite, kWhite, false);
        setUv(b, m0, kMain);
        size_t m1 = mark(b);
        // The bead spans 0.43 to 0.67 along the stalk and so swallows its end at 0.5.
        b.setXform(Xform::translate({0.3f * s, 0.9f, 0}) * Xform::rotateZ(-20 * s) *
                   Xform::translate({0, 0.55f, 0}) * Xform::scale({0.12f, 0.12f, 0.12f}));
        b.uvSphere(1, 8, 6, kWhite, true);
        setUv(b, m1, kSecond);
    }
}

void leaf(MeshBuilder& b) {
    size_t m0 = mark(b);
    b.setXform(Xform::translate({0, 0.95f, 0}) * Xform::rotateZ(-8));
    b.cylinder(0.05f, 0, 0.25f, 6, kWhite, kWhite, false);
    setUv(b, m0, kSecond);
    b.setXform(Xform::translate({0, 1.15f, 0}) * Xform::rotateZ(-35));
    twoSided(b, {{0, 0, 0}, {0.18f, 0.12f, -0.06f}, {0.5f, 0.2f, 0}, {0.2f, 0.3f, 0.06f}}, kMain);
    twoSided(b, {{0, 0, 0}, {0.2f, 0.3f, 0.06f}, {0.5f, 0.2f, 0}, {0.25f, 0.05f, 0.02f}}, kMain);
}

void propeller(MeshBuilder& b) {
    size_t m0 = mark(b);
    b.setXform(Xform::translate({0, 0.82f, 0}));
    b.lathe({{0.42f, 0}, {0.38f, 0.12f}, {0.2f, 0.24f}, {0, 0.27f}}, 10, kWhite, false);
    setUv(b, m0, kMain);
    size_t m1 = mark(b);
    // Still uses the cap's transform, so the shaft ends at 0.82 + 0.5 = 1.32, the height at which
    // the blades are placed.
    b.cylinder(0.04f, 0.2f, 0.5f, 6, kWhite, kWhite, false);
    setUv(b, m1, kSecond);
    for (float s : {-1.0f, 1.0f}) {
        b.setXform(Xform::translate({0, 1.32f, 0}) * Xform::rotateY(30) * Xform::rotateX(12 * s));
        twoSided(b, {{0, 0, 0}, {0.7f * s, 0.02f, -0.12f}, {0.75f * s, 0.02f, 0.05f}, {0.1f * s, 0, 0.08f}},
                 kSecond);
    }
}

void bow(MeshBuilder& b) {
    b.setXform(Xform::translate({0.35f, 0.78f, -0.35f}) * Xform::rotateZ(-30) * Xform::rotateX(-30));
    for (float s : {-1.0f, 1.0f}) {
        // Both halves have their apex at the origin, where the knot added below covers the meeting
        // point.
        pyramid(b,
                {{0.42f * s, 0.18f, -0.08f},
                 {0.42f * s, -0.18f, -0.08f},
                 {0.42f * s, -0.18f, 0.08f},
                 {0.42f * s, 0.18f, 0.08f}},
                {0, 0, 0}, kMain);
    }
    size_t m0 = mark(b);
    b.setXform(Xform::translate({0.35f, 0.78f, -0.35f}) * Xform::rotateZ(-30) * Xform::rotateX(-30) *
               Xform::scale({0.12f, 0.12f, 0.12f}));
    b.uvSphere(1, 8, 5, kWhite, true);
    setUv(b, m0, kSecond);
}

void unicornHorn(MeshBuilder& b) {
    b.setXform(Xform::translate({0, 0.82f, -0.35f}) * Xform::rotateX(-28));
    for (int k = 0; k < 5; ++k) {
        size_t m0 = mark(b);
        float r0 = 0.17f * (1 - k / 5.0f), r1 = 0.17f * (1 - (k + 1) / 5.0f);
        b.setXform(Xform::translate({0, 0.82f, -0.35f}) * Xform::rotateX(-28) * Xform::rotateY(k * 30.0f));
        // Every ring but the last flares by 0.02 at its top, leaving a small ledge over the next:
        // the first ends at 0.156 and the second starts at 0.136. The 30 degree turn per ring is
        // half a side of the six-sided section.
        b.lathe({{r0, k * 0.15f}, {r1 + (k < 4 ? 0.02f : 0), (k + 1) * 0.15f}}, 6, kWhite, false);
        setUv(b, m0, k % 2 ? kSecond : kMain);
    }
}

void wings(MeshBuilder& b) {
    for (float s : {-1.0f, 1.0f}) {
        b.setXform(Xform::translate({0.75f * s, 0.2f, 0.35f}) * Xform::rotateY(25 * s));
        // The outline has a notch at (0.75, 0.3), but all its points are visible from the root, so
        // the fan still fills it correctly.
        twoSided(b,
                 {{0, 0, 0},
                  {0.5f * s, 0.55f, 0},
                  {0.9f * s, 0.6f, 0},
                  {0.75f * s, 0.3f, 0},
                  {0.8f * s, 0.1f, 0},
                  {0.55f * s, -0.1f, 0}},
                 kMain);
        // The 0.01 offset keeps this patch out of the wing's own plane, where the two would
        // flicker.
        twoSided(b, {{0.05f * s, 0.05f, -0.01f}, {0.45f * s, 0.35f, -0.01f}, {0.55f * s, 0.05f, -0.01f}},
                 kSecond);
    }
}

void topHat(MeshBuilder& b) {
    b.setXform(Xform::translate({0.1f, 0.8f, 0}) * Xform::rotateZ(-10));
    size_t m0 = mark(b);
    b.cylinder(0.62f, 0, 0.06f, 14, kWhite, kWhite, false);
    b.cylinder(0.38f, 0.06f, 0.62f, 14, kWhite, kWhite, false);
    setUv(b, m0, kMain);
    size_t m1 = mark(b);
    // The ribbon is 0.015 wider than the hat so that it lies on top of it.
    b.cylinder(0.395f, 0.08f, 0.2f, 14, kWhite, kWhite, false);
    setUv(b, m1, kSecond);
}

void planetRing(MeshBuilder& b) {
    b.setXform(Xform::rotateZ(18) * Xform::rotateX(8));
    // An even count lets the two colours alternate all the way round without two equal segments
    // meeting.
    const int n = 28;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        Vec3 i0{std::sin(a0) * 1.25f, 0, std::cos(a0) * 1.25f},
            i1{std::sin(a1) * 1.25f, 0, std::cos(a1) * 1.25f};
        // The ring runs from 1.25 to 1.75, leaving a gap of 0.25 around the ball.
        Vec3 o0 = i0 * 1.4f, o1 = i1 * 1.4f;
        Vec2 uv = (i % 2) ? kSecond : kMain;
        twoSided(b, {i0, o0, o1, i1}, uv);
    }
}

void mohawk(MeshBuilder& b) {
    // No transform is set here, as the points are already in the ball's space; called after
    // another piece, the spikes would inherit that piece's transform.
    for (int i = 0; i < 5; ++i) {
        float a = (-50 + i * 25.0f) * kPi / 180;
        Vec3 c{0, std::cos(a) * 0.92f, std::sin(a) * 0.92f};
        Vec3 up{0, std::cos(a), std::sin(a)};
        // The heights are 0.33, 0.39, 0.45, 0.39 and 0.33 from one end to the other.
        float h = 0.45f - std::fabs(i - 2) * 0.06f;
        pyramid(
            b, {c + Vec3{-0.09f, 0, 0}, c + Vec3{0, 0, -0.14f}, c + Vec3{0.09f, 0, 0}, c + Vec3{0, 0, 0.14f}},
            c + up * h, i % 2 ? kSecond : kMain);
    }
}
void headphones(MeshBuilder& b) {
    // A band over the top from ear to ear, and a cup with a cushion on each side.
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        // The arc covers 14.4 to 165.6 degrees, and both ends finish inside the cups.
        float a0 = kPi * (0.08f + 0.84f * i / n), a1 = kPi * (0.08f + 0.84f * (i + 1) / n);
        Vec3 p0{std::cos(a0) * 1.12f, std::sin(a0) * 1.12f + 0.05f, 0},
            p1{std::cos(a1) * 1.12f, std::sin(a1) * 1.12f + 0.05f, 0};
        size_t m0 = mark(b);
        Vec3 d = p1 - p0;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        float ang = std::atan2(d.y, d.x) * 180 / kPi;
        // A cylinder stands along y, so 90 degrees come off the chord's angle to lay it from p0 to
        // p1.
        b.setXform(Xform::translate(p0) * Xform::rotateZ(ang - 90));
        b.cylinder(0.07f, 0, len, 6, kWhite, kWhite, false);
        setUv(b, m0, kMain);
    }
    for (float s : {-1.0f, 1.0f}) {
        size_t m0 = mark(b);
        b.setXform(Xform::translate({1.02f * s, 0.12f, 0}) * Xform::rotateZ(90));
        b.cylinder(0.32f, -0.14f, 0.14f, 12, kWhite, kWhite, false);
        setUv(b, m0, kSecond);
        size_t m1 = mark(b);
        b.setXform(Xform::translate({1.02f * s, 0.12f, 0}) * Xform::rotateZ(90));
        // The quarter turn maps local y to -x, so the range flips with s to stay on the side
        // facing the ball: x 0.82 to 0.88 on the right, mirrored on the left.
        b.cylinder(0.22f, s > 0 ? 0.14f : -0.2f, s > 0 ? 0.2f : -0.14f, 12, kWhite, kWhite, false);
        setUv(b, m1, kMain);
    }
}
}  // namespace

platform::MeshData BallMeshes::ball(std::string_view name) {
    MeshBuilder b;
    if (name == "Character")
        b.uvSphere(1, 24, 16, kWhite, false);
    else if (name == "BallLowPoly")
        b.uvSphere(1, 14, 9, kWhite, true);
    else if (name == "BallGem")
        b.uvSphere(1, 8, 6, kWhite, true);
    return b.take();
}

// An unknown or empty name adds no geometry. The combined names work because crown, wings and
// headphones each set their own transform first, and setUv touches only what was added after its
// mark.
platform::MeshData BallMeshes::ornament(std::string_view n) {
    MeshBuilder b;
    if (n == "EarsCat")
        earsCat(b);
    else if (n == "EarsBunny")
        earsBunny(b);
    else if (n == "EarsBear")
        earsBear(b);
    else if (n == "Horns")
        horns(b);
    else if (n == "Crown")
        crown(b);
    else if (n == "PartyHat")
        partyHat(b);
    else if (n == "Halo")
        halo(b);
    else if (n == "Antenna")
        antenna(b);
    else if (n == "Leaf")
        leaf(b);
    else if (n == "Propeller")
        propeller(b);
    else if (n == "Bow")
        bow(b);
    else if (n == "UnicornHorn")
        unicornHorn(b);
    else if (n == "Wings")
        wings(b);
    else if (n == "TopHat")
        topHat(b);
    else if (n == "PlanetRing")
        planetRing(b);
    else if (n == "Mohawk")
        mohawk(b);
    else if (n == "Headphones")
        headphones(b);
    // The grandest balls wear two or three pieces at once.
    else if (n == "CrownWings")
        crown(b), wings(b);
    else if (n == "HaloWings")
        halo(b), wings(b);
    else if (n == "Superstar")
        crown(b), wings(b), headphones(b);
    return b.take();
}

}  // namespace content
