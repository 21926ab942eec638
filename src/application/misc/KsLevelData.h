#pragma once

namespace Kestrow::Application::Misc {

// One player level of "UserLevelData".
class KsLevelData {
public:
    int level = 0;
    int exp = 0;  // experience needed to leave this level
    int plane = 0;
    int diamond = 0;  // reward when the level is reached
    double gold = 0;  // reward when the level is reached
};

}  // namespace Kestrow::Application::Misc
