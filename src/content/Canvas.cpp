/*
 * Paints shapes into an RGBA image by evaluating a signed distance at pixel centres. Each shape
 * method works out a bounding box and a distance function and passes both to fill(), which clips
 * to the current cell, turns distance into coverage and calls blend() with the Paint's colour.
 * Blending reads the pixel already there, so shapes stack in call order. The static distance
 * helpers hold no state and can be used without a canvas.
 */
#include "content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float kPi = 3.14159265358979f;
}  // namespace

// Positions before the start or past the end of a gradient keep the end colour. With a vertical
// gradient from 0 to 64, y = 16 gives t = 0.25. A gradient of no length or radius yields c0
// instead of dividing by zero.
Color Paint::at(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return c0;
        case Kind::Linear: {
            Vec2 d = p1 - p0;
            float len2 = dot(d, d);
            float t = len2 > 0 ? dot(p - p0, d) / len2 : 0;
            return Color::lerp(c0, c1, clamp01(t));
        }
        case Kind::Radial: {
            float t = p1.x > 0 ? (p - p0).length() / p1.x : 0;
            return Color::lerp(c0, c1, clamp01(t));
        }
    }
    return c0;
}

// Dividing by the resulting alpha keeps the colour straight, not premultiplied. Half-transparent
// over half-transparent gives alpha 0.75, with the source weighing two thirds. The early return
// avoids dividing by an alpha near zero.
Color blendOver(Color dst, Color src) {
    float a = src.a + dst.a * (1 - src.a);
    if (a <= 1e-6f) return Color::clear();
    auto ch = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), a};
}

Color shade(Color c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(f - 1, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color mix(Color a, Color b, float t) {
    return Color::lerp(a, b, t);
}

Canvas::Canvas(int width, int height) : image_(width, height) {
    resetCell();
}
// The size is read from image_ after the move, not from the parameter.
Canvas::Canvas(platform::ImageData image) : image_(std::move(image)) {
    resetCell();
}

// fill() clips against the cell alone, so the cell itself has to lie inside the image.
void Canvas::setCell(int x, int y, int width, int height) {
    ox_ = x;
    oy_ = y;
    cw_ = width;
    ch_ = height;
}

void Canvas::resetCell() {
    setCell(0, 0, image_.width, image_.height);
}

// Takes absolute image coordinates, with the cell origin already added. Coverage scales the
// colour's alpha, so an edge pixel is blended like a more transparent one.
void Canvas::blend(int x, int y, Color c, float coverage) {
    uint8_t* px = image_.at(x, y);
    Color dst{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
    Color src = c.withAlpha(c.a * coverage);
    Color out = blendOver(dst, src);
    auto q = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    px[0] = q(out.r);
    px[1] = q(out.g);
    px[2] = q(out.b);
    px[3] = q(out.a);
}

// Overwrites alpha too, so unlike the shapes it can make pixels transparent again.
void Canvas::clear(Color c) {
    for (int y = 0; y < ch_; ++y)
        for (int x = 0; x < cw_; ++x) {
            uint8_t* px = image_.at(ox_ + x, oy_ + y);
            px[0] = static_cast<uint8_t>(std::lround(clamp01(c.r) * 255));
            px[1] = static_cast<uint8_t>(std::lround(clamp01(c.g) * 255));
            px[2] = static_cast<uint8_t>(std::lround(clamp01(c.b) * 255));
            px[3] = static_cast<uint8_t>(std::lround(clamp01(c.a) * 255));
        }
}

float Canvas::sdCircle(Vec2 p, Vec2 c, float r) {
    return (p - c).length() - r;
}

// Measures to a box shrunk by r, then grows the result by r, which rounds the corners. For half =
// {10, 5} and r = 2, a point 10 to the right of the centre gives q = {2, -3} and a distance of 0.
float Canvas::sdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float r) {
    Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
    Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return m.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to the closest point of the segment, never negative; callers subtract half the stroke
// width. The lower bound on the divisor lets a = b work as a single point.
float Canvas::sdSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f));
    return (pa - ba * h).length();
}

// Needs at least one vertex. Keeps the smallest squared distance to an edge and takes one root at
// the end. The sign flips at each edge crossed by a ray from p, so the winding direction of the
// points does not matter.
float Canvas::sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    size_t n = v.size();
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        Vec2 b = w - e * clamp01(dot(w, e) / std::max(dot(e, e), 1e-9f));
        d = std::min(d, dot(b, b));
        // One comparison includes its end and the other does not, so a ray through a shared vertex
        // counts it once, not twice.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Alternates outer and inner radius, starting towards smaller y. Five points give ten vertices 36
