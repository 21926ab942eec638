#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrow {

// Game time: whole seconds since 1970-01-01 00:00:00 on the local wall clock. Read through the
// engine's clock (platform::services().clock), or the system clock when none is set.
// Arithmetic on times is 64-bit, so nothing wraps in 2038; the save file and the preference
// store keep 32-bit values, which hold a time as its unsigned low 32 bits (good until 2106):
// ToStored when writing one, FromStored when reading one back.
class Times {
public:
    // Hours, minutes and seconds until a time, from one reading of the clock.
    struct Left {
        int hours;
        int minutes;
        int seconds;
    };

    static int64_t Now();
    // 00:01:00 of the current local day: one minute after midnight.
    static int64_t DayFirstSecond();
    static int64_t DayFirstSecond(int64_t now);

    // A time as a 32-bit stored value and back (see above). Times before 1970 store as 0.
    static int32_t ToStored(int64_t t);
    static int64_t FromStored(int32_t stored) { return static_cast<uint32_t>(stored); }

    static int Seconds(int n);
    static int Minutes(int n);
    static int Hours(int n);
    static int Days(int n);

    // True when more than n seconds (minutes, ...) passed since the time stored under `key`
    // (absent reads as 0).
    static bool SecondsElapsedSince(std::string_view key, int n);
    static bool MinutesElapsedSince(std::string_view key, int n);
    static bool HoursElapsedSince(std::string_view key, int n);
    static bool DaysElapsedSince(std::string_view key, int n);

    // Remaining time until `t`, split for an h:mm:ss display; zero or negative once `t` is past.
    static int HoursLeft(int64_t t);
    static int MinutesLeft(int64_t t);
    static int SecondsLeft(int64_t t);
    static int HoursLeft(int64_t t, int64_t now);
    static int MinutesLeft(int64_t t, int64_t now);
    static int SecondsLeft(int64_t t, int64_t now);
    static Left TimeLeft(int64_t t);
    static Left TimeLeft(int64_t t, int64_t now);

    // Two-digit text for clock displays: "0" before values up to 9.
    static std::string Decorate(int v);

    // Whole local days since 1970-01-01.
    static int NowDay();
    static int NowDay(int64_t now);
    // Day of the month of the local today, 1 ... 31.
    static int DayInMonth();
    static int DayInMonth(int64_t now);

private:
    static bool ElapsedSince(std::string_view key, long long seconds);
};

}  // namespace Kestrow
