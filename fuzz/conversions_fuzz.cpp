// Fuzzes the number <-> text conversions.
// - TextToReal of the whole input: a finite double or TOverflowError, nothing else, and the very
//   bits (or the overflow) of the plainly written reference (conversions_reference.cpp), where
//   the platform's long double is the extended format the reference computes in.
// - RealToText of a finite double made of the input's first eight bytes (and of the value just
//   read): the reference's text; an optional leading '-', digits and at most one '.', no
//   exponent, at most 15 significant digits, no trailing zeros after the point, never "-0";
//   reading the text back gives a finite double close to the value.
//   Also of doubles at and beside a half in the 16th significant digit made of the same bytes.
// - RoundHalfEven of that double (as a double and as an extended value) and of extended values
//   made from it: the reference's bits.
// - TextToInteger / IntegerToText round trip, and the TData readings never fail otherwise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "conversions_reference.h"
#include "expr/conversions.h"
#include "expr/extended.h"
#include "expr/rounding.h"
#include "expr/t_data.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

// The largest magnitude whose 15-digit text still reads back within the double range. Above it
// the text rounds up to 1.79769313486232e308, which is beyond the largest double.
constexpr double kLargestReadableBack = 1.797693134862315e308;

// The rounding against the plain one, bit for bit. (The reference works in the platform's long
// double, which holds every extended value exactly on the processors built for.)
void CheckRounding(TExtended x) {
    const TExtended rounded = RoundHalfEven(x);
    if (x.IsNan()) {  // a NaN's sign and payload are not defined
        FUZZ_CHECK(rounded.IsNan(), "RoundHalfEven of a NaN is %.21Lg", rounded.ToLongDouble());
        return;
    }
    const TExtended expected =
        TExtended::FromLongDouble(reference::RoundHalfEven(x.ToLongDouble()));
    FUZZ_CHECK(rounded.Bits() == expected.Bits(),
               "RoundHalfEven(%.21Lg) = %.21Lg, the reference's %.21Lg", x.ToLongDouble(),
               rounded.ToLongDouble(), expected.ToLongDouble());
}

// The rounding of a double, which reads the double's own parts, against the same reference.
void CheckDoubleRounding(double x) {
    const double rounded = RoundHalfEven(x);
    if (std::isnan(x)) {
        FUZZ_CHECK(std::isnan(rounded), "RoundHalfEven of a NaN double is %.17g", rounded);
        return;
    }
    const TExtended expected =
        TExtended::FromLongDouble(reference::RoundHalfEven(static_cast<long double>(x)));
    FUZZ_CHECK(TExtended(rounded).Bits() == expected.Bits(),
               "RoundHalfEven(%.17g) = %.17g, the reference's %.21Lg", x, rounded,
               expected.ToLongDouble());
}

