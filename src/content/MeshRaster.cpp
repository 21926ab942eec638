/*
 * Renders meshes to an image on the CPU. setCamera fixes the view, each draw() projects vertices
 * and passes triangles to triangle(), which shades pixels into shared depth and colour buffers,
 * and resolve() averages those down to the final size. The buffers are supersampled by ss_ in both
 * directions. Several draws build up one picture, with the depth test settling what lies in front,
 * so the camera has to be set before the first draw and left alone until the last.
 */
#include "content/MeshRaster.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
// Blends the four nearest texels, with u repeating and v held at the edges. Texel centres sit at
// half positions: at u = 0 the position is -0.5, so the last and the first column are mixed half
// and half. The texture must not be empty.
Color sample(const platform::ImageData& t, Vec2 uv) {
    float u = uv.x - std::floor(uv.x), v = std::clamp(uv.y, 0.0f, 1.0f);
    float fx = u * t.width - 0.5f, fy = v * t.height - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float ax = fx - x0, ay = fy - y0;
    auto px = [&](int x, int y) {
        // % keeps the sign in C++, so -1 needs the added width to wrap to the last column.
        x = ((x % t.width) + t.width) % t.width;
        y = std::clamp(y, 0, t.height - 1);
        const uint8_t* p = t.at(x, y);
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    };
    Color top = Color::lerp(px(x0, y0), px(x0 + 1, y0), ax);
    Color bot = Color::lerp(px(x0, y0 + 1), px(x0 + 1, y0 + 1), ax);
    return Color::lerp(top, bot, ay);
}
}  // namespace

// A supersample below 1 counts as 1. Members initialize in declaration order, so ss_ has to be
// declared ahead of W_ and H_, and those ahead of the buffers sized from them. The depth buffer
// starts at a distance that real geometry stays below.
MeshRaster::MeshRaster(int width, int height, int supersample)
    : w_(width),
      h_(height),
      ss_(std::max(1, supersample)),
      W_(width * ss_),
      H_(height * ss_),
      depth_(static_cast<size_t>(W_) * H_, 1e30f),
      color_(static_cast<size_t>(W_) * H_, Color::clear()) {}

void MeshRaster::setCamera(Vec3 eye, Vec3 target, float fov, float halfHeight) {
    eye_ = eye;
    fwd_ = (target - eye).normalized();
    Vec3 worldUp{0, 1, 0};
    // Looking almost straight up or down, within about 8 degrees, the cross product with the y
    // axis would nearly vanish, so z takes over as the reference.
    if (std::fabs(fwd_.dot(worldUp)) > 0.99f) worldUp = {0, 0, 1};
    // Right-handed view: screen right is forward x up.
    right_ = fwd_.cross(worldUp).normalized();
    up_ = right_.cross(fwd_);
    // fov is the full vertical angle in degrees. With 0 or less, draw() uses a parallel projection
    // in which halfHeight spans half the picture, so it must then not be 0.
    fov_ = fov;
    half_ = halfHeight;
}

void MeshRaster::draw(const MeshData& m, const Xform& model, const platform::ImageData* tex, Color tint,
                      bool lit) {
    const float aspect = float(W_) / H_;
    const float focal = fov_ > 0 ? 1.0f / std::tan(fov_ * 3.14159265f / 360.0f) : 0;
    std::vector<V> vs(m.positions.size());
    for (size_t i = 0; i < vs.size(); ++i) {
        Vec3 p = model.point(m.positions[i]) - eye_;
        float x = p.dot(right_), y = p.dot(up_), z = p.dot(fwd_);
        V& v = vs[i];
        float sx, sy;
        if (fov_ > 0) {
            // The lower bound keeps the divisions below finite for points at or behind the eye.
            // Triangles that use such points are discarded further down by their unclamped z.
            v.w = std::max(z, 1e-3f);
            sx = x * focal / v.w / aspect;
            sy = y * focal / v.w;
        } else {
            v.w = 1;
            sx = x / half_ / aspect;
            sy = y / half_;
        }
        // Maps -1..1 to buffer pixels, turning y over because rows count downwards. With a fov of
        // 90 degrees, a point 2 ahead and 1 up has sy = 0.5 and lands a quarter of the way down.
        v.sx = (sx * 0.5f + 0.5f) * W_;
        v.sy = (0.5f - sy * 0.5f) * H_;
        v.z = z;
        Vec3 n = i < m.normals.size() ? model.vector(m.normals[i]).normalized() : Vec3{0, 1, 0};
        v.n = n;
        v.uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        v.c = i < m.colors.size() ? m.colors[i] : Color::white();
    }
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const V& a = vs[m.indices[t]];
        const V& b = vs[m.indices[t + 1]];
        const V& c = vs[m.indices[t + 2]];
        // A triangle with a corner this close to the eye or behind it is dropped whole instead of
        // being clipped, in both projections.
        if (a.z <= 0.01f || b.z <= 0.01f || c.z <= 0.01f) continue;
        triangle(a, b, c, tex, tint, lit);
    }
}

