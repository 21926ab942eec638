#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl/TextBidi.h"
#include "platform/gl/TextRasterizer.h"

namespace platform {
namespace {

std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        decodeUtf8(s, i);
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string reversed(const std::string& s) {
    std::string out;
    auto cps = codePoints(s);
    for (auto it = cps.rbegin(); it != cps.rend(); ++it) out += *it;
    return out;
}

// The line as it appears from left to right, one code point after another.
std::string visual(const std::string& line) {
    TextBidi bidi;
    std::vector<uint8_t> levels;
    bidi.resolve(line, TextBidi::rightToLeft(line), levels);
    std::vector<std::string> runs;
    std::vector<uint8_t> runLevels;
    for (size_t i = 0; i < line.size();) {
        const size_t start = i;
        decodeUtf8(line, i);
        if (runs.empty() || runLevels.back() != levels[start]) {
            runs.emplace_back();
            runLevels.push_back(levels[start]);
        }
        runs.back() += line.substr(start, i - start);
    }
    std::vector<int> order;
    TextBidi::reorder(runLevels, order);
    std::string out;
    for (int r : order) out += runLevels[r] & 1 ? reversed(runs[r]) : runs[r];
    return out;
}

TEST(TextBidi, NumbersUnitsAndLatinInsideArabicReadInOrder) {
    const std::string claim = "استلام", second = "ث", level = "المستوى", ball = "كرة";
    struct Case {
        std::string logical, shown;
    };
    const Case cases[] = {
        // A gold rate: the amount, then "per second", read from the right.
        {"28/" + second, second + "/28"},
        {"123.45K/" + second, second + "/123.45K"},
        // A word, its space, then a Latin multiplier.
        {claim + " x5", "x5 " + reversed(claim)},
        {level + " 12", "12 " + reversed(level)},
        // A sign before the number stays at the number's start in reading order: on its right.
        {"+20% " + level, reversed(level) + " 20%+"},
        // Arabic-Indic digits keep their own order too.
        {"\u0661\u0662 " + second, second + " \u0661\u0662"},
        // A line that starts with Latin letters is still an Arabic line.
        {"x2 " + ball, reversed(ball) + " x2"},
        {"Level 12", "Level 12"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(visual(c.logical), c.shown) << c.logical;
}

TEST(TextBidi, AnyArabicLetterMakesTheLineRightToLeft) {
    EXPECT_TRUE(TextBidi::rightToLeft("12 استلام"));
    EXPECT_TRUE(TextBidi::rightToLeft("1.5K/ث"));
    EXPECT_FALSE(TextBidi::rightToLeft("Level 5"));
    EXPECT_FALSE(TextBidi::rightToLeft("123 %"));
    // Trailing spaces of a line take the paragraph's level, whatever precedes them.
    TextBidi bidi;
    std::vector<uint8_t> levels;
    const std::string line = "استلام x5 ";
    bidi.resolve(line, true, levels);
    EXPECT_EQ(levels.back(), 1);
    EXPECT_EQ(levels[line.size() - 2], 2);  // the digit
}

}  // namespace
}  // namespace platform
