/*
 * Draws the user interface's sprites in code and packs them into two atlas textures. defs() lists
 * the sprites with path, sheet, size, borders and a painter function; pack() turns that list into
 * rectangles, and UiAtlas::paint() looks up the painter for a rectangle by path and runs it in
 * that cell. The list and the layout are built once on first use and then shared, so the
 * coordinates handed out by layout() are the ones paint() draws to. Painters work in cell
 * coordinates from 0 to w and 0 to h with y growing downwards, and they layer shapes back to
 * front, so the order of their calls matters. Their shape functions are signed distances, negative
 * inside: min joins parts, max with a negated part cuts a hole, and subtracting a number grows the
 * shape.
 */
#include "content/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/Canvas.h"
#include "content/ThemePalette.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;
using Painter = std::function<void(Canvas&, float, float)>;
// Default rim colour of outlined(), also used for dark details painted straight onto the icons.
const Color kInk = Color::hex(0x2B2540);
const Color kWhite = Color::white();

// One sprite before packing. defs() fills it by position in braces, so the field order is part of
// the contract. The sheet number indexes UiAtlas::kTextures, and the four border values pass
// unchanged into the Entry in the same order.
struct Def {
    std::string path;
    int sheet, w, h, bl, br, bt, bb;
    Painter paint;
};

// Casual style: every shape has a dark rim, a body gradient and a glossy highlight.
void outlined(Canvas& cv, const Canvas::Sdf& sdf, float x0, float y0, float x1, float y1, const Paint& body,
              float rim = 4, Color rimColor = kInk) {
    // The shadow goes down first. Sampling the shape at p.y - 3 moves it 3 px down: a point at y
    // 53 is tested as if it were at y 50. It is grown by the rim as well, so it shows from under
    // the rim and not just from under the body.
    cv.fill(
        x0, y0 + 2, x1, y1 + 3,
        [&](Vec2 p) {
            return sdf({p.x, p.y - 3}) - rim;
        },
        Paint::solid(Color(0, 0, 0, 0.18f)), 2);
    // Subtracting the rim width grows the shape outwards: with a rim of 4, a point 3 px outside
    // the body gives 3 - 4 = -1 and is filled. The box is the one the body uses, so callers have
    // to leave room in it for the rim.
    cv.fill(
        x0, y0, x1, y1, [&](Vec2 p) { return sdf(p) - rim; }, Paint::solid(rimColor));
    // The body goes last at its true size and covers the middle of the rim fill, leaving just the
    // outer band visible.
    cv.fill(x0, y0, x1, y1, sdf, body);
}

// Runs from a lighter shade of c at y0 to a slightly darker one at y1. Callers pass the top and
// bottom of their shape, so the whole range of the gradient falls on visible pixels.
Paint vgrad(float y0, float y1, Color c) {
    return Paint::vertical(y0, shade(c, 1.3f), y1, shade(c, 0.9f));
}

// Four layers from back to front: shadow, dark lip, face, gloss. The face ends 8 px above the lip,
// which gives the raised look; at a height of 100 the lip ends at 96 and the face at 88. The
// face's corner curves end 30 px from the sides and 40 px from the bottom, inside the 44 and 48 px
// borders set in defs(), so enlarge those borders if the radius grows.
void button(Canvas& cv, float w, float h, Color c) {
    cv.roundRect(2, 6, w - 2, h - 2, 30, Paint::solid(Color(0, 0, 0, 0.2f)), 3);
    cv.roundRect(2, 2, w - 2, h - 4, 28, Paint::solid(shade(c, 0.55f)));
    cv.roundRect(2, 2, w - 2, h - 12, 28, Paint::vertical(2, shade(c, 1.25f), h - 12, c));
    cv.roundRect(12, 7, w - 12, (h - 12) * 0.45f, 16, Paint::solid(Color::white().withAlpha(0.3f)));
}

// The body sits 6 px inside the rim on all four sides and its radius is smaller by the same 6,
// which keeps the two corner curves concentric and the rim evenly wide. The radius has to be
// larger than 6 for this; the callers here use 22 to 40.
void panel(Canvas& cv, float w, float h, Color body, Color rim, float radius) {
    cv.roundRect(2, 6, w - 2, h - 1, radius + 2, Paint::solid(Color(0, 0, 0, 0.22f)), 4);
    cv.roundRect(2, 2, w - 2, h - 5, radius, Paint::solid(rim));
    cv.roundRect(8, 8, w - 8, h - 11, radius - 6, Paint::vertical(8, shade(body, 1.06f), h - 11, body));
}

void coin(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    float r = std::min(w, h) * 0.4f;
    // The box is tight around the disc, unlike the whole-cell box most icons pass. Its 6 px margin
    // has to hold the 4 px rim.
    outlined(
        cv, [=](Vec2 p) { return Canvas::sdCircle(p, c, r); }, c.x - r - 6, c.y - r - 6, c.x + r + 6,
        c.y + r + 6, Paint::solid(Color::hex(0xE89B12)));
    // Radius r - 3 and centre 3 px higher make this disc touch the darker one at the top and stop
    // 6 px short of it at the bottom: c.y - 3 + r - 3 = c.y + r - 6. The strip left over reads as
    // the coin's thickness.
    cv.circle({c.x, c.y - 3}, r - 3,
              Paint::vertical(c.y - r, Color::hex(0xFFE45C), c.y + r, Color::hex(0xFFB81F)));
    cv.ring({c.x, c.y - 3}, r * 0.68f, 4, Paint::solid(Color::hex(0xE89B12)));
    cv.star({c.x, c.y - 2}, r * 0.45f, r * 0.2f, 5, 0, Paint::solid(Color::hex(0xFFF3B0)));
    cv.ellipse({c.x - r * 0.4f, c.y - r * 0.5f}, {r * 0.22f, r * 0.12f},
               Paint::solid(Color::white().withAlpha(0.7f)));
}

void diamond(Canvas& cv, float w, float h) {
    float cx = w / 2, t = h * 0.2f, m = h * 0.4f, b = h * 0.85f, hw = w * 0.4f;
    // A short top edge at t, the widest line at m and a point at b. In a 96 px cell hw is 38.4, so
    // the stone spans x 9.6 to 86.4 while its top edge reaches 21.1 px to either side of the
    // centre.
    std::vector<Vec2> outline{
        {cx - hw * 0.55f, t}, {cx + hw * 0.55f, t}, {cx + hw, m}, {cx, b}, {cx - hw, m}};
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, outline); }, 0, 0, w, h,
        Paint::solid(Color::hex(0x3FC8FF)), 4, Color::hex(0x1A3F8A));
    // The facets reuse the outline's corner points so that their edges meet the body's edge. The
    // areas they leave open, such as the middle of the lower half, keep the base blue and act as
    // facets of their own.
    cv.polygon({{cx - hw * 0.55f, t}, {cx + hw * 0.55f, t}, {cx + hw * 0.35f, m}, {cx - hw * 0.35f, m}},
               Paint::solid(Color::hex(0xA8F0FF)));
    cv.polygon({{cx - hw, m}, {cx - hw * 0.35f, m}, {cx, b}}, Paint::solid(Color::hex(0x2FA0E8)));
    cv.polygon({{cx + hw, m}, {cx + hw * 0.35f, m}, {cx, b}}, Paint::solid(Color::hex(0x6FDCFF)));
    cv.polygon({{cx - hw * 0.3f, t + 4}, {cx - hw * 0.05f, t + 4}, {cx - hw * 0.2f, m - 4}},
               Paint::solid(kWhite.withAlpha(0.8f)));
}

