#pragma once

#include <string>
#include <string_view>

namespace Kestrow {

// Game time: whole seconds since 1970-01-01 00:00:00 on the local wall clock, as a signed 32-bit
// int. Read through the engine's clock (platform::services().clock), or the system clock when
// none is set.
class Times {
public:
    // Hours, minutes and seconds until a time, from one reading of the clock.
    struct Left {
        int hours;
        int minutes;
        int seconds;
    };

    static int Now();
    // 00:01:00 of the current local day: one minute after midnight.
    static int DayFirstSecond();
    static int DayFirstSecond(int now);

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
    static int HoursLeft(int t);
    static int MinutesLeft(int t);
    static int SecondsLeft(int t);
    static int HoursLeft(int t, int now);
    static int MinutesLeft(int t, int now);
    static int SecondsLeft(int t, int now);
    static Left TimeLeft(int t);
    static Left TimeLeft(int t, int now);

    // Two-digit text for clock displays: "0" before values up to 9.
    static std::string Decorate(int v);

    // Whole local days since 1970-01-01.
    static int NowDay();
    static int NowDay(int now);
    // Day of the month of the local today, 1 ... 31.
    static int DayInMonth();
    static int DayInMonth(int now);

private:
    static bool ElapsedSince(std::string_view key, long long seconds);
};

}  // namespace Kestrow
