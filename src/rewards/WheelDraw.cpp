/*
 * Holds the lucky wheel's rules as functions without state of their own, so the caller keeps the
 * counters that Recover changes.
 */
#include "rewards/WheelDraw.h"

#include "application/KsConfig.h"
#include "framework/Math.h"
#include "framework/Times.h"

namespace Kestrow::Application {

int WheelDraw::Choose(int emptyPlaces) {
    const int r = Math::Random(0, 100);
    if (r <= 1) return 0;
    if (r <= 31) return 1;
    if (r == 32) return 2;
    if (r <= 62) return 3;
    if (r <= 64) return 4;
    if (emptyPlaces > kBallsMinEmpty) return kBallsIndex;
    return Math::Probably(50) ? 1 : 3;
}

double WheelDraw::Gold(double factor, double profitPerSecond) {
    // A factor of 14400 with 2 gold per second pays 14400 x 120 = 1728000.
    return factor * (profitPerSecond * 60.0);
}

bool WheelDraw::Recover(int& freeWheelCount, int& nextWheelCountRecove, int64_t now) {
    // An instant equal to now still counts as not reached.
    if (Times::FromStored(nextWheelCountRecove) >= now) return false;
    freeWheelCount = 1;
    nextWheelCountRecove = Times::ToStored(now + Times::Hours(Misc::KsConfig::SpinRecoverTime));
    return true;
}

}  // namespace Kestrow::Application