void lock(Canvas& cv, float w, float h) {
    // The shackle is the upper half circle, since angles from 180 to 360 lie above the centre when
    // y grows down. It must be painted before the body: in a 96 px cell its ends are at y 40.3,
    // and the body's rim starts at about 38.2 and hides them.
    cv.arc({w / 2, h * 0.42f}, w * 0.2f, 10, 180, 360, Paint::solid(kInk));
    cv.arc({w / 2, h * 0.42f}, w * 0.2f, 5, 180, 360, Paint::solid(Color::hex(0xC8CCD8)));
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h * 0.64f}, {w * 0.3f, h * 0.2f}, 8);
        },
        0, 0, w, h, vgrad(h * 0.44f, h * 0.84f, Color::hex(0xFFC21F)));
    cv.circle({w / 2, h * 0.6f}, 6, Paint::solid(kInk));
    cv.roundRect(w / 2 - 3, h * 0.6f, w / 2 + 3, h * 0.74f, 2, Paint::solid(kInk));
}

void hand(Canvas& cv, float w, float h) {
    const Color skin = Color::hex(0xFFE0C8);
    // Finger, palm and thumb are joined by min before outlining, so a single rim runs around the
    // whole hand. Outlining them one by one would draw rims across the joints. A segment distance
    // minus a radius gives a capsule.
    auto sdf = [=](Vec2 p) {
        float finger = Canvas::sdSegment(p, {w * 0.42f, h * 0.12f}, {w * 0.42f, h * 0.55f}) - w * 0.09f;
        float palm = Canvas::sdRoundBox(p, {w * 0.55f, h * 0.7f}, {w * 0.24f, h * 0.2f}, w * 0.12f);
        float thumb = Canvas::sdSegment(p, {w * 0.3f, h * 0.62f}, {w * 0.2f, h * 0.5f}) - w * 0.07f;
        return std::min({finger, palm, thumb});
    };
    outlined(cv, sdf, 0, 0, w, h, Paint::vertical(0, kWhite, h, skin));
    for (int i = 0; i < 2; ++i)
        cv.line({w * (0.56f + i * 0.12f), h * 0.55f}, {w * (0.56f + i * 0.12f), h * 0.66f}, 3,
                Paint::solid(Color::hex(0xD8A890)));
}

void ticket(Canvas& cv, float w, float h) {
    auto sdf = [=](Vec2 p) {
        float body = Canvas::sdRoundBox(p, {w / 2, h / 2}, {w * 0.4f, h * 0.26f}, 8);
        float notch = std::min(Canvas::sdCircle(p, {w * 0.1f, h / 2}, h * 0.09f),
                               Canvas::sdCircle(p, {w * 0.9f, h / 2}, h * 0.09f));
        // Taking the max with the negated notch cuts the two circles out of the box. Their centres
        // lie on the box's side edges, 0.5 - 0.4 = 0.1 of the width, so half of each circle bites
        // into the ticket.
        return std::max(body, -notch);
    };
    outlined(cv, sdf, 0, 0, w, h, vgrad(h * 0.24f, h * 0.76f, Color::hex(0xFF5F7F)));
    // The perforation dots run from 0.32 to 0.68 of the height, which keeps them inside the body's
    // range of 0.24 to 0.76.
    for (int i = 0; i < 5; ++i)
        cv.circle({w * 0.34f, h * (0.32f + i * 0.09f)}, 2, Paint::solid(kWhite.withAlpha(0.8f)));
    cv.star({w * 0.62f, h / 2}, h * 0.14f, h * 0.06f, 5, 0, Paint::solid(Color::hex(0xFFE45C)));
}

void gear(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    float r = w * 0.3f;
    auto sdf = [=](Vec2 p) {
        Vec2 d = p - c;
        float a = std::atan2(d.y, d.x);
        // cos(8a) gives eight teeth, and since 8 is a whole number the pattern closes without a
        // seam where atan2 jumps from pi to -pi. Multiplying by 3 and clamping flattens the wave
        // into square teeth with steep sides. At a width of 96, r is 28.8 and the edge swings
        // about 4 px in and out.
        float teeth = std::clamp(std::cos(a * 8) * 3.0f, -1.0f, 1.0f) * r * 0.14f;
        // The second term cuts the centre hole of radius 0.4r. The result is not an exact distance
        // along the tooth sides, so the rim is only roughly even there. The rim also grows into
        // the hole and makes it smaller.
        return std::max(d.length() - r - teeth, -(d.length() - r * 0.4f));
    };
    outlined(cv, sdf, 0, 0, w, h, vgrad(c.y - r, c.y + r, Color::hex(0x9AA6C0)));
}

// Both states share one outline, so swapping the full star for the empty one on screen does not
// shift or resize it. The fill colour differs, and the highlight is for the full star.
void starIcon(Canvas& cv, float w, float h, bool filled) {
    Vec2 c{w / 2, h * 0.54f};
    auto pts = Canvas::starPoints(c, w * 0.4f, w * 0.19f, 5, 0);
    // Subtracting 3 grows the star and softens its sharp points before outlined() adds the rim.
    auto sdf = [pts](Vec2 p) { return Canvas::sdPolygon(p, pts) - 3; };
    outlined(cv, sdf, 0, 0, w, h,
             filled ? vgrad(h * 0.15f, h * 0.9f, Color::hex(0xFFC21F)) : Paint::solid(Color::hex(0xB8BCD0)));
    if (filled)
        cv.ellipse({c.x - w * 0.08f, c.y - h * 0.12f}, {w * 0.07f, h * 0.04f},
                   Paint::solid(kWhite.withAlpha(0.7f)));
}

void crown(Canvas& cv, float w, float h) {
    // Points go around the shape in order: three tips with two valleys between them, then the
    // base. Reordering them would make the edges cross.
    std::vector<Vec2> o{{w * 0.14f, h * 0.3f}, {w * 0.32f, h * 0.5f}, {w * 0.5f, h * 0.22f},
                        {w * 0.68f, h * 0.5f}, {w * 0.86f, h * 0.3f}, {w * 0.8f, h * 0.76f},
                        {w * 0.2f, h * 0.76f}};
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, o) - 2; }, 0, 0, w, h,
        vgrad(h * 0.2f, h * 0.8f, Color::hex(0xFFC21F)));
    // The jewels sit 0.02 of the height above the tips, at 0.28 over 0.3 and at 0.2 over 0.22.
    // Comparing with == works here because x comes straight from the same 0.5f literal, with no
    // arithmetic in between.
    for (float x : {0.14f, 0.5f, 0.86f})
        cv.circle({w * x, h * (x == 0.5f ? 0.2f : 0.28f)}, 6, Paint::solid(Color::hex(0xFF4F6C)));
    cv.roundRect(w * 0.22f, h * 0.64f, w * 0.78f, h * 0.7f, 2, Paint::solid(Color::hex(0xE89B12)));
}

