/*
 * Answers what the local wall clock reads, live from the system or from one frozen value held in
 * an atomic. Reading tests that value against a sentinel first; freezing, advancing and clearing
 * just store to it.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

namespace {

int32_t offsetAt(time_t utc) {
    struct tm local {};
    if (!localtime_r(&utc, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace

int64_t Clock::localNow() const {
    int64_t frozen = override_.load(std::memory_order_relaxed);
    if (frozen != kNoOverride) return frozen;
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) + offsetAt(ts.tv_sec);
}

int32_t Clock::utcOffsetSeconds() {
    return offsetAt(std::time(nullptr));
}

void Clock::setLocalNow(int64_t localSeconds) {
    // The sentinel is not a time anyone sets; keep it from reading as "no override".
    if (localSeconds == kNoOverride) ++localSeconds;
    override_.store(localSeconds, std::memory_order_relaxed);
}

void Clock::advance(int64_t seconds) {
    // With a live clock reading 1000, advance(60) freezes it at 1060, and a second advance(60)
    // gives 1120.
    setLocalNow(localNow() + seconds);
}

void Clock::clearOverride() {
    override_.store(kNoOverride, std::memory_order_relaxed);
}

}  // namespace platform
