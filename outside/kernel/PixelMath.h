#pragma once
// Rounded divisions and roundings shared by the pixel routines. The integer forms are exact
// formulas whose results the drawing code depends on, including where they differ from true
// rounding.
#include <cfloat>
#include <climits>
#include <cmath>

// Rounded division by 255 of a product of two bytes. It is not a true division: in 24 of the
// 65,536 byte products the fraction lies just above one half and the lower value comes out.
constexpr int Div255(int a) { return (a + (a >> 8) + 128) >> 8; }
// Rounded division by 255 x 255 of a product of three bytes, within 0.511 of the true quotient.
constexpr int Div255Squared(int a) { return (a + (a >> 7) + 32768) >> 16; }

// Keeps a conversion to int defined for values outside its range and for NaN (which gives 0).
inline double ClampToIntRange(double v)
{
    if (!(v == v))
        return 0.0;
    if (v < static_cast<double>(INT_MIN))
        return static_cast<double>(INT_MIN);
    if (v > static_cast<double>(INT_MAX))
        return static_cast<double>(INT_MAX);
    return v;
}

// Nearest integer, halves up: 2.5 gives 3, -0.5 gives 0.
inline int RoundHalfUp(double v) { return static_cast<int>(ClampToIntRange(std::floor(v + 0.5))); }
// The largest integer not above the value: -0.5 gives -1.
inline int FloorToInt(double v) { return static_cast<int>(ClampToIntRange(std::floor(v))); }
// Nearest integer, halves to even: 2.5 gives 2, 3.5 gives 4. The pixel loops call it for every
// channel, so it adds and takes away 1.5 x 2^52, which leaves exactly the value rounded to even
// (the default rounding) for anything inside the int range, instead of calling the library.
inline int RoundToInt(double v)
{
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    constexpr double kRoundingShift = 6755399441055744.0;
    const double shifted = ClampToIntRange(v) + kRoundingShift;
    return static_cast<int>(shifted - kRoundingShift);
#else
    return static_cast<int>(std::nearbyint(ClampToIntRange(v)));
#endif
}

inline int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// ClampByte(RoundToInt(v)) in two tests, for the per-channel sums of the pixel loops.
inline int RoundToByte(double v)
{
    if (!(v > 0.0))
        return 0;
    if (v >= 255.5)
        return 255;
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
    constexpr double kRoundingShift = 6755399441055744.0;
    return static_cast<int>((v + kRoundingShift) - kRoundingShift);
#else
    return static_cast<int>(std::nearbyint(v));
#endif
}
