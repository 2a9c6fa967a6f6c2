/*
 * Pins down the 80-bit extended arithmetic bit for bit: a table of raw encodings for sums,
 * differences, products, quotients and square roots at rounding ties, overflow, subnormals, signed
 * zeros, infinities and NaN, then the conversions to and from double, integers and long double,
 * the ordering, the part accessors, powers of ten and mixed use of TExtended. Operands and results
 * are written as raw bits through X and P; Apply picks the operator, Same compares bits while
 * letting any NaN match, and Show prints both patterns when a case fails. With
 * VARGUNA_HARD_EXTENDED defined, the same tables run against THardExtended, so both
 * implementations must agree.
 */
#include "expr/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace varguna {
namespace {

// The explicit integer bit of the significand: set in normal values and infinity, clear in
// subnormals and zero, and X keys the encoding on it.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr int kMin = TSoftExtended::kMinExponent;  // -16382
constexpr int kMax = TSoftExtended::kMaxExponent;  // 16383

// The encoding of ±sig × 2^(exp − 63), written out by hand: a significand without its integer
// bit is a subnormal (exp must then be kMin) or zero.
constexpr TExtendedBits X(bool negative, int exp, std::uint64_t sig) {
    // The exponent field is filled only when the integer bit is set; without it the field stays 0,
    // the encoding of a subnormal or zero, and exp is not used. Example: P(0, kTop) gets 0 +
    // kExponentBias, while P(kMin, 1) gets field 0 and significand 1.
    const int biased = (sig & kTop) != 0 ? exp + TSoftExtended::kExponentBias : 0;
    // Bit 15 of sign_exponent carries the sign, ORed over the biased exponent, so X(true, 0, kTop)
    // is −1 with 0x8000 set.
    return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), sig};
}
constexpr TExtendedBits P(int exp, std::uint64_t sig) { return X(false, exp, sig); }

constexpr TExtendedBits kOne = P(0, kTop);
constexpr TExtendedBits kTwo = P(1, kTop);
constexpr TExtendedBits kHalf = P(-1, kTop);
constexpr TExtendedBits kZero{0, 0};
constexpr TExtendedBits kMinusZero{0x8000, 0};
// Infinity is the all-ones exponent with only the integer bit in the significand; Same uses
// exactly this significand to tell it from a NaN.
constexpr TExtendedBits kInf{0x7FFF, kTop};
constexpr TExtendedBits kMinusInf{0xFFFF, kTop};
// A NaN with the sign set and the two top significand bits set; the tests only require that a
// result be some NaN.
constexpr TExtendedBits kNaN{0xFFFF, 0xC000000000000000u};
// The largest finite value: top exponent and every significand bit set, just under 2^(kMax + 1).
constexpr TExtendedBits kLargest = P(kMax, kAllOnes);
constexpr TExtendedBits kSmallestNormal = P(kMin, kTop);
// Subnormals keep exponent field 0 and scale as kMin: the smallest is 2^(kMin − 63), and the
// largest has every fraction bit set and lies one step below kSmallestNormal.
constexpr TExtendedBits kSmallestSubnormal = P(kMin, 1);
constexpr TExtendedBits kLargestSubnormal = P(kMin, kTop - 1);
constexpr std::uint64_t kSqrt2 = 0xB504F333F9DE6484u;  // √2 × 2^63, rounded

enum class TOp { Add, Sub, Mul, Div, Sqrt };

// One table row: name is printed on failure, b is left empty for Sqrt, and expected is matched
// through Same, so a NaN row accepts any NaN.
struct TCase {
    const char* name;
    TOp op;
    TExtendedBits a, b, expected;
};