void closeX(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    outlined(
        cv, [=](Vec2 p) { return Canvas::sdCircle(p, c, w * 0.4f); }, 0, 0, w, h,
        vgrad(h * 0.1f, h * 0.9f, Color::hex(0xFF4F5E)));
    // Half the extent of the cross in x and y. At a width of 96 it is 15.4 px, well within the
    // disc radius of 38.4.
    float k = w * 0.16f;
    cv.line({c.x - k, c.y - k}, {c.x + k, c.y + k}, 10, Paint::solid(kWhite));
    cv.line({c.x + k, c.y - k}, {c.x - k, c.y + k}, 10, Paint::solid(kWhite));
}

void check(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    outlined(
        cv, [=](Vec2 p) { return Canvas::sdCircle(p, c, w * 0.4f); }, 0, 0, w, h,
        vgrad(h * 0.1f, h * 0.9f, Color::hex(0x4FD65B)));
    // Both strokes use the point (0.45w, 0.66h), so they join into one tick; move it in both
    // lines.
    cv.line({w * 0.3f, h * 0.52f}, {w * 0.45f, h * 0.66f}, 10, Paint::solid(kWhite));
    cv.line({w * 0.45f, h * 0.66f}, {w * 0.72f, h * 0.36f}, 10, Paint::solid(kWhite));
}

void video(Canvas& cv, float w, float h) {
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w * 0.42f, h / 2}, {w * 0.3f, h * 0.24f}, 10);
        },
        0, 0, w, h, vgrad(h * 0.26f, h * 0.74f, Color::hex(0x8A5CFF)));
    // The tip of the side triangle is at 0.74w, just past the body's edge at 0.72w. In a 96 px
    // cell that is 71.0 against 69.1, so the tip lands in the 4 px rim and the two parts look
    // connected.
    cv.polygon({{w * 0.74f, h * 0.5f}, {w * 0.92f, h * 0.32f}, {w * 0.92f, h * 0.68f}}, Paint::solid(kInk));
    cv.polygon({{w * 0.36f, h * 0.38f}, {w * 0.54f, h * 0.5f}, {w * 0.36f, h * 0.62f}}, Paint::solid(kWhite));
}

void speaker(Canvas& cv, float w, float h, bool on) {
    Color c = on ? Color::hex(0x3F9BFF) : Color::hex(0x9AA6C0);
    std::vector<Vec2> body{{w * 0.18f, h * 0.38f}, {w * 0.34f, h * 0.38f}, {w * 0.52f, h * 0.2f},
                           {w * 0.52f, h * 0.8f},  {w * 0.34f, h * 0.62f}, {w * 0.18f, h * 0.62f}};
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, body) - 2; }, 0, 0, w, h, vgrad(h * 0.2f, h * 0.8f, c));
    if (on) {
        // The sound waves are arcs of 100 degrees centred on the speaker's front edge and open to
        // the right. When sound is off, a red cross takes their place in the same area, and the
        // body turns grey.
        cv.arc({w * 0.52f, h / 2}, w * 0.14f, 6, -50, 50, Paint::solid(kInk));
        cv.arc({w * 0.52f, h / 2}, w * 0.27f, 6, -50, 50, Paint::solid(kInk));
    } else {
        cv.line({w * 0.64f, h * 0.36f}, {w * 0.86f, h * 0.64f}, 8, Paint::solid(Color::hex(0xFF4F5E)));
        cv.line({w * 0.86f, h * 0.36f}, {w * 0.64f, h * 0.64f}, 8, Paint::solid(Color::hex(0xFF4F5E)));
    }
}

void music(Canvas& cv, float w, float h, bool on) {
    Color c = on ? Color::hex(0xFF8A2F) : Color::hex(0x9AA6C0);
    // Two note heads, two stems and the slanted beam are joined into one shape, so the rim follows
    // the outside of the whole note.
    auto sdf = [=](Vec2 p) {
        float n1 = Canvas::sdCircle(p, {w * 0.32f, h * 0.7f}, w * 0.11f);
        float n2 = Canvas::sdCircle(p, {w * 0.68f, h * 0.62f}, w * 0.11f);
        float s1 = Canvas::sdRoundBox(p, {w * 0.41f, h * 0.46f}, {w * 0.03f, h * 0.25f}, 2);
        float s2 = Canvas::sdRoundBox(p, {w * 0.77f, h * 0.38f}, {w * 0.03f, h * 0.25f}, 2);
        float bar = Canvas::sdPolygon(
            p, {{w * 0.38f, h * 0.2f}, {w * 0.8f, h * 0.12f}, {w * 0.8f, h * 0.24f}, {w * 0.38f, h * 0.32f}});
        return std::min({n1, n2, s1, s2, bar});
    };
    outlined(cv, sdf, 0, 0, w, h, vgrad(h * 0.1f, h * 0.8f, c));
    if (!on) cv.line({w * 0.18f, h * 0.18f}, {w * 0.82f, h * 0.82f}, 8, Paint::solid(Color::hex(0xFF4F5E)));
}

void vibration(Canvas& cv, float w, float h, bool on) {
    Color c = on ? Color::hex(0x4FD65B) : Color::hex(0x9AA6C0);
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h / 2}, {w * 0.17f, h * 0.3f}, 8);
        },
        0, 0, w, h, vgrad(h * 0.2f, h * 0.8f, c));
    cv.roundRect(w * 0.39f, h * 0.28f, w * 0.61f, h * 0.66f, 3, Paint::solid(kWhite.withAlpha(0.85f)));
    // Two bars on either side, mirrored by s. With w = 96 they stand 25.9 and 33.6 px from the
    // centre, at x 22.1 and 14.4 on the left and at 73.9 and 81.6 on the right. In the off state a
    // diagonal slash replaces them.
    if (on)
        for (float s : {-1.0f, 1.0f})
            for (int i = 0; i < 2; ++i) {
                float x = w / 2 + s * w * (0.27f + i * 0.08f);
                cv.line({x, h * 0.38f}, {x, h * 0.62f}, 4, Paint::solid(kInk));
            }
    else
        cv.line({w * 0.2f, h * 0.2f}, {w * 0.8f, h * 0.8f}, 8, Paint::solid(Color::hex(0xFF4F5E)));
}