// degrees apart.
std::vector<Vec2> Canvas::starPoints(Vec2 c, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float a = (rotationDeg - 90.0f) * kPi / 180.0f + i * kPi / points;
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

void Canvas::circle(Vec2 c, float r, const Paint& p, float feather) {
    fill(
        c.x - r, c.y - r, c.x + r, c.y + r, [=](Vec2 q) { return sdCircle(q, c, r); }, p, feather);
}

void Canvas::ring(Vec2 c, float r, float width, const Paint& p) {
    float h = width * 0.5f;
    // The absolute value turns the disc's distance into a distance from its outline.
    fill(
        c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h,
        [=](Vec2 q) { return std::fabs(sdCircle(q, c, r)) - h; }, p);
}

void Canvas::roundRect(float x0, float y0, float x1, float y1, float radius, const Paint& p, float feather) {
    Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    Vec2 half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
    // Limits the radius to half the shorter side: a 100 by 20 box asked for 50 gets 10.
    float r = std::min(radius, std::min(half.x, half.y));
    fill(
        x0, y0, x1, y1, [=](Vec2 q) { return sdRoundBox(q, centre, half, r); }, p, feather);
}

void Canvas::ellipse(Vec2 c, Vec2 radii, const Paint& p, float feather) {
    // Both radii must be above zero, as they divide below. The smaller one scales the result back
    // to pixels.
    float k = std::min(radii.x, radii.y);
    fill(
        c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y,
        [=](Vec2 q) {
            Vec2 d{(q.x - c.x) / radii.x, (q.y - c.y) / radii.y};
            return (d.length() - 1.0f) * k;
        },
        p, feather);
}

void Canvas::line(Vec2 a, Vec2 b, float width, const Paint& p) {
    float h = width * 0.5f;
    fill(
        std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
        [=](Vec2 q) { return sdSegment(q, a, b) - h; }, p);
}

void Canvas::polygon(const std::vector<Vec2>& pts, const Paint& p, float feather) {
    // With no points the box stays inverted, so fill() visits no pixel and sdPolygon() is never
    // called on an empty list.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 v : pts) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    fill(
        x0, y0, x1, y1, [&pts](Vec2 q) { return sdPolygon(q, pts); }, p, feather);
}

// Only grows the outline by radius, so the shape ends up larger than pts. A caller that wants a
// given size must pull the points in first, as star() does.
void Canvas::roundPolygon(const std::vector<Vec2>& pts, float radius, const Paint& p) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 v : pts) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    fill(
        x0 - radius, y0 - radius, x1 + radius, y1 + radius,
        [&pts, radius](Vec2 q) { return sdPolygon(q, pts) - radius; }, p);
}

void Canvas::star(Vec2 c, float outer, float inner, int points, float rotationDeg, const Paint& p,
                  float round) {
    // Both radii shrink by the amount roundPolygon() adds back, so rounded tips still reach the
    // outer radius.
    auto pts = starPoints(c, outer - round, inner - round, points, rotationDeg);
    if (round > 0)
        roundPolygon(pts, round, p);
    else
        polygon(pts, p);
}

// Expects fromDeg <= toDeg, and toDeg may exceed 360: for 300 to 420, a pixel at 30 degrees is
// shifted to 390 and counts as inside.
void Canvas::arc(Vec2 c, float r, float width, float fromDeg, float toDeg, const Paint& p) {
    float h = width * 0.5f;
    float a0 = fromDeg * kPi / 180.0f, a1 = toDeg * kPi / 180.0f;
    Vec2 e0{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
    Vec2 e1{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r};
    fill(
        c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h,
        [=](Vec2 q) {
            float a = std::atan2(q.y - c.y, q.x - c.x);
            // Inside the angular span: distance to the circle; else distance to the rounded ends.
            float t = a;
            while (t < a0) t += 2 * kPi;
            while (t > a0 + 2 * kPi) t -= 2 * kPi;
            if (t <= a1) return std::fabs(sdCircle(q, c, r)) - h;
            return std::min((q - e0).length(), (q - e1).length()) - h;
        },
        p);
}

}  // namespace content
