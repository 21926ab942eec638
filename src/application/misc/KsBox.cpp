/*
 * Picks one of a gift box's two ball levels, using a draw function shared by all boxes.
 */
#include "application/misc/KsBox.h"

#include <random>

namespace Kestrow::Application::Misc {

std::function<bool(double)>& KsBox::Probably() {
    static std::function<bool(double)> draw = [](double p) {
        static std::mt19937 engine{std::random_device{}()};
        std::uniform_int_distribution<int> dist(0, 100);
        // For p = 50 the values 0 to 49 pass.
        return dist(engine) < p;
    };
    return draw;
}

int KsBox::GetBoxLevel() const {
    return GetBoxLevel(Probably());
}

int KsBox::GetBoxLevel(const std::function<bool(double)>& probably) const {
    // Without a usable second level, no draw is made.
    if (rate2 < 1 || level2 <= 0) return level1;
    return probably(static_cast<double>(rate2)) ? level2 : level1;
}

}  // namespace Kestrow::Application::Misc