// P(e, s) stands for s × 2^(e − 63), so P(0, kTop) is 1 and the ulp in [1, 2) is 2^-63. Worked row
// "2 - three quarter ulp": P(-64, kTop | kTop >> 1) is 1.5 × 2^-64, that is 0.75 × 2^-63; the
// exact difference lies 0.25 ulp above 2 − 2^-63 and 0.75 ulp below 2, so it rounds to P(0,
// kAllOnes). Likewise "exact cancellation" leaves 2^-63, which is P(-63, kTop).
const TCase kCases[] = {
    // Ties and near-ties of a sum: 2^-64 is half an ulp of 1.
    {"1 + half ulp: tie to even 1", TOp::Add, kOne, P(-64, kTop), kOne},
    {"odd + half ulp: tie rounds up", TOp::Add, P(0, kTop | 1), P(-64, kTop), P(0, kTop | 2)},
    {"1 + just above half ulp", TOp::Add, kOne, P(-64, kTop | 1), P(0, kTop | 1)},
    {"1 + just below half ulp", TOp::Add, kOne, P(-65, kAllOnes), kOne},
    {"carry into the exponent", TOp::Add, P(0, kAllOnes), P(-64, kTop), kTwo},
    {"far smaller addend is lost", TOp::Add, kOne, kSmallestSubnormal, kOne},
    {"exact cancellation", TOp::Sub, P(0, kTop | 1), kOne, P(-63, kTop)},
    {"2 - half ulp below: tie to even 2", TOp::Sub, kTwo, P(-64, kTop), kTwo},
    {"2 - quarter ulp rounds back to 2", TOp::Sub, kTwo, P(-65, kTop), kTwo},
    {"2 - three quarter ulp", TOp::Sub, kTwo, P(-64, kTop | kTop >> 1), P(0, kAllOnes)},
    {"borrow across the rounding point", TOp::Sub, kOne, kSmallestSubnormal, kOne},
    {"x - x is +0", TOp::Sub, P(5, 0xDEADBEEF00000001u | kTop), P(5, 0xDEADBEEF00000001u | kTop),
     kZero},
    {"-0 + -0", TOp::Add, kMinusZero, kMinusZero, kMinusZero},
    {"-0 + +0", TOp::Add, kMinusZero, kZero, kZero},
    {"-0 - +0", TOp::Sub, kMinusZero, kZero, kMinusZero},
    {"largest + half ulp overflows", TOp::Add, kLargest, P(kMax - 64, kTop), kInf},
    {"largest + under half ulp", TOp::Add, kLargest, P(kMax - 65, kAllOnes), kLargest},
    {"largest + largest", TOp::Add, kLargest, kLargest, kInf},
    {"subnormal + subnormal", TOp::Add, kSmallestSubnormal, kSmallestSubnormal, P(kMin, 2)},
    {"subnormals carry into the normals", TOp::Add, kLargestSubnormal, kSmallestSubnormal,
     kSmallestNormal},
    {"normal - subnormal gives a subnormal", TOp::Sub, kSmallestNormal, kSmallestSubnormal,
     kLargestSubnormal},
    {"inf - inf", TOp::Sub, kInf, kInf, kNaN},
    {"-inf + 1", TOp::Add, kMinusInf, kOne, kMinusInf},
    {"NaN + 1", TOp::Add, kNaN, kOne, kNaN},

    // Products: the exact 128-bit product rounded once.
    {"(1+2^-32)^2: tie to even", TOp::Mul, P(0, kTop | 1u << 31), P(0, kTop | 1u << 31),
     P(0, kTop | std::uint64_t{1} << 32)},
    {"above the tie", TOp::Mul, P(0, kTop | 1u << 31 | 1), P(0, kTop | 1u << 31),
     P(0, kTop | std::uint64_t{1} << 32 | 2)},
    {"(1+2^-63)^2: far below half", TOp::Mul, P(0, kTop | 1), P(0, kTop | 1), P(0, kTop | 2)},
    {"all ones squared", TOp::Mul, P(0, kAllOnes), P(0, kAllOnes), P(1, kAllOnes - 1)},
    {"largest * 2 overflows", TOp::Mul, kLargest, kTwo, kInf},
    {"largest * 1", TOp::Mul, kLargest, kOne, kLargest},
    {"smallest normal / 2 is subnormal", TOp::Mul, kSmallestNormal, kHalf, P(kMin, kTop >> 1)},
    {"subnormal result: tie to even", TOp::Mul, P(0, kTop | 1), P(kMin, kTop >> 1),
     P(kMin, kTop >> 1)},
    {"subnormal result: tie to odd rounds up", TOp::Mul, P(0, kTop | 3), P(kMin, kTop >> 1),
     P(kMin, (kTop >> 1) + 2)},
    {"rounds up to the smallest normal", TOp::Mul, P(0, kAllOnes), P(kMin, kTop >> 1),
     kSmallestNormal},
    {"smallest subnormal / 2: tie to 0", TOp::Mul, kSmallestSubnormal, kHalf, kZero},
    {"smallest subnormal * 0.75", TOp::Mul, kSmallestSubnormal, P(-1, kTop | kTop >> 1),
     kSmallestSubnormal},
    {"subnormal * subnormal", TOp::Mul, kLargestSubnormal, kLargestSubnormal, kZero},
    {"-subnormal * tiny is -0", TOp::Mul, X(true, kMin, 1), kSmallestSubnormal, kMinusZero},
    {"subnormal * large is normal", TOp::Mul, kSmallestSubnormal, P(16000, kTop),
     P(16000 + kMin - 63, kTop)},
    {"0 * inf", TOp::Mul, kZero, kInf, kNaN},
    {"-0 * 5", TOp::Mul, kMinusZero, P(2, kTop | kTop >> 2), kMinusZero},
    {"-inf * -1", TOp::Mul, kMinusInf, X(true, 0, kTop), kInf},

    // Quotients.
    {"1 / 3", TOp::Div, kOne, P(1, kTop | kTop >> 1), P(-2, 0xAAAAAAAAAAAAAAABu)},
    {"2 / 3", TOp::Div, kTwo, P(1, kTop | kTop >> 1), P(-1, 0xAAAAAAAAAAAAAAABu)},
    {"-1 / 3", TOp::Div, X(true, 0, kTop), P(1, kTop | kTop >> 1), X(true, -2, 0xAAAAAAAAAAAAAAABu)},
    {"exact quotient", TOp::Div, P(6, 0xE000000000000000u), P(3, 0xE000000000000000u),
     P(3, kTop)},
    {"subnormal quotient: tie to even", TOp::Div, P(kMin, kTop | 1), kTwo, P(kMin, kTop >> 1)},
    {"subnormal quotient: tie to odd", TOp::Div, P(kMin, kTop | 3), kTwo,
     P(kMin, (kTop >> 1) + 2)},
    {"1 / largest is subnormal", TOp::Div, kOne, kLargest, P(kMin, kTop >> 2)},
    {"largest / smallest subnormal", TOp::Div, kLargest, kSmallestSubnormal, kInf},
    {"smallest subnormal / largest", TOp::Div, kSmallestSubnormal, kLargest, kZero},
    {"subnormal / subnormal", TOp::Div, P(kMin, 3), kSmallestSubnormal, P(1, kTop | kTop >> 1)},
    {"1 / 0", TOp::Div, kOne, kZero, kInf},
    {"1 / -0", TOp::Div, kOne, kMinusZero, kMinusInf},
    {"0 / 0", TOp::Div, kZero, kZero, kNaN},
    {"inf / inf", TOp::Div, kInf, kInf, kNaN},
    {"-1 / inf", TOp::Div, X(true, 0, kTop), kInf, kMinusZero},

    // Square roots: exact squares, near-ties (a root is never exactly a tie), the range's ends.
    {"sqrt 4", TOp::Sqrt, P(2, kTop), {}, kTwo},
    {"sqrt 9", TOp::Sqrt, P(3, 0x9000000000000000u), {}, P(1, 0xC000000000000000u)},
    {"sqrt (2^31+1)^2", TOp::Sqrt, P(62, kTop | std::uint64_t{1} << 33 | 2), {},
     P(31, kTop | std::uint64_t{1} << 32)},
    {"sqrt 2", TOp::Sqrt, kTwo, {}, P(0, kSqrt2)},
    {"sqrt (1 + ulp): just below the tie", TOp::Sqrt, P(0, kTop | 1), {}, kOne},
    {"sqrt (1 + 2 ulp): just below 1 + ulp", TOp::Sqrt, P(0, kTop | 2), {}, P(0, kTop | 1)},
    {"sqrt largest: just below the tie", TOp::Sqrt, kLargest, {}, P(8191, kAllOnes)},
    {"sqrt smallest subnormal", TOp::Sqrt, kSmallestSubnormal, {}, P(-8223, kSqrt2)},
    {"sqrt smallest normal", TOp::Sqrt, kSmallestNormal, {}, P(-8191, kTop)},
    {"sqrt -0", TOp::Sqrt, kMinusZero, {}, kMinusZero},
    {"sqrt -1", TOp::Sqrt, X(true, 0, kTop), {}, kNaN},
    {"sqrt -subnormal", TOp::Sqrt, X(true, kMin, 1), {}, kNaN},
    {"sqrt inf", TOp::Sqrt, kInf, {}, kInf},
};

