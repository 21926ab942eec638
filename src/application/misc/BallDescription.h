#pragma once

#include <string>
#include <string_view>

namespace Kestrow::Application::Misc {

class KsBall;

// The description line a player reads for a ball. A ball's own `desc` stays the built-in Chinese
// sentence; every other language looks up the English sentence of the same ball as its key.
class BallDescription {
public:
    // The English sentence of ball `oid` (1 … 50), the translation key; empty for any other oid.
    static std::string_view Key(int oid);
    // The ball's description in the player's language: the built-in sentence in Chinese.
    static std::string Text(const KsBall& ball);
};

}  // namespace Kestrow::Application::Misc
