// See conversions_reference.h.
#include "conversions_reference.h"

#include <cmath>
#include <cstdint>

#include "expr/conversions.h"

namespace varguna::reference {
namespace {

// One extended-precision step stored as a double; beyond the double range is an overflow.
double Store(long double value) {
    const double stored = static_cast<double>(value);
    // The sum rounded to double turns infinite only past the double range, and that is reported as
    // an overflow.
    if (std::isinf(stored)) throw TOverflowError();
    return stored;
}

}  // namespace

long double RoundHalfEven(long double value) {
    // The negated test also returns NaN unchanged, since every comparison with NaN is false.
    if (!(std::fabs(value) < 9223372036854775808.0L)) return value;
    const long double down = std::floor(value);
    const long double rest = value - down;  // exact below 2^63
    long double r = down;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 floors to -3, whose odd
    // remainder sends it up to -2.
    if (rest > 0.5L || (rest == 0.5L && std::fmod(down, 2.0L) != 0.0L)) r = down + 1.0L;
    // For example, -0.4 floors to -1, its remainder 0.6 rounds it up to 0, and copysign returns
    // -0.
    return r == 0.0L ? std::copysign(0.0L, value) : r;
}

double TextToReal(std::string_view text) {
    if (text.empty()) return 0.0;
    bool negative = false;
    if (text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    double result = 0.0;
    double scale = 1.0;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            // A second point ends the reading and the rest of the text is ignored; other unmatched
            // characters are skipped.
            if (point) break;
            point = true;
        } else if (c >= '0' && c <= '9') {
            const long double d = c - '0';
            if (!point) {
                // Each step goes through Store, so the value is rounded to double digit by digit
                // rather than read exactly.
                result = Store(result * 10.0L + d);
            } else {
                scale = Store(scale * 0.1L);
                result = Store(result + d * scale);
            }
        } else if (c == 'e' || c == 'E') {
            const long long exponent = TextToInteger(text.substr(i + 1));
            unsigned long long m = static_cast<unsigned long long>(exponent < 0 ? -exponent : exponent);
            long double power = 1.0L;
            long double base = 10.0L;
            // Square-and-multiply over the exponent's bits: for 5, power takes 10, then 10·10^4 =
            // 10^5.
            while (m != 0) {
                if (m % 2 == 1) power *= base;
                m /= 2;
                if (m != 0) base *= base;
            }
            if (std::isinf(power)) throw TOverflowError();
            // A negative exponent multiplies by the reciprocal rather than dividing.
            result = Store(exponent < 0 ? result * (1.0L / power) : result * power);
            break;
        }
    }
    return negative ? -result : result;
}

std::string RealToText(double value) {
    if (value == 0.0) return "0";
    long double x = std::fabs(static_cast<long double>(value));
    int n = 15;
    // n tracks where the decimal point falls: for 1.0, x reaches 1e13 with n = 2.
    while (x < 5e12L) {
        x = x * 10.0L;
        n = n - 1;
    }
    // Only a value that needed no scaling up is scaled down: 1e20 becomes 1e12 with n = 23.
    if (n == 15) {
        while (x >= 1e13L) {
            x = x / 10.0L;
            n = n + 1;
        }
    }
    unsigned long long d = 0;
    // Multiplies until the rounded integer has at least 15 digits: 1.0 ends with d = 10^14 and n =
    // 1, so its text is "1." and fourteen zeros.
    for (;;) {
        d = static_cast<unsigned long long>(RoundHalfEven(x));
        if (d >= 100000000000000ULL) break;
        x = x * 10.0L;
        n = n - 1;
    }
    const std::string digits = std::to_string(d);
    std::string text;
    if (n >= 15) {
        text = digits + std::string(static_cast<std::size_t>(n - 15), '0');
    } else {
        if (n > 0) {
            text = digits.substr(0, static_cast<std::size_t>(n)) + "." +
                   digits.substr(static_cast<std::size_t>(n));
        } else {
            // For 0.001, n ends at -2, giving "0.00" before the digits.
            text = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
        }
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return value < 0 ? "-" + text : text;
}

}  // namespace varguna::reference
