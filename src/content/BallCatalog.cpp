/*
 * Holds the fixed table that gives each ball level its colours, pattern, face, meshes and effect,
 * and answers lookups from it. A level is turned into a row by position, so the rows must stay in
 * level order without gaps. The two name lists beside the table repeat the distinct mesh names its
 * rows use, and they are kept by hand, so a new name in a row has to be added there too.
 * Everything here is constant and lives as long as the program, which is why the functions hand
 * out references and pointers without any ownership passing to the caller.
 */
#include "content/BallCatalog.h"

#include <algorithm>

namespace content {

namespace {
// Shortens the table's many colour cells. Each row is filled by position in the order of
// BallLook's fields: level, title, base, accent, detail, pattern, face, ballModel, model, eff,
// effectColor. Swapping two colours in a row therefore still compiles and only shows up as a wrong
// look.
constexpr Color h(uint32_t rgb) {
    return Color::hex(rgb);
}
using P = BallPattern;
using F = BallFace;

// Early levels are simple and friendly; later ones gain patterns, ornaments and effects, so a merge
// always looks like an upgrade. The title is the ball's English name in the ball table.
const BallLook kBalls[BallCatalog::kCount] = {
    {1, "Origin Ball", h(0xF4F1EA), h(0xD9D2C3), h(0x3A3A48), P::Solid, F::Smile, "Character", "", 0,
     h(0xFFFFFF)},
    {2, "Wow Face", h(0xFFD93F), h(0xFFB21F), h(0x3A2A1A), P::Solid, F::Wow, "Character", "", 0, h(0xFFE680)},
    {3, "Bubble Gum", h(0xFF7EB6), h(0xFFB3D4), h(0x4A1F33), P::Dots, F::Kawaii, "Character", "", 0,
     h(0xFFB3D4)},
    {4, "Sky Stripes", h(0x52B8FF), h(0xFFFFFF), h(0x173A66), P::Stripes, F::Smile, "Character", "", 0,
     h(0xA8DCFF)},
    {5, "Mint Drop", h(0x5FE3B0), h(0xE8FFF6), h(0x1A4A3A), P::Band, F::Wink, "Character", "", 0,
     h(0xB8FFE4)},
    {6, "Tabby Kitty", h(0xFFA44F), h(0xFFE0C2), h(0x4A2A12), P::Stripes, F::Cat, "Character", "EarsCat", 0,
     h(0xFFC58A)},
    {7, "Snow Bunny", h(0xFFFFFF), h(0xFFC2D6), h(0x3A3A48), P::Solid, F::Kawaii, "Character", "EarsBunny", 0,
     h(0xFFD6E4)},
    {8, "Teddy Bear", h(0xB07A4F), h(0xE8C39E), h(0x2A1A10), P::Solid, F::Smile, "Character", "EarsBear", 1,
     h(0xFFE9A8)},
    {9, "Baseball", h(0xFBF7EE), h(0xE0302F), h(0xE0302F), P::Tennis, F::None, "Character", "", 2,
     h(0xFF8A6F)},
    {10, "Beach Ball", h(0xFFFFFF), h(0xFF4F5E), h(0x2F8BFF), P::Beach, F::None, "Character", "", 4,
     h(0x6FD3FF)},
    {11, "Basketball", h(0xFF8A2F), h(0x2A1A10), h(0x2A1A10), P::Basket, F::None, "Character", "", 2,
     h(0xFFB03F)},
    {12, "Tennis Ball", h(0xD8F53F), h(0xFFFFFF), h(0x4A5A10), P::Tennis, F::None, "Character", "", 1,
     h(0xF0FF80)},
    {13, "Little Alien", h(0x6FD84F), h(0xC6FF8A), h(0x1F3A12), P::Spots, F::Grin, "Character", "Antenna", 4,
     h(0x9CFF6F)},
    {14, "Sleepy Sprout", h(0x9CE35F), h(0xFFF3A8), h(0x2A4A1A), P::Gradient, F::Sleepy, "Character", "Leaf",
     0, h(0xCFFF9C)},
    {15, "Cool Cat", h(0x8A5CFF), h(0xC6B3FF), h(0x1A1030), P::Solid, F::Cool, "Character", "EarsCat", 6,
     h(0xC6B3FF)},
    {16, "Checker Ball", h(0xFFFFFF), h(0xFF3F6C), h(0x3A1020), P::Checker, F::Smile, "BallLowPoly", "", 0,
     h(0xFF8FA8)},
    {17, "Watermelon", h(0x3FAF4F), h(0x9CEB6F), h(0x123A1A), P::Melon, F::Tongue, "Character", "Leaf", 4,
     h(0x9CEB6F)},
    {18, "Little Devil", h(0xFF3F3F), h(0xFF8A6F), h(0x3A0A0A), P::Gradient, F::Angry, "Character", "Horns",
     2, h(0xFF6F3F)},
    {19, "Little Angel", h(0xFFF8E8), h(0xFFE08A), h(0x3A3A48), P::Gradient, F::Sleepy, "Character", "Halo",
     1, h(0xFFF3A8)},
    {20, "Robo Ball", h(0xB8C6D8), h(0x5FE3FF), h(0x1A2A3A), P::Band, F::Robot, "BallLowPoly", "Antenna", 3,
     h(0x5FE3FF)},
    {21, "Party Ball", h(0x3FD8FF), h(0xFF4FA3), h(0xFFE53F), P::Dots, F::Grin, "Character", "PartyHat", 7,
     h(0xFF8CC6)},
    {22, "Candy Swirl", h(0xFF6FB0), h(0xFFFFFF), h(0x4A1F33), P::Swirl, F::Wow, "Character", "", 6,
     h(0xFFB3D4)},
    {23, "Zigzag Ball", h(0xFFB23F), h(0x5B2BB5), h(0x2A1A10), P::Zigzag, F::Wink, "Character", "", 5,
     h(0xFFE0A8)},
    {24, "Little Prince", h(0x6A2CD6), h(0xFFD23F), h(0x1A0A30), P::Band, F::Smile, "Character", "Crown", 6,
     h(0xFFD23F)},
    {25, "Saturn", h(0xFFC77A), h(0xE08A4F), h(0x4A2A12), P::Planet, F::None, "Character", "PlanetRing", 3,
     h(0xFFE0A8)},
    {26, "Cyclops", h(0x5FE3B0), h(0x2FAF8A), h(0x123A2A), P::Spots, F::Cyclops, "Character", "Horns", 3,
     h(0x8AFFD6)},
    {27, "Propeller Pal", h(0xFFE53F), h(0xFF8A2F), h(0x2A2A10), P::Stripes, F::Grin, "BallLowPoly",
     "Propeller", 1, h(0xFFF08A)},
    {28, "Ribbon Ball", h(0xFF4F5E), h(0xFFFFFF), h(0x3A0A10), P::Band, F::Kawaii, "Character", "Bow", 7,
     h(0xFF8A9C)},
    {29, "Unicorn", h(0xFFFFFF), h(0xC6B3FF), h(0x3A3A48), P::Gradient, F::Kawaii, "Character", "UnicornHorn",
     6, h(0xFFB3F0)},
    {30, "Snowman", h(0xE8F8FF), h(0x9CDCFF), h(0x1A3A4A), P::Dots, F::Smile, "Character", "TopHat", 5,
     h(0xCFF0FF)},
    {31, "Punk Rocker", h(0x2A2A3A), h(0xFF3FA8), h(0xFFFFFF), P::Zigzag, F::Cool, "Character", "Mohawk", 7,
     h(0xFF3FA8)},
    {32, "Pixie", h(0x9CF0E0), h(0xFFFFFF), h(0x1A3A3A), P::Swirl, F::Wink, "Character", "Wings", 6,
     h(0xCFFFF5)},
    {33, "Crystal Cutie", h(0x6FD3FF), h(0xE8FBFF), h(0x123A5A), P::Gradient, F::Kawaii, "BallGem", "", 5,
     h(0xCFF5FF)},
    {34, "Ruby King", h(0xFF2F5E), h(0xFF9CB3), h(0x3A0A18), P::Gradient, F::Cool, "BallGem", "Crown", 2,
     h(0xFF6F8A)},
    {35, "Emerald Angel", h(0x2FD67A), h(0xB8FFD6), h(0x0A3A20), P::Gradient, F::Sleepy, "BallGem", "Halo", 4,
     h(0x8AFFC6)},
    {36, "Thunder Bolt", h(0x3F6BFF), h(0xFFE53F), h(0x0A1A4A), P::Zigzag, F::Angry, "Character", "Antenna",
     1, h(0xFFF06F)},
    {37, "Fire Demon", h(0xFF6A1F), h(0xFFD23F), h(0x3A0A00), P::Swirl, F::Angry, "Character", "Horns", 2,
     h(0xFFB03F)},
    {38, "Big Wave", h(0x0F4FB8), h(0xFFFFFF), h(0x061A3A), P::Zigzag, F::Wow, "BallLowPoly", "Mohawk", 4,
     h(0x8AE0FF)},
    {39, "Frost Wizard", h(0x9FD8FF), h(0xFFFFFF), h(0x1A2A4A), P::Spots, F::Wink, "BallLowPoly", "PartyHat",
     5, h(0xE0F6FF)},
    {40, "Star Angel", h(0x1F2A6A), h(0xFFE53F), h(0xFFFFFF), P::Dots, F::Kawaii, "Character", "HaloWings", 6,
     h(0xFFF08A)},
    {41, "DJ Ball", h(0x2A1F4A), h(0x3FF2E0), h(0xFF4FA3), P::Checker, F::Cool, "Character", "Headphones", 7,
     h(0x3FF2E0)},
    {42, "Cosmic Cyclops", h(0x8A2FFF), h(0x3FD8FF), h(0xFFFFFF), P::Swirl, F::Cyclops, "BallLowPoly",
     "Antenna", 3, h(0xB38CFF)},
    {43, "Baby Dragon", h(0x2FAF5F), h(0xFFD23F), h(0x0A2A12), P::Spots, F::Angry, "BallLowPoly", "Wings", 2,
     h(0xFF8A3F)},
    {44, "Pharaoh", h(0xFFD23F), h(0x2F5EFF), h(0x2A1A00), P::Stripes, F::Cool, "Character", "Crown", 6,
     h(0xFFE680)},
    {45, "Galaxy Planet", h(0x3A1F8A), h(0xFF6FD8), h(0xFFFFFF), P::Planet, F::Wow, "Character", "PlanetRing",
     3, h(0xFF9CF0)},
    {46, "Amethyst Unicorn", h(0x9B4FFF), h(0xE6CCFF), h(0x2A0A4A), P::Gradient, F::Wink, "BallGem",
     "UnicornHorn", 5, h(0xD6B3FF)},
    {47, "Mecha Wing", h(0x6A7A9A), h(0x3FE0FF), h(0x0A1A2A), P::Band, F::Robot, "BallLowPoly", "Wings", 1,
     h(0x8AF0FF)},
    {48, "Rock Star", h(0xFF3F6C), h(0x2A2A3A), h(0xFFFFFF), P::Checker, F::Tongue, "Character", "Mohawk", 7,
     h(0xFF6F91)},
    {49, "Golden Emperor", h(0xFFC21F), h(0xFFF3A8), h(0x4A3000), P::Gradient, F::Kawaii, "BallGem",
     "CrownWings", 6, h(0xFFE680)},
    {50, "Superstar Football", h(0xFFD23F), h(0x26262E), h(0x26262E), P::Soccer, F::Cool, "Character",
     "Superstar", 7, h(0xFFD23F)},
};

// These must match the names BallMeshes::ball compares against, letter for letter; a name it does
// not know adds no geometry to the mesh. Every ballModel in the table above is one of these three.
const char* const kBallModels[] = {"Character", "BallLowPoly", "BallGem"};
// The same rule ties this list to BallMeshes::ornament. The last three entries are combinations
// that are built from several single pieces but count as one name here. The empty name, used by
// rows that wear nothing, is left out on purpose of the count, so a caller walking the list meets
// real ornaments only.
const char* const kOrnaments[] = {"EarsCat",  "EarsBunny",   "EarsBear",   "Horns",     "Crown",
                                  "PartyHat", "Halo",        "Antenna",    "Leaf",      "Propeller",
                                  "Bow",      "UnicornHorn", "Wings",      "TopHat",    "PlanetRing",
                                  "Mohawk",   "Headphones",  "CrownWings", "HaloWings", "Superstar"};
}  // namespace

// Never fails: a level below the range gets the first ball and one above it gets the last, so
// callers need no check of their own. The returned reference points into the static table and
// stays valid for the whole run.
const BallLook& BallCatalog::look(int level) {
    // The clamp has to come before the subtraction to keep the index within 0..49. Level 0 becomes
    // 1 and reads row 0, level 7 reads row 6 (Snow Bunny), and level 73 becomes 50 and reads row
    // 49.
    return kBalls[std::clamp(level, 1, kCount) - 1];
}

// The array has no null entry at its end, so count is the only bound a caller has when walking it.
// Whatever count held before is overwritten.
const char* const* BallCatalog::ballModels(int& count) {
    // Taken from the array itself, so adding a name needs no second edit here; it gives 3 for the
    // present list.
    count = static_cast<int>(std::size(kBallModels));
    return kBallModels;
}

// Works as ballModels does, with count as the only bound, and gives 20 for the present list.
const char* const* BallCatalog::ornamentModels(int& count) {
    count = static_cast<int>(std::size(kOrnaments));
    return kOrnaments;
}

}  // namespace content
