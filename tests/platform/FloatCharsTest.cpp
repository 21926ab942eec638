/*
 * Holds the fallback number reader and writer to the standard library's from_chars and to_chars.
 * Both sides get the same input and must agree on the error code and the result, and for reading
 * also on where they stopped. New cases therefore need just an input, not an expected answer.
 */
#include "platform/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

using platform::FloatChars;

// The fallback (the browser build's) must read exactly what the standard library reads.
TEST(FloatChars, FallbackParsesLikeTheLibrary) {
    // Partial matches count as success: "1e" reads 1 and stops before the e, and "0x1p3" reads 0
    // and stops at the x. A leading space or plus sign is an error.
    const char* cases[] = {"0",      "-0",       "1.5",        "3.14159", "1e3",     "2.5E-3", "1e",      "1e+",
                           ".5",     "5.",       "-.5e2",      "007",     "12abc",   "1.2.3",  "inf",     "-Infinity",
                           "nan",    "NaN(1)",   " 1",         "+1",      "-",       ".",      "",        "0x1p3",
                           "1e400",  "-1e400",   "1e-400",     "4.9e-324", "123456789012345678901234567890",
                           "1.7976931348623157e308"};
    for (std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        // Both start from the same value, so a fallback that writes to its output where the
        // library leaves it alone is noticed.
        double want = 42.0, got = 42.0;
        auto a = std::from_chars(text.data(), text.data() + text.size(), want);
        auto b = FloatChars::parseFallback(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(a.ec, b.ec);
        EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data());
        // NaN does not compare equal to itself, so it needs its own check.
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(want, got);
    }
    // A number longer than the fallback's stack buffer.
    std::string longText = "0." + std::string(80, '0') + "125";
    double want = 0, got = 0;
    std::from_chars(longText.data(), longText.data() + longText.size(), want);
    auto r = FloatChars::parseFallback(longText.data(), longText.data() + longText.size(), got);
    EXPECT_EQ(r.ptr, longText.data() + longText.size());
    EXPECT_EQ(want, got);
}

TEST(FloatChars, FallbackWritesScientificLikeTheLibrary) {
    // 9.999999999999995e14 is here for the carry: at three digits it rounds up to 1.000e+15, which
    // changes the exponent as well.
    const double cases[] = {0.0, -0.0, 1.0, 123456.789, 1e-300, 9.999999999999995e14, -2.5e21, 1e308};
    for (double v : cases) {
        for (int precision : {0, 3, 14}) {
            char a[64], b[64];
            auto ra = std::to_chars(a, a + sizeof a, v, std::chars_format::scientific, precision);
            auto rb = FloatChars::scientificFallback(b, b + sizeof b, v, precision);
            ASSERT_EQ(rb.ec, std::errc());
            // Neither function ends its text with a zero byte, so the length comes from the
            // returned pointer.
            EXPECT_EQ(std::string_view(a, ra.ptr - a), std::string_view(b, rb.ptr - b)) << v << " " << precision;
        }
    }
    char tiny[4];
    // 1.23000e+02 needs eleven characters and the buffer has four.
    EXPECT_EQ(FloatChars::scientificFallback(tiny, tiny + sizeof tiny, 123.0, 5).ec, std::errc::value_too_large);
}

}  // namespace
