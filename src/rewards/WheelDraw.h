#pragma once

#include <cstdint>

namespace Kestrow::Application {

// The lucky wheel's rules without its screen: which of the six segments a spin stops on, what a
// profit segment pays and when the free spin comes back. Draws go through Math (seeded).
class WheelDraw {
public:
    static constexpr int kSegments = 6;
    // The balls segment; chosen only with more than kBallsMinEmpty empty places.
    static constexpr int kBallsIndex = 5;
    static constexpr int kBallsMinEmpty = 3;
    // Gold factors of the two profit segments, applied to a minute of profit.
    static constexpr double kProfit4H = 14400;
    static constexpr double kProfit24 = 86400;

    // Segment index for a spin with `emptyPlaces` empty parking places: of 101 equal outcomes
    // 2 stop on 0, 30 on 1, 1 on 2, 30 on 3, 2 on 4 and 36 on 5, whose share goes half and half
    // to 1 and 3 while the hub has no room for four balls.
    static int Choose(int emptyPlaces);
    // Gold of a profit segment: factor x (profit per second x 60).
    static double Gold(double factor, double profitPerSecond);
    // At a show of the wheel: once the recovery instant has passed the free spin is back (one,
    // never more) and the next recovery is counted from now. True when it came back.
    static bool Recover(int& freeWheelCount, int& nextWheelCountRecove, int64_t now);
};

}  // namespace Kestrow::Application