// Rotates the outline's points about the cell centre instead of turning the finished picture, so
// the shadow still falls downwards and the gradient still runs from top to bottom in all
// directions. With y growing down, positive angles turn clockwise: 0 points right, 90 down, -90
// up.
void arrow(Canvas& cv, float w, float h, float rotDeg) {
    float a = rotDeg * kPi / 180;
    auto rot = [=](Vec2 p) {
        Vec2 d{p.x - w / 2, p.y - h / 2};
        // Plain 2D rotation. In a 96 px cell the tip lies 30.7 px right of the centre; at -90
        // degrees that offset becomes (0, -30.7) and the tip lands at (48, 17.3).
        return Vec2{w / 2 + d.x * std::cos(a) - d.y * std::sin(a),
                    h / 2 + d.x * std::sin(a) + d.y * std::cos(a)};
    };
    std::vector<Vec2> o;
    for (Vec2 p : {Vec2{w * 0.82f, h * 0.5f}, Vec2{w * 0.46f, h * 0.16f}, Vec2{w * 0.46f, h * 0.34f},
                   Vec2{w * 0.18f, h * 0.34f}, Vec2{w * 0.18f, h * 0.66f}, Vec2{w * 0.46f, h * 0.66f},
                   Vec2{w * 0.46f, h * 0.84f}})
        o.push_back(rot(p));
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, o) - 2; }, 0, 0, w, h,
        vgrad(h * 0.16f, h * 0.84f, Color::hex(0xFFC21F)));
}

void play(Canvas& cv, float w, float h) {
    std::vector<Vec2> o{{w * 0.3f, h * 0.2f}, {w * 0.8f, h * 0.5f}, {w * 0.3f, h * 0.8f}};
    // The 5 px taken off the distance grow the triangle and round its corners, so the drawn shape
    // is larger than the three points suggest.
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, o) - 5; }, 0, 0, w, h,
        vgrad(h * 0.2f, h * 0.8f, Color::hex(0x4FD65B)));
}

void pause(Canvas& cv, float w, float h) {
    // The two bars form one shape through min. They are far enough apart for each to keep a rim of
    // its own.
    auto sdf = [=](Vec2 p) {
        return std::min(Canvas::sdRoundBox(p, {w * 0.36f, h / 2}, {w * 0.09f, h * 0.3f}, 5),
                        Canvas::sdRoundBox(p, {w * 0.64f, h / 2}, {w * 0.09f, h * 0.3f}, 5));
    };
    outlined(cv, sdf, 0, 0, w, h, vgrad(h * 0.2f, h * 0.8f, Color::hex(0x3F9BFF)));
}

void home(Canvas& cv, float w, float h) {
    std::vector<Vec2> o{{w * 0.5f, h * 0.16f},  {w * 0.86f, h * 0.48f}, {w * 0.76f, h * 0.48f},
                        {w * 0.76f, h * 0.84f}, {w * 0.24f, h * 0.84f}, {w * 0.24f, h * 0.48f},
                        {w * 0.14f, h * 0.48f}};
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, o) - 2; }, 0, 0, w, h,
        vgrad(h * 0.16f, h * 0.84f, Color::hex(0xFF8A2F)));
    // The door ends at 0.84h, the same line as the bottom of the walls in the outline. Change both
    // together.
    cv.roundRect(w * 0.42f, h * 0.6f, w * 0.58f, h * 0.84f, 3, Paint::solid(kInk));
}

void plus(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    outlined(
        cv, [=](Vec2 p) { return Canvas::sdCircle(p, c, w * 0.38f); }, 0, 0, w, h,
        vgrad(h * 0.1f, h * 0.9f, Color::hex(0x4FD65B)));
    cv.line({c.x - w * 0.18f, c.y}, {c.x + w * 0.18f, c.y}, 10, Paint::solid(kWhite));
    cv.line({c.x, c.y - h * 0.18f}, {c.x, c.y + h * 0.18f}, 10, Paint::solid(kWhite));
}

// Painted in order of overlap: box, wider lid, vertical ribbon, bow loops, knot. The lid reaches
// down to 0.47h while the box starts at 0.38h, so the lid has to come second to hide the box's top
// edge and rim. Both colours come from the caller, which is how the small and big gifts differ.
void gift(Canvas& cv, float w, float h, Color box, Color ribbon) {
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h * 0.62f}, {w * 0.32f, h * 0.24f}, 6);
        },
        0, 0, w, h, vgrad(h * 0.38f, h * 0.86f, box));
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h * 0.38f}, {w * 0.38f, h * 0.09f}, 6);
        },
        0, 0, w, h, vgrad(h * 0.28f, h * 0.48f, shade(box, 1.1f)));
    cv.roundRect(w * 0.44f, h * 0.3f, w * 0.56f, h * 0.85f, 2, Paint::solid(ribbon));
    for (float s : {-1.0f, 1.0f})
        cv.ellipse({w / 2 + s * w * 0.13f, h * 0.22f}, {w * 0.12f, h * 0.08f}, Paint::solid(ribbon));
    cv.circle({w / 2, h * 0.26f}, w * 0.06f, Paint::solid(shade(ribbon, 0.85f)));
}

void trophy(Canvas& cv, float w, float h) {
    // The cup is a circle cut flat near 0.14h at the top and at 0.58h at the bottom; in a 96 px
    // cell the full circle would run from 0 to 57.6. The stem starts at 0.56h, slightly above the
    // lower cut, and overlaps the base, so min joins the three without a gap.
    auto sdf = [=](Vec2 p) {
        float cup = std::max(Canvas::sdCircle(p, {w / 2, h * 0.3f}, w * 0.3f), p.y - h * 0.58f);
        cup = std::max(cup, -(p.y - h * 0.12f) - 100 * 0);
        float stem = Canvas::sdRoundBox(p, {w / 2, h * 0.66f}, {w * 0.06f, h * 0.1f}, 2);
        float base = Canvas::sdRoundBox(p, {w / 2, h * 0.8f}, {w * 0.22f, h * 0.07f}, 4);
        return std::min({std::max(cup, h * 0.14f - p.y), stem, base});
    };
    // The handles are rings centred on the cup's side edges. They are painted before the cup,
    // which then covers their inner halves.
    cv.ring({w * 0.2f, h * 0.32f}, w * 0.1f, 6, Paint::solid(kInk));
    cv.ring({w * 0.8f, h * 0.32f}, w * 0.1f, 6, Paint::solid(kInk));
    outlined(cv, sdf, 0, 0, w, h, vgrad(h * 0.14f, h * 0.86f, Color::hex(0xFFC21F)));
    cv.star({w / 2, h * 0.34f}, w * 0.12f, w * 0.05f, 5, 0, Paint::solid(Color::hex(0xFFF3B0)));
}

void calendar(Canvas& cv, float w, float h) {
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h * 0.56f}, {w * 0.34f, h * 0.3f}, 8);
        },
        0, 0, w, h, Paint::solid(kWhite));
    // The red header has the width of the page and starts at its top edge, 0.56 - 0.3 = 0.26 of
    // the height. It is painted after the page so that it covers that part.
    cv.roundRect(w * 0.16f, h * 0.26f, w * 0.84f, h * 0.42f, 6, Paint::solid(Color::hex(0xFF4F5E)));
    // Three columns by two rows of days. The last one, column 2 of row 1, is green as the marked
    // day.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            cv.roundRect(w * (0.24f + i * 0.19f), h * (0.5f + j * 0.14f), w * (0.36f + i * 0.19f),
                         h * (0.6f + j * 0.14f), 2,
                         Paint::solid(j == 1 && i == 2 ? Color::hex(0x4FD65B) : Color::hex(0xC8CCD8)));
    for (float x : {0.32f, 0.68f})
        cv.roundRect(w * x - 3, h * 0.18f, w * x + 3, h * 0.32f, 3, Paint::solid(kInk));
}

