/*
 * Pins down the number rules of the Math helpers: chance draws, random ranges, rounding, clamping
 * and single-precision results. The random tests set the seed first, because the generator is
 * shared through static calls and the draws depend on what was taken before. Chances are checked
 * by counting over many draws within wide bounds, while the arithmetic is compared exactly. The
 * double overloads are expected to give a float result widened to double, so many expected values
 * are written as a cast from float.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "framework/Math.h"

using Kestrow::Math;

// The draw is an integer from 0 to 100, which makes 101 values, and a chance passes when it is
// greater than the draw. So 0 never passes, 101 always does, and 100 misses only when the draw is
// 100.
TEST(Math_Probably, BoundsAndTheOneInHundredAndOneMiss) {
    Math::SetSeed(12345);
    int misses100 = 0;
    int hits50 = 0;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_FALSE(Math::Probably(0));
        EXPECT_TRUE(Math::Probably(101));
        if (!Math::Probably(100)) ++misses100;
        if (Math::Probably(50)) ++hits50;
    }
    // Expected 20000 / 101 = 198 misses; 50 of 101 values pass Probably(50).
    EXPECT_GT(misses100, 100);
    EXPECT_LT(misses100, 320);
    // The expected count is about 9900 and chance moves it by roughly 70 either way, so a margin
    // of 500 fails only on a wrong rule.
    EXPECT_NEAR(hits50, 20000 * 50 / 101, 500);
    // Fractions compare against the integer draw: Probably(0.5) is Probably(1).
    int hitsHalf = 0;
    for (int i = 0; i < 20000; ++i) hitsHalf += Math::Probably(0.5);
    EXPECT_GT(hitsHalf, 50);
    EXPECT_LT(hitsHalf, 400);
}

TEST(Math_Random, IntegerRangesIncludeBothEnds) {
    Math::SetSeed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Math::Random(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 100; ++i) {
        int v = Math::Random(-15, 15);
        ASSERT_GE(v, -15);
        ASSERT_LE(v, 15);
    }
    EXPECT_EQ(Math::Random(7, 7), 7);
    // Bounds given the wrong way round are accepted and cover the same range.
    int swapped = Math::Random(5, 2);
    EXPECT_GE(swapped, 2);
    EXPECT_LE(swapped, 5);
    // The span from INT_MIN to INT_MAX does not fit in an int, so the width has to be worked out
    // in a wider or unsigned type.
    Math::Random(INT_MIN, INT_MAX);  // the full range must not overflow

    std::vector<int> values{3, 9, 27};
    std::set<int> picked;
    for (int i = 0; i < 200; ++i) picked.insert(Math::Random(values));
    EXPECT_EQ(picked, std::set<int>(values.begin(), values.end()));
    // An empty list yields a zero value instead of a crash. Capturing stderr keeps whatever the
    // call prints out of the test log; the text itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Math::Random(std::vector<int>{}), 0);
    testing::internal::GetCapturedStderr();
}

TEST(Math_Random, RealRangesAndSeedRepeat) {
    Math::SetSeed(99);
    for (int i = 0; i < 5000; ++i) {
        double d = Math::Random(-0.2, 0.2);
        // The bounds are floats because 0.2f is slightly above the double 0.2, so a draw at the
        // very end would fail against the double.
        ASSERT_GE(d, -0.2f);
        ASSERT_LE(d, 0.2f);
        // Single precision: the draw is a float widened.
        ASSERT_EQ(d, static_cast<double>(static_cast<float>(d)));
        float f = Math::Random(400.0f, -400.0f);
        ASSERT_GE(f, -400.0f);
        ASSERT_LE(f, 400.0f);
    }
    Math::SetSeed(2024);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Math::Random(0, 1000));
    Math::SetSeed(2024);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Math::Random(0, 1000), first[i]);
}

TEST(Math_Single, DoubleOverloadsComputeInFloat) {
    EXPECT_EQ(Math::Pow(1.1, 10.0), static_cast<double>(std::pow(1.1f, 10.0f)));
    // 1.1f and 1.1 are different numbers, and the tenth power widens the gap enough to tell float
    // from double arithmetic.
    EXPECT_NE(Math::Pow(1.1, 10.0), std::pow(1.1, 10.0));
    EXPECT_EQ(Math::Max(0.1, 0.2), static_cast<double>(0.2f));
    EXPECT_EQ(Math::Min(0.1, 0.2), static_cast<double>(0.1f));
    EXPECT_EQ(Math::Rad2Deg(1.0), 57.295780181884766);
    EXPECT_EQ(Math::Deg2Rad(1.0), 0.01745329238474369);
    EXPECT_EQ(Math::Deg2Rad(180.0), static_cast<double>(180.0f * 0.01745329238474369f));
    // The first argument is the ordinate.
    EXPECT_FLOAT_EQ(Math::Atan2(1.0f, 0.0f), 1.5707964f);
    EXPECT_FLOAT_EQ(Math::Atan2(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Math::Sin(0.5), static_cast<double>(std::sin(0.5f)));
    EXPECT_EQ(Math::Floor(-1.5), -2.0);
    EXPECT_EQ(Math::Abs(-3), 3);
    // The positive counterpart of INT_MIN does not fit in an int, so it comes back unchanged and
    // callers can still get a negative number here.
    EXPECT_EQ(Math::Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(Math::Abs(-2.5), 2.5);
}

// 2.5 goes down to 2 and 3.5 up to 4. 8388609 is 2^23 + 1, where floats are a whole unit apart:
// rounding by adding 0.5 and flooring would turn it into 8388610.
TEST(Math_Round, HalvesGoToTheEvenNeighbour) {
    const std::pair<float, float> cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f},   {-0.5f, 0.0f}, {-1.5f, -2.0f},
        {-2.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}, {1e9f, 1e9f},  {8388609.0f, 8388609.0f}};
    for (auto [in, out] : cases) EXPECT_EQ(Math::Round(in), out) << in;
    EXPECT_EQ(Math::Round(2.5), 2.0);
    EXPECT_TRUE(std::isinf(Math::Round(INFINITY)));
}

TEST(Math_Clamp, RangeAndLerp) {
    EXPECT_EQ(Math::Range(5, 0, 3), 3);
    EXPECT_EQ(Math::Range(-1, 0, 3), 0);
    EXPECT_EQ(Math::Range(2, 0, 3), 2);
    EXPECT_EQ(Math::Range(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Math::Range(0.3, 0.0, 1.0), static_cast<double>(0.3f));
    EXPECT_EQ(Math::Lerp(10.0f, 20.0f, 0.5f), 15.0f);
    // The fraction is held to 0..1, so 2 stops at the end value and -1 at the start value instead
    // of running past them.
    EXPECT_EQ(Math::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Math::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Math::Lerp(0.0, 1.0, 0.1), static_cast<double>(0.1f));
}