// Dispatches one table operation on either implementation, so the soft and hard types go through
// the same code; Sqrt ignores b, and the final return is reached only for a value outside the five
// enumerators.
template <class T>
T Apply(TOp op, T a, T b) {
    switch (op) {
        case TOp::Add: return a + b;
        case TOp::Sub: return a - b;
        case TOp::Mul: return a * b;
        case TOp::Div: return a / b;
        case TOp::Sqrt: return Sqrt(a);
    }
    return a;
}

// Formats the two fields as fixed-width hex, four digits and sixteen, so a failure shows exact
// bits; the 21 characters and the NUL fit the 40-byte buffer.
std::string Show(TExtendedBits bits) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", bits.sign_exponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// A NaN's sign and payload are not defined: any NaN stands for the expected one.
bool Same(TExtendedBits got, TExtendedBits expected) {
    // An expected pattern with all 15 exponent bits set and a significand other than kTop is a
    // NaN; the sign bit is masked off on both sides.
    const bool expected_nan = (expected.sign_exponent & 0x7FFF) == 0x7FFF && expected.significand != kTop;
    if (expected_nan) return (got.sign_exponent & 0x7FFF) == 0x7FFF && got.significand != kTop;
    // Anything else is compared bit for bit, so +0 and −0 are told apart, as the zero rows need.
    return got == expected;
}

