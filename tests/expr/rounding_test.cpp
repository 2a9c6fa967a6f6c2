/*
 * Checks the rounding helpers on TExtended and double: RoundHalfEven sends halves to the even
 * neighbour whatever rounding mode the floating-point environment is in, keeps a zero's sign and
 * passes infinities and NaN through, and RoundToInt64Strict rounds the same way but throws
 * TInvalidOperationError for NaN, infinities and any result of magnitude 2^63. A guard object sets
 * a rounding mode for one scope and restores the previous mode afterwards, so each test leaves the
 * process as it found it.
 */
#include "expr/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace varguna {
namespace {

// The literals pass through long double, so with a long double narrower than 64 significand bits a
// case such as 9007199254740993 is already rounded before it reaches TExtended.
TExtended X(long double value) {
    return TExtended::FromLongDouble(value);
}
// 2^63 is a power of two, so this literal is exact in any long double.
const TExtended kTwoTo63 = X(9223372036854775808.0L);

// Restores the rounding mode a test switched to.
class TRoundingModeGuard {
  public:
    // The current mode is saved before switching; copying is deleted so a switch is undone exactly
    // once.
    explicit TRoundingModeGuard(int mode) : saved_(std::fegetround()) { std::fesetround(mode); }
    ~TRoundingModeGuard() { std::fesetround(saved_); }
    TRoundingModeGuard(const TRoundingModeGuard&) = delete;
    TRoundingModeGuard& operator=(const TRoundingModeGuard&) = delete;

  private:
    int saved_;
};

// Halves go to the even neighbour, everything else to the nearest integer, under every rounding
// mode the process may have been left in.
TEST(RoundHalfEven, IgnoresTheRoundingMode) {
    const struct {
        long double in, out;
    } cases[] = {{6.5L, 6},
                 {7.5L, 8},
                 {22.5L, 22},
                 {0.5L, 0},
                 {1.5L, 2},
                 {-1.5L, -2},
                 {-2.5L, -2},
                 {10.14L, 10},
                 {2.49L, 2},
                 {2.51L, 3},
                 {-0.52L, -1},
                 {0.49999999999999994L, 0},
                 {1.5000000000000002L, 2},
                 {2147483647.5L, 2147483648.0L},
                 {4503599627370495.5L, 4503599627370496.0L},  // 2^52 - 0.5
                 {9007199254740993.0L, 9007199254740993.0L},  // an extended integer stays
                 {-9223372036854775808.0L, -9223372036854775808.0L},
                 {1e300L, 1e300L}};
    // Each case runs under all four standard rounding modes, and its expected result does not
    // change with the mode.
    const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    for (const int mode : modes) {
        TRoundingModeGuard guard(mode);
        for (const auto& c : cases) {
            EXPECT_EQ(RoundHalfEven(X(c.in)), X(c.out))
                << static_cast<double>(c.in) << " mode " << mode;
            // A double is rounded from its own bits, to the same number.
            const double d = static_cast<double>(c.in);
            // Only cases whose long double value is itself a double go through the double
            // overload, since a literal such as 2.51L can differ from the double 2.51 when long
            // double is wider.
            if (static_cast<long double>(d) == c.in) {
                EXPECT_EQ(RoundHalfEven(d), static_cast<double>(c.out)) << d << " mode " << mode;
            }
        }
    }
}

TEST(RoundHalfEven, ZeroKeepsItsSignAndNonFiniteValuesPassThrough) {
    // The sign and pass-through checks run under upward rounding, so passing them does not rest on
    // the default mode.
    TRoundingModeGuard guard(FE_UPWARD);
    EXPECT_TRUE(RoundHalfEven(X(-0.4L)).SignBit());
    EXPECT_TRUE(RoundHalfEven(X(-0.5L)).SignBit());
    EXPECT_FALSE(RoundHalfEven(X(0.4L)).SignBit());
    const TExtended inf = TExtended::Infinity();
    EXPECT_EQ(RoundHalfEven(inf), inf);
    EXPECT_EQ(RoundHalfEven(-inf), -inf);
    EXPECT_TRUE(RoundHalfEven(TExtended::QuietNaN()).IsNan());

    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.4)));
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.0)));
    EXPECT_FALSE(std::signbit(RoundHalfEven(0.5)));
    const double dinf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundHalfEven(-dinf), -dinf);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

// The language's integer operations refuse a magnitude of 2^63, -2^63 included.
TEST(RoundToInt64Strict, RefusesTwoToThe63) {
    const struct {
        long double in;
        std::int64_t out;
    } cases[] = {{-2.5L, -2},
                 {0.5L, 0},
                 {-0.75L, -1},
                 {0.25L, 0},
                 {3.5L, 4},
                 {-1e-4000L, 0},
                 {9223372036854775807.0L, 9223372036854775807},
                 {-9223372036854775807.0L, -9223372036854775807}};
    for (const auto& c : cases) {
        // −1e-4000L is at most a tiny negative value; it rounds to 0 and is accepted.
        EXPECT_EQ(RoundToInt64Strict(X(c.in)), c.out) << static_cast<double>(c.in);
    }
    EXPECT_THROW(RoundToInt64Strict(-kTwoTo63), TInvalidOperationError);
    EXPECT_THROW(RoundToInt64Strict(kTwoTo63), TInvalidOperationError);
    // Below 2^63, but rounded up to it.
    EXPECT_THROW(RoundToInt64Strict(X(9223372036854775807.5L)), TInvalidOperationError);
    EXPECT_THROW(RoundToInt64Strict(TExtended::QuietNaN()), TInvalidOperationError);
    EXPECT_THROW(RoundToInt64Strict(TExtended::Infinity(true)), TInvalidOperationError);
}

}  // namespace
}  // namespace varguna
