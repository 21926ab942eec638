#include "framework/MoneyFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/Log.h"

namespace Kestrow {

namespace {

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
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out += digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        out += ',';
        out += digits.substr(i, 3);
    }
    return out;
}

MoneyDetail detailsOfNonNegative(double money) {
    MoneyDetail detail;
    detail.Number = money;
    const std::string text = MoneyFormat::GeneralForm(money);
    const size_t e = text.find('E');
    const bool scientific = e != std::string::npos;

    // Step 2: integer digits of the general form.
    int n;
    if (scientific) {
        n = std::atoi(text.c_str() + e + 1) + 1;
    } else {
        size_t dot = text.find('.');
        n = static_cast<int>(dot == std::string::npos ? text.size() : dot);
    }
    const int d = n - 1;

    // Step 3: small amounts in full, rounded half away from zero.
    if (d <= 4) {
        detail.FormattedNumber = grouped(static_cast<long long>(std::round(money)));
        return detail;
    }

    // Step 4: the scale, and r + 1 digits before the point.
    const int k = d / 3 * 3;
    const auto& scales = MoneyFormat::Scales();
    auto scale = scales.find(k);
    detail.Scale = scale != scales.end() ? scale->second : "Bad: " + std::to_string(d);
    const int r = d - k;

    std::string digits;
    if (!scientific) {
        // Step 5: digits of the plain text, cut (never rounded).
        for (char c : text) {
            if (c != '.') digits += c;
        }
        if (r == 0) {
            detail.FormattedNumber = digits.substr(0, 1) + "." + digits.substr(1, 2);
        } else {
            std::string decimals = digits.substr(r + 1, 2);
            detail.FormattedNumber = digits.substr(0, r + 1);
            if (decimals != "00") detail.FormattedNumber += "." + decimals;
        }
    } else {
        // Step 6: the mantissa padded to at least r + 4 characters, without its point.
        std::string mantissa = text.substr(0, e);
        if (mantissa.size() < static_cast<size_t>(r + 4)) mantissa.append(r + 4 - mantissa.size(), '0');
        for (char c : mantissa) {
            if (c != '.') digits += c;
        }
        if (r == 0) {
            std::string decimals = digits.substr(1, 2);
            detail.FormattedNumber = digits.substr(0, 1);
            if (decimals != "00") detail.FormattedNumber += "." + decimals;
        } else {
            char decimal = digits[r + 1];
            detail.FormattedNumber = digits.substr(0, r + 1);
            if (decimal != '0') detail.FormattedNumber += std::string(".") + decimal;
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
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";

    // Fifteen significant digits, correctly rounded; to_chars ignores the C locale.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    const size_t e = sci.find('e');
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = sign;
    if (exponent >= 15 || exponent <= -5) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
        if (power.size() < 2) power.insert(0, "0");
        out += exponent < 0 ? "E-" : "E+";
        out += power;
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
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
        detail.FormattedNumber.insert(0, "-");
        detail.Number = money;
        return detail;
    }
    return detailsOfNonNegative(money == 0 ? 0.0 : money);
}

MoneyDetail MoneyFormat::GetNumberDetails(std::string_view money) {
    std::string_view s = money;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), value);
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
    size_t dot = detail.FormattedNumber.find('.');
    if (dot != std::string::npos && dot != 0) detail.FormattedNumber.resize(dot);
    return detail.FormattedNumber + detail.Scale;
}

}  // namespace Kestrow