// Builds both operands from bits even for Sqrt, where b comes from empty bits and is unused, and
// reports every failing row instead of stopping at the first.
template <class T>
void CheckCases() {
    for (const TCase& c : kCases) {
        const TExtendedBits got = Apply(c.op, T::FromBits(c.a), T::FromBits(c.b)).Bits();
        EXPECT_TRUE(Same(got, c.expected))
            << c.name << ": got " << Show(got) << ", expected " << Show(c.expected);
    }
}

TEST(SoftExtended, HardCasesOfTheArithmetic) {
    CheckCases<TSoftExtended>();
}

#ifdef VARGUNA_HARD_EXTENDED
// The table holds for the hardware as it does for the software: the two agree on these.
TEST(HardExtended, HardCasesOfTheArithmetic) {
    CheckCases<THardExtended>();
}
#endif

// Rounding to nearest is symmetric: negating the operands negates every result of the table.
TEST(SoftExtended, SignSymmetry) {
    for (const TCase& c : kCases) {
        // Roots are skipped: negating the operand would turn most rows into NaN.
        if (c.op == TOp::Sqrt) continue;
        const TSoftExtended a = TSoftExtended::FromBits(c.a);
        const TSoftExtended b = TSoftExtended::FromBits(c.b);
        const TSoftExtended r = Apply(c.op, a, b);
        // Sums and differences negate both operands, giving −(a + b) or −(a − b); products and
        // quotients negate only a, giving −(a × b) or −(a / b). Negating that result back must
        // reproduce r's bits exactly.
        const TSoftExtended negated = c.op == TOp::Add || c.op == TOp::Sub
                                          ? Apply(c.op, -a, -b)
                                          : Apply(c.op, -a, b);
        if (r.IsNan() || r.IsZero()) continue;  // zeros' signs follow their own rule above
        EXPECT_EQ((-negated).Bits(), r.Bits()) << c.name;
    }
}

struct TDoubleCase {
    const char* name;
    TExtendedBits in;
    double out;
};

