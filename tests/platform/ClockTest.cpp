/*
 * Checks the two kinds of time a Clock can give: system time shifted by the zone offset, and a
 * frozen value that stays put until it is moved or cleared. TZ belongs to the whole process, so
 * each zone is set in a block of its own, whose end puts the old one back before the next starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/Clock.h"

using platform::Clock;

namespace {

// Sets TZ for one test and puts the old zone back.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all, so the destructor can remove it again.
    std::optional<std::string> old_;
};

}  // namespace

TEST(Clock_Local, AddsTheZoneOffsetToUtcSeconds) {
    {
        ScopedZone zone("XST-3");  // POSIX sign: three hours east of UTC
        EXPECT_EQ(Clock::utcOffsetSeconds(), 3 * 3600);
        Clock clock;
        // The readings before and after bracket localNow, so a second ticking over in between
        // cannot fail the test.
        time_t before = std::time(nullptr);
        int64_t local = clock.localNow();
        time_t after = std::time(nullptr);
        EXPECT_GE(local, before + 3 * 3600);
        EXPECT_LE(local, after + 3 * 3600);
    }
    {
        ScopedZone zone("YST+5:30");
        EXPECT_EQ(Clock::utcOffsetSeconds(), -(5 * 3600 + 1800));
    }
}

TEST(Clock_Override, FreezesMovesAndReleases) {
    Clock clock;
    EXPECT_FALSE(clock.overridden());
    clock.setLocalNow(1'000'000);
    EXPECT_TRUE(clock.overridden());
    EXPECT_EQ(clock.localNow(), 1'000'000);
    clock.advance(86400);
    EXPECT_EQ(clock.localNow(), 1'086'400);
    clock.advance(-400);
    EXPECT_EQ(clock.localNow(), 1'086'000);
    clock.clearOverride();
    EXPECT_FALSE(clock.overridden());
    EXPECT_GT(clock.localNow(), 1'600'000'000);

    // Advancing a running clock freezes it where it was moved to.
    Clock running;
    int64_t before = running.localNow();
    running.advance(3600);
    EXPECT_TRUE(running.overridden());
    EXPECT_GE(running.localNow(), before + 3600);
    EXPECT_LE(running.localNow(), before + 3600 + 5);
}
