#include "expr/extended_soft.h"
#include "expr/power_of_ten.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "expr/extended.h"

namespace varguna {
namespace {

__extension__ typedef unsigned __int128 TWide;
__extension__ typedef __int128 TSignedWide;

constexpr int kBias = TSoftExtended::kExponentBias;
constexpr int kMaxBiased = 0x7FFF;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint16_t kSign = 0x8000u;

int LeadingZeros(TWide x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) return std::countl_zero(high);
    return 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// x shifted right, with any bit shifted out kept as a 1 in bit 0 (it then still rounds the same).
TWide ShiftRightJam(TWide x, int shift) {
    if (shift <= 0) return x;
    if (shift >= 128) return x != 0 ? 1 : 0;
    const TWide lost = x << (128 - shift);
    return (x >> shift) | (lost != 0 ? 1 : 0);
}

// A finite nonzero value with its integer bit set: value = significand × 2^(exponent − 63).
struct TNormal {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

TNormal Normalize(TExtendedBits bits) {
    const int biased = bits.sign_exponent & kMaxBiased;
    const bool negative = (bits.sign_exponent & kSign) != 0;
    if (biased != 0) return {negative, biased - kBias, bits.significand};
    const int shift = std::countl_zero(bits.significand);
    return {negative, 1 - kBias - shift, bits.significand << shift};
}

constexpr TExtendedBits kDefaultNaN{0xFFFF, 0xC000000000000000u};

// Rounds ±sig × 2^lsb_exponent to the format, where a 1 in bit 0 may stand for nonzero bits
// further down. Every operation ends here.
TExtendedBits RoundAndPack(bool negative, int lsb_exponent, TWide sig) {
    const std::uint16_t sign = negative ? kSign : 0;
    if (sig == 0) return {sign, 0};
    const int lead = LeadingZeros(sig);
    sig <<= lead;
    // The top bit is now bit 127: its weight is 2^(lsb_exponent − lead + 127).
    int biased = lsb_exponent - lead + 127 + kBias;
    if (biased >= kMaxBiased) return {static_cast<std::uint16_t>(sign | kMaxBiased), kTop};
    if (biased < 1) {
        // Subnormal: the significand keeps the weight of the smallest normal's.
        sig = ShiftRightJam(sig, 1 - biased);
        biased = 0;
    }
    std::uint64_t high = static_cast<std::uint64_t>(sig >> 64);
    const auto low = static_cast<std::uint64_t>(sig);
    if (low > kTop || (low == kTop && (high & 1u) != 0)) {
        ++high;
        if (high == 0) {  // carried out of the significand: one more binade
            high = kTop;
            ++biased;
        }
    }
    // A subnormal rounded up to the smallest normal.
    if (biased == 0 && (high & kTop) != 0) biased = 1;
    if (biased >= kMaxBiased) return {static_cast<std::uint16_t>(sign | kMaxBiased), kTop};
    return {static_cast<std::uint16_t>(sign | biased), high};
}

}  // namespace

TSoftExtended::TSoftExtended(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint16_t sign = (bits >> 63) != 0 ? kSign : 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        sign_exponent_ = static_cast<std::uint16_t>(sign | kMaxBiased);
        significand_ = fraction == 0 ? kTop : (kTop | (kTop >> 1) | (fraction << 11));
    } else if (biased == 0) {
        *this = FromBits(RoundAndPack(sign != 0, -1074, fraction));
    } else {
        sign_exponent_ = static_cast<std::uint16_t>(sign | (biased - 1023 + kBias));
        significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
    }
}

TSoftExtended TSoftExtended::FromParts(bool negative, int exponent, std::uint64_t significand) {
    return FromBits(RoundAndPack(negative, exponent - 63, significand));
}

TSoftExtended TSoftExtended::FromBits(TExtendedBits bits) {
    return TSoftExtended(bits.sign_exponent, bits.significand);
}

TSoftExtended TSoftExtended::Zero(bool negative) {
    return TSoftExtended(negative ? kSign : std::uint16_t{0}, 0);
}

TSoftExtended TSoftExtended::Infinity(bool negative) {
    return TSoftExtended(static_cast<std::uint16_t>((negative ? kSign : 0) | kMaxBiased), kTop);
}

TSoftExtended TSoftExtended::QuietNaN() {
    return FromBits(kDefaultNaN);
}

TSoftExtended TSoftExtended::PowerOfTen(std::uint64_t n) {
    return PowerOfTenBySquaring<TSoftExtended>(n);
}

TSoftExtended TSoftExtended::FromLongDouble(long double value) {
    if (std::isnan(value)) return QuietNaN();
    const bool negative = std::signbit(value);
    if (std::isinf(value)) return Infinity(negative);
    if (value == 0.0L) return TSoftExtended::Zero(negative);
    // |value| = scaled × 2^(exponent − 64) with scaled from 2^63 to below 2^64: its whole part is
    // the significand, and the rest (exact in long double) decides the rounding.
    int exponent = 0;
    const long double scaled = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
    const auto whole = static_cast<std::uint64_t>(scaled);
    const long double rest = scaled - static_cast<long double>(whole);
    std::uint64_t round_bits = 0;
    if (rest > 0.5L) {
        round_bits = kTop | 1u;
    } else if (rest == 0.5L) {
        round_bits = kTop;
    } else if (rest > 0.0L) {
        round_bits = 1u;
    }
    return FromBits(
        RoundAndPack(negative, exponent - 128, (static_cast<TWide>(whole) << 64) | round_bits));
}

long double TSoftExtended::ToLongDouble() const {
    if (IsNan()) return std::numeric_limits<long double>::quiet_NaN();
    const long double sign = SignBit() ? -1.0L : 1.0L;
    if (IsInf()) return sign * std::numeric_limits<long double>::infinity();
    if (std::numeric_limits<long double>::digits < 64) return ToDouble();
    return sign * std::ldexp(static_cast<long double>(significand_), Exponent() - 63);
}

double TSoftExtended::ToDouble() const {
    const std::uint64_t sign = SignBit() ? kTop : 0;
    std::uint64_t bits = 0;
    if (IsNan()) {
        bits = sign | 0x7FF8000000000000u | ((significand_ & ~(kTop | kTop >> 1)) >> 11);
    } else if (IsInf()) {
        bits = sign | 0x7FF0000000000000u;
    } else if (IsZero()) {
        bits = sign;
    } else {
        const TNormal n = Normalize(Bits());
        int biased = n.exponent + 1023;
        int shift = 11;  // of the 64 significand bits, 53 stay
        if (biased >= 0x7FF) {
            bits = sign | 0x7FF0000000000000u;
        } else {
            if (biased < 1) {
                shift += 1 - biased;
                biased = 0;
            }
            std::uint64_t kept = 0;
            if (shift < 64) {
                kept = n.significand >> shift;
                const std::uint64_t rest = n.significand & ((std::uint64_t{1} << shift) - 1);
                const std::uint64_t half = std::uint64_t{1} << (shift - 1);
                if (rest > half || (rest == half && (kept & 1u) != 0)) ++kept;
            } else if (shift == 64 && n.significand > kTop) {
                kept = 1;  // above half the smallest subnormal (a tie goes to the even 0)
            }
            // A normal's kept bit 52 lands in the exponent field: a carry out of the significand
            // moves to the next binade, or to infinity, on its own, and a subnormal rounded up
            // to 2^52 is the smallest normal.
            const std::uint64_t exponent_field =
                biased == 0 ? 0 : static_cast<std::uint64_t>(biased - 1) << 52;
            bits = sign | (exponent_field + kept);
        }
    }
    double out = 0.0;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

TSoftExtended TSoftExtended::RoundHalfEven() const {
    const int biased = BiasedExponent();
    // Infinities, NaN, zero, and from 2^63 on every value is whole already.
    if (biased >= kBias + 63 || IsZero()) return *this;
    const bool negative = SignBit();
    if (biased < kBias - 1) return TSoftExtended::Zero(negative);
    if (biased == kBias - 1) {  // from 0.5 to below 1: exactly a half goes to the even 0
        if (significand_ == kTop) return TSoftExtended::Zero(negative);
        return FromParts(negative, 63, 1);
    }
    const int shift = 63 - (biased - kBias);  // 1..63
    std::uint64_t whole = significand_ >> shift;
    const std::uint64_t rest = significand_ & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1u) != 0)) ++whole;  // 2^63 at most
    return FromParts(negative, 63, whole);
}

