#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// The local wall clock in whole seconds. Tests may freeze it at a chosen time and move it.
class Clock {
public:
    // Seconds since 1970-01-01 00:00:00 counted on the local wall clock: UTC seconds plus the
    // local UTC offset (daylight saving included), so a local day is a multiple of 86400.
    int64_t localNow() const;
    // The local offset from UTC at this moment, in seconds (east positive). Not affected by an
    // override.
    static int32_t utcOffsetSeconds();

    // Freezes the clock at `localSeconds` until clearOverride().
    void setLocalNow(int64_t localSeconds);
    // Moves the clock by `seconds`; a clock that was not frozen is frozen at now + seconds.
    void advance(int64_t seconds);
    void clearOverride();
    bool overridden() const { return override_.load(std::memory_order_relaxed) != kNoOverride; }

private:
    static constexpr int64_t kNoOverride = INT64_MIN;
    std::atomic<int64_t> override_{kNoOverride};
};

}  // namespace platform
