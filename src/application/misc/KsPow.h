#pragma once

#include <cmath>

namespace Kestrow::Application::Misc {

// Prices and experience are computed with a single-precision power, float-rounded results
// included. Kept in one place so it can forward to Kestrow::Math::Pow.
inline double KsPow(double value, double power) {
    return static_cast<double>(std::pow(static_cast<float>(value), static_cast<float>(power)));
}

}  // namespace Kestrow::Application::Misc