// The magnitude of a whole value below 2^63, or nothing.
static std::optional<std::int64_t> WholeToInt64(TSoftExtended whole) {
    const TExtendedBits bits = whole.Bits();
    const int biased = bits.sign_exponent & kMaxBiased;
    if (biased >= kBias + 63) return std::nullopt;  // 2^63 or more, infinities, NaN
    if (biased < kBias) return 0;                   // ±0 (whole values only)
    const auto magnitude = static_cast<std::int64_t>(bits.significand >> (63 - (biased - kBias)));
    return whole.SignBit() ? -magnitude : magnitude;
}

std::optional<std::int64_t> TSoftExtended::ToInt64HalfEven() const {
    return WholeToInt64(RoundHalfEven());
}

std::optional<std::int64_t> TSoftExtended::ToInt64Truncated() const {
    const int biased = BiasedExponent();
    if (biased < kBias) return IsNan() ? std::nullopt : std::optional<std::int64_t>(0);
    if (biased >= kBias + 63) return std::nullopt;
    const int shift = 63 - (biased - kBias);
    return WholeToInt64(FromParts(SignBit(), 63, significand_ >> shift));
}

TSoftExtended TSoftExtended::Add(TSoftExtended a, TSoftExtended b, bool subtract) {
    if (subtract) b = -b;
    if (a.IsNan() || b.IsNan()) return QuietNaN();
    if (a.IsInf()) {
        if (b.IsInf() && a.SignBit() != b.SignBit()) return QuietNaN();
        return a;
    }
    if (b.IsInf()) return b;
    if (a.IsZero() && b.IsZero()) {
        // Round to nearest: the sum of zeros is -0 only when both are -0.
        return TSoftExtended::Zero(a.SignBit() && b.SignBit());
    }
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    TNormal x = Normalize(a.Bits());
    TNormal y = Normalize(b.Bits());
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        const TNormal t = x;
        x = y;
        y = t;
    }
    // Bit 126 holds the larger operand's integer bit: one bit of room for a carry and 63 below
    // the significand for the rounding.
    const TWide larger = static_cast<TWide>(x.significand) << 63;
    const TWide smaller = ShiftRightJam(static_cast<TWide>(y.significand) << 63,
                                        x.exponent - y.exponent);
    if (x.negative == y.negative) {
        return FromBits(RoundAndPack(x.negative, x.exponent - 126, larger + smaller));
    }
    const TWide difference = larger - smaller;
    if (difference == 0) return TSoftExtended();  // x − x is +0
    return FromBits(RoundAndPack(x.negative, x.exponent - 126, difference));
}