void CheckRealText(double x) {
    const std::string text = RealToText(x);
    const std::string shown = fuzz::Printable(text);
#ifdef VARGUNA_HARD_EXTENDED
    const std::string expected = reference::RealToText(x);
    FUZZ_CHECK(text == expected, "RealToText(%.17g) = '%s', the reference's '%s'", x, shown.c_str(),
               fuzz::Printable(expected).c_str());
#endif
    FUZZ_CHECK(!text.empty(), "empty text for %.17g", x);
    FUZZ_CHECK(text != "-0", "'-0' for %.17g", x);
    std::size_t i = 0;
    if (text[0] == '-') {
        FUZZ_CHECK(x < 0, "minus sign for %.17g: '%s'", x, shown.c_str());
        i = 1;
    }
    int points = 0;
    std::string digits;
    for (std::size_t k = i; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '.') {
            ++points;
            FUZZ_CHECK(k > i && k + 1 < text.size(), "point at an end of '%s'", shown.c_str());
        } else {
            FUZZ_CHECK(c >= '0' && c <= '9', "character '%c' in '%s' for %.17g", c, shown.c_str(),
                       x);
            digits += c;
        }
    }
    FUZZ_CHECK(points <= 1, "%d points in '%s'", points, shown.c_str());
    if (points == 1) {
        FUZZ_CHECK(text.back() != '0', "trailing zero after the point in '%s'", shown.c_str());
    }
    // The whole part has no leading zero, except a lone "0" before the point.
    const std::size_t whole_end = points ? text.find('.') : text.size();
    FUZZ_CHECK(text[i] != '0' || whole_end == i + 1, "leading zero in '%s'", shown.c_str());
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    if (first == std::string::npos) {
        FUZZ_CHECK(text == "0", "'%s' for %.17g", shown.c_str(), x);
    } else {
        FUZZ_CHECK(last - first + 1 <= 15, "more than 15 significant digits in '%s'",
                   shown.c_str());
    }

    double back = 0;
    try {
        back = TextToReal(text);
    } catch (const TOverflowError&) {
        FUZZ_CHECK(std::fabs(x) >= kLargestReadableBack, "'%s' of %.17g does not read back",
                   shown.c_str(), x);
        return;
    }
    FUZZ_CHECK(std::isfinite(back), "'%s' reads back as %g", shown.c_str(), back);
    if (std::fabs(x) >= 1e-280) {
        FUZZ_CHECK(std::fabs(back - x) <= 1e-12 * std::fabs(x),
                   "'%s' reads back as %.17g, far from %.17g", shown.c_str(), back, x);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    double read = 0;
    bool read_ok = false;
    try {
        read = TextToReal(text);
        read_ok = true;
    } catch (const TOverflowError&) {
    }
#ifdef VARGUNA_HARD_EXTENDED
    double expected = 0;
    bool expected_ok = false;
    try {
        expected = reference::TextToReal(text);
        expected_ok = true;
    } catch (const TOverflowError&) {
    }
    FUZZ_CHECK(
        read_ok == expected_ok && (!read_ok || std::memcmp(&read, &expected, sizeof read) == 0),
        "TextToReal('%s') = %.17g%s, the reference's %.17g%s", fuzz::Printable(text).c_str(), read,
        read_ok ? "" : " (overflow)", expected, expected_ok ? "" : " (overflow)");
#endif
    if (read_ok) {
        FUZZ_CHECK(std::isfinite(read), "TextToReal('%s') = %g", fuzz::Printable(text).c_str(),
                   read);
        CheckRealText(read);
    }
    try {
        FUZZ_CHECK(std::isfinite(ValueAsReal(TData::String(std::string(text)))),
                   "ValueAsReal not finite");
    } catch (const TOverflowError&) {
        FUZZ_CHECK(!read_ok, "ValueAsReal overflows where TextToReal does not");
    }

    double bits = 0;
    std::uint8_t raw[sizeof(double)] = {};
    std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
    std::memcpy(&bits, raw, sizeof bits);
    const TExtended extended = bits;
    CheckRounding(extended);
    CheckDoubleRounding(bits);
    // Extended values that a double cannot hold: halves and near-halves beyond 2^52, and values
    // just off the double.
    CheckRounding(extended * TExtended(2048.0) + TExtended(0.5));
    CheckRounding(extended + TExtended(0.5));
    if (extended.IsFinite() && extended.Significand() > (std::uint64_t{1} << 63)) {
        CheckRounding(TExtended::FromParts(extended.SignBit(), extended.Exponent(),
                                           extended.Significand() - 1));
    }
    if (std::isfinite(bits)) {
        CheckRealText(bits);
        try {
            (void)ValueAsInteger(TData::Real(bits));
            FUZZ_CHECK(std::fabs(bits) < 9223372036854775808.0, "ValueAsInteger of %.17g passed",
                       bits);
        } catch (const TInvalidOperationError&) {
            FUZZ_CHECK(std::fabs(bits) >= 9223372036854775807.0, "ValueAsInteger of %.17g failed",
                       bits);
        }
    }

    // Values whose 16th significant digit is a half or a hair off it, where only the extended
    // steps' own rounding decides the digits: fifteen digits and a decade from the same bytes,
    // the nearest double and its neighbours, and an exact half (q / 2^(k+1), q odd, is q * 5^k / 2
    // after k steps up).
    {
        std::uint64_t r = 0;
        std::memcpy(&r, raw, sizeof r);
        const int k = 6 + static_cast<int>(r % 22);
        const long double digits =
            1e14L + static_cast<long double>((r >> 8) % 900000000000000u) + 0.5L;
        const auto near = static_cast<double>(digits / std::pow(10.0L, k));
        CheckRealText(std::nextafter(near, 0.0));
        CheckRealText(near);
        CheckRealText(std::nextafter(near, 1e300));
        const auto q = static_cast<std::uint64_t>(std::ldexp(digits / std::pow(10.0L, k), k + 1));
        if (q > 0) CheckRealText(std::ldexp(static_cast<double>(q | 1u), -(k + 1)));
    }

    const std::int32_t n = TextToInteger(text);
    const std::string n_text = IntegerToText(n);
    FUZZ_CHECK(TextToInteger(n_text) == n, "integer %d does not round-trip through '%s'", n,
               n_text.c_str());
    (void)ValueAsInteger(TData::String(std::string(text)));
    (void)ValueAsText(TData::Integer(n));
    return 0;
}