void taskList(Canvas& cv, float w, float h) {
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h / 2}, {w * 0.3f, h * 0.36f}, 8);
        },
        0, 0, w, h, Paint::solid(Color::hex(0xFFF3D6)));
    // Rows sit at 0.32, 0.5 and 0.68 of the height. The first has a green dot and reads as done;
    // the other two are grey.
    for (int i = 0; i < 3; ++i) {
        float y = h * (0.32f + i * 0.18f);
        cv.circle({w * 0.34f, y}, 5, Paint::solid(i == 0 ? Color::hex(0x4FD65B) : Color::hex(0xC8CCD8)));
        cv.roundRect(w * 0.44f, y - 3, w * 0.7f, y + 3, 3, Paint::solid(Color::hex(0x9AA6C0)));
    }
}

void shop(Canvas& cv, float w, float h) {
    std::vector<Vec2> o{
        {w * 0.14f, h * 0.28f}, {w * 0.86f, h * 0.28f}, {w * 0.78f, h * 0.62f}, {w * 0.26f, h * 0.62f}};
    // The handle goes first, so the basket's rim is painted over its right end.
    cv.line({w * 0.06f, h * 0.2f}, {w * 0.16f, h * 0.2f}, 8, Paint::solid(kInk));
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, o) - 3; }, 0, 0, w, h,
        vgrad(h * 0.28f, h * 0.62f, Color::hex(0x3F9BFF)));
    for (float x : {0.34f, 0.7f}) cv.circle({w * x, h * 0.78f}, w * 0.08f, Paint::solid(kInk));
}

void wheelIcon(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    float r = w * 0.38f;
    outlined(
        cv, [=](Vec2 p) { return Canvas::sdCircle(p, c, r); }, 0, 0, w, h, Paint::solid(kWhite));
    const uint32_t cols[] = {0xFF4F5E, 0xFFC21F, 0x4FD65B, 0x3F9BFF, 0x8A5CFF, 0xFF8A2F};
    // Six wedges of 60 degrees in radius r - 3, so a thin white edge of the disc stays visible.
    // The extra point halfway along the arc makes up for drawing the curve with straight lines: at
    // a width of 96 a plain chord would sink to 29.0 px from the centre, while this point stands
    // at 34.1, still inside the disc's 36.5.
    for (int i = 0; i < 6; ++i) {
        float a0 = i * kPi / 3, a1 = (i + 1) * kPi / 3;
        cv.polygon({c,
                    {c.x + std::cos(a0) * (r - 3), c.y + std::sin(a0) * (r - 3)},
                    {c.x + std::cos((a0 + a1) / 2) * (r - 3) * 1.02f,
                     c.y + std::sin((a0 + a1) / 2) * (r - 3) * 1.02f},
                    {c.x + std::cos(a1) * (r - 3), c.y + std::sin(a1) * (r - 3)}},
                   Paint::solid(Color::hex(cols[i])));
    }
    // The hub is painted last to cover the spot where the six wedge tips meet.
    cv.circle(c, 8, Paint::solid(kInk));
}

void bolt(Canvas& cv, float w, float h) {
    std::vector<Vec2> o{{w * 0.58f, h * 0.1f}, {w * 0.22f, h * 0.56f}, {w * 0.46f, h * 0.56f},
                        {w * 0.38f, h * 0.9f}, {w * 0.78f, h * 0.4f},  {w * 0.54f, h * 0.4f},
                        {w * 0.66f, h * 0.1f}};
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, o) - 1; }, 0, 0, w, h,
        vgrad(h * 0.1f, h * 0.9f, Color::hex(0xFFC21F)));
}

void merge(Canvas& cv, float w, float h) {
    // The right ball is painted second and overlaps the left one a little: the centres are 0.36w
    // apart and the radii add up to 0.4w. The radial gradient's centre is moved up and left so
    // that both balls look lit from there.
    for (float s : {-1.0f, 1.0f}) {
        Vec2 c{w / 2 + s * w * 0.18f, h * 0.58f};
        outlined(
            cv, [=](Vec2 p) { return Canvas::sdCircle(p, c, w * 0.2f); }, 0, 0, w, h,
            Paint::radial({c.x - 5, c.y - 5}, w * 0.22f, Color::hex(0xFFB3D4), Color::hex(0xFF4FA3)));
    }
    cv.line({w * 0.5f, h * 0.1f}, {w * 0.5f, h * 0.32f}, 6, Paint::solid(kInk));
    cv.polygon({{w * 0.4f, h * 0.26f}, {w * 0.6f, h * 0.26f}, {w * 0.5f, h * 0.38f}}, Paint::solid(kInk));
}

void ballIcon(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    outlined(
        cv, [=](Vec2 p) { return Canvas::sdCircle(p, c, w * 0.36f); }, 0, 0, w, h,
        Paint::radial({c.x - 8, c.y - 8}, w * 0.4f, Color::hex(0x9CDCFF), Color::hex(0x2F8BFF)));
    for (float s : {-1.0f, 1.0f}) cv.ellipse({c.x + s * w * 0.1f, c.y - 2}, {4, 6}, Paint::solid(kInk));
    // Angles from 30 to 150 lie below the centre because y grows down, which makes this arc a
    // smile.
    cv.arc({c.x, c.y + 2}, w * 0.1f, 4, 30, 150, Paint::solid(kInk));
}

void trampolineIcon(Canvas& cv, float w, float h) {
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h * 0.74f}, {w * 0.36f, h * 0.07f}, 6);
        },
        0, 0, w, h, Paint::solid(Color::hex(0xFF3FA8)));
    // Passing 0.7 of the height moves the arrow's centre up to y 33.6 in a 96 px cell. Pointing
    // up, its tail ends at 33.6 + 30.7 = 64.3, which is also the top edge of the bed at 0.67h, so
    // the arrow seems to rise from it.
    arrow(cv, w, h * 0.7f, -90);
}

// The trough has the same 6 px inset and corner radius as barFill(), and both sprites are 96 by 40
// in defs(). A full bar laid over it therefore covers the trough and leaves the dark rim visible.
// Keep the two in step.
void barBack(Canvas& cv, float w, float h) {
    cv.roundRect(2, 2, w - 2, h - 2, h / 2, Paint::solid(kInk));
    cv.roundRect(6, 6, w - 6, h - 6, h / 2 - 4, Paint::solid(Color::hex(0x4A4466)));
}

void barFill(Canvas& cv, float w, float h) {
    cv.roundRect(6, 6, w - 6, h - 6, h / 2 - 4,
                 Paint::vertical(6, Color::hex(0x9CF07A), h - 6, Color::hex(0x3FBF4F)));
    cv.roundRect(12, 9, w - 12, h * 0.42f, 5, Paint::solid(kWhite.withAlpha(0.4f)));
}

void badge(Canvas& cv, float w, float h, Color c) {
    cv.roundRect(2, 2, w - 2, h - 2, h / 2, Paint::solid(kWhite));
    cv.roundRect(6, 6, w - 6, h - 6, h / 2 - 4, vgrad(6, h - 6, c));
}

