#include "framework/Times.h"

#include <chrono>
#include <cstdint>
#include <limits>

#include "framework/Storage.h"
#include "platform/Clock.h"
#include "platform/Services.h"

namespace Kestrow {

namespace {

constexpr long long kDay = 86400;

// Hour and day counts are ints; a far-off time holds at the edge instead of wrapping.
int narrow(long long v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Multiplication in 32 bits that wraps like the original's int arithmetic instead of being
// undefined.
int wrapMul(int n, int factor) {
    return static_cast<int>(static_cast<uint32_t>(n) * static_cast<uint32_t>(factor));
}

}  // namespace

int64_t Times::Now() {
    platform::Clock* clock = platform::services().clock;
    if (clock) return clock->localNow();
    static platform::Clock system;
    return system.localNow();
}

int64_t Times::DayFirstSecond() {
    return DayFirstSecond(Now());
}

int64_t Times::DayFirstSecond(int64_t now) {
    // Floor division, so that a day before 1970 starts at its own midnight too.
    int64_t day = now / kDay - (now % kDay < 0 ? 1 : 0);
    return day * kDay + 60;
}

int32_t Times::ToStored(int64_t t) {
    constexpr int64_t kLast = UINT32_MAX;
    const int64_t clamped = t < 0 ? 0 : t > kLast ? kLast : t;
    return static_cast<int32_t>(static_cast<uint32_t>(clamped));
}

int Times::Seconds(int n) {
    return n;
}
int Times::Minutes(int n) {
    return wrapMul(n, 60);
}
int Times::Hours(int n) {
    return wrapMul(n, 3600);
}
int Times::Days(int n) {
    return wrapMul(n, 86400);
}

bool Times::ElapsedSince(std::string_view key, long long seconds) {
    // 64-bit so that a far past or garbage stored time cannot overflow the difference.
    return Now() - FromStored(Storage::GetInt(key, 0)) > seconds;
}

bool Times::SecondsElapsedSince(std::string_view key, int n) {
    return ElapsedSince(key, n);
}
bool Times::MinutesElapsedSince(std::string_view key, int n) {
    return ElapsedSince(key, 60LL * n);
}
bool Times::HoursElapsedSince(std::string_view key, int n) {
    return ElapsedSince(key, 3600LL * n);
}
bool Times::DaysElapsedSince(std::string_view key, int n) {
    return ElapsedSince(key, kDay * n);
}

Times::Left Times::TimeLeft(int64_t t, int64_t now) {
    long long d = t - now;
    long long hours = d / 3600;  // truncates toward zero, as do the others
    long long minutes = (d - 3600 * hours) / 60;
    long long seconds = d - 3600 * hours - 60 * minutes;
    return {narrow(hours), static_cast<int>(minutes), static_cast<int>(seconds)};
}

Times::Left Times::TimeLeft(int64_t t) {
    return TimeLeft(t, Now());
}
int Times::HoursLeft(int64_t t, int64_t now) {
    return TimeLeft(t, now).hours;
}
int Times::MinutesLeft(int64_t t, int64_t now) {
    return TimeLeft(t, now).minutes;
}
int Times::SecondsLeft(int64_t t, int64_t now) {
    return TimeLeft(t, now).seconds;
}
int Times::HoursLeft(int64_t t) {
    return HoursLeft(t, Now());
}
int Times::MinutesLeft(int64_t t) {
    return MinutesLeft(t, Now());
}
int Times::SecondsLeft(int64_t t) {
    return SecondsLeft(t, Now());
}

std::string Times::Decorate(int v) {
    std::string digits = std::to_string(v);
    return v <= 9 ? '0' + digits : digits;
}

int Times::NowDay() {
    return NowDay(Now());
}
int Times::NowDay(int64_t now) {
    return narrow(now / kDay);
}

int Times::DayInMonth() {
    return DayInMonth(Now());
}

int Times::DayInMonth(int64_t now) {
    // Local seconds read as if they were UTC give the local calendar.
    using namespace std::chrono;
    sys_days day = floor<days>(sys_seconds{seconds{now}});
    return static_cast<int>(static_cast<unsigned>(year_month_day{day}.day()));
}

}  // namespace Kestrow
