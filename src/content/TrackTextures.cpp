/*
 * Paints the track's textures in code: plates, scenery, skies, tunnels and disks coloured from a
 * ThemePalette row, and effect pictures chosen by name. Each public method makes a Canvas, lays
 * shapes on it from back to front and hands the pixels over with take(), so the order of the draw
 * calls decides what stays visible. No state is kept between calls, and the sky's random scatter
 * is seeded from its arguments, so equal arguments paint equal pictures. The pixel columns of
 * plates and scenery must agree with the uvs that TrackMeshes writes.
 */
#include "content/TrackTextures.h"

#include <vector>

#include <algorithm>

#include <cmath>
#include <string>

#include "content/Canvas.h"
#include "content/ThemePalette.h"

namespace content {

namespace {
constexpr float kPi = 3.14159265358979f;

Color diskColor(const ThemeColors& t, char kind) {
    return kind == 'c' ? t.diskCircle : (kind == 'd' ? t.diskDiamond : t.diskTriangle);
}

// Coordinates below are pixels on the 64 x 64 canvas that fixed() passes in, with m its middle and
// y growing downwards.
void particle(Canvas& cv, int eff, Color c) {
    const float s = 64, m = 32;
    const Paint white = Paint::solid(Color::white());
    switch (eff) {
        case 1:  // light: a bolt
            cv.polygon({{36, 4}, {16, 36}, {30, 36}, {24, 60}, {48, 24}, {34, 24}, {42, 4}}, Paint::solid(c));
            cv.polygon({{36, 10}, {22, 33}, {33, 33}, {28, 50}, {42, 27}, {31, 27}}, white);
            break;
        case 2:  // fire: a flame
            // The shape is a distance function, negative inside; taking the smaller of two
            // distances joins the shapes into one outline.
            cv.fill(
                8, 4, 56, 60,
                [](Vec2 p) {
                    // Scaled so that the ellipse with radii 22 and 20 becomes a unit circle; the
                    // factor 20 below brings the result back to roughly pixels, so that it can be
                    // compared with tip.
                    Vec2 q{(p.x - 32) / 22, (p.y - 40) / 20};
                    float body = q.length() - 1;
                    // A spike whose half-width grows by 0.55 pixel per row below y = 6: at (32,
                    // 26) the distance to the segment is 0 and 20 * 0.55 = 11, which gives -11,
                    // well inside.
                    float tip = Canvas::sdSegment(p, {32, 6}, {32, 40}) - (p.y - 6) * 0.55f;
                    return std::min(body * 20, tip);
                },
                Paint::vertical(4, Color::hex(0xFFE53F), 60, c));
            cv.ellipse({32, 46}, {9, 11}, Paint::solid(Color::hex(0xFFF6C0)));
            break;
        case 3:  // teleport: a swirl
            // Each arc covers 220 degrees and starts 120 after the one inside it, at radii 10, 18
            // and 26, so the gaps wind outwards.
            for (int i = 0; i < 3; ++i)
                cv.arc({m, m}, 10.0f + i * 8, 5, i * 120.0f, i * 120.0f + 220, Paint::solid(c));
            cv.circle({m, m}, 5, white);
            break;
        case 4:  // water: a drop
            cv.fill(
                10, 4, 54, 60,
                [](Vec2 p) {
                    float body = Canvas::sdCircle(p, {32, 42}, 16);
                    // The triangle's lower corners lie about 16.2 pixels from the circle's centre,
                    // almost on its radius of 16, so the sides run into the round part without a
                    // step.
                    float tip = Canvas::sdPolygon(p, {{32, 4}, {47, 36}, {17, 36}});
                    return std::min(body, tip);
                },
                Paint::vertical(4, shade(c, 1.4f), 60, c));
            cv.ellipse({26, 42}, {4, 7}, Paint::solid(Color::white().withAlpha(0.8f)));
            break;
        case 5:  // snow: a flake
            // Three lines through the middle, 60 degrees apart, make six arms; k picks the end of
            // a line that gets the two twigs.
            for (int i = 0; i < 3; ++i) {
                float a = i * kPi / 3;
                Vec2 d{std::cos(a) * 26, std::sin(a) * 26};
                cv.line({m - d.x, m - d.y}, {m + d.x, m + d.y}, 5, Paint::solid(c));
                for (float k : {-1.0f, 1.0f}) {
                    Vec2 tip{m + d.x * 0.6f * k, m + d.y * 0.6f * k};
                    Vec2 n{-d.y * 0.25f, d.x * 0.25f};
                    cv.line(tip, {tip.x + n.x + d.x * 0.2f * k, tip.y + n.y + d.y * 0.2f * k}, 3.5f,
                            Paint::solid(c));
                    cv.line(tip, {tip.x - n.x + d.x * 0.2f * k, tip.y - n.y + d.y * 0.2f * k}, 3.5f,
                            Paint::solid(c));
                }
            }
            cv.circle({m, m}, 5, white);
            break;
        case 6:  // star
            cv.star({m, m + 2}, 29, 13, 5, 0, Paint::radial({m, m}, 28, Color::white(), c), 3);
            break;
        case 7:  // music: a note
            cv.ellipse({22, 48}, {11, 8}, Paint::solid(c));
            cv.roundRect(29, 10, 34, 48, 2, Paint::solid(c));
            cv.polygon({{29, 10}, {50, 18}, {50, 28}, {34, 21}}, Paint::solid(c));
            break;
        default:
            cv.circle({m, m}, s * 0.4f, Paint::radial({m, m}, s * 0.4f, Color::white(), c.withAlpha(0)));
    }
}
}  // namespace

// Columns are a contract with the uvs in TrackMeshes: the top ends at 0.62 * 128 = 79, the side uv
// 0.69 falls on column 88, and the checker uvs 0.76 to 0.99 cover columns 97 to 126. Move a region
// here and the constants there must follow.
platform::ImageData TrackTextures::plate(int theme) {
    const ThemeColors& t = ThemePalette::theme(theme);
    Canvas cv(128, 128);
    // Top region: columns 0..79 (u 0..0.62) across the plate width.
    cv.roundRect(0, 0, 80, 128, 0, Paint::linear({0, 0}, t.plate, {40, 0}, t.plateLight));
    cv.roundRect(40, 0, 80, 128, 0, Paint::linear({40, 0}, t.plateLight, {80, 0}, t.plate));
    cv.roundRect(0, 0, 4, 128, 0, Paint::solid(t.plateSide));
    cv.roundRect(76, 0, 80, 128, 0, Paint::solid(t.plateSide));
    cv.roundRect(6, 0, 10, 128, 0, Paint::solid(t.edge));
    cv.roundRect(70, 0, 74, 128, 0, Paint::solid(t.edge));
    // Chevrons pointing down the track (v grows forward) make speed readable.
    for (int k = 0; k < 2; ++k) {
        // The chevrons sit 64 rows apart, half the height, so the spacing holds across the repeat:
        // 94 + 64 = 158, which is row 30 of the next tile. Rows 0 to 29 must stay free of them,
        // because the rollers sample rows 2 to 23.
        float y = 30.0f + k * 64;
        Color ch = t.stripe.withAlpha(0.55f);
        cv.polygon({{18, y}, {40, y + 16}, {62, y}, {62, y + 9}, {40, y + 25}, {18, y + 9}},
                   Paint::solid(ch));
    }
    // Side region (u ~0.69) and checker region (u 0.75..1).
    cv.roundRect(80, 0, 96, 128, 0, Paint::solid(t.plateSide));
    for (int y = 0; y < 128; y += 8)
        for (int x = 96; x < 128; x += 8) {
            bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            cv.roundRect(x, y, x + 8, y + 8, 0, Paint::solid(dark ? Color::hex(0x22222E) : Color::white()),
                         0.6f);
        }
    return cv.take();
}

platform::ImageData TrackTextures::decoration(int theme) {
    // Left half: the column's body, repeating downwards; right half: its top, light above dark.
    const ThemeColors& t = ThemePalette::theme(theme);
    Canvas cv(64, 128);
    cv.roundRect(32, 0, 64, 128, 0, Paint::vertical(0, shade(t.decorationLight, 1.2f), 128, t.decoration));
    switch (theme) {
        case 0:  // candy stick: pink and white twists under a pink sweet
            cv.roundRect(0, 0, 32, 128, 0, Paint::solid(Color::white()));
            // Twists drop 20 rows from left to right, so bands starting above the picture are
            // needed: k = -1 begins at row -24 on the left and shows as rows 0 to 8 on the right.
            for (int k = -4; k < 8; ++k) {
                const float y = k * 24.0f;
                cv.polygon({{0, y}, {32, y + 20}, {32, y + 32}, {0, y + 12}}, Paint::solid(t.decoration));
            }
            cv.roundRect(32, 0, 64, 128, 0, Paint::vertical(0, Color::hex(0xFFB3DA), 128, t.decoration));
            break;
        case 1:  // ice: pale at the edges of each facet, deep blue inside, frost on top
            cv.roundRect(0, 0, 32, 128, 0, Paint::linear({0, 0}, t.decorationLight, {32, 0}, t.decoration));
            for (float x : {3.0f, 14.0f, 25.0f})
                cv.roundRect(x, 0, x + 2, 128, 0, Paint::solid(Color::white().withAlpha(0.35f)));
            cv.roundRect(32, 0, 64, 128, 0, Paint::vertical(0, Color::white(), 128, t.decorationLight));
            break;
        case 2:  // towers: dark walls with rows of windows, some lit
            cv.roundRect(0, 0, 32, 128, 0, Paint::solid(shade(t.decoration, 0.45f)));
            for (int row = 0; row < 16; ++row)
                for (int col = 0; col < 4; ++col) {
                    // A fixed pattern instead of random numbers: row 0 gives 0, 3, 1, 4 and lights
                    // the first and third windows, row 1 gives 2, 0, 3, 1 and lights the second
                    // and fourth.
                    const bool lit = (row * 7 + col * 3) % 5 < 2;
                    const float x = 2.0f + col * 8, y = 2.0f + row * 8;
                    cv.roundRect(x, y, x + 5, y + 5, 0.5f,
                                 Paint::solid(lit ? Color::hex(0xFFD98A) : shade(t.decoration, 0.7f)));
                }
            cv.roundRect(32, 0, 64, 128, 0,
                         Paint::vertical(0, t.decorationLight, 128, shade(t.decoration, 0.6f)));
            break;
        case 3:  // trees: grooved bark under a leafy crown
            cv.roundRect(0, 0, 32, 128, 0, Paint::solid(Color::hex(0x7A4E2F)));
            for (float x : {4.0f, 12.0f, 21.0f, 28.0f})
                cv.roundRect(x, 0, x + 2, 128, 0, Paint::solid(Color::hex(0x5A361F)));
            cv.roundRect(32, 0, 64, 128, 0, Paint::vertical(0, t.decorationLight, 128, t.decoration));
            break;
        default:
            cv.roundRect(0, 0, 32, 128, 0, Paint::vertical(0, t.decorationLight, 128, t.decoration));
            break;
    }
    return cv.take();
}

namespace {

// A few soft clouds of round puffs, lit from above.
void cloud(Canvas& cv, Vec2 at, float size, Color body, Color shadow) {
    // Offsets and radii are in units of size, so a cloud is 3.25 sizes wide, from -1.6 to 1.65:
    // about 42 pixels at size 13. The two upper puffs come last and cover the others.
    const Vec2 puffs[] = {{0, 0}, {-1.1f, 0.35f}, {1.1f, 0.3f}, {-0.45f, -0.45f}, {0.5f, -0.35f}};
    const float radii[] = {0.75f, 0.5f, 0.55f, 0.55f, 0.6f};
    for (int i = 0; i < 5; ++i) {
        const Vec2 c{at.x + puffs[i].x * size, at.y + puffs[i].y * size};
        const float r = radii[i] * size;
        cv.circle(c, r, Paint::vertical(c.y - r, body, c.y + r, shadow), 1.5f);
    }
}

}  // namespace

platform::ImageData TrackTextures::sky(int theme, int skyColor) {
    // The backdrop covers the camera's whole view, so the picture is laid out as the screen: the
    // far track vanishes a little above the middle into the horizon colour, which is also the
    // fog's; the high sky is above it and the glow below the track never goes black.
    constexpr int W = 256, H = 448;
    // The glow line falls near row 152 and the horizon near row 206; the gradients below meet
    // there in a shared colour, so no seam shows.
    constexpr float kGlow = 0.34f * H, kHorizon = 0.46f * H;
    Canvas cv(W, H);
    // skyColor feeds the seed even for night themes, where it can change only the star scatter.
    uint32_t seed = 12345u + static_cast<uint32_t>(theme * 31 + skyColor);
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Drops the low 8 bits and divides by 2^24, so the result is at least 0 and below 1, and a
        // float holds it exactly. Every call advances the seed, so an added call shifts all later
        // values.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    if (theme == ThemePalette::kSkyTheme) {
        // Daylight: a deeper tone of the picked colour at the top, a light band over the horizon,
        // a sun and a few clouds.
        const Color c = ThemePalette::horizon(theme, skyColor);
        const Color top = mix(shade(c, 0.72f), Color::hex(0x4F8FEF), 0.25f);
        const Color band = mix(c, Color::white(), 0.5f);
        cv.roundRect(0, 0, W, kGlow, 0, Paint::vertical(0, top, kGlow, band));
        cv.roundRect(0, kGlow, W, kHorizon, 0, Paint::vertical(kGlow, band, kHorizon, c));
        cv.roundRect(0, kHorizon, W, H, 0, Paint::vertical(kHorizon, c, H, shade(c, 0.9f)));
        const Vec2 sun{196, 66};
        cv.circle(sun, 46, Paint::radial(sun, 46, Color::hex(0xFFF8D8).withAlpha(0.55f), c.withAlpha(0)), 2);
        cv.circle(sun, 19, Paint::radial({sun.x - 4, sun.y - 4}, 22, Color::white(), Color::hex(0xFFE9A0)));
        const Color shadow = mix(Color::white(), shade(c, 0.85f), 0.45f);
        for (int i = 0; i < 6; ++i) {
            // Braces evaluate left to right, so x takes its number before y. Clouds go down 22
            // rows at a time and shrink by 0.8 each, apart from the random part.
            const Vec2 at{20 + rnd() * 216, 40 + i * 22.0f + rnd() * 14};
            cloud(cv, at, 13 + rnd() * 9 - i * 0.8f, Color::white().withAlpha(0.92f),
                  shadow.withAlpha(0.92f));
        }
        return cv.take();
    }
    const ThemeColors& t = ThemePalette::theme(theme);
    const Color mid = mix(t.skyTop, t.skyGlow, 0.35f);
    cv.roundRect(0, 0, W, 0.18f * H, 0, Paint::vertical(0, t.skyTop, 0.18f * H, mid));
    cv.roundRect(0, 0.18f * H, W, kGlow, 0, Paint::vertical(0.18f * H, mid, kGlow, t.skyGlow));
    cv.roundRect(0, kGlow, W, kHorizon, 0, Paint::vertical(kGlow, t.skyGlow, kHorizon, t.skyHorizon));
    cv.roundRect(0, kHorizon, W, H, 0, Paint::vertical(kHorizon, t.skyHorizon, H, shade(t.skyHorizon, 0.8f)));
    // Stars: a fixed scatter, thinning toward the glow.
    if (theme != 2) {
        for (int i = 0; i < 140; ++i) {
            // Multiplying two random numbers crowds the stars near the top: the limit is row 161
            // but the average is about row 40.
            const float y = rnd() * rnd() * 0.36f * H;
            const float x = rnd() * W, r = 0.5f + rnd() * 1.0f;
            cv.circle({x, y}, r, Paint::solid(Color::white().withAlpha(0.45f + 0.55f * rnd())), 0.8f);
        }
    }
    switch (theme) {
        case 0: {  // candy: a ringed sweet planet and a small moon
            const Vec2 c{166, 84};
            cv.ellipse(c, {46, 10}, Paint::solid(Color::hex(0xFFD23F).withAlpha(0.85f)));
            // Covers the middle of the ellipse, leaving 46 - 27 = 19 pixels of it showing on each
            // side.
            cv.circle(c, 27,
                      Paint::radial({c.x - 8, c.y - 8}, 33, Color::hex(0xFFC8E6), Color::hex(0xB0246E)));
            cv.arc(c, 37, 5, 195, 345, Paint::solid(Color::hex(0xFFE680)));
            cv.circle({78, 52}, 9, Paint::radial({76, 50}, 11, Color::hex(0xB8F0FF), Color::hex(0x3FA8D8)));
            break;
        }
        case 1: {  // ocean night: a big pale moon in a halo
            const Vec2 c{104, 88};
            cv.circle(c, 44, Paint::solid(Color::hex(0x9CC8FF).withAlpha(0.18f)), 16);
            cv.circle(c, 25,
                      Paint::radial({c.x - 7, c.y - 7}, 31, Color::hex(0xFFFDF0), Color::hex(0xC0D0E4)));
            cv.circle({c.x + 8, c.y + 5}, 4.5f, Paint::solid(Color::hex(0xAFC0D6)));
            cv.circle({c.x - 9, c.y + 9}, 3.2f, Paint::solid(Color::hex(0xAFC0D6)));
            cv.circle({c.x - 2, c.y - 10}, 2.5f, Paint::solid(Color::hex(0xB8C8DC)));
            break;
        }
        case 2: {  // sunset: a huge banded sun low over the track and a few birds
            const Vec2 c{128, 124};
            cv.circle(c, 64, Paint::solid(Color::hex(0xFFD98A).withAlpha(0.22f)), 20);
            cv.circle(c, 46, Paint::vertical(c.y - 46, Color::hex(0xFFF08A), c.y + 46, Color::hex(0xFF3F6C)));
            for (int k = 0; k < 5; ++k) {
                // Bars thicken from 2 to 5.2 pixels towards the bottom; the last ends at 167.2,
                // just above the sun's lower rim at 170.
                const float y = c.y + 6 + k * 8.0f;
                cv.roundRect(c.x - 48, y, c.x + 48, y + 2.0f + k * 0.8f, 0,
                             Paint::solid(shade(t.skyGlow, 0.9f)));
            }
            for (const Vec2 b : {Vec2{64, 56}, Vec2{78, 46}, Vec2{200, 70}}) {
                cv.arc({b.x - 4, b.y}, 4.5f, 1.4f, 200, 340, Paint::solid(t.skyTop));
                cv.arc({b.x + 4, b.y}, 4.5f, 1.4f, 200, 340, Paint::solid(t.skyTop));
            }
            break;
        }
        default: {  // forest night: aurora curtains
            for (int band = 0; band < 3; ++band) {
                const float base = 30.0f + band * 34.0f;
                const Color c = band == 1 ? Color::hex(0x3FF2E0) : Color::hex(0x6FFF8A);
                // The step equals the column width of 2: a smaller step would blend the
                // translucent columns twice, a larger one would leave gaps.
                for (int x = 0; x < W; x += 2) {
                    const float y0 = base + 18 * std::sin(x * 0.035f + band * 1.7f);
                    const float h = 40 + 12 * std::sin(x * 0.06f + band);
                    cv.roundRect(static_cast<float>(x), y0, x + 2.0f, y0 + h, 0,
                                 Paint::vertical(y0, c.withAlpha(0.05f), y0 + h, c.withAlpha(0.3f)));
                }
            }
            break;
        }
    }
    return cv.take();
}