void cardBack(Canvas& cv, float w, float h) {
    panel(cv, w, h, Color::hex(0x6A4FFF), kWhite, 22);
    // The stripe positions are fixed pixels chosen against the 160 px card width: starts run from
    // x 20 to 150, and each stripe leans 60 px to the left on its way down. A card of another
    // width needs new numbers.
    for (int i = 0; i < 6; ++i)
        cv.line({20.0f + i * 26, 20}, {-40.0f + i * 26, h - 24}, 8, Paint::solid(kWhite.withAlpha(0.12f)));
    cv.circle({w / 2, h / 2}, 34, Paint::solid(Color::hex(0x8A6FFF)));
    cv.star({w / 2, h / 2 + 2}, 26, 11, 5, 0, Paint::solid(Color::hex(0xFFD23F)), 2);
}

void cardFace(Canvas& cv, float w, float h) {
    panel(cv, w, h, Color::hex(0xFFF8EC), Color::hex(0xFFC21F), 22);
    cv.roundRect(18, 18, w - 18, h * 0.62f, 14,
                 Paint::vertical(18, Color::hex(0xDDF3FF), h * 0.62f, Color::hex(0xA8DCFF)));
}

void wheelSegment(Canvas& cv, float w, float h) {
    // A 60 degree wedge (one of six) with its apex at the bottom centre, white so the wheel can
    // tint it.
    Vec2 apex{w / 2, h - 2};
    // Radius and apex leave 2 px free at top and bottom. With the 200 by 200 cell the apex is at
    // (100, 198) and r is 196, so the wedge spans x from 100 - 98 = 2 to 198. It fits because the
    // cell is at least as wide as it is high.
    float r = h - 4;
    std::vector<Vec2> o{apex};
    // Thirteen points at 5 degree steps from -120 to -60 trace the arc; -90 is straight up. The
    // division is done in float because 60.0f comes first, so no step is lost to integer rounding.
    for (int i = 0; i <= 12; ++i) {
        float a = (-90 - 30.0f + 60.0f * i / 12) * kPi / 180;
        o.push_back({apex.x + std::cos(a) * r, apex.y + std::sin(a) * r});
    }
    cv.polygon(o, Paint::radial(apex, r, Color::hex(0xF2F2F2), kWhite));
}

void wheelRim(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    cv.ring(c, w * 0.45f, w * 0.07f, Paint::solid(Color::hex(0xE89B12)));
    cv.ring(c, w * 0.45f, w * 0.05f, Paint::vertical(0, Color::hex(0xFFE45C), h, Color::hex(0xFFB81F)));
    // Sixteen lights at 22.5 degree steps along the middle of the ring. The count is even, so the
    // two colours still alternate where the last light meets the first.
    for (int i = 0; i < 16; ++i) {
        float a = i * kPi / 8;
        cv.circle({c.x + std::cos(a) * w * 0.45f, c.y + std::sin(a) * w * 0.45f}, 4.5f,
                  Paint::solid(i % 2 ? kWhite : Color::hex(0xFF6F8A)));
    }
}

void wheelPointer(Canvas& cv, float w, float h) {
    std::vector<Vec2> o{{w * 0.2f, h * 0.12f}, {w * 0.8f, h * 0.12f}, {w * 0.5f, h * 0.88f}};
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, o) - 5; }, 0, 0, w, h,
        vgrad(0, h, Color::hex(0xFF4F5E)));
    cv.circle({w / 2, h * 0.3f}, w * 0.1f, Paint::solid(kWhite));
}

void glow(Canvas& cv, float w, float h) {
    Vec2 c{w / 2, h / 2};
    // Twelve rays start 30 degrees apart and are about 12.9 degrees wide, so the gaps are a little
    // wider than the rays. Their colour fades to zero alpha at w / 2, where the polygons end, so
    // the cut edges do not show.
    for (int i = 0; i < 12; ++i) {
        float a0 = i * kPi / 6, a1 = a0 + kPi / 14;
        cv.polygon({c,
                    {c.x + std::cos(a0) * w / 2, c.y + std::sin(a0) * h / 2},
                    {c.x + std::cos(a1) * w / 2, c.y + std::sin(a1) * h / 2}},
                   Paint::radial(c, w / 2, Color(1, 1, 0.85f, 0.55f), Color(1, 1, 0.85f, 0)));
    }
    cv.circle(c, w * 0.3f, Paint::radial(c, w * 0.3f, Color(1, 1, 0.9f, 0.8f), Color(1, 1, 0.9f, 0)));
}

void title(Canvas& cv, float w, float h, Color c) {
    // Ribbon banner with folded tails.
    for (float s : {-1.0f, 1.0f}) {
        float x = s < 0 ? 2 : w - 2;
        float xi = s < 0 ? 34 : w - 34;
        cv.polygon({{x, h * 0.34f},
                    {xi, h * 0.34f},
                    {xi, h * 0.9f},
                    {x, h * 0.9f},
                    {x + s * -14 * -1 + (s < 0 ? 14 : -14), h * 0.62f}},
                   Paint::solid(shade(c, 0.65f)));
    }
    cv.roundRect(20, 6, w - 20, h * 0.78f, 14, Paint::solid(shade(c, 0.55f)));
    cv.roundRect(20, 4, w - 20, h * 0.72f, 14, Paint::vertical(4, shade(c, 1.3f), h * 0.72f, c));
    cv.roundRect(30, 9, w - 30, h * 0.3f, 8, Paint::solid(kWhite.withAlpha(0.3f)));
}

// The locked and open plates share their geometry, so unlocking a place changes the colours and
// removes the padlock without moving an edge. lock() scales with the cell and is reused here at
// plate size.
void placeSprite(Canvas& cv, float w, float h, bool locked) {
    Color rim = locked ? Color::hex(0x6D7489) : Color::hex(0xE8B872);
    Color top = locked ? Color::hex(0x9AA3B5) : Color::hex(0xFFF1D6);
    cv.roundRect(4, 10, w - 4, h - 2, 26, Paint::solid(Color(0, 0, 0, 0.2f)), 3);
    cv.roundRect(4, 4, w - 4, h - 6, 24, Paint::solid(rim));
    cv.roundRect(12, 10, w - 12, h - 16, 18, Paint::vertical(10, shade(top, 1.05f), h - 16, top));
    if (locked) lock(cv, w, h);
}

void recycleSprite(Canvas& cv, float w, float h) {
    std::vector<Vec2> body{
        {w * 0.24f, h * 0.3f}, {w * 0.76f, h * 0.3f}, {w * 0.7f, h * 0.9f}, {w * 0.3f, h * 0.9f}};
    outlined(
        cv, [&](Vec2 p) { return Canvas::sdPolygon(p, body) - 3; }, 0, 0, w, h,
        vgrad(h * 0.3f, h * 0.9f, Color::hex(0x3FC86F)));
    outlined(
        cv,
        [=](Vec2 p) {
            return Canvas::sdRoundBox(p, {w / 2, h * 0.22f}, {w * 0.32f, h * 0.05f}, 4);
        },
        0, 0, w, h, Paint::solid(Color::hex(0x2FA85A)));
    // Three arcs of 70 degrees start 120 degrees apart, which leaves gaps of 50 degrees and gives
    // a broken ring on the bin.
    for (int i = 0; i < 3; ++i) {
        float a = (i * 120 - 90) * kPi / 180;
        cv.arc({w / 2, h * 0.6f}, w * 0.13f, 5, i * 120.0f - 60, i * 120.0f + 10, Paint::solid(kWhite));
        (void)a;
    }
}

