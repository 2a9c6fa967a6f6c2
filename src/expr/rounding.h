// The program's one rounding to an integer, to nearest with ties to even, computed from the
// extended value's parts without looking at the process's rounding mode, and the strict integer
// readings built on it. Templates over the extended type so that both implementations can be
// compared; the program itself always uses TExtended.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "expr/extended.h"
#include "expr/float_errors.h"

namespace varguna {

// Whether |x| < 2^63, read off the exponent: false for the infinities and NaN too.
template <ExtendedType T>
bool BelowTwoTo63(T x) {
    return x.Exponent() < 63;
}

// A magnitude below 2^63, given by its parts (magnitude = significand * 2^(exponent - 63),
// exponent < 63), rounded to the nearest integer, ties to even (2^63 itself may come out). From
// 1 on, the whole part is the significand shifted right and the rest decides the rounding. Only
// integer operations: no rounding mode, no control-word reloads.
inline std::uint64_t RoundMagnitudeHalfEven(int exponent, std::uint64_t significand) {
    if (exponent < 0) {
        // From 0.5 to below 1 the value rounds to 1 unless it is exactly the half; below, to 0.
        return exponent == -1 && significand != (std::uint64_t{1} << 63) ? 1u : 0u;
    }
    const int shift = 63 - exponent;  // 1..63
    const std::uint64_t whole = significand >> shift;
    const std::uint64_t fraction = significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // Up unless below the half, or on it with an even whole part: one sum, no branch to guess.
    const bool up = (fraction > half) | ((fraction == half) & ((whole & 1u) != 0));
    return whole + static_cast<std::uint64_t>(up);
}
template <ExtendedType T>
std::uint64_t RoundMagnitudeHalfEven(T magnitude) {
    const TExtendedParts parts = magnitude.Parts();
    return RoundMagnitudeHalfEven(parts.exponent, parts.significand);
}

// The program's one rounding to an integer: nearest, ties to the even neighbour (6.5 -> 6,
// 7.5 -> 8), computed from the parts so that the process's rounding mode never matters (no
// nearbyint, no fesetround). Zero keeps the sign of `value` (-0.4 -> -0), and infinities and NaN
// pass through. Every rounding of the program goes through here: the number
// texts, the integer readings of a real, the language's integer operations, the search band's
// bounds, the tank volume and the placement of the boiler picture.
//
// What the callers then accept differs on purpose: the integer reading of a real value
// (ValueAsInteger) takes any rounded value from -2^63 up to below 2^63, while the language's
// integer operations (RoundToInt64Strict below: div, mod, round, the power's exponent, matrix
// indices) refuse a magnitude of 2^63 or more, -2^63 included.
template <ExtendedType T>
T RoundHalfEven(T value) {
    const TExtendedParts parts = value.Parts();
    // NaN, the infinities, and from 2^63 on every extended value is whole already.
    if (parts.exponent >= 63) return value;
    // Ties to even is symmetric: the magnitude is rounded and given the value's sign back.
    const T r = RoundMagnitudeHalfEven(parts.exponent, parts.significand);  // 2^63 at most: exact
    return parts.negative ? -r : r;
}
// A double is exactly an extended value, and so is its rounding: the same rule on the double's
// parts, read off its bits where it lies (no extended register stored and read back, no call).
inline double RoundHalfEven(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The extended exponent of a normal double; a subnormal (or zero) lies far below one half and
    // rounds to a zero of its sign, as its own exponent would say. The infinities and NaN come
    // out at 1024 and pass through.
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    if (exponent >= 63) return value;
    const std::uint64_t significand =
        ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) << 11;
    // Below 2^53 the rounded magnitude is exact as a double; from there on it is the double's
    // own magnitude.
    const auto r = static_cast<double>(RoundMagnitudeHalfEven(exponent, significand));
    return (bits >> 63) != 0 ? -r : r;
}

// Rounds to a 64-bit integer the way the language's integer operations do: a magnitude of 2^63
// or more (and a NaN) is an invalid operation.
template <ExtendedType T>
std::int64_t RoundToInt64Strict(T value) {
    const TExtendedParts parts = value.Parts();
    if (parts.exponent >= 63) throw TInvalidOperationError();
    const std::uint64_t magnitude = RoundMagnitudeHalfEven(parts.exponent, parts.significand);
    if (magnitude >> 63 != 0) throw TInvalidOperationError();
    const auto r = static_cast<std::int64_t>(magnitude);
    return parts.negative ? -r : r;
}
inline std::int64_t RoundToInt64Strict(double value) {
    return RoundToInt64Strict(TSoftExtended(value));
}

// Truncates toward zero to a 64-bit integer with the same range check.
template <ExtendedType T>
std::int64_t TruncToInt64Strict(T value) {
    const std::optional<std::int64_t> r = value.ToInt64Truncated();
    if (!r) throw TInvalidOperationError();
    return *r;
}

}  // namespace varguna
