// The program's fixed floating-point mode, made explicit: every step is computed in long double
// (the x86-64 80-bit format) and stored to double, and a result that would be an infinity or a
// NaN raises the matching error instead. Rounding to an integer is to nearest, ties to even,
// computed without looking at the process's rounding mode.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "expr/conversions.h"

namespace varguna {

// Stores an extended-precision result as a double: beyond the double range is an overflow, a NaN
// an invalid operation; an underflow silently becomes a subnormal or zero.
inline double StoreDouble(long double value) {
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored)) [[unlikely]] {
        if (std::isnan(stored)) throw InvalidOperationError();
        throw OverflowError();
    }
    return stored;
}

inline constexpr long double kTwoTo63 = 9223372036854775808.0L;

// A magnitude from 1 to below 2^63 rounded to the nearest integer, ties to even, read off its
// bits: x = mantissa * 2^(exponent - 63), so the whole part is the mantissa shifted right and the
// rest decides the rounding. Only integer operations: no rounding mode, no control-word reloads.
inline std::uint64_t RoundMagnitudeHalfEven(long double x) {
    if constexpr (std::numeric_limits<long double>::digits != 64) {
        // A long double of another format (WebAssembly's is the 128-bit one): a magnitude below
        // 2^63 has an exact whole part and fraction there, so they decide the rounding.
        const long double whole = std::floor(x);
        const long double fraction = x - whole;
        auto rounded = static_cast<std::uint64_t>(whole);
        if (fraction > 0.5L || (fraction == 0.5L && (rounded & 1u) != 0)) ++rounded;
        return rounded;
    }
    std::uint64_t mantissa = 0;
    std::uint16_t exponent_bits = 0;
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&exponent_bits, reinterpret_cast<const char*>(&x) + sizeof mantissa,
                sizeof exponent_bits);
    const int exponent = (exponent_bits & 0x7FFF) - 16383;
    const int shift = 63 - exponent;  // 1..63 in the range taken
    const std::uint64_t whole = mantissa >> shift;
    const std::uint64_t fraction = mantissa & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (fraction > half || (fraction == half && (whole & 1u) != 0)) return whole + 1;
    return whole;
}

// The program's one rounding to an integer: nearest, ties to the even neighbour (6.5 -> 6,
// 7.5 -> 8), computed from the bits so that the process's rounding mode never matters (no
// nearbyint, no fesetround). Zero keeps the sign of `value` (-0.4 -> -0), and infinities and NaN
// pass through. Every rounding of the program goes through here: the number
// texts, the integer readings of a real, the language's integer operations, the search band's
// bounds, the tank volume and the placement of the boiler picture.
//
// What the callers then accept differs on purpose: the integer reading of a real value
// (ValueAsInteger) takes any rounded value from -2^63 up to below 2^63, while the language's
// integer operations (RoundToInt64Strict below: div, mod, round, the power's exponent, matrix
// indices) refuse a magnitude of 2^63 or more, -2^63 included.
inline long double RoundHalfEven(long double value) {
    const long double magnitude = std::fabs(value);
    // NaN, the infinities, and from 2^63 on every extended value is whole already.
    if (!(magnitude < kTwoTo63)) return value;
    // Ties to even is symmetric: the magnitude is rounded and given the value's sign back.
    long double r = 0.0L;
    if (magnitude >= 1.0L) {
        r = static_cast<long double>(RoundMagnitudeHalfEven(magnitude));  // 2^63 at most: exact
    } else if (magnitude > 0.5L) {
        r = 1.0L;
    }
    return std::copysign(r, value);
}

// Rounds to a 64-bit integer the way the language's integer operations do: a magnitude of 2^63
// or more (and a NaN) is an invalid operation.
inline std::int64_t RoundToInt64Strict(long double value) {
    if (!(std::fabs(value) < kTwoTo63)) throw InvalidOperationError();
    const long double r = RoundHalfEven(value);
    if (!(std::fabs(r) < kTwoTo63)) throw InvalidOperationError();
    return static_cast<std::int64_t>(r);
}

// Truncates toward zero to a 64-bit integer with the same range check.
inline std::int64_t TruncToInt64Strict(long double value) {
    if (!(std::fabs(value) < kTwoTo63)) throw InvalidOperationError();
    return static_cast<std::int64_t>(value);
}

// The low 32 bits of a 64-bit integer, read as a signed number.
inline std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace varguna
