/*
 * Computes the ball skins and ornament strips from formulas, with no source images. For a skin,
 * each texel becomes a unit direction on the sphere, pattern() picks the colour there from signed
 * distances, and face() paints eyes and mouth on top. Distances are negative inside a shape, and
 * cov() turns them into coverage that over() uses to mix colours, so edges come out smooth. The
 * strip is painted with a Canvas, in two colours chosen from the ornament's name.
 */
#include "content/BallTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/Canvas.h"

namespace content {

using platform::Vec3;

namespace {
constexpr float kPi = 3.14159265358979f;
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Coverage of an edge aa wide, centred on the outline: sd = 0 gives 0.5, sd = -aa/2 gives 1 and sd
// = aa/2 gives 0. Both arguments must use the same unit.
float cov(float sd, float aa) {
    return clamp01(0.5f - sd / aa);
}
float frac(float v) {
    return v - std::floor(v);
}
// Distance to the nearest edge of a 0/1 square wave of period 1 (negative inside the "on" half).
float bandSd(float t, float duty) {
    // With duty 0.5, t = 0.1 gives -0.1 and t = 0.7 gives 0.2. The result is in periods, so
    // callers multiply it by the size of a period to compare it with aa.
    float f = frac(t);
    float dIn = std::min(f, duty - f);
    float dOut = std::min(f - duty, 1 - f);
    return f < duty ? -dIn : dOut;
}
// The source's own alpha scales the coverage, which is how translucent colours such as the blush
// let the skin show through. The result is forced opaque.
Color over(Color dst, Color src, float c) {
    return Color::lerp(dst, src, c * src.a).withAlpha(1);
}
// The clamp keeps rounding in the dot product of unit vectors from pushing acos outside its
// domain, which would give NaN.
float angle(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(a.dot(b), -1.0f, 1.0f));
}

// The 12 corners of an icosahedron as unit vectors, built on first use. They are the pentagon
// centres of the Soccer pattern.
const std::array<Vec3, 12>& icosa() {
    static const std::array<Vec3, 12> v = [] {
        const float t = (1 + std::sqrt(5.0f)) / 2;
        std::array<Vec3, 12> r = {Vec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                  {0, -1, t},     {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                  {t, 0, -1},     {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
        for (auto& p : r) p = p.normalized();
        return r;
    }();
    return v;
}

// Centres of the 20 icosahedron faces, the hexagon centres of the Soccer pattern. Corners 0 and 1
// are neighbours, so their angle is the edge length; a triple is a face when all three of its
// sides are that short. The 0.01 absorbs rounding, and the next larger corner distance is far
// above it.
const std::array<Vec3, 20>& icosaFaces() {
    static const std::array<Vec3, 20> f = [] {
        std::array<Vec3, 20> r{};
        const auto& v = icosa();
        int n = 0;
        for (int i = 0; i < 12; ++i)
            for (int j = i + 1; j < 12; ++j)
                for (int k = j + 1; k < 12; ++k) {
                    float e = angle(v[0], v[1]) + 0.01f;
                    if (angle(v[i], v[j]) < e && angle(v[j], v[k]) < e && angle(v[i], v[k]) < e && n < 20)
                        r[n++] = (v[i] + v[j] + v[k]).normalized();
                }
        return r;
    }();
    return f;
}

// Point i of n spread evenly over the sphere: heights fall in equal steps while each point turns
// by the golden angle. For n = 26 the first height is 1 - 0.5 * 2 / 26, about 0.96, so no point
// sits exactly on a pole.
Vec3 fib(int i, int n) {
    float y = 1 - (i + 0.5f) * 2.0f / n;
    float r = std::sqrt(std::max(0.0f, 1 - y * y));
    float a = i * 2.39996323f;
    return {std::cos(a) * r, y, std::sin(a) * r};
}

// Skin colour without the face. Here d must be a unit vector, lon runs from -pi to pi with its
// seam at the back, and th runs from 0 at the top to pi at the bottom. Patterns that repeat around
// the ball use a whole number of periods in lon, otherwise a break would show at the seam.
Color pattern(const BallLook& b, Vec3 d, float aa) {
    float lon = std::atan2(d.x, -d.z);  // 0 at the front
    float th = std::acos(std::clamp(d.y, -1.0f, 1.0f));
    Color c = b.base;
    switch (b.pattern) {
        case BallPattern::Solid:
            break;
        case BallPattern::Gradient:
            // The top (d.y = 1) gets the lightened base and the bottom (d.y = -1) the plain
            // accent.
            c = Color::lerp(shade(b.base, 1.25f), b.accent, clamp01((1 - d.y) * 0.5f));
            break;
        case BallPattern::Stripes:
            // Six periods from pole to pole; multiplying by kPi / 6 turns periods back into
            // radians. The 0.25 shift puts both poles and the equator in the middle of an accent
            // stripe.
            c = over(c, b.accent, cov(bandSd(th / kPi * 6 + 0.25f, 0.5f) * kPi / 6, aa));
            break;
        case BallPattern::Dots: {
            static const std::vector<Vec3> pts = [] {
                std::vector<Vec3> v;
                for (int i = 0; i < 26; ++i) v.push_back(fib(i, 26));
                return v;
            }();
            // The nearest dot centre has the largest dot product, so a single arc cosine after the
            // loop is enough. Dots have a radius of 0.2 radians.
            float best = -1;
            for (const Vec3& q : pts) best = std::max(best, d.dot(q));
            c = over(c, b.accent, cov(std::acos(std::min(best, 1.0f)) - 0.2f, aa));
            break;
        }
        case BallPattern::Checker: {
            // Sixteen sectors by eight rows. The sine shrinks the sideways distance towards the
            // poles, where the sectors narrow; without it their edges would be smoothed wrongly
            // there.
            float a = bandSd(lon / (2 * kPi) * 8, 0.5f) * 2 * kPi / 8 * std::sin(th);
            float e = bandSd(th / kPi * 4, 0.5f) * kPi / 4;
            // Equal signs give a positive distance (base) and different signs a negative one
            // (accent), which makes the squares alternate. The closer of the two edges sets the
            // size.
            float sd = (a < 0) == (e < 0) ? std::min(std::fabs(a), std::fabs(e))
                                          : -std::min(std::fabs(a), std::fabs(e));
            c = over(c, b.accent, cov(sd, aa));
            break;
        }
        case BallPattern::Soccer: {
            // Angles to the nearest and second nearest cell centre. The start value 9 is larger
            // than any real angle.
            float a1 = 9, a2 = 9;
            bool penta = false;
            // Cheap reject on the dot product; only near candidates pay for the arc cosine.
            auto test = [&](Vec3 p, bool isPenta) {
                float dp = d.dot(p);
                if (dp < 0.5f) return;
                float a = std::acos(std::min(dp, 1.0f));
                if (a < a1) {
                    // The old nearest must move down to second place before it is overwritten.
                    a2 = a1;
                    a1 = a;
                    penta = isPenta;
                } else if (a < a2) {
                    a2 = a;
                }
            };
            for (Vec3 p : icosa()) test(p, true);
            for (Vec3 p : icosaFaces()) test(p, false);
            if (penta) c = b.accent;
            // Half the difference of the two angles approximates the distance to the border
            // between two cells and is zero on it, so this draws the seam.
            c = over(c, shade(b.accent, 1.2f), cov((a2 - a1) * 0.5f - 0.015f, aa));
            break;
        }
        case BallPattern::Beach: {
            // Six wedges of 60 degrees cycle twice through base, accent and detail. At lon = pi, s
            // reaches 6 and the modulo leads back to the first wedge's colour.
            float s = (lon + kPi) / (2 * kPi) * 6;
            int seg = static_cast<int>(std::floor(s)) % 3;
            c = seg == 0 ? b.base : (seg == 1 ? b.accent : b.detail);
            // White caps cover both poles where |d.y| is above 0.92.
            c = over(c, Color::white(), cov((0.92f - std::fabs(d.y)) * 1.0f, aa));
            break;
        }
        case BallPattern::Basket: {
            // Seams are the equator, the circle x = 0 and a curve on the front and back halves
            // that lies at |z| = 0.75 on the equator and bends in to the poles. The nearest one
            // counts.
            float sd = std::min(
                {std::fabs(d.y), std::fabs(d.x), std::fabs(std::fabs(d.z) - 0.75f * (1 - d.y * d.y))});
            c = over(c, b.accent, cov(sd - 0.025f, aa));
            break;
        }
        case BallPattern::Tennis: {
            // f is zero along one closed wavy seam: at x = 0 it runs at a height of about 0.65, at
            // z = 0 at about -0.65. The factor 0.6 brings f roughly to the scale of a distance.
            float f = 0.9f * d.y + (d.x * d.x - d.z * d.z);
            c = over(c, b.accent, cov(std::fabs(f) * 0.6f - 0.03f, aa));
            break;
        }
        case BallPattern::Swirl:
            c = over(c, b.accent, cov(bandSd(th / kPi * 4 + lon / (2 * kPi) * 3, 0.5f) * 0.45f, aa));
            break;
        case BallPattern::Zigzag: {
            // A triangle wave from 0 to 1 with ten teeth around the ball, so the band's half
            // height swings between 0.22 and 0.36. The thin detail line follows the same edge 0.06
            // further out.
            float tri = std::fabs(frac(lon / (2 * kPi) * 10) - 0.5f) * 2;
            float edge = 0.22f + 0.14f * tri;
            c = over(c, b.accent, cov(std::fabs(d.y) - edge, aa));
            c = over(c, b.detail, cov(std::fabs(std::fabs(d.y) - edge - 0.06f) - 0.015f, aa));
            break;
        }
        case BallPattern::Melon: {
            // The sine shifts the stripes sideways by up to 0.12 of a period, depending on height,
            // for wavy borders.
            float t = lon / (2 * kPi) * 10 + 0.12f * std::sin(th * 9);
            // Unlike the other patterns, accent is the ground here and base is painted over it, on
            // 45% of each period.
            c = over(b.accent, b.base, cov(bandSd(t, 0.45f) * 0.6f, aa));
            break;
        }
        case BallPattern::Planet: {
            float t = std::sin(d.y * 11 + std::sin(lon * 3) * 0.7f);
            // Accent fills the places where t is above 0.2; the tripled aa blurs the borders of
            // these cloud-like bands.
            c = over(c, b.accent, cov(0.2f - t, aa * 3));
            float best = -1;
            // Nine round spots take every third of 27 spread points (1, 4, up to 25), which keeps
            // them apart.
            for (int i = 0; i < 9; ++i) best = std::max(best, d.dot(fib(i * 3 + 1, 27)));
            c = over(c, shade(b.accent, 0.8f), cov(std::acos(std::min(best, 1.0f)) - 0.1f, aa));
            break;
        }
        case BallPattern::Band:
            c = over(c, b.accent, cov(std::fabs(d.y + 0.05f) - 0.3f, aa));
            // Taking the absolute value of the band's own distance leaves a thin line along both
            // of its edges.
            c = over(c, b.detail.withAlpha(0.35f), cov(std::fabs(std::fabs(d.y + 0.05f) - 0.3f) - 0.02f, aa));
            break;
        case BallPattern::Spots: {
            static const Vec3 spots[] = {{0.7f, 0.5f, 0.5f},   {-0.6f, 0.7f, 0.3f},  {0.2f, -0.6f, 0.8f},
                                         {-0.8f, -0.3f, 0.5f}, {0.9f, -0.2f, -0.3f}, {-0.9f, 0.1f, -0.3f},
                                         {0.1f, 0.95f, 0.2f},  {0.3f, -0.9f, -0.3f}};
            float sd = 9;
            // The listed directions are not unit length and must be normalized before angle().
            // Radii cycle through 0.28, 0.33 and 0.38, and the minimum joins all spots into one
            // shape.
            for (int i = 0; i < 8; ++i)
                sd = std::min(sd, angle(d, spots[i].normalized()) - (0.28f + 0.05f * (i % 3)));
            c = over(c, b.accent, cov(sd, aa));
            break;
        }
    }
    return c;
}

// Zero exactly on the outline, but only approximate elsewhere unless both radii are equal. Scaling
// by the smaller radius keeps the value from overstating the distance.
float sdEllipse(Vec2 p, Vec2 c, Vec2 r) {
    Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    return (q.length() - 1) * std::min(r.x, r.y);
}
// Stroke of half width w with round ends along an arc, in degrees with 0 <= a0 < a1. atan2 yields
// -180 to 180, so for a smile from 215 to 325 a point straight below the centre comes as -90 and
// becomes 270, inside the span.
float sdArc(Vec2 p, Vec2 c, float r, float a0, float a1, float w) {
    float a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
    if (a < a0) a += 360;
    if (a >= a0 && a <= a1) return std::fabs((p - c).length() - r) - w;
    auto end = [&](float deg) {
        return Vec2{c.x + std::cos(deg * kPi / 180) * r, c.y + std::sin(deg * kPi / 180) * r};
    };
    return std::min((p - end(a0)).length(), (p - end(a1)).length()) - w;
}

// Paints the face over c. Only directions well on the front (d.z <= -0.2) take part, because the
// features are placed in a flat projection along z that stretches towards the rim and would also
// appear on the back.
Color face(const BallLook& b, Vec3 d, Color c, float aa) {
    if (b.face == BallFace::None || d.z > -0.2f) return c;
    // Projected position in units of the ball radius, with x negated and y up.
    Vec2 q{-d.x, d.y};
    const Color ink = b.detail;
    const Color white = Color::hex(0xFFFFFF);
    const Color blush = Color::hex(0xFF7A9C, 0.55f);
    const Color mouthIn = Color::hex(0x5A1A2A);
    // Each call covers what was painted before, so the order of the calls below is the stacking
    // order.
    auto paint = [&](float sd, Color col) { c = over(c, col, cov(sd, aa)); };
    // The eyes sit at x = -0.3 and 0.3. The highlight offsets are not mirrored, so both eyes seem
    // lit from the same side.
    auto eyes = [&](float rx, float ry, bool shine) {
        for (float s : {-1.0f, 1.0f}) {
            paint(sdEllipse(q, {0.3f * s, 0.12f}, {rx, ry}), ink);
            if (shine) {
                paint(Canvas::sdCircle(q, {0.3f * s + rx * 0.35f, 0.12f + ry * 0.4f}, rx * 0.38f), white);
                paint(Canvas::sdCircle(q, {0.3f * s - rx * 0.3f, 0.12f - ry * 0.35f}, rx * 0.18f), white);
            }
        }
    };
    auto cheeks = [&] {
        for (float s : {-1.0f, 1.0f}) paint(sdEllipse(q, {0.47f * s, -0.07f}, {0.11f, 0.065f}), blush);
    };
    // The span is centred on 270 degrees, straight down. With r = 0.24 the lowest point of the
    // mouth lies at y = -0.22.
    auto smile = [&](float r, float w) { paint(sdArc(q, {0, 0.02f}, r, 215, 325, w), ink); };
    switch (b.face) {
        case BallFace::None:
            break;
        case BallFace::Smile:
            eyes(0.07f, 0.1f, true);
            smile(0.24f, 0.03f);
            cheeks();
            break;
        case BallFace::Wow:
            eyes(0.09f, 0.12f, true);
            paint(sdEllipse(q, {0, -0.2f}, {0.1f, 0.13f}), mouthIn);
            paint(sdEllipse(q, {0, -0.28f}, {0.06f, 0.04f}), Color::hex(0xFF6F8A));
            for (float s : {-1.0f, 1.0f}) paint(sdArc(q, {0.3f * s, 0.2f}, 0.16f, 60, 120, 0.022f), ink);
            break;
        case BallFace::Cat:
            eyes(0.075f, 0.11f, true);
            paint(Canvas::sdPolygon(q, {{-0.06f, -0.02f}, {0.06f, -0.02f}, {0, -0.09f}}),
                  Color::hex(0xFF6F8A));
            for (float s : {-1.0f, 1.0f}) {
                paint(sdArc(q, {0.075f * s, -0.12f}, 0.075f, 200, 340, 0.018f), ink);
                paint(Canvas::sdSegment(q, {0.25f * s, -0.08f}, {0.55f * s, -0.02f}) - 0.01f, ink);
                paint(Canvas::sdSegment(q, {0.25f * s, -0.14f}, {0.55f * s, -0.16f}) - 0.01f, ink);
            }
            break;
        case BallFace::Wink:
            paint(sdEllipse(q, {-0.3f, 0.12f}, {0.07f, 0.1f}), ink);
            paint(Canvas::sdCircle(q, {-0.28f, 0.16f}, 0.025f), white);
            paint(sdArc(q, {0.3f, 0.08f}, 0.08f, 20, 160, 0.025f), ink);
            smile(0.24f, 0.03f);
            cheeks();
            break;
        case BallFace::Cool: {
            Color glass = Color::hex(0x15151F);
            for (float s : {-1.0f, 1.0f}) {
                paint(Canvas::sdRoundBox(q, {0.28f * s, 0.12f}, {0.17f, 0.1f}, 0.06f), glass);
                paint(Canvas::sdSegment(q, {0.22f * s, 0.17f}, {0.3f * s, 0.09f}) - 0.012f,
                      Color::hex(0x5A5A7A));
            }
            paint(Canvas::sdSegment(q, {-0.12f, 0.17f}, {0.12f, 0.17f}) - 0.025f, glass);
            paint(sdArc(q, {0.04f, 0.0f}, 0.2f, 230, 310, 0.028f), ink);
            break;
        }
        case BallFace::Angry:
            eyes(0.075f, 0.09f, true);
            for (float s : {-1.0f, 1.0f})
                paint(Canvas::sdSegment(q, {0.42f * s, 0.32f}, {0.16f * s, 0.22f}) - 0.035f, ink);
            // This span is the top of a circle, so the mouth curves down; its peak is at y =
            // -0.17.
            paint(sdArc(q, {0, -0.33f}, 0.16f, 40, 140, 0.03f), ink);
            break;
        case BallFace::Sleepy:
            for (float s : {-1.0f, 1.0f}) paint(sdArc(q, {0.3f * s, 0.16f}, 0.09f, 200, 340, 0.025f), ink);
            paint(sdEllipse(q, {0, -0.18f}, {0.05f, 0.06f}), mouthIn);
            cheeks();
            break;
        case BallFace::Tongue:
            eyes(0.07f, 0.1f, true);
            // Painted before the smile so that the mouth line runs across the tongue.
            paint(sdEllipse(q, {0.05f, -0.25f}, {0.08f, 0.1f}), Color::hex(0xFF5F7F));
            smile(0.24f, 0.03f);
            break;
        case BallFace::Cyclops:
            paint(Canvas::sdCircle(q, {0, 0.12f}, 0.26f), white);
            // A fully transparent accent counts as not set, and the iris falls back to the ink
            // colour.
            paint(Canvas::sdCircle(q, {0, 0.1f}, 0.15f), b.accent.a > 0 ? shade(b.accent, 0.75f) : ink);
            paint(Canvas::sdCircle(q, {0, 0.1f}, 0.075f), ink);
            paint(Canvas::sdCircle(q, {0.06f, 0.17f}, 0.035f), white);
            paint(std::fabs(Canvas::sdCircle(q, {0, 0.12f}, 0.26f)) - 0.015f, ink);
            smile(0.3f, 0.028f);
            break;
        case BallFace::Robot: {
            paint(Canvas::sdRoundBox(q, {0, 0.12f}, {0.5f, 0.14f}, 0.1f), Color::hex(0x1A2230));
            for (float s : {-1.0f, 1.0f}) {
                paint(Canvas::sdRoundBox(q, {0.24f * s, 0.12f}, {0.1f, 0.05f}, 0.04f), b.accent);
                // The faint larger box adds a glow around the lamp. On an opaque lamp of the same
                // colour it changes nothing.
                paint(Canvas::sdRoundBox(q, {0.24f * s, 0.12f}, {0.14f, 0.08f}, 0.06f),
                      b.accent.withAlpha(0.25f));
            }
            for (int i = -2; i <= 2; ++i)
                paint(Canvas::sdSegment(q, {i * 0.07f, -0.16f}, {i * 0.07f, -0.26f}) - 0.012f, ink);
            break;
        }
        case BallFace::Kawaii:
            eyes(0.1f, 0.13f, true);
            paint(sdArc(q, {-0.04f, -0.1f}, 0.045f, 200, 340, 0.018f), ink);
            paint(sdArc(q, {0.04f, -0.1f}, 0.045f, 200, 340, 0.018f), ink);
            cheeks();
            break;
        case BallFace::Grin: {
            eyes(0.08f, 0.11f, true);
            Vec2 cen{0, -0.06f};
            // The maximum of two distances is their intersection: here a disc cut to its part
            // below cen.y, an open mouth with a flat top.
            float half = std::max(Canvas::sdCircle(q, cen, 0.27f), q.y - cen.y);
            paint(half, mouthIn);
            // Teeth are the top strip of the mouth, from y = -0.13 to -0.06.
            paint(std::max(half, -(q.y - (cen.y - 0.07f))), white);
            // The tongue's circle reaches down to y = -0.4, below the mouth's edge at -0.33, so it
            // is clipped to the mouth.
            paint(std::max(Canvas::sdCircle(q, {0, -0.3f}, 0.1f), half), Color::hex(0xFF6F8A));
            break;
        }
    }
    return c;
}
}  // namespace

Color BallTextures::surface(const BallLook& look, Vec3 d, float aa) {
    return face(look, d, pattern(look, d, aa), aa);
}

// Samples surface() at texel centres. Columns run from lon = -pi to pi, so the face is in the
// middle and the left and right borders meet at the back; row 0 is at the top pole. This mapping
// must stay the inverse of the angles in pattern().
platform::ImageData BallTextures::ball(const BallLook& look) {
    platform::ImageData img(kBallWidth, kBallHeight);
    // One texel spans 2 * pi / 128, about 0.049 radians, at the equator; edges are made slightly
    // wider, about 0.059.
    const float aa = 2 * kPi / kBallWidth * 1.2f;
    for (int y = 0; y < kBallHeight; ++y) {
        float th = (y + 0.5f) / kBallHeight * kPi;
        for (int x = 0; x < kBallWidth; ++x) {
            float lon = ((x + 0.5f) / kBallWidth - 0.5f) * 2 * kPi;
            Vec3 d{std::sin(lon) * std::sin(th), std::cos(th), -std::cos(lon) * std::sin(th)};
            Color c = surface(look, d, aa);
            uint8_t* px = img.at(x, y);
            px[0] = static_cast<uint8_t>(clamp01(c.r) * 255 + 0.5f);
            px[1] = static_cast<uint8_t>(clamp01(c.g) * 255 + 0.5f);
            px[2] = static_cast<uint8_t>(clamp01(c.b) * 255 + 0.5f);
            px[3] = 255;
        }
    }
    return img;
}

// Starts with the look's accent and detail and replaces them for the listed models. A name that is
// not listed keeps those two colours.
void BallTextures::ornamentColors(const BallLook& b, Color& main, Color& second) {
    // A std::string makes the == tests below compare text.
    const std::string m = b.model;
    main = b.accent;
    second = b.detail;
    if (m == "EarsCat" || m == "EarsBunny" || m == "EarsBear") {
        main = b.base;
        second = Color::hex(0xFF9CB8);
    } else if (m == "Crown" || m == "CrownWings" || m == "Superstar") {
        main = Color::hex(0xFFCC2F);
        second = Color::hex(0xFF3F6C);
    } else if (m == "Halo" || m == "HaloWings") {
        main = Color::hex(0xFFE55F);
        second = Color::hex(0xFFFFFF);
    } else if (m == "Horns") {
        main = shade(b.base, 0.55f);
        second = b.accent;
    } else if (m == "Leaf") {
        main = Color::hex(0x4FC94F);
        second = Color::hex(0x8A5A2F);
    } else if (m == "UnicornHorn") {
        main = Color::hex(0xFFE08A);
        second = Color::hex(0xFFB3E0);
    } else if (m == "Wings") {
        main = Color::hex(0xFFFFFF);
        second = b.accent;
    } else if (m == "Headphones") {
        main = Color::hex(0x2A2A3A);
        second = b.accent;
    } else if (m == "TopHat") {
        main = Color::hex(0x22222E);
        second = Color::hex(0xFF3F5E);
    } else if (m == "Antenna") {
        main = Color::hex(0x9AA6B8);
        second = b.accent;
    }
}

// The border at x = 32 falls between two pixels, so the half next to it gets no coverage and the
// colours do not bleed. The sparkles, at x = 6, 13, 20 and 27 with radius 2, stay within the main
// colour's half.
platform::ImageData BallTextures::desc(const BallLook& look) {
    Color main, second;
    ornamentColors(look, main, second);
    Canvas cv(kDescSize, kDescSize);
    const float w = kDescSize, half = kDescSize / 2.0f;
    cv.roundRect(0, 0, half, w, 0, Paint::vertical(0, shade(main, 1.25f), w, shade(main, 0.85f)));
    cv.roundRect(half, 0, w, w, 0, Paint::vertical(0, shade(second, 1.2f), w, shade(second, 0.85f)));
    // A few soft sparkles keep large flat ornament faces from looking plastic.
    for (int i = 0; i < 4; ++i)
        cv.circle({6.0f + i * 7.0f, 8.0f + (i % 2) * 30.0f}, 2.0f,
                  Paint::solid(Color::white().withAlpha(0.35f)));
    return cv.take();
}

}  // namespace content