TSoftExtended operator*(TSoftExtended a, TSoftExtended b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsNan() || b.IsNan()) return TSoftExtended::QuietNaN();
    if (a.IsInf() || b.IsInf()) {
        if (a.IsZero() || b.IsZero()) return TSoftExtended::QuietNaN();
        return TSoftExtended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) return TSoftExtended::Zero(negative);
    const TNormal x = Normalize(a.Bits());
    const TNormal y = Normalize(b.Bits());
    const TWide product = static_cast<TWide>(x.significand) * y.significand;  // exact
    return TSoftExtended::FromBits(
        RoundAndPack(negative, x.exponent + y.exponent - 126, product));
}

TSoftExtended operator/(TSoftExtended a, TSoftExtended b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsNan() || b.IsNan()) return TSoftExtended::QuietNaN();
    if (a.IsInf()) {
        if (b.IsInf()) return TSoftExtended::QuietNaN();
        return TSoftExtended::Infinity(negative);
    }
    if (b.IsInf()) return TSoftExtended::Zero(negative);
    if (b.IsZero()) {
        if (a.IsZero()) return TSoftExtended::QuietNaN();
        return TSoftExtended::Infinity(negative);
    }
    if (a.IsZero()) return TSoftExtended::Zero(negative);
    const TNormal x = Normalize(a.Bits());
    const TNormal y = Normalize(b.Bits());
    // Two steps of long division give 126 or more quotient bits; the last remainder says whether
    // anything is left below them.
    const TWide dividend = static_cast<TWide>(x.significand) << 63;
    const TWide first = dividend / y.significand;  // below 2^64
    const TWide remainder = dividend % y.significand;
    const TWide next = remainder << 64;
    const TWide second = next / y.significand;
    const bool rest = next % y.significand != 0;
    const TWide quotient = (first << 64) | second | (rest ? 1 : 0);
    return TSoftExtended::FromBits(
        RoundAndPack(negative, x.exponent - y.exponent - 127, quotient));
}

