#pragma once
// Number helpers for amounts that come from saves, the server or long play: rounding with ties to
// even, and conversions and sums that saturate instead of overflowing (an out-of-range conversion
// of a double to an integer is undefined behaviour).
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace QuorlinLogic::SafeMath {

// The nearest whole number, ties to the even one (2.5 gives 2, 3.5 gives 4, -2.5 gives -2),
// independent of the floating-point rounding mode. Not a number and infinities come back unchanged.
inline double RoundHalfToEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return lower + 1;
    if (fraction < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// The value converted to the integer type, held within its range; not a number gives 0. The
// fraction is dropped (toward zero).
template <std::integral Integer> Integer SaturatingCast(double value)
{
    if (std::isnan(value))
        return 0;
    // The limits as doubles: the maximum of a 64-bit type rounds up to 2^63 or 2^64, which is
    // itself out of range, hence the >= test.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= lowest)
        return std::numeric_limits<Integer>::lowest();
    if (value >= highest)
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

// a + b held within the range of the type.
template <std::integral Integer> Integer SaturatingAdd(Integer a, Integer b)
{
    Integer result{};
    if (!__builtin_add_overflow(a, b, &result))
        return result;
    if constexpr (std::is_signed_v<Integer>)
        return b < 0 ? std::numeric_limits<Integer>::lowest() : std::numeric_limits<Integer>::max();
    else
        return std::numeric_limits<Integer>::max();
}

// a × b held within the range of the type.
template <std::integral Integer> Integer SaturatingMul(Integer a, Integer b)
{
    Integer result{};
    if (!__builtin_mul_overflow(a, b, &result))
        return result;
    if constexpr (std::is_signed_v<Integer>)
        return (a < 0) != (b < 0) ? std::numeric_limits<Integer>::lowest() : std::numeric_limits<Integer>::max();
    else
        return std::numeric_limits<Integer>::max();
}

} // namespace QuorlinLogic::SafeMath
