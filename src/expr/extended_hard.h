// The program's extended-precision number as the x86 hardware computes it: the 80-bit long double,
// wrapped so that it costs nothing over the bare type and offers what TSoftExtended offers, with
// the same results bit for bit. Only where long double is that format (VARGUNA_HARD_EXTENDED).
#pragma once

#include <cfloat>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// This is defined only on x86 where long double has a 64-bit significand and an exponent limit of
// 16384, which is the 80-bit format. extended.h then picks THardExtended unless
// VARGUNA_SOFT_EXTENDED is also set.
#define VARGUNA_HARD_EXTENDED 1

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "expr/extended_soft.h"
#include "expr/power_of_ten.h"

namespace varguna {

// Holds one long double and lets the hardware do arithmetic, comparison and square root.
// Operations that must match TSoftExtended in encoding or in rounding to integers (FromParts,
// RoundHalfEven, ToInt64HalfEven) go through the soft type, with the raw bits copied by Bits and
// FromBits.
class THardExtended {
  public:
    // These constants are taken from TSoftExtended so that Parts reports exponents on the same
    // scale in either build.
    static constexpr int kExponentBias = TSoftExtended::kExponentBias;
    static constexpr int kMinExponent = TSoftExtended::kMinExponent;
    static constexpr int kMaxExponent = TSoftExtended::kMaxExponent;

    constexpr THardExtended() = default;  // +0
    // The conversion is exact, since every double fits the 64-bit significand and the wider
    // exponent range.
    constexpr THardExtended(double value) : value_(value) {}  // NOLINT(google-explicit-constructor)
    // Any integer of up to 64 bits converts exactly into the 64-bit significand. bool is excluded
    // so that it cannot slip in as 0 or 1.
    template <std::integral I>
        requires(!std::same_as<I, bool> && sizeof(I) <= 8)
    constexpr THardExtended(I value)  // NOLINT(google-explicit-constructor): exact
        : value_(static_cast<long double>(value)) {}
    // A long double has to be wrapped by calling FromLongDouble by name, so no implicit conversion
    // can pick this constructor.
    THardExtended(long double) = delete;

    static THardExtended FromParts(bool negative, int exponent, std::uint64_t significand) {
        // Encoding in the soft type and copying the bits gives the same value as
        // TSoftExtended::FromParts, subnormals included.
        return FromBits(TSoftExtended::FromParts(negative, exponent, significand).Bits());
    }
    static THardExtended FromBits(TExtendedBits bits) {
        long double value = 0.0L;  // the padding beyond the 10 bytes stays zero
        // This follows the x87 layout: the 8-byte significand, with its integer bit explicit,
        // comes first, followed by the 2-byte sign and exponent.
        std::memcpy(&value, &bits.significand, sizeof bits.significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&value) + sizeof bits.significand,
                    &bits.sign_exponent, sizeof bits.sign_exponent);
        return FromLongDouble(value);
    }
    static constexpr THardExtended FromLongDouble(long double value) {
        THardExtended out;
        out.value_ = value;
        return out;
    }
    static constexpr THardExtended Infinity(bool negative = false) {
        return FromLongDouble(negative ? -std::numeric_limits<long double>::infinity()
                                       : std::numeric_limits<long double>::infinity());
    }
    static constexpr THardExtended QuietNaN() {
        return FromLongDouble(std::numeric_limits<long double>::quiet_NaN());
    }
    static THardExtended PowerOfTen(std::uint64_t n) { return PowerOfTenBySquaring<THardExtended>(n); }

    constexpr double ToDouble() const { return static_cast<double>(value_); }
    constexpr explicit operator double() const { return ToDouble(); }
    constexpr long double ToLongDouble() const { return value_; }
    // Rounding in the soft type makes the result's bits match those of TSoftExtended.
    THardExtended RoundHalfEven() const { return FromBits(Soft().RoundHalfEven().Bits()); }
    std::optional<std::int64_t> ToInt64HalfEven() const { return Soft().ToInt64HalfEven(); }
    std::optional<std::int64_t> ToInt64Truncated() const {
        // The test is written as a negated < so that a NaN, which compares false, also gives
        // nullopt. -2^63 is refused as well, since its magnitude equals the limit.
        if (!(Abs(*this).value_ < 9223372036854775808.0L)) return std::nullopt;
        // The cast truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<std::int64_t>(value_);
    }