void MeshRaster::triangle(const V& a, const V& b, const V& c, const platform::ImageData* tex, Color tint,
                          bool lit) {
    float area = (b.sx - a.sx) * (c.sy - a.sy) - (b.sy - a.sy) * (c.sx - a.sx);
    // Counter-clockwise from outside becomes clockwise in y-down screen space, i.e. area < 0.
    if (area >= 0) return;
    // The bounding box is cut to the buffer, so the loops index only valid pixels and a triangle
    // off screen runs no iterations.
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.sx, b.sx, c.sx}))));
    int x1 = std::min(W_ - 1, static_cast<int>(std::ceil(std::max({a.sx, b.sx, c.sx}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.sy, b.sy, c.sy}))));
    int y1 = std::min(H_ - 1, static_cast<int>(std::ceil(std::max({a.sy, b.sy, c.sy}))));
    const Vec3 key = Vec3{-0.4f, 0.8f, -0.5f}.normalized();
    const Vec3 toEye = -fwd_;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Each weight is the area of the triangle opposite its corner, tested at the pixel's
            // centre. Dividing by the negative area makes the weights positive inside. A weight of
            // 0 counts as inside, so neighbouring triangles leave no gap along their shared edge.
            float w0 = ((b.sx - px) * (c.sy - py) - (b.sy - py) * (c.sx - px)) / area;
            float w1 = ((c.sx - px) * (a.sy - py) - (c.sy - py) * (a.sx - px)) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Perspective-correct weights.
            float q0 = w0 / a.w, q1 = w1 / b.w, q2 = w2 / c.w, qs = q0 + q1 + q2;
            q0 /= qs;
            q1 /= qs;
            q2 /= qs;
            float z = a.z * q0 + b.z * q1 + c.z * q2;
            size_t idx = static_cast<size_t>(y) * W_ + x;
            // At equal depth the pixel drawn first stays.
            if (z >= depth_[idx]) continue;
            Color col{a.c.r * q0 + b.c.r * q1 + c.c.r * q2, a.c.g * q0 + b.c.g * q1 + c.c.g * q2,
                      a.c.b * q0 + b.c.b * q1 + c.c.b * q2, a.c.a * q0 + b.c.a * q1 + c.c.a * q2};
            if (tex && tex->width > 0) {
                Vec2 uv{a.uv.x * q0 + b.uv.x * q1 + c.uv.x * q2, a.uv.y * q0 + b.uv.y * q1 + c.uv.y * q2};
                Color s = sample(*tex, uv);
                col = {col.r * s.r, col.g * s.g, col.b * s.b, col.a * s.a};
            }
            col = {col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a};
            // Pixels under half alpha are skipped before the depth write, so cut-out areas do not
            // hide what is drawn behind them later. The others are stored fully opaque.
            if (col.a < 0.5f) continue;
            if (lit) {
                Vec3 n = (a.n * q0 + b.n * q1 + c.n * q2).normalized();
                float diff = std::max(0.0f, n.dot(key));
                float sky = 0.5f + 0.5f * n.y;
                // The terms can add up to 1.1, and the highlight and rim come on top, which is why
                // the sums are capped at 1. A normal pointing straight down still gets 0.5.
                float l = 0.5f + 0.42f * diff + 0.18f * sky;
                Vec3 hv = (key + toEye).normalized();
                float sp = std::max(0.0f, n.dot(hv));
                sp *= sp;                                     // ^2
                sp *= sp;                                     // ^4
                sp *= sp;                                     // ^8
                float highlight = sp * sp * sp * sp * sp * 0.45f;  // ^40
                // The rim term grows as the surface turns edge-on: it is 0 where the normal points
                // at the viewer and at most 0.15.
                float ri = 1 - std::max(0.0f, n.dot(toEye));
                float rim = ri * ri * ri * 0.15f;
                col = {std::min(1.0f, col.r * l + highlight + rim), std::min(1.0f, col.g * l + highlight + rim),
                       std::min(1.0f, col.b * l + highlight + rim), 1};
            }
            depth_[idx] = z;
            color_[idx] = col.withAlpha(1);
        }
    }
}

// Averages each block of ss_ by ss_ samples, weighting colours by alpha so that uncovered samples
// do not darken the outline. With ss_ = 2 and one red sample of four, the colour stays full red
// and alpha becomes 64.
platform::ImageData MeshRaster::resolve() const {
    platform::ImageData out(w_, h_);
    const float n = float(ss_ * ss_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < ss_; ++j)
                for (int i = 0; i < ss_; ++i) {
                    const Color& c = color_[static_cast<size_t>(y * ss_ + j) * W_ + x * ss_ + i];
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* p = out.at(x, y);
            // Without any covered sample there is no colour to divide out, so only alpha is
            // written.
            if (a > 0) {
                p[0] = static_cast<uint8_t>(std::clamp(r / a, 0.0f, 1.0f) * 255 + 0.5f);
                p[1] = static_cast<uint8_t>(std::clamp(g / a, 0.0f, 1.0f) * 255 + 0.5f);
                p[2] = static_cast<uint8_t>(std::clamp(b / a, 0.0f, 1.0f) * 255 + 0.5f);
            }
            p[3] = static_cast<uint8_t>(std::clamp(a / n, 0.0f, 1.0f) * 255 + 0.5f);
        }
    return out;
}

}  // namespace content
