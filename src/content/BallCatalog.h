#pragma once

#include <string>

#include "platform/math/Color.h"

namespace content {

using platform::Color;

enum class BallPattern {
    Solid,
    Gradient,
    Stripes,
    Dots,
    Checker,
    Soccer,
    Beach,
    Basket,
    Tennis,
    Swirl,
    Zigzag,
    Melon,
    Planet,
    Band,
    Spots
};
enum class BallFace {
    None,
    Smile,
    Wow,
    Cat,
    Wink,
    Cool,
    Angry,
    Sleepy,
    Tongue,
    Cyclops,
    Robot,
    Kawaii,
    Grin
};

// The look of one ball level (1..50). The resource names here are the values the ball table uses:
// pic/skinPic -> "Balls/<pic>" and "Skin/<pic>", ballModel -> a "BallParameters" ball mesh,
// model -> a "BallParameters" ornament mesh ("" for none), descPic -> "Desc/<descPic>".
struct BallLook {
    int level = 0;
    const char* title = "";
    Color base, accent, detail;
    BallPattern pattern = BallPattern::Solid;
    BallFace face = BallFace::None;
    const char* ballModel = "Character";
    const char* model = "";
    int eff = 0;        // run effect number (Character.EffType: 0 none, 1 light ... 7 music)
    Color effectColor;  // tint of the ball's particles and trail

    std::string pic() const { return std::to_string(level); }
    std::string descPic() const { return model[0] ? std::to_string(level) : std::string(); }
};

class BallCatalog {
public:
    static constexpr int kCount = 50;
    // Level clamped into 1..50.
    static const BallLook& look(int level);
    // Ball mesh names and ornament mesh names, each unique.
    static const char* const* ballModels(int& count);
    static const char* const* ornamentModels(int& count);
};

}  // namespace content
