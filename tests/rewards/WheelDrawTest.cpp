#include <gtest/gtest.h>

#include <array>

#include "framework/Math.h"
#include "rewards/WheelDraw.h"

using Kestrow::Math;
using Kestrow::Application::WheelDraw;

// Over many seeded draws each segment's share matches its chance within one percent, with room
// for four balls and without (where the balls' 36/101 goes half to 1 and half to 3).
TEST(Rewards_WheelDraw, SegmentSharesMatchTheirChances) {
    struct Case {
        int empty;
        std::array<double, 6> expected;  // out of 101
    };
    const Case cases[] = {{4, {2, 30, 1, 30, 2, 36}}, {3, {2, 48, 1, 48, 2, 0}}, {0, {2, 48, 1, 48, 2, 0}}};
    constexpr int kDraws = 100000;
    Math::SetSeed(7);
    for (const Case& c : cases) {
        std::array<int, 6> seen{};
        for (int i = 0; i < kDraws; ++i) {
            const int index = WheelDraw::Choose(c.empty);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 6);
            seen[static_cast<size_t>(index)] += 1;
        }
        for (size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(seen[i] / double(kDraws), c.expected[i] / 101.0, 0.01)
                << "segment " << i << ", " << c.empty << " empty";
        if (c.empty <= WheelDraw::kBallsMinEmpty) {
            EXPECT_EQ(seen[WheelDraw::kBallsIndex], 0);
        }
    }
}

TEST(Rewards_WheelDraw, FreeSpinComesBackOnceTheRecoveryInstantHasPassed) {
    int free = 0, next = 1000;
    EXPECT_FALSE(WheelDraw::Recover(free, next, 1000)) << "not before the instant has passed";
    EXPECT_EQ(free, 0);
    EXPECT_TRUE(WheelDraw::Recover(free, next, 1001));
    EXPECT_EQ(free, 1);
    EXPECT_EQ(next, 1001 + 8 * 3600) << "counted from the show, not from the old instant";
    // Long after: still one spin, never more.
    free = 1;
    next = 0;
    EXPECT_TRUE(WheelDraw::Recover(free, next, 500000));
    EXPECT_EQ(free, 1);
    EXPECT_DOUBLE_EQ(WheelDraw::Gold(WheelDraw::kProfit4H, 2.5), 14400 * 150.0);
    EXPECT_DOUBLE_EQ(WheelDraw::Gold(WheelDraw::kProfit24, 0), 0.0);
}
