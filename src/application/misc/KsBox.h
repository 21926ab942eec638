#pragma once

#include <functional>

namespace Kestrow::Application::Misc {

// One row of "Boxs": the ball a gift box holds, by highest unlocked ball level.
class KsBox {
public:
    int oid = 0;
    int level1 = 0;
    int rate1 = 0;  // not used by the game
    int level2 = 0;
    int rate2 = 0;  // percent chance of level2

    // level2 with chance rate2 (percent), else level1. probably(p) is Kestrow::Math::Probably.
    int GetBoxLevel() const;
    int GetBoxLevel(const std::function<bool(double)>& probably) const;

    // The draw used by GetBoxLevel(): a uniform integer in [0, 100] below p. Tests and the
    // app may replace it with the framework's Math::Probably.
    static std::function<bool(double)>& Probably();
};

}  // namespace Kestrow::Application::Misc