TEST(SoftExtended, ToDoubleRoundsToNearestEven) {
    const double min_sub = std::numeric_limits<double>::denorm_min();
    const double max_double = std::numeric_limits<double>::max();
    // A double keeps 52 fraction bits, so its ulp at 1 is bit 11 of the 64-bit significand and 1u
    // << 10 is half of it: kTop | 1u << 10 is a tie that rounds to the even 1.0, while one more
    // low bit tips it up to 1 + 2^-52. Likewise 0xFFFFFFFFFFFFF800 is 53 ones, exactly the largest
    // double, and adding bit 10 makes a tie whose even neighbour is 2^1024, hence infinity.
    const TDoubleCase cases[] = {
        {"1 + half ulp: tie to 1", P(0, kTop | 1u << 10), 1.0},
        {"1 + half ulp and a bit", P(0, kTop | 1u << 10 | 1), 1.0 + 0x1p-52},
        {"odd + half ulp: up", P(0, kTop | 1u << 11 | 1u << 10), 1.0 + 0x1p-51},
        {"just below the half", P(0, kTop | 0x3FF), 1.0},
        {"carry to 2", P(0, kAllOnes), 2.0},
        {"largest double", P(1023, 0xFFFFFFFFFFFFF800u), max_double},
        {"largest double + under half ulp", P(1023, 0xFFFFFFFFFFFFFBFFu), max_double},
        {"largest double + half ulp: tie overflows", P(1023, 0xFFFFFFFFFFFFFC00u),
         std::numeric_limits<double>::infinity()},
        {"2^1024", P(1024, kTop), std::numeric_limits<double>::infinity()},
        {"largest extended", X(true, kMax, kAllOnes), -std::numeric_limits<double>::infinity()},
        {"smallest double subnormal", P(-1074, kTop), min_sub},
        {"half of it: tie to 0", P(-1075, kTop), 0.0},
        {"-half of it: tie to -0", X(true, -1075, kTop), -0.0},
        {"above half of it", P(-1075, kTop | 1), min_sub},
        {"three quarters of it", P(-1075, kTop | kTop >> 1), min_sub},
        {"1.5 of it: tie to even 2", P(-1074, kTop | kTop >> 1), 2 * min_sub},
        {"2.5 of it: tie to even 2", P(-1073, kTop | kTop >> 2), 2 * min_sub},
        {"far below the double range", kSmallestNormal, 0.0},
        {"just below the smallest normal", P(-1023, kAllOnes),
         std::numeric_limits<double>::min()},
        {"a subnormal double exactly", P(-1030, 0xA000000000000000u), 0x1.4p-1030},
        {"-0", kMinusZero, -0.0},
        {"-inf", kMinusInf, -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        const double got = TSoftExtended::FromBits(c.in).ToDouble();
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.out))
            << c.name << ": got " << got;
#ifdef VARGUNA_HARD_EXTENDED
        EXPECT_EQ(std::bit_cast<std::uint64_t>(THardExtended::FromBits(c.in).ToDouble()),
                  std::bit_cast<std::uint64_t>(c.out))
            << c.name;
#endif
        // Every double comes in exactly.
        if (std::isfinite(got)) {
            // Every finite result is a double and must come back unchanged through TSoftExtended;
            // the sign is checked separately because EXPECT_EQ takes −0.0 equal to 0.0.
            EXPECT_EQ(TSoftExtended(got).ToDouble(), got) << c.name;
            EXPECT_EQ(std::signbit(TSoftExtended(got).ToDouble()), std::signbit(got)) << c.name;
        }
    }
    // NaN is checked only as NaN in each direction, since its payload is not compared.
    EXPECT_TRUE(std::isnan(TSoftExtended::QuietNaN().ToDouble()));
    EXPECT_TRUE(TSoftExtended(std::numeric_limits<double>::quiet_NaN()).IsNan());
}

TEST(SoftExtended, FromDoubleIsExact) {
    // The subnormal double 0x0.8000000000001p-1022 is 2^-1023 + 2^-1074, that is 2^-1023 × (1 +
    // 2^-51); the extended exponent reaches that far, so it comes in normalised, with 2^-51
    // landing on bit 12 of the significand.
    const struct {
        double in;
        TExtendedBits out;
    } cases[] = {
        {1.0, kOne},
        {-0.0, kMinusZero},
        {0x1.0000000000001p0, P(0, kTop | 1u << 11)},
        {std::numeric_limits<double>::denorm_min(), P(-1074, kTop)},
        {0x0.8000000000001p-1022, P(-1023, kTop | 1u << 12)},  // a subnormal double
        {std::numeric_limits<double>::max(), P(1023, 0xFFFFFFFFFFFFF800u)},
        {-std::numeric_limits<double>::infinity(), kMinusInf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TSoftExtended(c.in).Bits(), c.out) << c.in;
#ifdef VARGUNA_HARD_EXTENDED
        EXPECT_EQ(THardExtended(c.in).Bits(), c.out) << c.in;
#endif
    }
}

// 9007199254740993 is 2^53 + 1, which no double holds: the extended value is 2^53 × (1 + 2^-53),
// its low 1 on bit 10 of the significand. The int64 minimum, −2^63, needs only the integer bit.
TEST(SoftExtended, IntegersComeInExactly) {
    EXPECT_EQ(TSoftExtended(std::numeric_limits<std::int64_t>::min()).Bits(), X(true, 63, kTop));
    EXPECT_EQ(TSoftExtended(std::numeric_limits<std::uint64_t>::max()).Bits(), P(63, kAllOnes));
    EXPECT_EQ(TSoftExtended(std::int64_t{-3}).Bits(), X(true, 1, kTop | kTop >> 1));
    EXPECT_EQ(TSoftExtended(0).Bits(), kZero);
    EXPECT_EQ(TSoftExtended(9007199254740993LL).Bits(), P(53, kTop | 1u << 10));
}