// Builds the full sprite list. Paths have to be unique, because paint() takes the first Def with a
// matching path; a duplicate would get a cell of its own but be drawn with the first one's
// painter. List order also counts: among sprites of equal height on a sheet, the earlier one is
// placed first, so inserting or moving lines shifts atlas coordinates.
std::vector<Def> defs() {
    std::vector<Def> d;
    // Shortcut for sprites with the same border on all four sides; 0 is used for those without
    // borders. Sprites with uneven borders are pushed directly.
    auto add = [&](std::string path, int sheet, int w, int h, int border, Painter p) {
        d.push_back({std::move(path), sheet, w, h, border, border, border, border, std::move(p)});
    };
    const std::pair<const char*, uint32_t> buttons[] = {{"green", 0x4FD65B},  {"blue", 0x3F9BFF},
                                                        {"orange", 0xFF9A2F}, {"red", 0xFF4F5E},
                                                        {"purple", 0x9B5CFF}, {"grey", 0xA8AFC0}};
    for (auto [name, rgb] : buttons) {
        // The colour is captured by value because the painter is stored and runs long after this
        // loop variable is gone. A capture by reference would dangle. The theme titles below need
        // the same.
        Color c = Color::hex(rgb);
        d.push_back({std::string("UI/button_") + name, 0, 160, 100, 44, 44, 36, 48,
                     [c](Canvas& cv, float w, float h) { button(cv, w, h, c); }});
    }
    add("UI/panel", 0, 128, 128, 48,
        [](Canvas& cv, float w, float h) { panel(cv, w, h, Color::hex(0xFFF8EC), kWhite, 34); });
    add("UI/panel_popup", 0, 160, 160, 64, [](Canvas& cv, float w, float h) {
        panel(cv, w, h, Color::hex(0xFFF3DE), Color::hex(0x6A4FD8), 40);
    });
    add("UI/panel_dark", 0, 128, 128, 48, [](Canvas& cv, float w, float h) {
        cv.roundRect(2, 2, w - 2, h - 2, 34, Paint::solid(Color(0.09f, 0.07f, 0.2f, 0.72f)));
    });
    add("UI/panel_inner", 0, 96, 96, 36, [](Canvas& cv, float w, float h) {
        cv.roundRect(2, 2, w - 2, h - 2, 24, Paint::solid(Color::hex(0xE8DCC8)));
        cv.roundRect(4, 6, w - 4, h - 3, 22, Paint::solid(Color::hex(0xF6EEDF)));
    });
    add("UI/tab_normal", 0, 128, 96, 40,
        [](Canvas& cv, float w, float h) { button(cv, w, h, Color::hex(0xB8BCD0)); });
    add("UI/tab_selected", 0, 128, 96, 40,
        [](Canvas& cv, float w, float h) { button(cv, w, h, Color::hex(0xFFC21F)); });
    add("UI/progress_back", 0, 96, 40, 18, barBack);
    add("UI/progress_fill", 0, 96, 40, 18, barFill);
    add("UI/badge_red", 0, 48, 48, 0, [](Canvas& cv, float w, float h) {
        cv.circle({w / 2, h / 2}, w / 2 - 2, Paint::solid(kWhite));
        cv.circle({w / 2, h / 2}, w / 2 - 6, vgrad(6, h - 6, Color::hex(0xFF3F4F)));
    });
    // A switch's knob: white, with a soft rim to stand off the track.
    add("UI/knob", 0, 48, 48, 0, [](Canvas& cv, float w, float h) {
        cv.circle({w / 2, h / 2}, w / 2 - 2, Paint::solid(Color::hex(0xC9C3DD)));
        cv.circle({w / 2, h / 2}, w / 2 - 5, vgrad(5, h - 5, Color::hex(0xFFFFFF)));
    });
    // The borders leave a narrow middle strip: 48 - 22 - 22 = 4 px of height here, and 56 - 26 -
    // 26 = 4 for the level badge. If a size shrinks, shrink its borders too, so that they do not
    // overlap.
    d.push_back({"UI/badge_new", 0, 96, 48, 22, 22, 22, 22,
                 [](Canvas& cv, float w, float h) { badge(cv, w, h, Color::hex(0xFF3F4F)); }});
    d.push_back({"UI/badge_level", 0, 80, 56, 26, 26, 26, 26,
                 [](Canvas& cv, float w, float h) { badge(cv, w, h, Color::hex(0x3F6BFF)); }});
    // Edge length in pixels shared by the plain icons and the task icons. Strokes given in fixed
    // pixels inside the painters are tuned to this size and do not scale with it.
    const int I = 96;
    auto icon = [&](const char* name, Painter p) {
        add(std::string("UI/") + name, 0, I, I, 0, std::move(p));
    };
    icon("coin", coin);
    icon("diamond", diamond);
    icon("lock", lock);
    icon("hand", hand);
    icon("ticket", ticket);
    icon("gear", gear);
    icon("star", [](Canvas& cv, float w, float h) { starIcon(cv, w, h, true); });
    icon("star_empty", [](Canvas& cv, float w, float h) { starIcon(cv, w, h, false); });
    icon("crown", crown);
    icon("close", closeX);
    icon("check", check);
    icon("video", video);
    icon("sound_on", [](Canvas& cv, float w, float h) { speaker(cv, w, h, true); });
    icon("sound_off", [](Canvas& cv, float w, float h) { speaker(cv, w, h, false); });
    icon("music_on", [](Canvas& cv, float w, float h) { music(cv, w, h, true); });
    icon("music_off", [](Canvas& cv, float w, float h) { music(cv, w, h, false); });
    icon("vibration_on", [](Canvas& cv, float w, float h) { vibration(cv, w, h, true); });
    icon("vibration_off", [](Canvas& cv, float w, float h) { vibration(cv, w, h, false); });
    icon("arrow_right", [](Canvas& cv, float w, float h) { arrow(cv, w, h, 0); });
    icon("arrow_left", [](Canvas& cv, float w, float h) { arrow(cv, w, h, 180); });
    icon("arrow_up", [](Canvas& cv, float w, float h) { arrow(cv, w, h, -90); });
    icon("arrow_down", [](Canvas& cv, float w, float h) { arrow(cv, w, h, 90); });
    icon("play", play);
    icon("pause", pause);
    icon("home", home);
    icon("plus", plus);
    icon("gift",
         [](Canvas& cv, float w, float h) { gift(cv, w, h, Color::hex(0xFF4F6C), Color::hex(0xFFE45C)); });
    icon("trophy", trophy);
    icon("calendar", calendar);
    icon("tasks", taskList);
    icon("shop", shop);
    icon("wheel", wheelIcon);
    icon("boost", bolt);
    // Second sheet: cards, wheel, glow, titles, hub pictures, task icons.
    add("UI/card_back", 1, 160, 224, 40, cardBack);
    add("UI/card_face", 1, 160, 224, 40, cardFace);
    add("UI/wheel_segment", 1, 200, 200, 0, wheelSegment);
    add("UI/wheel_rim", 1, 256, 256, 0, wheelRim);
    add("UI/wheel_pointer", 1, 64, 80, 0, wheelPointer);
    add("UI/glow", 1, 224, 224, 0, glow);
    // One title banner per theme, named by theme index, so the number of sprites on the second
    // sheet grows with kThemeCount. The colour is read when the list is built; a later change to
    // the palette would not reach it.
    for (int t = 0; t < ThemePalette::kThemeCount; ++t) {
        Color c = ThemePalette::theme(t).ui;
        d.push_back({"UI/title_" + std::to_string(t), 1, 224, 88, 56, 56, 30, 40,
                     [c](Canvas& cv, float w, float h) { title(cv, w, h, c); }});
    }
    add("UI/place", 1, 128, 128, 40, [](Canvas& cv, float w, float h) { placeSprite(cv, w, h, false); });
    add("UI/place_locked", 1, 128, 128, 40,
        [](Canvas& cv, float w, float h) { placeSprite(cv, w, h, true); });
    add("UI/gift_small", 1, 128, 128, 0,
        [](Canvas& cv, float w, float h) { gift(cv, w, h, Color::hex(0xFF4F6C), Color::hex(0xFFF3D6)); });
    add("UI/gift_big", 1, 128, 128, 0,
        [](Canvas& cv, float w, float h) { gift(cv, w, h, Color::hex(0x8A4FFF), Color::hex(0xFFD23F)); });
    add("UI/recycle_bin", 1, 128, 128, 0, recycleSprite);
    add("UI/plane_shadow", 1, 128, 48, 0, [](Canvas& cv, float w, float h) {
        cv.ellipse({w / 2, h / 2}, {w / 2 - 8, h / 2 - 8}, Paint::solid(Color(0, 0, 0, 0.25f)), 8);
    });
    add("UI/confetti", 1, 32, 32, 0, [](Canvas& cv, float w, float h) {
        cv.roundRect(w * 0.2f, h * 0.35f, w * 0.8f, h * 0.65f, 3, Paint::solid(kWhite));
    });
    // Task icons by TaskLogic: 1 mission/game task, 2 merge, 3 watch ad, 4 own ball, 5 games,
    // 6 diamonds, 7 score, 8 jump, 9 boost.
    const Painter tasks[] = {[](Canvas& cv, float w, float h) { starIcon(cv, w, h, true); },
                             merge,
                             video,
                             ballIcon,
                             play,
                             diamond,
                             trophy,
                             trampolineIcon,
                             bolt};
    // A painter's place in the array sets its name: index 0 becomes task-1 and index 8 becomes
    // task-9. The bound is written out, so adding a painter means changing it as well, and
    // inserting one in the middle renumbers those after it.
    for (int i = 0; i < 9; ++i) {
        // Copied and then captured by value, since the tasks array is local to this function and
        // the painter runs after it has returned.
        Painter inner = tasks[i];
        add("Tasks/task-" + std::to_string(i + 1), 1, I, I, 0, [inner](Canvas& cv, float w, float h) {
            // The cream disc goes under the icon. The inner painter gets the full cell size, so it
            // draws exactly as it does for its plain icon.
            cv.circle({w / 2, h / 2}, w / 2 - 2, Paint::solid(Color::hex(0xFFF1D6)));
            inner(cv, w, h);
        });
    }
    return d;
}

