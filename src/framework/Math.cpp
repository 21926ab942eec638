/*
 * Draws random numbers from one shared Mersenne Twister and wraps small numeric helpers. Integer
 * draws, list picks and Probably go through below, float draws through unit, so a single SetSeed
 * fixes them all, and an added or removed draw shifts the results of those after it. The double
 * overloads narrow to float first, so they give the same results as the float ones.
 */
#include "framework/Math.h"

#include <cmath>
#include <random>

#include "platform/Log.h"

namespace Kestrow {

// Compared as double, so the check pins the exact float value that the literal rounds to.
static_assert(static_cast<double>(Math::kRad2Deg) == 57.295780181884766);
static_assert(static_cast<double>(Math::kDeg2Rad) == 0.01745329238474369);

namespace {

std::mt19937& generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Unbiased draw in [0, range) from the raw 32-bit output (Lemire's method). Written out rather
// than std::uniform_int_distribution so a seed gives the same draws with every standard library.
uint32_t below(uint64_t range) {
    std::mt19937& g = generator();
    // A range of 2^32 needs no scaling: the raw output is already uniform over it, and the 32-bit
    // casts below would turn the range into 0.
    if (range > 0xffffffffULL) return g();
    uint64_t m = static_cast<uint64_t>(g()) * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range, the count of low values to reject so that each result is equally
        // likely; for range 6 it is 4. It is always less than range, so the outer test skips the
        // division for most draws when the range is small.
        uint32_t threshold =
            static_cast<uint32_t>(-static_cast<uint32_t>(range) % static_cast<uint32_t>(range));
        while (low < threshold) {
            m = static_cast<uint64_t>(g()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

// Uniform in [0, 1], both ends included: 24 random bits over 2^24 - 1.
float unit() {
    // Dropping 8 bits leaves at most 16777215, which a float holds exactly.
    return static_cast<float>(generator()() >> 8) * (1.0f / 16777215.0f);
}

}  // namespace

void Math::SetSeed(uint32_t seed) {
    generator().seed(seed);
}

int Math::Random(int min, int max) {
    if (min > max) std::swap(min, max);
    // Widened to 64 bits because the full int span gives 2^32, too large for 32 bits. Random(3, 5)
    // gives range 3, so draws 0 to 2 become 3 to 5.
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    return static_cast<int>(static_cast<int64_t>(min) + below(range));
}

float Math::Random(float min, float max) {
    float lo = min < max ? min : max;
    float hi = min < max ? max : min;
    float v = min + (max - min) * unit();
    // Rounding of the product may step just past an end.
    return v < lo ? lo : (v > hi ? hi : v);
}

double Math::Random(double min, double max) {
    return Random(static_cast<float>(min), static_cast<float>(max));
}

int Math::Random(std::span<const int> values) {
    if (values.empty()) {
        LOG_WARN("Math::Random: empty list, returning 0");
        return 0;
    }
    return values[below(values.size())];
}

bool Math::Probably(double p) {
    // Probably(50) holds for the draws 0 to 49, that is 50 of 101.
    return static_cast<double>(below(101)) < p;
}

int Math::Abs(int v) {
    // Negates as unsigned to avoid signed overflow; INT_MIN has no positive counterpart and comes
    // back unchanged.
    return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
}
float Math::Abs(float v) {
    return std::fabs(v);
}
double Math::Abs(double v) {
    return std::fabs(static_cast<float>(v));
}
int Math::Max(int a, int b) {
    return a > b ? a : b;
}
float Math::Max(float a, float b) {
    return a > b ? a : b;
}
double Math::Max(double a, double b) {
    return Max(static_cast<float>(a), static_cast<float>(b));
}
int Math::Min(int a, int b) {
    return a < b ? a : b;
}
float Math::Min(float a, float b) {
    return a < b ? a : b;
}
double Math::Min(double a, double b) {
    return Min(static_cast<float>(a), static_cast<float>(b));
}

int Math::Range(int num, int min, int max) {
    return num < min ? min : (num > max ? max : num);
}
float Math::Range(float num, float min, float max) {
    // NaN fails both comparisons and is returned as it is.
    return num < min ? min : (num > max ? max : num);
}
double Math::Range(double num, double min, double max) {
    return Range(static_cast<float>(num), static_cast<float>(min), static_cast<float>(max));
}

float Math::Lerp(float min, float max, float t) {
    // Keeps the result between the ends: Lerp(10, 20, 1.5) gives 20.
    t = Range(t, 0.0f, 1.0f);
    return min + (max - min) * t;
}
double Math::Lerp(double min, double max, double t) {
    return Lerp(static_cast<float>(min), static_cast<float>(max), static_cast<float>(t));
}

float Math::Pow(float value, float pow) {
    return ::powf(value, pow);
}
double Math::Pow(double value, double pow) {
    return ::powf(static_cast<float>(value), static_cast<float>(pow));
}
float Math::Sin(float v) {
    return ::sinf(v);
}
double Math::Sin(double v) {
    return ::sinf(static_cast<float>(v));
}
float Math::Cos(float v) {
    return ::cosf(v);
}
double Math::Cos(double v) {
    return ::cosf(static_cast<float>(v));
}
float Math::Atan2(float x, float y) {
    return ::atan2f(x, y);
}
double Math::Atan2(double x, double y) {
    return ::atan2f(static_cast<float>(x), static_cast<float>(y));
}
float Math::Rad2Deg(float v) {
    return v * kRad2Deg;
}
double Math::Rad2Deg(double v) {
    return static_cast<float>(v) * kRad2Deg;
}
float Math::Deg2Rad(float v) {
    return v * kDeg2Rad;
}
double Math::Deg2Rad(double v) {
    return static_cast<float>(v) * kDeg2Rad;
}
float Math::Floor(float v) {
    return ::floorf(v);
}
double Math::Floor(double v) {
    return ::floorf(static_cast<float>(v));
}

float Math::Round(float v) {
    // Infinity minus its own floor would be NaN, so non-finite values leave early.
    if (!std::isfinite(v)) return v;
    // Exact in float: v and its floor are close, and past 2^23 every float is whole.
    float down = ::floorf(v);
    float fraction = v - down;
    if (fraction > 0.5f) return down + 1.0f;
    if (fraction < 0.5f) return down;
    // Exactly halfway, the even neighbour wins: 2.5 has floor 2 and gives 2, 3.5 has floor 3 and
    // gives 4, and -2.5 has floor -3 and gives -2.
    return ::fmodf(down, 2.0f) == 0.0f ? down : down + 1.0f;
}
double Math::Round(double v) {
    return Round(static_cast<float>(v));
}

}  // namespace Kestrow