// Expected results of the two conversions; std::nullopt means the conversion declines, for a
// result outside int64, an infinity or a NaN.
struct TIntegerCase {
    const char* name;
    TExtendedBits in;
    std::optional<std::int64_t> half_even, truncated;
};

TEST(SoftExtended, ToInt64) {
    constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();
    // Worked row "2^63 - 0.5": P(62, kAllOnes) is (2^64 − 1) × 2^-1; half to even rounds it up to
    // 2^63, outside int64, so nullopt, while truncation drops the half and gives 2^63 − 1. Both
    // conversions refuse −2^63 even though int64 holds it.
    const TIntegerCase cases[] = {
        {"2.5", P(1, kTop | kTop >> 2), 2, 2},
        {"3.5", P(1, kTop | kTop >> 1 | kTop >> 2), 4, 3},
        {"-2.5", X(true, 1, kTop | kTop >> 2), -2, -2},
        {"-2.75", X(true, 1, kTop | kTop >> 2 | kTop >> 3), -3, -2},
        {"0.5", kHalf, 0, 0},
        {"0.75", P(-1, kTop | kTop >> 1), 1, 0},
        {"-0.4", X(true, -2, 0xCCCCCCCCCCCCCCCDu), 0, 0},
        {"tiny", kSmallestSubnormal, 0, 0},
        {"2^63 - 1", P(62, kAllOnes - 1), kMaxInt, kMaxInt},
        {"2^63 - 0.5: the tie goes to 2^63", P(62, kAllOnes), std::nullopt, kMaxInt},
        {"2^62 - 0.5: tie to even 2^62", P(61, kAllOnes - 1), std::int64_t{1} << 62,
         (std::int64_t{1} << 62) - 1},
        {"2^63", P(63, kTop), std::nullopt, std::nullopt},
        {"-2^63", X(true, 63, kTop), std::nullopt, std::nullopt},
        {"-(2^63 - 1)", X(true, 62, kAllOnes - 1), -kMaxInt, -kMaxInt},
        {"1e300", P(996, kTop), std::nullopt, std::nullopt},
        {"inf", kInf, std::nullopt, std::nullopt},
        {"NaN", kNaN, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TSoftExtended::FromBits(c.in).ToInt64HalfEven(), c.half_even) << c.name;
        EXPECT_EQ(TSoftExtended::FromBits(c.in).ToInt64Truncated(), c.truncated) << c.name;
#ifdef VARGUNA_HARD_EXTENDED
        EXPECT_EQ(THardExtended::FromBits(c.in).ToInt64HalfEven(), c.half_even) << c.name;
        EXPECT_EQ(THardExtended::FromBits(c.in).ToInt64Truncated(), c.truncated) << c.name;
#endif
    }
}

// −0.4 rounds to −0 and 0.5 to +0 by the tie rule, −(0.5 + 2^-64) passes the half and becomes −1,
// a value at exponent 996 is already an integer and comes back unchanged, and a NaN stays a NaN.
TEST(SoftExtended, RoundHalfEvenKeepsTheSignOfZero) {
    EXPECT_EQ(TSoftExtended::FromBits(X(true, -2, 0xCCCCCCCCCCCCCCCDu)).RoundHalfEven().Bits(),
              kMinusZero);
    EXPECT_EQ(TSoftExtended::FromBits(kHalf).RoundHalfEven().Bits(), kZero);
    EXPECT_EQ(TSoftExtended::FromBits(X(true, -1, kTop | 1)).RoundHalfEven().Bits(),
              X(true, 0, kTop));
    EXPECT_EQ(TSoftExtended::FromBits(P(996, kTop | 12345)).RoundHalfEven().Bits(),
              P(996, kTop | 12345));
    EXPECT_TRUE(TSoftExtended::FromBits(kNaN).RoundHalfEven().IsNan());
}

