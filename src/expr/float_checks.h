// The program's fixed floating-point mode, made explicit: every step is computed in the extended
// type (TExtended: a 64-bit significand, the same bits on every processor) and stored to double,
// and a result that would be an infinity or a NaN raises the matching error instead. Rounding to
// an integer is to nearest, ties to even, computed without looking at the process's rounding
// mode.
//
// The steps are templates over the extended type so that the conversions can be computed with
// either implementation and compared; the program itself always uses TExtended.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>

#include "expr/conversions.h"
#include "expr/extended.h"

namespace varguna {

// The implementations of the extended type.
template <class T>
concept ExtendedType = std::same_as<T, TSoftExtended>
#ifdef VARGUNA_HARD_EXTENDED
    || std::same_as<T, THardExtended>
#endif
    ;

// Stores an extended-precision result as a double: beyond the double range is an overflow, a NaN
// an invalid operation; an underflow silently becomes a subnormal or zero.
template <ExtendedType T>
double StoreDouble(T value) {
    const double stored = value.ToDouble();
    if (!std::isfinite(stored)) [[unlikely]] RaiseNonFinite(stored);
    return stored;
}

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
    if (fraction > half || (fraction == half && (whole & 1u) != 0)) return whole + 1;
    return whole;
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
// parts, read off the double itself (through the software type's exact reading, so that no
// extended register is stored to memory and read back on the way).
inline double RoundHalfEven(double value) {
    const TExtendedParts parts = TSoftExtended(value).Parts();
    if (parts.exponent >= 63) return value;
    // Below 2^53 the rounded magnitude is exact as a double; from there on it is the double's
    // own magnitude.
    const auto r = static_cast<double>(RoundMagnitudeHalfEven(parts.exponent, parts.significand));
    return parts.negative ? -r : r;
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

// The low 32 bits of a 64-bit integer, read as a signed number.
inline std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace varguna
