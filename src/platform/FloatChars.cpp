/*
 * Reads and writes floating-point numbers as text, through the standard library where it announces
 * support and through strtod and snprintf elsewhere. A macro settles the choice at compile time,
 * and parse and scientific forward accordingly; the fallbacks are compiled either way. Parsing
 * first measures the prefix that the from_chars grammar allows and hands strtod just those
 * characters, since strtod alone would also take leading spaces, a plus sign or hexadecimal.
 * Errors come back in ec, and value is written only on success.
 */
#include "platform/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// libstdc++ announces its floating-point conversions; libc++ 14 has none.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ROLLMERGE_LIBRARY_FLOAT_CHARS 1
#else
#define ROLLMERGE_LIBRARY_FLOAT_CHARS 0
#endif

namespace platform {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest prefix the standard's grammar accepts: [-] (digits [. digits] | . digits)
// [e [+-] digits], or inf/infinity/nan in any case. 0 when there is none.
size_t acceptedLength(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // Checks the remaining length first, so it never reads past last. Or-ing 0x20 lowers an ASCII
    // capital ('N' 0x4E becomes 'n' 0x6E), so w must be given in lower case.
    auto word = [&](const char* w) {
        size_t n = std::strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    // Tried before "inf", which would otherwise match first and leave "inity" unread.
    if (word("infinity")) return static_cast<size_t>(p + 8 - first);
    if (word("inf")) return static_cast<size_t>(p + 3 - first);
    if (word("nan")) {
        // "nan(chars)" takes its parenthesised tail along.
        const char* q = p + 3;
        if (q < last && *q == '(') {
            const char* r = q + 1;
            while (r < last && (isDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_')) ++r;
            // Without the closing parenthesis the tail is not taken: "nan(1" has length 3.
            if (r < last && *r == ')') q = r + 1;
        }
        return static_cast<size_t>(q - first);
    }
    const char* digits = p;
    while (p < last && isDigit(*p)) ++p;
    bool any = p > digits;
    if (p < last && *p == '.') {
        const char* frac = ++p;
        while (p < last && isDigit(*p)) ++p;
        any = any || p > frac;
        // One digit on either side of the point is enough: "5." and ".5" both have length 2, while
        // "." alone has 0.
        if (!any) return 0;
    }
    if (!any) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        const char* expDigits = e;
        while (e < last && isDigit(*e)) ++e;
        // An exponent counts only if it has a digit, so "1e+" has length 1 and "e+" stays unread.
        if (e > expDigits) p = e;
    }
    return static_cast<size_t>(p - first);
}

}  // namespace

std::from_chars_result FloatChars::parseFallback(const char* first, const char* last, double& value) {
    const size_t n = acceptedLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    // strtod reads a terminated string in the C locale (the game never changes LC_NUMERIC).
    char small[64];
    std::string large;
    const char* text = small;
    // Up to 63 characters and the terminator fit on the stack; longer text goes to the heap.
    if (n < sizeof small) {
        std::memcpy(small, first, n);
        small[n] = '\0';
    } else {
        large.assign(first, n);
        text = large.c_str();
    }
    // strtod sets errno on a range error but never clears it, so an old ERANGE would be taken for
    // a new one.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end != text + n) return {first, std::errc::invalid_argument};
    // Underflow to a denormal is no error for from_chars; overflow and total underflow are.
    if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc()};
}

std::to_chars_result FloatChars::scientificFallback(char* first, char* last, double value, int precision) {
    char buffer[64];
    // The sign of a nan comes from signbit, because comparing a nan with 0 is always false.
    int n = std::isfinite(value) ? std::snprintf(buffer, sizeof buffer, "%.*e", precision, value)
                                 : std::snprintf(buffer, sizeof buffer, "%s",
                                                 std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                                                   : (value < 0 ? "-inf" : "inf"));
    // snprintf returns the length it needed, so 64 or more means the text was cut. On failure the
    // caller's range stays untouched. On success no terminator is copied: 1.5 with precision 2
    // gives the 8 characters "1.50e+00".
    if (n < 0 || n >= static_cast<int>(sizeof buffer) || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<size_t>(n));
    return {first + n, std::errc()};
}

std::from_chars_result FloatChars::parse(const char* first, const char* last, double& value) {
#if ROLLMERGE_LIBRARY_FLOAT_CHARS
    return std::from_chars(first, last, value);
#else
    return parseFallback(first, last, value);
#endif
}

std::from_chars_result FloatChars::parse(const char* first, const char* last, float& value) {
#if ROLLMERGE_LIBRARY_FLOAT_CHARS
    return std::from_chars(first, last, value);
#else
    double wide = 0;
    auto res = parseFallback(first, last, wide);
    if (res.ec != std::errc()) return res;
    // 1e39 fits a double but no float, and converting it would be undefined, so it is reported as
    // out of range. A parsed infinity passes, as float can hold it.
    if (std::isfinite(wide) && std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
        return {res.ptr, std::errc::result_out_of_range};
    value = static_cast<float>(wide);
    return res;
#endif
}

std::to_chars_result FloatChars::scientific(char* first, char* last, double value, int precision) {
#if ROLLMERGE_LIBRARY_FLOAT_CHARS
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
#else
    return scientificFallback(first, last, value, precision);
#endif
}

}  // namespace platform