TEST(SoftExtended, Comparisons) {
    const TSoftExtended nan = TSoftExtended::QuietNaN();
    const TSoftExtended one = TSoftExtended::FromBits(kOne);
    // Every comparison with a NaN is false except !=, and −0 equals +0 without being less than it.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < one || nan > one || nan <= one || nan >= one);
    EXPECT_TRUE(TSoftExtended::FromBits(kMinusZero) == TSoftExtended::FromBits(kZero));
    EXPECT_FALSE(TSoftExtended::FromBits(kMinusZero) < TSoftExtended::FromBits(kZero));
    // An ascending ladder across the signs, subnormals, normals and infinities.
    const TExtendedBits ladder[] = {kMinusInf, X(true, kMax, kAllOnes), X(true, 0, kTop | 1),
                                    X(true, 0, kTop), X(true, kMin, kTop),
                                    X(true, kMin, kTop - 1), X(true, kMin, 1), kZero,
                                    kSmallestSubnormal, kLargestSubnormal, kSmallestNormal,
                                    kHalf, kOne, P(0, kTop | 1), kTwo, kLargest, kInf};
    // Every ordered pair is checked: the ladder is strictly ascending and holds one zero, so index
    // order must match <, <= and == exactly, across the sign change and the subnormal boundary.
    for (std::size_t i = 0; i < std::size(ladder); ++i) {
        for (std::size_t j = 0; j < std::size(ladder); ++j) {
            const TSoftExtended a = TSoftExtended::FromBits(ladder[i]);
            const TSoftExtended b = TSoftExtended::FromBits(ladder[j]);
            EXPECT_EQ(a < b, i < j) << i << " " << j;
            EXPECT_EQ(a <= b, i <= j) << i << " " << j;
            EXPECT_EQ(a == b, i == j) << i << " " << j;
        }
    }
}

TEST(SoftExtended, PartsAndBuildingFromThem) {
    const TSoftExtended subnormal = TSoftExtended::FromBits(P(kMin, 5));
    // A subnormal reports exponent kMin and its raw significand, not normalised.
    EXPECT_EQ(subnormal.Exponent(), kMin);
    EXPECT_EQ(subnormal.Significand(), 5u);
    const TSoftExtended v = TSoftExtended::FromBits(X(true, 7, kTop | 9));
    EXPECT_TRUE(v.SignBit());
    EXPECT_EQ(v.Exponent(), 7);
    EXPECT_EQ(v.Significand(), kTop | 9);
    EXPECT_EQ(TSoftExtended::FromParts(true, 7, kTop | 9).Bits(), v.Bits());
    // An unnormalised significand is normalised, a value below the range rounded.
    EXPECT_EQ(TSoftExtended::FromParts(false, 63, 3).Bits(), P(1, kTop | kTop >> 1));
    EXPECT_EQ(TSoftExtended::FromParts(false, kMin - 1, 3).Bits(), P(kMin, 2));
    EXPECT_EQ(TSoftExtended::FromParts(false, kMax + 1, kTop).Bits(), kInf);
    EXPECT_TRUE(TSoftExtended::Infinity(true).IsInf());
    EXPECT_TRUE(TSoftExtended::Infinity(true).SignBit());
    EXPECT_FALSE(TSoftExtended::FromBits(kLargest).IsInf());
    EXPECT_TRUE(TSoftExtended::FromBits(kLargest).IsFinite());
    EXPECT_FALSE(TSoftExtended::QuietNaN().IsFinite());
    EXPECT_EQ(Abs(TSoftExtended::FromBits(kMinusInf)).Bits(), kInf);
}

// 10^n by the steps the number texts take: exact up to 10^27, rounded step by step beyond, and
// the same bits as the hardware's square-and-multiply all the way to the overflow.
TEST(SoftExtended, PowerOfTen) {
    // 5^27 is below 2^63, so the loop computes it exactly in uint64; 10^27 is 5^27 × 2^27, which
    // FromParts(false, 90, five_to_27) builds as 5^27 × 2^(90 − 63).
    std::uint64_t five_to_27 = 1;
    for (int i = 0; i < 27; ++i) five_to_27 *= 5;
    EXPECT_EQ(TSoftExtended::PowerOfTen(27), TSoftExtended::FromParts(false, 90, five_to_27));
    EXPECT_EQ(TSoftExtended::PowerOfTen(0), TSoftExtended(1));
    // 10^4932 is below the extended maximum of about 1.19 × 10^4932 and 10^4933 above it; an
    // exponent as large as 2^40 must saturate to infinity too.
    EXPECT_TRUE(TSoftExtended::PowerOfTen(4932).IsFinite());
    EXPECT_TRUE(TSoftExtended::PowerOfTen(4933).IsInf());
    EXPECT_TRUE(TSoftExtended::PowerOfTen(std::uint64_t{1} << 40).IsInf());
    // 10^22 is the largest power of ten a double holds exactly, so the conversion must give the
    // literal.
    EXPECT_EQ(TSoftExtended::PowerOfTen(22).ToDouble(), 1e22);
#ifdef VARGUNA_HARD_EXTENDED
    // The loop runs a few steps past the overflow at 4933 to compare the infinities as well;
    // ASSERT stops at the first mismatch.
    for (std::uint64_t n = 0; n <= 4940; ++n) {
        ASSERT_EQ(TSoftExtended::PowerOfTen(n).Bits(), THardExtended::PowerOfTen(n).Bits()) << n;
    }
#endif
}