// Built on the first call and kept for the life of the program. pack() and paint() both read this
// one list, which is why a path in the layout can be found again when painting.
const std::vector<Def>& allDefs() {
    static const std::vector<Def> d = defs();
    return d;
}

// Shelf packing, one sheet after the other: sprites go left to right in rows, and a row is as high
// as its tallest cell. The result depends on nothing but the list, so the same list gives the same
// coordinates on each run. A Def whose sheet is neither 0 nor 1 is taken by no pass and gets no
// entry.
std::vector<UiAtlas::Entry> pack() {
    std::vector<UiAtlas::Entry> out;
    const auto& d = allDefs();
    for (int sheet = 0; sheet < 2; ++sheet) {
        std::vector<size_t> order;
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i].sheet == sheet) order.push_back(i);
        // Shelves by descending height keep the waste small.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return d[a].h > d[b].h; });
        int x = 0, y = 0, shelf = 0;
        for (size_t i : order) {
            const Def& e = d[i];
            // The cell includes padding on both sides, so neighbouring sprites are 2 * kPad apart
            // and those at the sheet's edge still keep kPad.
            int w = e.w + 2 * UiAtlas::kPad, h = e.h + 2 * UiAtlas::kPad;
            // A cell that ends exactly at kSize still fits. Otherwise a new shelf starts below the
            // current one, at a distance of the tallest cell placed on it.
            if (x + w > UiAtlas::kSize) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            // The entry holds the sprite's own rectangle without padding: the position is moved in
            // by kPad and the size stays as defined. height() has to add the lower padding back
            // for this reason.
            out.push_back({e.path, UiAtlas::kTextures[sheet], x + UiAtlas::kPad, y + UiAtlas::kPad, e.w, e.h,
                           e.bl, e.br, e.bt, e.bb});
            x += w;
            shelf = std::max(shelf, h);
        }
    }
    return out;
}
}  // namespace

// Indexed by Def::sheet. The array length matches the two passes in pack(), so a third sheet needs
// both changed.
const char* const UiAtlas::kTextures[2] = {"UI/atlas", "UI/atlas2"};

// Packs once and returns the same vector from then on, so references to its entries stay valid.
const std::vector<UiAtlas::Entry>& UiAtlas::layout() {
    static const std::vector<Entry> l = pack();
    return l;
}

// Finds the lowest used row, lower padding included, and rounds it up to a multiple of 8: 701 rows
// give 708 / 8 = 88, times 8 = 704. A name that matches no entry leaves rows at 1 and yields 8.
// The result is capped at kSize, so a sheet's shelves have to fit within that many rows.
int UiAtlas::height(const std::string& texture) {
    int rows = 1;
    for (const Entry& e : layout())
        if (e.texture == texture) rows = std::max(rows, e.y + e.height + kPad);
    return std::min(kSize, (rows + 7) / 8 * 8);
}

// Paints one sheet by walking the layout and skipping entries of the other texture. An unknown
// name gives a canvas 8 rows high with nothing painted on it.
platform::ImageData UiAtlas::paint(const std::string& texture) {
    Canvas cv(kSize, height(texture));
    const auto& d = allDefs();
    for (const Entry& e : layout()) {
        if (e.texture != texture) continue;
        for (const Def& def : d)
            if (def.path == e.path) {
                // Has to come before the painter runs. Painters receive just a width and a height
                // and draw from 0, so the canvas is the one place that knows where the cell lies
                // in the sheet.
                cv.setCell(e.x, e.y, e.width, e.height);
                def.paint(cv, static_cast<float>(e.width), static_cast<float>(e.height));
                break;
            }
    }
    return cv.take();
}

}  // namespace content
