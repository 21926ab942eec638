#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/MoneyDetail.h"

namespace Kestrow {

// How gold amounts are written: 12,345 below a hundred thousand, then three significant places
// and a scale suffix (123.45K, 1.00M, 12M, 1.50aa, ...).
class MoneyFormat {
public:
    // Power of ten (a multiple of 3, 0 ... 306) to its suffix: "", K, M, B, T, aa ... zz,
    // Aa ... Az, Ba ... Bz, Ca ... Ct.
    static const std::map<int, std::string>& Scales();
    static inline int lowestScale = 6;

    static MoneyDetail GetNumberDetails(double money);
    // Parses `money` as a number first; text that is not a number formats as 0 (logged).
    static MoneyDetail GetNumberDetails(std::string_view money);
    static std::string Default(double v);
    static MoneyDetail GetMoney(double v);
    // Default() without the decimals: "123.45K" gives "123K".
    static std::string Cut(double v);

    // The general 15-significant-digit form that the algorithm works on: "123456.5", "1.5E+15".
    static std::string GeneralForm(double v);
};

}  // namespace Kestrow
