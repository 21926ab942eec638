#pragma once

#include <string>
#include <string_view>

namespace Kestrow::Application::Misc {

class KsBall;

// The name a player reads for a ball. A ball's own `name` stays what the ball table gives for the
// device language; what is shown looks up the ball's English name (the translation key) in the
// player's language, so a German player reads a German name on a Chinese or English device.
class BallName {
public:
    // The English name of ball `oid` (1 … 50), the translation key; empty for any other oid.
    static std::string_view Key(int oid);
    // The ball's name in the player's language; the table's name for a ball without a key.
    static std::string Text(const KsBall& ball);
};

}  // namespace Kestrow::Application::Misc
