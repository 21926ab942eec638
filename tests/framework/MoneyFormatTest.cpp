/*
 * Checks how amounts of money become short labels, and how the number behind a label is written,
 * taken apart and read back from text. Labels go through three forms by size: grouped whole
 * numbers, then a cut decimal with a suffix, then suffixes picked by the power of ten. The tables
 * sit on both sides of each switch between forms, since that is where a change in rounding or
 * cutting shows first. Cutting instead of rounding matters throughout: a label with a suffix
 * should not show more than the amount held.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "framework/MoneyFormat.h"

using Kestrow::MoneyFormat;

TEST(MoneyFormat_Default, FormsOfTheGoldLabels) {
    struct Case {
        double value;
        const char* expected;
    };
    // The suffix belongs to the exponent lowered to a multiple of three, and the rest stays in
    // front: 4.56e92 uses 10^90, zz, which leaves 456. Decimals are cut, so 999999.999 stays
    // 999.99K and does not turn into 1.00M.
    const Case cases[] = {
        // Whole amounts below a hundred thousand, rounded half away from zero.
        {0, "0"},
        {0.4, "0"},
        {0.5, "1"},
        {1e-7, "0"},
        {999, "999"},
        {999.5, "1,000"},
        {12345, "12,345"},
        {99999, "99,999"},
        {99999.7, "100,000"},
        // Plain form: three significant places, cut, ".00" dropped unless one digit leads.
        {100000, "100K"},
        {123456, "123.45K"},
        {999999.999, "999.99K"},
        {1000000, "1.00M"},
        {1005000, "1.00M"},
        {1234567, "1.23M"},
        {1239999, "1.23M"},
        {12000000, "12M"},
        {12050000, "12.05M"},
        {123456789, "123.45M"},
        {1.23e12, "1.23T"},
        {999999999999999.0, "999.99T"},
        // Scientific form from 10^15 on.
        {1e15, "1aa"},
        {1.5e15, "1.50aa"},
        {2e15, "2aa"},
        {1.239e15, "1.23aa"},
        {1.23e16, "12.3aa"},
        {1.2e17, "120aa"},
        {9999999999999999.0, "10aa"},  // fifteen digits round it up to 1E+16
        {1e18, "1bb"},
        {4.56e92, "456zz"},
        {1e93, "1Aa"},
        {1.5e171, "1.50Ba"},
        {1e249, "1Ca"},
        {std::numeric_limits<double>::max(), "179.7Ct"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyFormat::Default(c.value), c.expected) << "value " << MoneyFormat::GeneralForm(c.value);
    }
}

// The sign is put on the formatted magnitude: -123.456 thousand is cut towards zero to -123.45K,
// and -999.5 rounds away from zero to -1,000. Negative zero loses its sign.
TEST(MoneyFormat_Default, OutsideTheGameRange) {
    EXPECT_EQ(MoneyFormat::Default(-123456), "-123.45K");
    EXPECT_EQ(MoneyFormat::Default(-999.5), "-1,000");
    EXPECT_EQ(MoneyFormat::Default(-0.0), "0");
    EXPECT_EQ(MoneyFormat::Default(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(MoneyFormat::Default(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

// Fifteen digits hide the binary tail of 0.1 + 0.2, which is really 0.30000000000000004. The
// exponent form starts at 10^15 and below 0.0001, with a sign and at least two exponent digits.
TEST(MoneyFormat_GeneralForm, FifteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {123456, "123456"},
        {0.1 + 0.2, "0.3"},
        {1234567.125, "1234567.125"},
        {1.0 / 3, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {-2.5, "-2.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyFormat::GeneralForm(c.value), c.expected);
}

TEST(MoneyFormat_Parts, DetailsCutAndText) {
    Kestrow::MoneyDetail detail = MoneyFormat::GetMoney(123456);
    EXPECT_EQ(detail.Number, 123456);
    EXPECT_EQ(detail.FormattedNumber, "123.45");
    EXPECT_EQ(detail.Scale, "K");

    // Cut drops the decimals without rounding, so 1.5e15 gives 1aa, not 2aa.
    EXPECT_EQ(MoneyFormat::Cut(123456), "123K");
    EXPECT_EQ(MoneyFormat::Cut(1000000), "1M");
    EXPECT_EQ(MoneyFormat::Cut(12345), "12,345");
    EXPECT_EQ(MoneyFormat::Cut(1.5e15), "1aa");

    EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string("1234567")).ToString(), "1.23M");
    // Spaces around the number and an exponent are accepted. Text with letters after the digits is
    // refused as a whole: 12abc gives 0 and a message, not 12.
    EXPECT_EQ(MoneyFormat::GetNumberDetails(" 1.5E+15 ").ToString(), "1.50aa");
    testing::internal::CaptureStderr();
    EXPECT_EQ(MoneyFormat::GetNumberDetails("12abc").ToString(), "0");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a number"), std::string::npos);
}

TEST(MoneyFormat_Scales, HundredAndThreeSuffixes) {
    const auto& scales = MoneyFormat::Scales();
    ASSERT_EQ(scales.size(), 103u);
    int expected = 0;
    // The exponents must come in rising order without a gap, three apart from 0. With 103 entries
    // the last one is 102 * 3 = 306, enough for the largest double, about 1.8e308.
    for (const auto& [exponent, suffix] : scales) {
        EXPECT_EQ(exponent, expected);
        expected += 3;
    }
    EXPECT_EQ(scales.at(0), "");
    EXPECT_EQ(scales.at(12), "T");
    EXPECT_EQ(scales.at(15), "aa");
    EXPECT_EQ(scales.at(90), "zz");
    EXPECT_EQ(scales.at(93), "Aa");
    EXPECT_EQ(scales.at(168), "Az");
    EXPECT_EQ(scales.at(171), "Ba");
    EXPECT_EQ(scales.at(246), "Bz");
    EXPECT_EQ(scales.at(249), "Ca");
    EXPECT_EQ(scales.at(306), "Ct");
    EXPECT_EQ(MoneyFormat::lowestScale, 6);
}
