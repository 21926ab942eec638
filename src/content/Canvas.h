#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/assets/ImageData.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace content {

using platform::Color;
using platform::Vec2;

// Colour of a fill at a point: solid, linear or radial gradient.
struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Color c0, c1;
    Vec2 p0, p1;  // linear: from p0 to p1; radial: centre p0, radius p1.x

    static Paint solid(Color c) { return {Kind::Solid, c, c, {}, {}}; }
    static Paint linear(Vec2 a, Color ca, Vec2 b, Color cb) { return {Kind::Linear, ca, cb, a, b}; }
    static Paint vertical(float y0, Color top, float y1, Color bottom) {
        return linear({0, y0}, top, {0, y1}, bottom);
    }
    static Paint radial(Vec2 centre, float radius, Color inner, Color outer) {
        return {Kind::Radial, inner, outer, centre, {radius, 0}};
    }
    Color at(Vec2 p) const;
};

// Anti-aliased 2D painter over an RGBA8 image: every shape is a signed distance field whose
// coverage is taken analytically (one pixel wide edge), blended source-over in straight alpha.
// An origin and a clip rectangle let one atlas cell be painted in its own coordinates.
class Canvas {
public:
    using Sdf = std::function<float(Vec2)>;

    Canvas(int width, int height);
    explicit Canvas(platform::ImageData image);

    platform::ImageData& image() { return image_; }
    platform::ImageData take() { return std::move(image_); }

    // Drawing coordinates are relative to the origin and clipped to the cell.
    void setCell(int x, int y, int width, int height);
    void resetCell();
    int cellWidth() const { return cw_; }
    int cellHeight() const { return ch_; }

    // Fills where sdf < 0 inside the box [x0,y0]-[x1,y1]; feather widens the edge (soft shadows).
    template <class F>
    void fill(float x0, float y0, float x1, float y1, const F& sdf, const Paint& paint,
              float feather = 1.0f) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0 - feather - 1)));
        int iy0 = std::max(0, static_cast<int>(std::floor(y0 - feather - 1)));
        int ix1 = std::min(cw_, static_cast<int>(std::ceil(x1 + feather + 1)));
        int iy1 = std::min(ch_, static_cast<int>(std::ceil(y1 + feather + 1)));
        const float inv = 1.0f / feather;
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float cov = 0.5f - sdf(p) * inv;
                if (cov <= 0) continue;
                blend(ox_ + x, oy_ + y, paint.at(p), cov > 1 ? 1 : cov);
            }
    }

    void circle(Vec2 c, float r, const Paint& p, float feather = 1.0f);
    void ring(Vec2 c, float r, float width, const Paint& p);
    void roundRect(float x0, float y0, float x1, float y1, float radius, const Paint& p,
                   float feather = 1.0f);
    void ellipse(Vec2 c, Vec2 radii, const Paint& p, float feather = 1.0f);
    void line(Vec2 a, Vec2 b, float width, const Paint& p);
    void polygon(const std::vector<Vec2>& points, const Paint& p, float feather = 1.0f);
    // Polygon with rounded corners (grown by radius after shrinking).
    void roundPolygon(const std::vector<Vec2>& points, float radius, const Paint& p);
    void star(Vec2 c, float outer, float inner, int points, float rotationDeg, const Paint& p,
              float round = 0);
    void arc(Vec2 c, float r, float width, float fromDeg, float toDeg, const Paint& p);
    // Replaces every pixel of the cell (no blending).
    void clear(Color c);

    // Distance helpers, shared with the ball and plate texture code.
    static float sdCircle(Vec2 p, Vec2 c, float r);
    static float sdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float r);
    static float sdSegment(Vec2 p, Vec2 a, Vec2 b);
    static float sdPolygon(Vec2 p, const std::vector<Vec2>& v);
    static std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float rotationDeg);

private:
    void blend(int x, int y, Color c, float coverage);

    platform::ImageData image_;
    int ox_ = 0, oy_ = 0, cw_ = 0, ch_ = 0;
};

// Straight-alpha source-over of one colour onto another.
Color blendOver(Color dst, Color src);
// sRGB-ish helpers for palettes.
Color shade(Color c, float factor);  // <1 darker, >1 lighter (towards white)
Color mix(Color a, Color b, float t);

}  // namespace content
