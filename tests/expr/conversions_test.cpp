/*
 * Checks the conversions between text, numbers and values against fixed example tables. The tables
 * sit in Check helpers so that SameUnderRussianLocale can run them again under a locale with a
 * decimal comma. Real results are compared bit for bit. The fast fifteen-digit path of RealToText
 * is checked against its stepwise scaling and rounding over chosen, near-half and pseudo-random
 * values.
 */
#include "expr/conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "expr/real_text.h"

namespace varguna {
namespace {

// Comparing the bit patterns keeps -0.0 apart from 0.0 and one ulp apart from its neighbour, which
// EXPECT_EQ on doubles would not.
std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

struct TRealCase {
    const char* text;
    double value;
};

// A function-local static, so CheckTextToReal builds the table once however often it runs. An
// infinite value in a case is a marker: it means TextToReal must throw TOverflowError, not return
// a value.
const std::vector<TRealCase>& TextToRealCases() {
    // The values are the exact doubles TextToReal gives. For "0.3" and "0.7" these are one ulp
    // above the nearest double (…333 becomes …334 in the last hex digit), so the literals spell
    // that out.
    static const std::vector<TRealCase> kCases = {
        {"7.8", 7.8},
        {"120", 120.0},
        {"12,5", 125.0},  // the comma is skipped
        {"1,5", 15.0},
        {"", 0.0},
        {"abc", 0.0},
        {"-3.25", -3.25},
        {"+5", 5.0},
        {" 1.5 ", 1.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.2.3", 1.2},  // stops at the second point
        {"5-3", 53.0},
        {"--2", -2.0},
        {"12abc", 12.0},
        {"1e3", 1000.0},
        {"1.5E-2", 0.015},
        {"1.5e+3", 1500.0},
        {"1.5e 3", 1.5},  // the exponent text " 3" reads as 0
        {"2e", 2.0},
        {"e5", 0.0},
        {"0.3", 0.30000000000000004},
        {"0.7", 0.7000000000000001},
        {"0.1", 0.1},
        {"0.13", 0.13},
        {"0.4", 0.4},
        {"0.5", 0.5},
        {"12.34", 12.34},
        {"1e-400", 0.0},
        {"1e308", 1e308},
        {"-1e-320", -1e-320},                                 // subnormal results are kept
        {"1e4932", std::numeric_limits<double>::infinity()},  // marker: overflow expected
    };
    return kCases;
}

void CheckTextToReal() {
    for (const TRealCase& c : TextToRealCases()) {
        // Marker cases go through the throw check only and never reach the bit comparison below.
        if (std::isinf(c.value)) {
            EXPECT_THROW(TextToReal(c.text), TOverflowError) << "text '" << c.text << "'";
            continue;
        }
        EXPECT_EQ(Bits(TextToReal(c.text)), Bits(c.value))
            << "text '" << c.text << "' gave " << TextToReal(c.text);
    }
    // 1e400 is a valid form whose value is beyond the largest double.
    EXPECT_THROW(TextToReal("1e400"), TOverflowError);
    // The power of ten itself leaves the extended range before its reciprocal is taken.
    EXPECT_THROW(TextToReal("1e-5000"), TOverflowError);
    EXPECT_THROW(TextToReal("1e-4933"), TOverflowError);
    // 10^4932 still fits the extended range, so its reciprocal is taken and underflows to zero.
    EXPECT_EQ(TextToReal("1e-4932"), 0.0);
    // Four hundred nines with no exponent overflow from the digits alone.
    EXPECT_THROW(TextToReal(std::string(400, '9')), TOverflowError);  // digits alone overflow
}

TEST(TextToReal, ExampleTable) {
    CheckTextToReal();
}

struct TIntegerCase {
    const char* text;
    std::int32_t value;
};

// Unlike TextToReal, a leading space already stops the read (" 12" gives 0), and so does a point
// ("12.5" gives 12). "--5" gives 0, where the real reader takes "--2" as -2. Values wrap modulo
// 2^32: 4294967301 is 2^32 + 5, so it gives 5, and 2147483648 gives the least int32.
void CheckTextToInteger() {
    const TIntegerCase cases[] = {
        {"7", 7},          {"120", 120}, {"-15", -15}, {"+5", 5}, {"12.5", 12},
        {"12abc", 12},     {" 12", 0},   {"abc", 0},   {"", 0},   {"2147483648", -2147483647 - 1},
        {"4294967301", 5},  // wraps modulo 2^32
        {"-", 0},          {"--5", 0},
    };
    for (const TIntegerCase& c : cases) {
        EXPECT_EQ(TextToInteger(c.text), c.value) << "text '" << c.text << "'";
    }
}

TEST(TextToInteger, ExampleTable) {
    CheckTextToInteger();
}

struct TTextCase {
    double value;
    const char* text;
};

void CheckRealToText() {
    const TTextCase cases[] = {
        {7.8, "7.8"},
        {7.800000000000001, "7.8"},
        {120.0, "120"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-3.5, "-3.5"},
        {-0.0, "0"},
        {0.0, "0"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {9007199254740992.0, "9007199254740990"},  // 2^53
        {123456789.123456789, "123456789.123457"},
        {999999999999999.9, "1000000000000000"},
        {1e-7, "0.0000001"},
        {1.5e-10, "0.00000000015"},
        {-1e-5, "-0.00001"},
        {8.639999999999999, "8.64"},
        {20.015, "20.015"},
        {0.30000000000000004, "0.3"},
        {0.7000000000000001, "0.7"},
        {1.0, "1"},
        {10.0, "10"},
        {5e12, "5000000000000"},
        {1e15, "1000000000000000"},
    };
    for (const TTextCase& c : cases) {
        EXPECT_EQ(RealToText(c.value), c.text) << "value " << c.value;
    }
    // The extremes of the double range still give plain digits.
    const std::string largest = RealToText(std::numeric_limits<double>::max());
    // The largest double is about 1.797e308, so it has 309 integer digits.
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(largest.substr(0, 15), "179769313486232");
    // denorm_min is about 4.94e-324, so it shows as "0." and a run of zeros before its 15 digits.
    const std::string smallest = RealToText(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(smallest.substr(0, 2), "0.");
    EXPECT_EQ(smallest.substr(smallest.size() - 15), "494065645841247");
}

TEST(RealToText, ExampleTable) {
    CheckRealToText();
}

// Infinity and NaN throw TInvalidOperationError, not the TOverflowError that TextToReal uses.
TEST(RealToText, RefusesInfinityAndNaN) {
    EXPECT_THROW(RealToText(std::numeric_limits<double>::infinity()), TInvalidOperationError);
    EXPECT_THROW(RealToText(std::numeric_limits<double>::quiet_NaN()), TInvalidOperationError);
}

TEST(IntegerToText, Values) {
    EXPECT_EQ(IntegerToText(0), "0");
    EXPECT_EQ(IntegerToText(7), "7");
    EXPECT_EQ(IntegerToText(-15), "-15");
    EXPECT_EQ(IntegerToText(2147483647), "2147483647");
    EXPECT_EQ(IntegerToText(-2147483647 - 1), "-2147483648");
}

// The one digit writer appends to what the text holds already, from 0 to the largest 64-bit
// value.
TEST(AppendDecimal, AppendsTheDigits) {
    // The values lie on either side of 10^8 and 10^14 and reach the largest uint64. Each is
    // appended after "x=" to show that text already present stays.
    const struct {
        std::uint64_t value;
        const char* digits;
    } cases[] = {{0, "0"},
                 {9, "9"},
                 {10, "10"},
                 {100, "100"},
                 {99999999, "99999999"},
                 {100000000, "100000000"},
                 {100000001, "100000001"},
                 {123456789012345u, "123456789012345"},
                 {100000000000000u, "100000000000000"},
                 {100000000000099u, "100000000000099"},
                 {18446744073709551615u, "18446744073709551615"}};
    for (const auto& c : cases) {
        std::string text = "x=";
        AppendDecimal(text, c.value);
        EXPECT_EQ(text, std::string("x=") + c.digits);
    }
}

struct TAsIntegerCase {
    double real;
    std::int32_t value;
};

// Ties go to the even neighbour (2.5 gives 2, 3.5 gives 4). A real that fits 64 bits keeps its low
// 32: 1e10 - 2·2^32 = 1410065408, and -2^63 has zero low bits, so it gives 0.
TEST(ValueAsInteger, RealsRoundHalfToEven) {
    const TAsIntegerCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2.4999, 2},
        {7.8, 8},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {-1.5, -2},
        {1e10, 1410065408},  // fits 64 bits, keeps the low 32
        {-9223372036854775808.0, 0},
    };
    for (const TAsIntegerCase& c : cases) {
        EXPECT_EQ(ValueAsInteger(TData::Real(c.real)), c.value) << "real " << c.real;
    }
    // 2^63 and -1e19 lie outside the int64 range and throw instead of wrapping.
    EXPECT_THROW(ValueAsInteger(TData::Real(9223372036854775808.0)), TInvalidOperationError);
    EXPECT_THROW(ValueAsInteger(TData::Real(-1e19)), TInvalidOperationError);
    EXPECT_THROW(ValueAsInteger(TData::Real(std::numeric_limits<double>::quiet_NaN())),
                 TInvalidOperationError);
}

// Strings follow the text readers' rules: "12,5" gives 12 as an integer, since the comma stops the
// read, and 125 as a real, since the comma is skipped. Null, Break and an Array give zero. Real
// text goes through RealToText, so 7.800000000000001 shows as "7.8".
TEST(ValueAs, EveryKind) {
    EXPECT_EQ(ValueAsInteger(TData::Integer(-7)), -7);
    EXPECT_EQ(ValueAsInteger(TData::String("12,5")), 12);
    EXPECT_EQ(ValueAsInteger(TData::Null()), 0);
    EXPECT_EQ(ValueAsInteger(TData::Break()), 0);

    EXPECT_EQ(ValueAsReal(TData::Integer(-2147483647 - 1)), -2147483648.0);
    EXPECT_EQ(ValueAsReal(TData::String("12,5")), 125.0);
    EXPECT_EQ(ValueAsReal(TData::Real(7.8)), 7.8);
    EXPECT_EQ(ValueAsReal(TData::Null()), 0.0);
    EXPECT_EQ(ValueAsReal(TData::Break()), 0.0);
    EXPECT_EQ(ValueAsReal(TData::Array(nullptr)), 0.0);
    EXPECT_THROW(ValueAsReal(TData::String("1e400")), TOverflowError);
    EXPECT_THROW(ValueAsReal(TData::Real(std::numeric_limits<double>::infinity())), TOverflowError);
    EXPECT_THROW(ValueAsReal(TData::Real(std::numeric_limits<double>::quiet_NaN())),
                 TInvalidOperationError);

    EXPECT_EQ(ValueAsText(TData::Integer(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(ValueAsText(TData::String("abc")), "abc");
    EXPECT_EQ(ValueAsText(TData::Real(7.800000000000001)), "7.8");
    EXPECT_EQ(ValueAsText(TData::Null()), "");
    EXPECT_EQ(ValueAsText(TData::Matrix(nullptr)), "");
}

TEST(TData, KindNames) {
    EXPECT_STREQ(KindName(TDataKind::Null), "NULL");
    EXPECT_STREQ(KindName(TDataKind::Integer), "Integer");
    EXPECT_STREQ(KindName(TDataKind::String), "String");
    EXPECT_STREQ(KindName(TDataKind::Real), "Real");
    EXPECT_STREQ(KindName(TDataKind::Break), "Break");
    EXPECT_STREQ(KindName(TDataKind::Array), "Array");
    EXPECT_STREQ(KindName(TDataKind::Matrix), "Matrix");
}

// The digits worked out at once against the steps they stand for: wherever they answer they
// must be the steps' digits and point. Cases near where the steps' own rounding could tip them
// (a half in the 16th digit), at the bounds the steps stop at, at the ends of the range, and a
// sweep of values over it.
TEST(RealToText, DigitsAtOnceAreTheSteps) {
    std::vector<double> values = {
        1e-13, 1.0000000000000002e-13, 4.9999999999999994e8, 8.595, 0.1, 1.0 / 3.0, 2.5,
        99999999.9999995, 9.99999999999995, 1.00000000000005, 1.234567890123455,
        0.00012345678901234549, 123456.789012345, 123456.7890123455, 5e-9, 7.000000000000001,
    };
    // Values a hair either side of a half in the 16th significant digit, in every decade.
    for (int decade = -13; decade <= 8; ++decade) {
        // The scale puts each fifteen-digit integer's leading digit at 10^decade, so the ".5"
        // lands in the 16th significant digit.
        const long double scale = std::pow(10.0L, decade - 14);
        for (const long double digits : {123456789012345.5L, 999999999999989.5L, 100000000000000.5L,
                                         999999999999999.5L, 99999999999999.5L}) {
            // Each point is taken with both of its neighbouring doubles, since the product itself
            // may round either side of the half.
            const auto near = static_cast<double>(digits * scale);
            values.push_back(std::nextafter(near, 0.0));
            values.push_back(near);
            values.push_back(std::nextafter(near, 1e300));
        }
    }
    // Exact halves: q / 2^(K+1) with q odd is q * 5^K / 2 after K steps up.
    for (int k = 6; k <= 20; ++k) {
        // The OR with 1 makes q odd, so the value stays an exact binary half after k scalings by
        // ten.
        const auto q =
            static_cast<std::uint64_t>(std::ldexp(1.234e14 / std::pow(10.0, k), k + 1)) | 1u;
        values.push_back(std::ldexp(static_cast<double>(q), -(k + 1)));
    }
    // A fixed seed for a 64-bit linear congruential generator makes the 200000-value sweep repeat
    // run to run. The decade spans -13..8 like the near-half loop, and the mantissa spans [1, 10)
    // from the top 53 bits.
    std::uint64_t state = 7;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int decade = static_cast<int>((state >> 40) % 22) - 13;
        const double mantissa = 1.0 + static_cast<double>(state >> 11) * 0x1p-53 * 9.0;
        values.push_back(mantissa * std::pow(10.0, decade));
    }
    int answered = 0;
    for (const double x : values) {
        // Both paths start from n = 15 and may move it, so the exponent is compared as well as the
        // digits.
        std::uint64_t digits = 0;
        int n = 15;
        // The fast path may decline a value. Only the values it answers are compared and counted.
        if (!real_text::FifteenDigitsAtOnce(x, digits, n)) continue;
        ++answered;
        int step_n = 15;
        // The stepwise reference: scale in TExtended, then round half to even.
        const TExtended scaled = real_text::ScaledToFifteenDigits<TExtended>(TExtended(x), step_n);
        const std::uint64_t step_digits = RoundMagnitudeHalfEven(scaled);
        ASSERT_EQ(digits, step_digits) << "value " << std::hexfloat << x;
        ASSERT_EQ(n, step_n) << "value " << std::hexfloat << x;
    }
    // The at-once digits do answer for the usual values (a power such as 8.595).
    EXPECT_GT(answered, 190000);
}

// A Qt program runs under the user's locale; a Russian one writes a decimal comma. The
// conversions must give the same bytes there.
TEST(Conversions, SameUnderRussianLocale) {
    // The name is copied at once, since a later setlocale call may overwrite the returned string.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale ru_RU.UTF-8 is not installed";
    }
    // Without a decimal comma the rerun would prove nothing about locale independence.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    CheckTextToReal();
    CheckTextToInteger();
    CheckRealToText();
    // The locale is process-wide, so it is restored for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace varguna
