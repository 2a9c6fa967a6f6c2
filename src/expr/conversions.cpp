#include "expr/conversions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "expr/float_checks.h"

namespace varguna {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The extended-precision constant nearest to one tenth (slightly above 0.1).
constexpr long double kOneTenth = 0.1L;

// 10^n for n >= 0 by square-and-multiply in extended precision; beyond the extended range it
// raises OverflowError, even when the caller wants its reciprocal.
long double PowerOfTen(std::uint64_t n) {
    long double result = 1.0L;
    long double base = 10.0L;
    while (n != 0) {
        if (n & 1u) result *= base;
        n >>= 1;
        if (n != 0) base *= base;
    }
    if (std::isinf(result)) throw OverflowError();
    return result;
}

}  // namespace

void AppendDecimal(std::string& out, std::uint64_t value) {
    char digits[20];
    char* const end = digits + sizeof digits;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    out.append(p, end);
}

std::int32_t TextToInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// Every step in extended precision, stored back as a double: the whole digits as result * 10 + d,
// the decimals as d times a scale that shrinks by one tenth per digit, the exponent as one
// multiplication by its power of ten.
double TextToReal(std::string_view text) {
    if (text.empty()) return 0.0;
    const bool negative = text[0] == '-';
    double result = 0.0;
    double scale = 1.0;
    bool point = false;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) break;
            point = true;
        } else if (IsDigit(c)) {
            const int d = c - '0';
            if (point) {
                scale = StoreDouble(scale * kOneTenth);
                result = StoreDouble(result + d * static_cast<long double>(scale));
            } else {
                result = StoreDouble(static_cast<long double>(result) * 10.0L + d);
            }
        } else if (c == 'E' || c == 'e') {
            const std::int64_t exponent = TextToInteger(text.substr(i + 1));
            const long double power =
                PowerOfTen(static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent));
            result = StoreDouble(result * (exponent < 0 ? 1.0L / power : power));
            break;
        }
        // Any other character is skipped.
    }
    return negative ? -result : result;
}

std::string IntegerToText(std::int32_t value) {
    std::string text;
    if (value < 0) text.push_back('-');
    AppendDecimal(text, value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                  : static_cast<std::uint32_t>(value));
    return text;
}

// The magnitude is brought to 15 digits before the point (D = X rounded, 10^14 <= D < 10^15)
// with n counting where the point belongs among them; then the digits are placed around it.
std::string RealToText(double value) {
    if (!std::isfinite(value)) throw InvalidOperationError();
    if (value == 0.0) return "0";
    const bool negative = value < 0.0;
    long double x = std::fabs(static_cast<long double>(value));
    int n = 15;
    while (x < 5e12L) {
        x *= 10.0L;
        --n;
    }
    if (n == 15) {
        while (x >= 1e13L) {
            x /= 10.0L;
            ++n;
        }
    }
    long double rounded = RoundHalfEven(x);
    while (rounded < 1e14L) {
        x *= 10.0L;
        --n;
        rounded = RoundHalfEven(x);
    }
    std::string digits;
    AppendDecimal(digits, static_cast<std::uint64_t>(rounded));

    std::string text;
    if (negative) text.push_back('-');
    if (n >= 15) {
        text += digits;
        text.append(static_cast<std::size_t>(n - 15), '0');
        return text;
    }
    if (n > 0) {
        text.append(digits, 0, static_cast<std::size_t>(n));
        text.push_back('.');
        text.append(digits, static_cast<std::size_t>(n));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-n), '0');
        text += digits;
    }
    // The digits after the point up to the last one that is not 0, and the point only when a
    // digit follows it.
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::int32_t ValueAsInteger(const TData& value) {
    switch (value.kind()) {
        case TDataKind::Integer:
            return value.integer();
        case TDataKind::String:
            return TextToInteger(value.text());
        case TDataKind::Real: {
            const long double x = value.real();
            if (!std::isfinite(x)) throw InvalidOperationError();
            const long double r = RoundHalfEven(x);
            // Must fit a signed 64-bit integer: -2^63 <= r < 2^63.
            if (r < -kTwoTo63 || r >= kTwoTo63) throw InvalidOperationError();
            return Low32(static_cast<std::int64_t>(r));
        }
        default:
            return 0;
    }
}

std::string ValueAsText(const TData& value) {
    switch (value.kind()) {
        case TDataKind::Integer:
            return IntegerToText(value.integer());
        case TDataKind::String:
            return value.text();
        case TDataKind::Real:
            return RealToText(value.real());
        default:
            return "";
    }
}

}  // namespace varguna
