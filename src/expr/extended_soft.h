// The program's extended-precision number computed with integer operations only: a sign, a
// 15-bit biased exponent and a 64-bit significand with an explicit integer bit, the exponent
// range of the x86 80-bit format with its subnormals, every operation rounded to nearest with
// ties to even. It gives on any processor the very bits the x86 hardware gives, so that every
// number the program shows is the same everywhere. (TExtended in extended.h picks this or the
// hardware type.)
//
// A NaN stays a NaN through every operation, but its sign and payload are not defined.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace varguna {

// The raw encoding: bit 15 of sign_exponent is the sign, its low 15 bits the biased exponent (0
// for zero and subnormals, 0x7FFF for infinities and NaN); the significand's bit 63 is the integer
// bit, set exactly when the biased exponent is not 0 (and for infinities and NaN).
struct TExtendedBits {
    std::uint16_t sign_exponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

// A value's parts: ±significand × 2^(exponent − 63), as Exponent() and Significand() give them.
struct TExtendedParts {
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
};

class TSoftExtended {
  public:
    static constexpr int kExponentBias = 16383;
    static constexpr int kMinExponent = 1 - kExponentBias;  // of the normals and subnormals
    static constexpr int kMaxExponent = kExponentBias;

    constexpr TSoftExtended() = default;  // +0
    // Every double and every 64-bit integer is exact.
    TSoftExtended(double value);  // NOLINT(google-explicit-constructor): exact, like a literal
    template <std::integral I>
        requires(!std::same_as<I, bool> && sizeof(I) <= 8)
    TSoftExtended(I value)  // NOLINT(google-explicit-constructor): exact
        : TSoftExtended(FromInteger(value)) {}
    // The platform's long double may be wider: say FromLongDouble where the rounding is meant.
    TSoftExtended(long double) = delete;

    // ±significand × 2^(exponent − 63), rounded to nearest even (exact when it fits).
    static TSoftExtended FromParts(bool negative, int exponent, std::uint64_t significand);
    static TSoftExtended FromBits(TExtendedBits bits);
    // The platform's widest type, whatever its format, rounded to the 64-bit significand.
    static TSoftExtended FromLongDouble(long double value);
    // +0 or -0.
    static TSoftExtended Zero(bool negative);
    static TSoftExtended Infinity(bool negative = false);
    static TSoftExtended QuietNaN();
    static TSoftExtended PowerOfTen(std::uint64_t n);

    // Rounded to nearest even: beyond the double range ±inf, subnormal doubles correctly rounded.
    double ToDouble() const;
    explicit operator double() const { return ToDouble(); }
    // Exact where long double holds 64 significand bits and the exponent range, rounded elsewhere.
    long double ToLongDouble() const;
    // The nearest integral value, ties to even; ±0 keeps its sign (-0.4 gives -0), infinities
    // and NaN pass through.
    TSoftExtended RoundHalfEven() const;
    // The value rounded half to even, or nothing when that has a magnitude of 2^63 or more, or
    // is a NaN.
    std::optional<std::int64_t> ToInt64HalfEven() const;
    // The value truncated toward zero, or nothing when its magnitude is 2^63 or more, or NaN.
    std::optional<std::int64_t> ToInt64Truncated() const;

    TExtendedBits Bits() const { return {sign_exponent_, significand_}; }
    bool SignBit() const { return (sign_exponent_ & 0x8000u) != 0; }
    // value = ±Significand() × 2^(Exponent() − 63); subnormals and zero have kMinExponent and an
    // integer bit of 0.
    int Exponent() const {
        const int biased = BiasedExponent();
        return biased == 0 ? kMinExponent : biased - kExponentBias;
    }
    std::uint64_t Significand() const { return significand_; }
    TExtendedParts Parts() const { return {SignBit(), Exponent(), Significand()}; }
    bool IsNan() const { return BiasedExponent() == 0x7FFF && significand_ != kIntegerBit; }
    bool IsInf() const { return BiasedExponent() == 0x7FFF && significand_ == kIntegerBit; }
    bool IsFinite() const { return BiasedExponent() != 0x7FFF; }
    bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }

    friend TSoftExtended operator+(TSoftExtended a, TSoftExtended b) { return Add(a, b, false); }
    friend TSoftExtended operator-(TSoftExtended a, TSoftExtended b) { return Add(a, b, true); }
    friend TSoftExtended operator*(TSoftExtended a, TSoftExtended b);
    friend TSoftExtended operator/(TSoftExtended a, TSoftExtended b);
    friend TSoftExtended operator-(TSoftExtended a) {
        a.sign_exponent_ ^= 0x8000u;
        return a;
    }
    friend TSoftExtended Abs(TSoftExtended a) {
        a.sign_exponent_ &= 0x7FFFu;
        return a;
    }
    friend TSoftExtended Sqrt(TSoftExtended a);
    TSoftExtended& operator+=(TSoftExtended b) { return *this = *this + b; }
    TSoftExtended& operator-=(TSoftExtended b) { return *this = *this - b; }
    TSoftExtended& operator*=(TSoftExtended b) { return *this = *this * b; }
    TSoftExtended& operator/=(TSoftExtended b) { return *this = *this / b; }

    // NaN is unordered (equal to nothing, itself included); -0 == +0.
    friend bool operator==(TSoftExtended a, TSoftExtended b);
    friend std::partial_ordering operator<=>(TSoftExtended a, TSoftExtended b);

  private:
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    constexpr TSoftExtended(std::uint16_t sign_exponent, std::uint64_t significand)
        : significand_(significand), sign_exponent_(sign_exponent) {}
    int BiasedExponent() const { return sign_exponent_ & 0x7FFF; }
    template <std::integral I>
    static TSoftExtended FromInteger(I value) {
        if constexpr (std::is_signed_v<I>) {
            if (value < 0) return FromParts(true, 63, 0u - static_cast<std::uint64_t>(value));
        }
        return FromParts(false, 63, static_cast<std::uint64_t>(value));
    }
    static TSoftExtended Add(TSoftExtended a, TSoftExtended b, bool subtract);

    std::uint64_t significand_ = 0;
    std::uint16_t sign_exponent_ = 0;
};

}  // namespace varguna
