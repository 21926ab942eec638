/*
 * Checks the time helpers by putting a settable clock into the global services and comparing
 * results with hand-computed local seconds, counted from the start of 1970 in local time. Day
 * numbers, day starts and time left are derived from that one reading, while the elapsed-time
 * checks also read a stored moment from the preferences. The last test removes the clock to see
 * the system time used instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "framework/Storage.h"
#include "framework/Times.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

using Kestrow::Times;

namespace {

// Local seconds of a calendar date and time of day.
int localSeconds(std::chrono::year_month_day date, int h = 0, int m = 0, int s = 0) {
    using namespace std::chrono;
    // The long long factor makes the sum 64-bit before it is narrowed to int. Example: 29 February
    // 2024 is day 19782, and 19782 * 86400 = 1709164800. The result fits an int only up to 19
    // January 2038.
    return static_cast<int>(sys_days{date}.time_since_epoch().count() * 86400LL + h * 3600 + m * 60 + s);
}

class Times_Clock : public ::testing::Test {
protected:
    void SetUp() override {
        saved = platform::services();
        platform::services().clock = &clock;
        platform::services().preferences = &prefs;
    }
    void TearDown() override { platform::services() = saved; }

    platform::Services saved;
    platform::Clock clock;
    platform::Preferences prefs;
};

// A leap day puts the month's end on the 29th, so the step to 1 March is tested as well.
constexpr auto kLeapDay = std::chrono::year{2024} / std::chrono::February / 29;

}  // namespace

TEST_F(Times_Clock, DayFirstSecondIsOneMinuteAfterLocalMidnight) {
    const int midnight = localSeconds(kLeapDay);
    struct Case {
        int now;
        int expected;
    };
    // The result depends on the calendar day alone, so it may lie ahead of now. One second before
    // midnight still belongs to the previous day, hence the 86400 taken off in the last case.
    const Case cases[] = {
        {midnight, midnight + 60},
        {midnight + 30, midnight + 60},  // 30 s ahead, still today
        {midnight + 60, midnight + 60},
        {localSeconds(kLeapDay, 12, 0, 0), midnight + 60},
        {localSeconds(kLeapDay, 23, 59, 59), midnight + 60},
        {midnight - 1, midnight - 86400 + 60},
    };
    for (const Case& c : cases) {
        clock.setLocalNow(c.now);
        EXPECT_EQ(Times::Now(), c.now);
        EXPECT_EQ(Times::DayFirstSecond(), c.expected) << c.now;
    }
}

TEST_F(Times_Clock, CalendarDayFromLocalSeconds) {
    using namespace std::chrono;
    struct Case {
        int now;
        int day;
    };
    const Case cases[] = {
        {0, 1},
        {localSeconds(kLeapDay, 23, 59, 59), 29},
        {localSeconds(year{2024} / March / 1), 1},
        {localSeconds(year{2023} / December / 31, 12), 31},
        {localSeconds(year{2038} / January / 19), 19},
    };
    for (const Case& c : cases) {
        clock.setLocalNow(c.now);
        EXPECT_EQ(Times::DayInMonth(), c.day) << c.now;
        // Whole days since 1970: the integer division drops the time of day.
        EXPECT_EQ(Times::NowDay(), c.now / 86400);
    }
    // Tomorrow starts exactly at local midnight.
    clock.setLocalNow(localSeconds(kLeapDay, 23, 59, 59));
    int today = Times::NowDay();
    // 23:59:59 plus one second is 00:00:00, so the day number rises by one and the 29th becomes
    // the 1st.
    clock.advance(1);
    EXPECT_EQ(Times::NowDay(), today + 1);
    EXPECT_EQ(Times::DayInMonth(), 1);
}

TEST_F(Times_Clock, TimeLeftSplitsOneReading) {
    const int now = 1'700'000'000;
    struct Case {
        int d;
        int h, m, s;
    };
    // 3725 = 1 * 3600 + 2 * 60 + 5. For a moment already past, each part carries the minus sign,
    // so -3725 splits into -1, -2, -5. Hours are not folded into days: 100 hours stay 100.
    const Case cases[] = {
        {3725, 1, 2, 5},
        {59, 0, 0, 59},
        {3600, 1, 0, 0},
        {0, 0, 0, 0},
        {-3725, -1, -2, -5},
        {-1, 0, 0, -1},
        {100 * 3600 + 1, 100, 0, 1},
    };
    clock.setLocalNow(now);
    for (const Case& c : cases) {
        Times::Left left = Times::TimeLeft(now + c.d);
        EXPECT_EQ(left.hours, c.h) << c.d;
        EXPECT_EQ(left.minutes, c.m) << c.d;
        EXPECT_EQ(left.seconds, c.s) << c.d;
        EXPECT_EQ(Times::HoursLeft(now + c.d), c.h);
        EXPECT_EQ(Times::MinutesLeft(now + c.d), c.m);
        EXPECT_EQ(Times::SecondsLeft(now + c.d), c.s);
    }
}

TEST_F(Times_Clock, ElapsedSinceStoredTime) {
    clock.setLocalNow(1'000'000);
    // The stored moment is exactly 60 minutes back, which passes a limit of 59 minutes but not one
    // of 60.
    Kestrow::Storage::SetInt("ks.last", 1'000'000 - 3600);
    EXPECT_TRUE(Times::MinutesElapsedSince("ks.last", 59));
    EXPECT_FALSE(Times::MinutesElapsedSince("ks.last", 60));  // more than, not equal
    EXPECT_FALSE(Times::HoursElapsedSince("ks.last", 1));
    EXPECT_TRUE(Times::SecondsElapsedSince("ks.last", 3599));
    // An absent key reads as 1970.
    EXPECT_TRUE(Times::DaysElapsedSince("ks.never", 11));
    // From 0 to 1000000 seconds is about 11.57 days: more than 11 days (950400 s) but less than 12
    // (1036800 s).
    EXPECT_FALSE(Times::DaysElapsedSince("ks.never", 12));
    EXPECT_EQ(Times::Days(2), 172800);
    EXPECT_EQ(Times::Hours(3), 10800);
    EXPECT_EQ(Times::Minutes(4), 240);
}

TEST(Times_Text, DecorateGivesTwoDigits) {
    EXPECT_EQ(Times::Decorate(5), "05");
    EXPECT_EQ(Times::Decorate(0), "00");
    EXPECT_EQ(Times::Decorate(9), "09");
    EXPECT_EQ(Times::Decorate(10), "10");
    EXPECT_EQ(Times::Decorate(59), "59");
}

TEST(Times_Clock_Missing, FallsBackToTheSystemClock) {
    platform::Services saved = platform::services();
    platform::services().clock = nullptr;
    long long expected = std::time(nullptr) + platform::Clock::utcOffsetSeconds();
    // The system clock runs on between the two readings, so a difference of up to 5 seconds is
    // accepted.
    EXPECT_NEAR(Times::Now(), expected, 5);
    platform::services() = saved;
}