TEST(SoftExtended, LongDoubleRoundsToTheSignificand) {
    // Whatever the platform's long double, a 64-bit significand comes back unchanged.
    const TExtendedBits exact[] = {kOne, P(0, kAllOnes), X(true, -300, kTop | 12345),
                                   P(1000, 0xFEDCBA9876543211u)};
    for (const auto& bits : exact) {
        const TSoftExtended v = TSoftExtended::FromBits(bits);
        // Only a long double with at least 64 significand bits holds these values exactly; a
        // narrower one would round them on the way out.
        if (std::numeric_limits<long double>::digits >= 64) {
            EXPECT_EQ(TSoftExtended::FromLongDouble(v.ToLongDouble()).Bits(), bits);
        }
    }
    // The quad cases need 1 + 2^-64 + 2^-66, which takes 67 significand bits.
    if (std::numeric_limits<long double>::digits > 66) {
        // A wider long double (quad) is rounded: ties to even, anything above the half up.
        const long double one = 1.0L;
        // 2^-64 is half the ulp 2^-63 of 1, a tie that goes to the even 1; adding 2^-66 passes the
        // half and rounds up, and 3 × 2^-64 is 1.5 ulp, a tie between the odd 1 + ulp and the even
        // 1 + 2 ulp.
        EXPECT_EQ(TSoftExtended::FromLongDouble(one + std::ldexp(one, -64)).Bits(), kOne);
        EXPECT_EQ(TSoftExtended::FromLongDouble(one + std::ldexp(one, -64) + std::ldexp(one, -66))
                      .Bits(),
                  P(0, kTop | 1));
        EXPECT_EQ(TSoftExtended::FromLongDouble(one + 3 * std::ldexp(one, -64)).Bits(),
                  P(0, kTop | 2));
        // 2^-16446 is half the smallest subnormal 2^(kMin − 63), that is 2^-16445: a tie that goes
        // to zero and keeps the minus sign.
        EXPECT_EQ(TSoftExtended::FromLongDouble(-std::ldexp(one, -16446)).Bits(), kMinusZero);
    }
    EXPECT_EQ(TSoftExtended::FromLongDouble(-0.0L).Bits(), kMinusZero);
    EXPECT_TRUE(TSoftExtended::FromLongDouble(std::numeric_limits<long double>::quiet_NaN()).IsNan());
    EXPECT_TRUE(TSoftExtended::FromLongDouble(-std::numeric_limits<long double>::infinity()).IsInf());
    EXPECT_EQ(TSoftExtended::FromLongDouble(0.375L).ToDouble(), 0.375);
}

// TExtended is the type the program computes with, whichever implementation it is.
TEST(Extended, MixesWithDoublesAndIntegers) {
    // An integer operand mixes in, and the quotient is rounded once to the same bits as the
    // table's 1 / 3 row.
    const TExtended third = TExtended(1) / 3;
    EXPECT_EQ(third.Bits(), P(-2, 0xAAAAAAAAAAAAAAABu));
    EXPECT_EQ((third * 3).ToDouble(), 1.0);
    // The double 0.1 is a little above a tenth; times 10 in extended precision that excess
    // survives, but it lies far below the ulp of 3.5 in a double, so the cast gives exactly 3.5.
    EXPECT_EQ(static_cast<double>(TExtended(0.1) * 10 + 2.5), 3.5);
    EXPECT_TRUE(TExtended(2.0) > 1);
}

}  // namespace
}  // namespace varguna