    TExtendedBits Bits() const {
        TExtendedBits bits;
        std::memcpy(&bits.significand, &value_, sizeof bits.significand);
        std::memcpy(&bits.sign_exponent,
                    reinterpret_cast<const unsigned char*>(&value_) + sizeof bits.significand,
                    sizeof bits.sign_exponent);
        return bits;
    }
    bool SignBit() const { return Parts().negative; }
    int Exponent() const { return Parts().exponent; }
    std::uint64_t Significand() const { return Parts().significand; }
    // All three from one reading of the value.
    TExtendedParts Parts() const {
        const TExtendedBits bits = Bits();
        // A biased exponent of 0 (zeros and subnormals) reads as kMinExponent. For 1.0 the stored
        // field is 0x3FFF with significand 0x8000000000000000, so Exponent returns 0x3FFF -
        // kExponentBias.
        const int biased = bits.sign_exponent & 0x7FFF;
        return {(bits.sign_exponent & 0x8000) != 0,
                biased == 0 ? kMinExponent : biased - kExponentBias, bits.significand};
    }
    bool IsNan() const { return std::isnan(value_); }
    bool IsInf() const { return std::isinf(value_); }
    bool IsFinite() const { return std::isfinite(value_); }
    bool IsZero() const { return value_ == 0.0L; }

    // Each operator is a single long double operation. An overflow or an invalid result stays in
    // the value as an infinity or NaN until StoreDouble stores it.
    friend constexpr THardExtended operator+(THardExtended a, THardExtended b) {
        return FromLongDouble(a.value_ + b.value_);
    }
    friend constexpr THardExtended operator-(THardExtended a, THardExtended b) {
        return FromLongDouble(a.value_ - b.value_);
    }
    friend constexpr THardExtended operator*(THardExtended a, THardExtended b) {
        return FromLongDouble(a.value_ * b.value_);
    }
    friend constexpr THardExtended operator/(THardExtended a, THardExtended b) {
        return FromLongDouble(a.value_ / b.value_);
    }
    friend constexpr THardExtended operator-(THardExtended a) { return FromLongDouble(-a.value_); }
    friend THardExtended Abs(THardExtended a) { return FromLongDouble(std::fabs(a.value_)); }
    friend THardExtended Sqrt(THardExtended a) { return FromLongDouble(std::sqrt(a.value_)); }
    constexpr THardExtended& operator+=(THardExtended b) { return *this = *this + b; }
    constexpr THardExtended& operator-=(THardExtended b) { return *this = *this - b; }
    constexpr THardExtended& operator*=(THardExtended b) { return *this = *this * b; }
    constexpr THardExtended& operator/=(THardExtended b) { return *this = *this / b; }

    // +0 equals -0, and a NaN equals nothing, not even itself.
    friend constexpr bool operator==(THardExtended a, THardExtended b) {
        return a.value_ == b.value_;
    }
    // The result is a partial_ordering because a NaN is unordered with every value.
    friend constexpr std::partial_ordering operator<=>(THardExtended a, THardExtended b) {
        return a.value_ <=> b.value_;
    }
    // The four orderings as single comparisons (through <=> each would compare twice).
    friend constexpr bool operator<(THardExtended a, THardExtended b) { return a.value_ < b.value_; }
    friend constexpr bool operator<=(THardExtended a, THardExtended b) {
        return a.value_ <= b.value_;
    }
    friend constexpr bool operator>(THardExtended a, THardExtended b) { return a.value_ > b.value_; }
    friend constexpr bool operator>=(THardExtended a, THardExtended b) {
        return a.value_ >= b.value_;
    }

  private:
    // The raw bits are copied, so the soft value is exactly the same number.
    TSoftExtended Soft() const { return TSoftExtended::FromBits(Bits()); }

    long double value_ = 0.0L;
};

}  // namespace varguna

#endif
