#include "expr/conversions.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The scales the decimals of a number are read with: 0.1, then each one the previous times one
// tenth in extended precision, stored to double. Worked out once, by the very steps the general
// reading takes.
constexpr int kTabledDecimals = 24;
std::array<double, kTabledDecimals + 1> MakeDecimalScales() {
    std::array<double, kTabledDecimals + 1> scales{};
    double scale = 1.0;
    for (int k = 0; k <= kTabledDecimals; ++k) {
        scales[static_cast<std::size_t>(k)] = scale;
        scale = static_cast<double>(scale * kOneTenth);
    }
    return scales;
}
const std::array<double, kTabledDecimals + 1> kDecimalScales = MakeDecimalScales();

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

double TextToReal(std::string_view text) {
    if (text.empty()) return 0.0;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) i = 1;

    // The usual inputs, up to 15 whole digits with or without a point and decimals and nothing
    // else, take the steps of the general reading below without its bookkeeping: the whole part
    // is exact, each decimal is added as there. Anything else is read by the general loop.
    {
        std::uint64_t whole = 0;
        std::size_t k = i;
        for (; k < text.size() && k - i < 16 && IsDigit(text[k]); ++k) {
            whole = whole * 10u + static_cast<unsigned>(text[k] - '0');
        }
        if (k > i && k - i <= 15) {
            double value = static_cast<double>(whole);
            if (k < text.size() && text[k] == '.') {
                const std::size_t first = ++k;
                for (; k < text.size() && k - first < kTabledDecimals && IsDigit(text[k]); ++k) {
                    // A zero decimal adds exactly nothing.
                    if (text[k] == '0') continue;
                    const long double scale = kDecimalScales[k - first + 1];
                    value = static_cast<double>(value + (text[k] - '0') * scale);
                }
            }
            if (k == text.size()) return negative ? -value : value;
        }
    }

    // The whole digits: while the value stays below 2^53 each extended step is exact, so they
    // are accumulated as an integer until the value is first needed as a double.
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    std::uint64_t whole = 0;
    bool whole_pending = true;
    double result = 0.0;
    auto materialize = [&] {
        if (whole_pending) {
            // Exact below 2^53; beyond it, rounded once from the exact extended value.
            result = whole < kExactLimit ? static_cast<double>(whole)
                                         : static_cast<double>(static_cast<long double>(whole));
            whole_pending = false;
        }
    };

    double scale = 1.0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) break;
            point = true;
        } else if (IsDigit(c)) {
            const int d = c - '0';
            if (!point) {
                if (whole_pending) {
                    whole = whole * 10u + static_cast<unsigned>(d);
                    if (whole >= kExactLimit) materialize();
                } else {
                    result = StoreDouble(static_cast<long double>(result) * 10.0L + d);
                }
            } else {
                materialize();
                // Neither step can overflow: the scale only shrinks, and the sum stays within
                // one of the previous value.
                scale = static_cast<double>(scale * kOneTenth);
                result = static_cast<double>(result + d * static_cast<long double>(scale));
            }
        } else if (c == 'E' || c == 'e') {
            materialize();
            const std::int64_t exponent = TextToInteger(text.substr(i + 1));
            const std::uint64_t magnitude =
                static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
            const long double power = PowerOfTen(magnitude);
            const long double factor = exponent < 0 ? 1.0L / power : power;
            result = StoreDouble(result * factor);
            break;
        }
        // Any other character is skipped.
    }
    materialize();
    return negative ? -result : result;
}

std::string IntegerToText(std::int32_t value) {
    std::string text;
    if (value < 0) text.push_back('-');
    AppendDecimal(text, value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                  : static_cast<std::uint32_t>(value));
    return text;
}

std::string RealToText(double value) {
    if (!std::isfinite(value)) throw InvalidOperationError();
    if (value == 0.0) return "0";
    const bool negative = value < 0.0;
    // A whole number below 10^13 only ever gets multiplied by 10 below, exactly, so its text is
    // its decimal digits. (From 10^13 on the steps divide, and may round.)
    // (The test truncates by conversion: std::trunc costs x87 control-word reloads here.)
    if (std::fabs(value) < 1e13 &&
        static_cast<double>(static_cast<std::int64_t>(value)) == value) {
        const auto whole = static_cast<std::int64_t>(value);
        std::string text;
        if (negative) text.push_back('-');
        AppendDecimal(text, static_cast<std::uint64_t>(whole < 0 ? -whole : whole));
        return text;
    }
    long double x = std::fabs(static_cast<long double>(value));
    int n = 15;  // the decimal point sits after the n-th of the 15 digits

    // A double times 10^4 needs at most 53 + 10 bits, so the first four steps of the loop below
    // are exact, and one multiplication by 10^4 gives the very same value sooner. Below 5e8 the
    // loop takes at least those four steps.
    if (x < 5e8L) {
        x *= 10000.0L;
        n -= 4;
    }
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
    // Here x lies from 5e12 to below 5e14, well within the range of the bit-wise rounding.
    std::uint64_t whole;
    for (;;) {
        whole = RoundMagnitudeHalfEven(x);
        if (whole >= 100000000000000u) break;
        x *= 10.0L;
        --n;
    }

    // whole now holds exactly 15 digits.
    std::string digit_text;
    AppendDecimal(digit_text, whole);
    const char* const digits = digit_text.data();

    if (n >= 15) {
        std::string text;
        if (negative) text.push_back('-');
        text.append(digits, 15);
        text.append(static_cast<std::size_t>(n - 15), '0');
        return text;
    }
    // A fraction: the digits up to the last one that is not 0 (whole has no more than 14 zeros
    // at its end), and the point only when a digit follows it.
    const int kept = static_cast<int>(digit_text.find_last_not_of('0')) + 1;
    // Written into a local buffer (the sign, "0." and up to ~330 zeros, 15 digits), then made a
    // string once.
    char buffer[400];
    char* p = buffer;
    if (negative) *p++ = '-';
    if (n > 0) {
        std::memcpy(p, digits, static_cast<std::size_t>(n));
        p += n;
        if (kept > n) {
            *p++ = '.';
            std::memcpy(p, digits + n, static_cast<std::size_t>(kept - n));
            p += kept - n;
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', static_cast<std::size_t>(-n));
        p += -n;
        std::memcpy(p, digits, static_cast<std::size_t>(kept));
        p += kept;
    }
    return std::string(buffer, p);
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