platform::ImageData TrackTextures::tunnel(int theme) {
    const ThemeColors& t = ThemePalette::theme(theme);
    Canvas cv(128, 128);
    // u runs around the channel, so the two gradients meet brightest at column 64, the floor of
    // the road.
    cv.roundRect(0, 0, 128, 128, 0,
                 Paint::linear({0, 0}, shade(t.tunnel, 0.8f), {64, 0}, shade(t.tunnel, 1.15f)));
    cv.roundRect(64, 0, 128, 128, 0,
                 Paint::linear({64, 0}, shade(t.tunnel, 1.15f), {128, 0}, shade(t.tunnel, 0.8f)));
    // Glowing lane lines along the road and rings across it.
    for (float x : {40.0f, 88.0f}) cv.roundRect(x - 2, 0, x + 2, 128, 0, Paint::solid(t.tunnelStripe));
    for (int i = 0; i < 2; ++i) {
        float y = 20.0f + i * 64;
        cv.roundRect(0, y, 128, y + 10, 0, Paint::solid(t.tunnelStripe.withAlpha(0.85f)));
    }
    return cv.take();
}

platform::ImageData TrackTextures::disk(int theme, char kind) {
    const ThemeColors& t = ThemePalette::theme(theme);
    const Color c = diskColor(t, kind);
    Canvas cv(128, 128);
    cv.clear(shade(c, 0.75f));
    const Vec2 m{64, 64};
    auto shape = [&](float r) -> std::vector<Vec2> {
        if (kind == 'd') return {{64, 64 - r}, {64 + r, 64}, {64, 64 + r}, {64 - r, 64}};
        std::vector<Vec2> p;
        for (int i = 0; i < 3; ++i) {
            // Corners at -90, 30 and 150 degrees, the angles of the triangle mesh in TrackMeshes,
            // so picture and piece line up.
            float a = (-90 + 120.0f * i) * kPi / 180;
            p.push_back({64 + std::cos(a) * r, 64 + std::sin(a) * r});
        }
        return p;
    };
    if (kind == 'c') {
        cv.circle(m, 62, Paint::solid(Color::white()));
        cv.circle(m, 56, Paint::radial(m, 56, shade(c, 1.3f), c));
        cv.ring(m, 34, 5, Paint::solid(Color::white().withAlpha(0.8f)));
        cv.circle(m, 12, Paint::solid(t.stripe));
    } else {
        float outer = kind == 'd' ? 64 : 62;
        cv.polygon(shape(outer), Paint::solid(Color::white()));
        // Pulling the corners in by 8 moves the edges by less: about 5.7 pixels on the diamond and
        // 4 on the triangle, which is the width of the white rim.
        cv.polygon(shape(outer - 8), Paint::radial(m, outer, shade(c, 1.3f), c));
        cv.polygon(shape(outer * 0.45f), Paint::solid(t.stripe));
    }
    return cv.take();
}

