#pragma once

#include <string>

namespace Kestrow {

// A gold amount as shown on screen: FormattedNumber followed by Scale ("123.45" + "K").
struct MoneyDetail {
    double Number = 0;
    std::string FormattedNumber;
    std::string Scale;

    std::string ToString() const { return FormattedNumber + Scale; }
};

}  // namespace Kestrow