TSoftExtended Sqrt(TSoftExtended a) {
    if (a.IsNan()) return TSoftExtended::QuietNaN();
    if (a.IsZero()) return a;  // ±0
    if (a.SignBit()) return TSoftExtended::QuietNaN();
    if (a.IsInf()) return a;
    const TNormal x = Normalize(a.Bits());
    // value = m × 2^scale with m the significand moved up 63 or 64 places so that scale is even,
    // m from 2^126 to below 2^128; its integer square root has exactly 64 bits.
    const int move = ((x.exponent - 63 - 64) & 1) == 0 ? 64 : 63;
    TWide m = static_cast<TWide>(x.significand) << move;
    const int scale = x.exponent - 63 - move;
    TWide root = 0;
    TWide remainder = 0;
    for (int i = 0; i < 64; ++i) {
        remainder = (remainder << 2) | (m >> 126);
        m <<= 2;
        root <<= 1;
        const TWide trial = (root << 1) | 1;
        if (remainder >= trial) {
            remainder -= trial;
            root |= 1;
        }
    }
    // The true root lies above root + 1/2 exactly when the remainder exceeds root (it never equals
    // root + 1/2: that square is not whole).
    std::uint64_t round_bits = 0;
    if (remainder > root) {
        round_bits = kTop | 1u;
    } else if (remainder != 0) {
        round_bits = 1u;
    }
    return TSoftExtended::FromBits(
        RoundAndPack(false, scale / 2 - 64, (root << 64) | round_bits));
}

bool operator==(TSoftExtended a, TSoftExtended b) {
    if (a.IsNan() || b.IsNan()) return false;
    if (a.IsZero() && b.IsZero()) return true;
    return a.Bits() == b.Bits();
}

std::partial_ordering operator<=>(TSoftExtended a, TSoftExtended b) {
    if (a.IsNan() || b.IsNan()) return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    // The encoding of the magnitude grows with it, across subnormals, normals and infinity.
    const auto key = [](TSoftExtended v) {
        const TExtendedBits bits = v.Bits();
        const TWide magnitude = (static_cast<TWide>(bits.sign_exponent & kMaxBiased) << 64) |
                                bits.significand;
        return v.SignBit() ? -static_cast<TSignedWide>(magnitude)
                           : static_cast<TSignedWide>(magnitude);
    };
    const auto key_a = key(a);
    const auto key_b = key(b);
    if (key_a < key_b) return std::partial_ordering::less;
    if (key_a > key_b) return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
}

}  // namespace varguna
