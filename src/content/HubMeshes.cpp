/*
 * Builds the hub's props from MeshBuilder primitives, chosen by resource path. HubMeshes::make
 * creates a fresh builder, passes it to one local function that adds the parts, and returns the
 * finished mesh. A part is placed by setting a transform before adding it and resetting it
 * afterwards, since the transform stays in force for whatever follows. Each prop function ends
 * with bakeLight, which shades only the vertices already added.
 */
#include "content/HubMeshes.h"

#include <cmath>
#include <vector>

#include "content/Canvas.h"
#include "content/MeshBuilder.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;

// Walks four quarter circles around corner centres set in by r, with the angle growing from the
// first axis towards the second, the order prism needs for outward faces. Both arc ends are
// included, so perCorner = 3 gives 16 points; with half = 0.5 and r = 0.14 the first is (0.5,
// 0.36). perCorner is a divisor and must be at least 1.
std::vector<Vec2> roundedSquare(float half, float r, int perCorner) {
    std::vector<Vec2> o;
    const Vec2 corners[] = {
        {half - r, half - r}, {-(half - r), half - r}, {-(half - r), -(half - r)}, {half - r, -(half - r)}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= perCorner; ++i) {
            float a = (c * 90.0f + 90.0f * i / perCorner) * kPi / 180;
            o.push_back({corners[c].x + std::cos(a) * r, corners[c].y + std::sin(a) * r});
        }
    return o;
}

void place(MeshBuilder& b, bool locked) {
    Color top = locked ? Color::hex(0x9AA3B5) : Color::hex(0xFFF1D6);
    Color rim = locked ? Color::hex(0x6D7489) : Color::hex(0xE8B872);
    b.prism(roundedSquare(0.5f, 0.14f, 3), -0.12f, 0, rim, shade(rim, 0.8f), shade(rim, 0.6f));
    b.prism(roundedSquare(0.42f, 0.1f, 3), 0, 0.03f, top, top, top);
    b.bakeLight(0.7f);
}

void plane(MeshBuilder& b) {
    const Color pad = Color::hex(0x5FC8FF), ring = Color::hex(0xFFFFFF);
    b.cylinder(0.45f, 0, 0.08f, 24, shade(pad, 0.8f), pad, false);
    b.setXform(Xform::translate({0, 0.08f, 0}));
    // The profile runs up the outside, over the top and down the inner side. lathe takes the
    // facing from that direction, so reversed points would turn the ring inside out.
    b.lathe({{0.45f, 0}, {0.47f, 0.03f}, {0.4f, 0.05f}, {0.38f, 0.0f}}, 24, ring, false);
    b.resetXform();
    b.bakeLight(0.7f);
}

void giftBox(MeshBuilder& b, bool big) {
    const Color box = big ? Color::hex(0x8A4FFF) : Color::hex(0xFF4F6C);
    const Color ribbon = big ? Color::hex(0xFFD23F) : Color::hex(0xFFF3D6);
    float h = big ? 0.75f : 0.6f, w = big ? 0.45f : 0.36f;
    b.box({-w, 0, -w}, {w, h, w}, box, shade(box, 0.85f), shade(box, 0.6f));
    b.box({-w - 0.04f, h - 0.02f, -w - 0.04f}, {w + 0.04f, h + 0.14f, w + 0.04f}, shade(box, 1.15f), box,
          box);
    // The ribbons stand 0.01 out from the box walls and above the lid's top at h + 0.14, so their
    // faces do not share a plane with those and flicker.
    b.box({-0.08f, -0.001f, -w - 0.01f}, {0.08f, h + 0.15f, w + 0.01f}, ribbon, ribbon, ribbon);
    b.box({-w - 0.01f, -0.001f, -0.08f}, {w + 0.01f, h + 0.15f, 0.08f}, ribbon, ribbon, ribbon);
    // Bow: two tilted loops on the lid.
    for (float s : {-1.0f, 1.0f}) {
        // The product applies right to left: the ring is laid flat, tilted 35 degrees so that its
        // outer end rises, then moved aside. The sign s mirrors the two loops.
        b.setXform(Xform::translate({0.14f * s, h + 0.2f, 0}) * Xform::rotateZ(35 * s) * Xform::rotateX(90));
        b.torus(0.12f, 0.04f, 10, 5, ribbon);
    }
    b.resetXform();
    if (big) {
        for (int i = 0; i < 4; ++i) {
            float a = i * kPi / 2 + kPi / 4;
            b.setXform(Xform::translate({std::cos(a) * (w + 0.05f), h * 0.5f, std::sin(a) * (w + 0.05f)}));
            b.uvSphere(0.05f, 6, 4, Color::hex(0xFFF6A8), true);
        }
        b.resetXform();
    }
    b.bakeLight(0.65f);
}

void recycleBin(MeshBuilder& b) {
    const Color body = Color::hex(0x3FC86F), lid = Color::hex(0x2FA85A);
    b.lathe({{0, 0}, {0.3f, 0}, {0.38f, 0.7f}, {0.34f, 0.7f}, {0, 0.7f}}, 10, body, false);
    b.setXform(Xform::translate({0, 0.7f, 0}));
    b.cylinder(0.42f, 0, 0.08f, 10, lid, lid, false);
    b.box({-0.12f, 0.08f, -0.04f}, {0.12f, 0.16f, 0.04f}, lid, lid, lid);
    b.resetXform();
    // Recycle arrows on the front face (−z).
    for (int i = 0; i < 3; ++i) {
        // Each arrow is one thin triangle with its corners on a circle of radius 0.16. The first
        // spans 90 to about 189 degrees (70 degrees plus 0.5 rad), and the next starts at 210.
        float a = (90 + i * 120.0f) * kPi / 180, a2 = a + 70 * kPi / 180;
        // The depth of -0.37 clears the wall, whose radius at the arrows' highest point, y = 0.52,
        // is about 0.36.
        Vec3 c{0, 0.36f, -0.37f};
        Vec3 p0 = c + Vec3{std::cos(a) * 0.16f, std::sin(a) * 0.16f, 0};
        Vec3 p1 = c + Vec3{std::cos(a2) * 0.16f, std::sin(a2) * 0.16f, 0};
        Vec3 tip = c + Vec3{std::cos(a2 + 0.5f) * 0.16f, std::sin(a2 + 0.5f) * 0.16f, 0};
        // Both windings are added, so the arrow has a face towards either side and shows whichever
        // way its corners turn.
        b.flatTri(p0, p1, tip, Color::white());
        b.flatTri(p0, tip, p1, Color::white());
    }
    b.bakeLight(0.65f);
}
}  // namespace

platform::MeshData HubMeshes::make(std::string_view n) {
    MeshBuilder b;
    if (n == "Hub/Place")
        place(b, false);
    else if (n == "Hub/PlaceLocked")
        place(b, true);
    else if (n == "Hub/Plane")
        plane(b);
    else if (n == "Hub/GiftBoxSmall")
        giftBox(b, false);
    else if (n == "Hub/GiftBoxBig")
        giftBox(b, true);
    else if (n == "Hub/RecycleBin")
        recycleBin(b);
    // An unknown name has added nothing by now, so the result is a mesh without triangles.
    return b.take();
}

}  // namespace content
