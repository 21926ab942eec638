#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace Kestrow {

// Random draws and numeric helpers. Every floating-point operation runs in single precision;
// the double overloads narrow their arguments and widen the result.
class Math {
public:
    // Fixes the random sequence (--seed); until called the seed comes from std::random_device.
    static void SetSeed(uint32_t seed);

    // Uniform integer in [min, max], both ends included (the ends may come in either order).
    static int Random(int min, int max);
    // Uniform value in [min, max], both ends included.
    static float Random(float min, float max);
    static double Random(double min, double max);
    // A uniformly chosen element; 0 for an empty list (logged).
    static int Random(std::span<const int> values);
    static int Random(std::initializer_list<int> values) { return Random(std::span<const int>(values)); }

    // A uniform integer r in [0, 100] (101 values) is below p: Probably(0) never holds,
    // Probably(101) always.
    static bool Probably(double p);

    static int Abs(int v);
    static float Abs(float v);
    static double Abs(double v);
    static int Max(int a, int b);
    static float Max(float a, float b);
    static double Max(double a, double b);
    static int Min(int a, int b);
    static float Min(float a, float b);
    static double Min(double a, double b);
    // Clamps num to [min, max].
    static int Range(int num, int min, int max);
    static float Range(float num, float min, float max);
    static double Range(double num, double min, double max);
    // Linear interpolation with t clamped to [0, 1].
    static float Lerp(float min, float max, float t);
    static double Lerp(double min, double max, double t);
    static float Pow(float value, float pow);
    static double Pow(double value, double pow);
    static float Sin(float v);
    static double Sin(double v);
    static float Cos(float v);
    static double Cos(double v);
    // Arc tangent of x / y: the first argument is the ordinate.
    static float Atan2(float x, float y);
    static double Atan2(double x, double y);
    static float Rad2Deg(float v);
    static double Rad2Deg(double v);
    static float Deg2Rad(float v);
    static double Deg2Rad(double v);
    static float Floor(float v);
    static double Floor(double v);
    // Rounds halves to the even neighbour.
    static float Round(float v);
    static double Round(double v);

    // a + b held inside the int range instead of wrapping: counters that a damaged save or a
    // long game pushes to the edge stay there.
    static constexpr int SaturatingAdd(int a, long long b) {
        const long long sum = static_cast<long long>(a) + b;
        return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
    }

    static constexpr float kRad2Deg = 57.295780181884766f;
    static constexpr float kDeg2Rad = 0.01745329238474369f;
};

}  // namespace Kestrow