// Names are matched exactly, and an unknown one returns an empty ImageData that the caller has to
// expect.
platform::ImageData TrackTextures::fixed(std::string_view n) {
    if (n == "Track/danger") {
        Canvas cv(64, 64);
        cv.clear(Color::hex(0x1F1F28));
        // Stripes repeat every 32 columns and lean 64 columns over the 64 rows, so the picture
        // tiles both ways; the negative i fill the upper left.
        for (int i = -2; i < 4; ++i) {
            float x = i * 32.0f;
            cv.polygon({{x, 64}, {x + 16, 64}, {x + 80, 0}, {x + 64, 0}}, Paint::solid(Color::hex(0xFFD21F)));
        }
        return cv.take();
    }
    if (n == "Effects/landing_spark" || n == "Effects/speed_streak") {
        // Tapered streak along v: bright head at the top, fading tail.
        Canvas cv(32, 128);
        const bool spark = n == "Effects/landing_spark";
        Color head = spark ? Color::hex(0xFFF3B0) : Color::white();
        cv.fill(
            0, 0, 32, 128,
            [](Vec2 p) {
                // The half-width shrinks from 11 at the top to 1 at the bottom, as in 5 + 1 = 6 at
                // row 64.
                return Canvas::sdSegment(p, {16, 10}, {16, 122}) - (1 - p.y / 128) * 10 - 1;
            },
            Paint::vertical(0, head, 128, head.withAlpha(0)), 2.5f);
        return cv.take();
    }
    if (n == "Effects/landing_ring") {
        Canvas cv(128, 128);
        cv.ring({64, 64}, 52, 10, Paint::solid(Color::white().withAlpha(0.9f)));
        cv.ring({64, 64}, 52, 22, Paint::solid(Color::white().withAlpha(0.25f)));
        return cv.take();
    }
    if (n == "Effects/trail") {
        Canvas cv(64, 64);
        cv.roundRect(0, 0, 64, 64, 0,
                     Paint::linear({0, 0}, Color::white(), {64, 0}, Color::white().withAlpha(0)));
        return cv.take();
    }
    if (n == "Effects/glow") {
        Canvas cv(64, 64);
        cv.circle({32, 32}, 31, Paint::radial({32, 32}, 31, Color::white(), Color::white().withAlpha(0)));
        return cv.take();
    }
    if (n == "Effects/confetti") {
        // A tilted paper strip, white to take the particle's tint, its lower half in the shade of
        // a twist.
        Canvas cv(32, 32);
        cv.polygon({{4, 12}, {27, 6}, {29, 14}, {6, 20}}, Paint::solid(Color::white()));
        cv.polygon({{6, 20}, {29, 14}, {30, 19}, {7, 25}}, Paint::solid(Color::white().withAlpha(0.72f)));
        return cv.take();
    }
    // The prefix has 12 characters, so the size test must come before n[12] is read;
    // "Effects/fly_3" gives eff 3 and colors[2].
    if (n.substr(0, 12) == "Effects/fly_" && n.size() == 13 && n[12] >= '1' && n[12] <= '7') {
        // One colour for each case 1 to 7 of particle(), in that order; a new case needs an entry
        // here and a wider range above.
        static const uint32_t colors[] = {0xFFE53F, 0xFF6A1F, 0xB38CFF, 0x3FB8FF,
                                          0xBFEFFF, 0xFFD23F, 0xFF4FA3};
        Canvas cv(64, 64);
        int eff = n[12] - '0';
        particle(cv, eff, Color::hex(colors[eff - 1]));
        return cv.take();
    }
    return {};
}

}  // namespace content
