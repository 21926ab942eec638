/*
 * Turns amounts into short text by working on decimal digits rather than dividing by a scale. An
 * amount, or text parsed into one, is first written with at most 15 significant digits; the
 * position of its leading digit then picks a grouped integer or a cut number with a suffix. Signs
 * and non-finite values are dealt with before that, so the digit code sees only finite amounts of
 * zero or more. Number text and suffix travel separately in MoneyDetail until Default or Cut joins
 * them.
 */
#include "framework/MoneyFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/FloatChars.h"
#include "platform/Log.h"

namespace Kestrow {

namespace {

// Room for the longest general form: a sign, 15 digits, a point and a four-character exponent.
constexpr size_t kGeneralFormSize = 64;

// The exponent runs on through the four loops, so their order fixes the power of each suffix: aa
// is 15, Aa is 93 and Ct lands on 306. No finite double reaches 10^309, so no amount outgrows the
// table.
std::map<int, std::string> buildScales() {
    std::map<int, std::string> scales{{0, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
    int exponent = 15;
    for (char c = 'a'; c <= 'z'; ++c, exponent += 3) scales[exponent] = std::string(2, c);
    for (char c = 'a'; c <= 'z'; ++c, exponent += 3) scales[exponent] = std::string("A") + c;
    for (char c = 'a'; c <= 'z'; ++c, exponent += 3) scales[exponent] = std::string("B") + c;
    for (char c = 'a'; c <= 't'; ++c, exponent += 3) scales[exponent] = std::string("C") + c;
    return scales;
}

std::string grouped(long long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out = v < 0 ? "-" : "";
    // The first group takes the remainder so that the rest are threes: 1234567 gives lead 1 and
    // "1,234,567". A remainder of 0 means a full first group; without that the text would open
    // with a comma.
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out += digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out += ',';
        out += digits.substr(i, 3);
    }
    return out;
}

// The exponent after the 'e' or 'E' of a number's text, as "+15" or "-07".
int exponentOf(std::string_view text) {
    // std::from_chars accepts a minus but not a plus, so "+15" would otherwise leave value at 0.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The general form written into `out`: amounts are formatted on every change of the gold, and
// a std::string of this length would come from the heap each time.
std::string_view generalForm(double v, char (&out)[kGeneralFormSize]) {
    auto literal = [&](std::string_view text) {
        text.copy(out, text.size());
        return std::string_view(out, text.size());
    };
    if (std::isnan(v)) return literal("NaN");
    if (std::isinf(v)) return literal(v > 0 ? "Infinity" : "-Infinity");
    // Also catches -0.0, which would otherwise be written with a sign.
    if (v == 0) return literal("0");

    // Fifteen significant digits, correctly rounded; to_chars ignores the C locale.
    char sci[kGeneralFormSize];
    auto res = platform::FloatChars::scientific(sci, sci + sizeof sci, v, 14);
    std::string_view text(sci, static_cast<size_t>(res.ptr - sci));
    size_t n = 0;
    if (text[0] == '-') {
        out[n++] = '-';
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    int exponent = exponentOf(text.substr(e + 1));
    char digitBuf[kGeneralFormSize];
    size_t digitCount = 0;
    digitBuf[digitCount++] = text[0];
    // Starts at 2 to skip the point at index 1. Trailing zeros then go, but one digit stays:
    // 123456.5 leaves 1234565.
    for (size_t i = 2; i < e; ++i) digitBuf[digitCount++] = text[i];
    while (digitCount > 1 && digitBuf[digitCount - 1] == '0') --digitCount;
    std::string_view digits(digitBuf, digitCount);

    auto put = [&](std::string_view part) {
        part.copy(out + n, part.size());
        n += part.size();
    };
    auto repeat = [&](char c, size_t count) {
        for (size_t i = 0; i < count; ++i) out[n++] = c;
    };
    // 1E+15 and 1E-05 are where the exponent form starts on either side; detailsOfNonNegative
    // relies on the 'E' to tell the two forms apart.
    if (exponent >= 15 || exponent <= -5) {
        out[n++] = digits[0];
        if (digits.size() > 1) {
            out[n++] = '.';
            put(digits.substr(1));
        }
        put(exponent < 0 ? "E-" : "E+");
        int power = exponent < 0 ? -exponent : exponent;
        if (power < 10) out[n++] = '0';
        auto written = std::to_chars(out + n, out + kGeneralFormSize, power);
        n = static_cast<size_t>(written.ptr - out);
    } else if (exponent >= 0) {
        // With exponent 5, six digits stand before the point, so 1234565 becomes 123456.5; one
        // million has the single digit 1 and gets six zeros.
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            put(digits);
            repeat('0', whole - digits.size());
        } else {
            put(digits.substr(0, whole));
            out[n++] = '.';
            put(digits.substr(whole));
        }
    } else {
        put("0.");
        repeat('0', static_cast<size_t>(-exponent - 1));
        put(digits);
    }
    return std::string_view(out, n);
}

// Needs a finite amount of zero or more, since a minus sign would be counted as an integer digit.
// The size is read from the rounded text, so it agrees with the digits that are cut:
// 999999.9999999999 is already 1000000 here and gives "1.00M".
MoneyDetail detailsOfNonNegative(double money) {
    MoneyDetail detail;
    detail.Number = money;
    char textBuf[kGeneralFormSize];
    const std::string_view text = generalForm(money, textBuf);
    const size_t e = text.find('E');
    const bool scientific = e != std::string_view::npos;

    // Step 2: integer digits of the general form.
    int n;
    if (scientific) {
        n = exponentOf(text.substr(e + 1)) + 1;
    } else {
        size_t dot = text.find('.');
        n = static_cast<int>(dot == std::string_view::npos ? text.size() : dot);
    }
    const int d = n - 1;

    // Step 3: small amounts in full, rounded half away from zero.
    if (d <= 4) {
        // The whole amount is rounded, so 99999.5, which has five integer digits, comes out as
        // "100,000".
        detail.FormattedNumber = grouped(static_cast<long long>(std::round(money)));
        return detail;
    }

    // Step 4: the scale, and r + 1 digits before the point.
    const int k = d / 3 * 3;
    const auto& scales = MoneyFormat::Scales();
    auto scale = scales.find(k);
    detail.Scale = scale != scales.end() ? scale->second : "Bad: " + std::to_string(d);
    const int r = d - k;

    char digitBuf[kGeneralFormSize];
    size_t digitCount = 0;
    auto digitsOf = [&](std::string_view part) {
        for (char c : part) {
            if (c != '.') digitBuf[digitCount++] = c;
        }
        return std::string_view(digitBuf, digitCount);
    };
    if (!scientific) {
        // Step 5: digits of the plain text, cut (never rounded).
        const std::string_view digits = digitsOf(text);
        // 123456.5 has r 2 and gives "123" and "45". At least six integer digits exist here, so
        // two decimals can be taken even when the amount has no fraction.
        const size_t whole = static_cast<size_t>(r) + 1;
        detail.FormattedNumber = std::string(digits.substr(0, whole));
        const std::string_view decimals = digits.substr(whole, 2);
        // A single leading digit keeps its zeros, as in 1.00M, while 12000000 becomes 12M.
        if (r == 0 || decimals != "00") {
            detail.FormattedNumber += '.';
            detail.FormattedNumber += decimals;
        }
    } else {
        // Step 6: the mantissa padded to at least r + 4 characters, without its point.
        const std::string_view mantissa = text.substr(0, e);
        digitsOf(mantissa);
        // The count includes the point: with r 0, "1.5" has three characters, so one zero makes
        // the digits 150, and a bare "1" becomes 1000.
        for (size_t i = mantissa.size(); i < static_cast<size_t>(r + 4); ++i) digitBuf[digitCount++] = '0';
        const std::string_view digits(digitBuf, digitCount);
        // Zero decimals are dropped here even for one leading digit: 1.5E+15 gives 1.50aa, but
        // 1E+15 gives 1aa.
        if (r == 0) {
            const std::string_view decimals = digits.substr(1, 2);
            detail.FormattedNumber = std::string(digits.substr(0, 1));
            if (decimals != "00") {
                detail.FormattedNumber += '.';
                detail.FormattedNumber += decimals;
            }
        } else {
            // Two or three leading digits leave room for one decimal: 1.2345E+16 has r 1 and gives
            // 12.3aa.
            char decimal = digits[static_cast<size_t>(r) + 1];
            detail.FormattedNumber = std::string(digits.substr(0, static_cast<size_t>(r) + 1));
            if (decimal != '0') {
                detail.FormattedNumber += '.';
                detail.FormattedNumber += decimal;
            }
        }
    }
    return detail;
}

}  // namespace

const std::map<int, std::string>& MoneyFormat::Scales() {
    static const std::map<int, std::string> scales = buildScales();
    return scales;
}

std::string MoneyFormat::GeneralForm(double v) {
    char buf[kGeneralFormSize];
    return std::string(generalForm(v, buf));
}

MoneyDetail MoneyFormat::GetNumberDetails(double money) {
    if (!std::isfinite(money)) {
        // Nothing sensible to abbreviate; show what the amount is.
        MoneyDetail detail;
        detail.Number = money;
        detail.FormattedNumber = GeneralForm(money);
        return detail;
    }
    if (money < 0) {
        // The game never shows a negative amount; write it as a sign before the amount's form.
        MoneyDetail detail = detailsOfNonNegative(-money);
        detail.FormattedNumber = '-' + detail.FormattedNumber;
        // The helper stored the positive amount, so the signed one is put back.
        detail.Number = money;
        return detail;
    }
    // Turns -0.0, which is not below 0, into plain 0 so that Number carries no sign.
    return detailsOfNonNegative(money == 0 ? 0.0 : money);
}

MoneyDetail MoneyFormat::GetNumberDetails(std::string_view money) {
    std::string_view s = money;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto res = platform::FloatChars::parse(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: "12abc" does not count as a number, and value is set back to
    // 0 in case the parse wrote to it.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        LOG_WARN("MoneyFormat: \"%.*s\" is not a number; shown as 0", static_cast<int>(money.size()),
                 money.data());
        value = 0;
    }
    return GetNumberDetails(value);
}

std::string MoneyFormat::Default(double v) {
    MoneyDetail detail = GetNumberDetails(v);
    return detail.FormattedNumber + detail.Scale;
}

MoneyDetail MoneyFormat::GetMoney(double v) {
    return GetNumberDetails(v);
}

std::string MoneyFormat::Cut(double v) {
    MoneyDetail detail = GetNumberDetails(v);
    // Decimals are cut, not rounded: 1.99M becomes 1M. Grouped amounts have no point and pass
    // unchanged.
    size_t dot = detail.FormattedNumber.find('.');
    if (dot != std::string::npos && dot != 0) detail.FormattedNumber.resize(dot);
    return detail.FormattedNumber + detail.Scale;
}

}  // namespace Kestrow
