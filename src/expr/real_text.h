// The steps of TextToReal and RealToText, written over the extended type so that the program's
// conversions (with TExtended, in conversions.cpp) and a check of one implementation of the type
// against the other can share them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "expr/conversions.h"
#include "expr/extended.h"
#include "expr/rounding.h"
#include "expr/store_double.h"

namespace varguna::real_text {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The extended-precision value nearest to one tenth (slightly above 0.1).
template <ExtendedType T>
T OneTenth() {
    return T(1) / T(10);
}

// 10^n for n >= 0 by square-and-multiply in extended precision; beyond the extended range it
// raises TOverflowError, even when the caller wants its reciprocal.
template <ExtendedType T>
T CheckedPowerOfTen(std::uint64_t n) {
    const T result = T::PowerOfTen(n);
    if (result.IsInf()) throw TOverflowError();
    return result;
}

// The scales the decimals of a number are read with: 0.1, then each one the previous times one
// tenth in extended precision, stored to double. Worked out once, by the very steps the general
// reading takes.
inline constexpr int kTabledDecimals = 24;
template <ExtendedType T>
const std::array<double, kTabledDecimals + 1>& DecimalScales() {
    static const std::array<double, kTabledDecimals + 1> kScales = [] {
        std::array<double, kTabledDecimals + 1> table{};
        const T one_tenth = OneTenth<T>();
        double scale = 1.0;
        for (int k = 0; k <= kTabledDecimals; ++k) {
            table[static_cast<std::size_t>(k)] = scale;
            scale = (T(scale) * one_tenth).ToDouble();
        }
        return table;
    }();
    return kScales;
}

template <ExtendedType T>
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
                const auto& scales = DecimalScales<T>();
                const std::size_t first = ++k;
                for (; k < text.size() && k - first < kTabledDecimals && IsDigit(text[k]); ++k) {
                    // A zero decimal adds exactly nothing.
                    if (text[k] == '0') continue;
                    const T scale = scales[k - first + 1];
                    value = (T(value) + T(text[k] - '0') * scale).ToDouble();
                }
            }
            if (k == text.size()) return negative ? -value : value;
        }
    }

    double result = 0.0;
    const T one_tenth = OneTenth<T>();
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
                result = StoreDouble(T(result) * T(10) + T(d));
            } else {
                // Neither step can overflow: the scale only shrinks, and the sum stays within
                // one of the previous value.
                scale = (T(scale) * one_tenth).ToDouble();
                result = (T(result) + T(d) * T(scale)).ToDouble();
            }
        } else if (c == 'E' || c == 'e') {
            const std::int64_t exponent = TextToInteger(text.substr(i + 1));
            const std::uint64_t magnitude =
                static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
            const T power = CheckedPowerOfTen<T>(magnitude);
            const T factor = exponent < 0 ? T(1) / power : power;
            result = StoreDouble(T(result) * factor);
            break;
        }
        // Any other character is skipped.
    }
    return negative ? -result : result;
}

// A magnitude scaled by powers of ten, step by step in extended precision, until it rounds to a
// whole number of 15 digits; `n` is decreased by one for each step up, increased for each down.
template <ExtendedType T>
[[gnu::noinline]] T ScaledToFifteenDigits(T x, int& n) {
    const T ten = 10;
    // A double times 10^4 needs at most 53 + 10 bits, so the first four steps of the loop below
    // are exact, and one multiplication by 10^4 gives the very same value sooner. Below 5e8 the
    // loop takes at least those four steps.
    if (x < T(5e8)) {
        x *= T(10000);
        n -= 4;
    }
    // A value from 5e12 on (which took no step above) is first divided down below 1e13.
    if (x >= T(5e12)) {
        while (x >= T(1e13)) {
            x /= ten;
            ++n;
        }
    }
    // Then it takes the steps that make its rounding 15 digits long: the rounding reaches 10^14
    // exactly from 99999999999999.5 on (that tie goes to the even 10^14), so the value itself
    // tells.
    while (x < T(99999999999999.5)) {
        x *= ten;
        --n;
    }
    return x;
}

// The digits ScaledToFifteenDigits and the rounding give, worked out at once where that is
// sure: for a magnitude from 1e-13 to below 5e8 the steps are x * 10^4 (exact), then K - 4 steps
// of x * 10 in extended precision, each off by at most 2^-64 of the value. So after the last
// one the value lies within K * 2^-64 * 10^15 < 1/512 of the exact x * 10^K, which one 128-bit
// product gives. Unless that exact value lies within 1/128 of a half (where the steps' own
// rounding could tip the digits) or of the bounds the steps stop at (99999999999999.5, and ten
// times it one step before), the steps' digits are its rounding. False where it is not sure;
// the steps then decide.
inline bool FifteenDigitsAtOnce(double magnitude, std::uint64_t& digits, int& n) {
    if (!(magnitude >= 1e-13 && magnitude < 5e8)) return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // magnitude = significand * 2^(exponent - 52), a normal double here.
    const int exponent = static_cast<int>(bits >> 52) - 1023;
    const std::uint64_t significand =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // The decimal exponent: floor(exponent * log10(2)) or one more.
    int decimal = (exponent * 78913) >> 18;
    static constexpr double kPowers[] = {1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7,
                                         1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1, 1e0,  1e1,
                                         1e2,   1e3,   1e4,   1e5,   1e6,   1e7,  1e8,  1e9};
    if (magnitude >= kPowers[static_cast<std::size_t>(decimal + 1 + 14)]) ++decimal;
    // The steps that bring it to 15 whole digits: 6 to 27, so that 5^K fits 64 bits.
    const int k = 14 - decimal;
    if (k < 6 || k > 27) return false;
    static constexpr auto kPowersOfFive = [] {
        std::array<std::uint64_t, 28> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
        return powers;
    }();
    const std::uint64_t five_to_k = kPowersOfFive[static_cast<std::size_t>(k)];
    // x * 10^K = significand * 5^K * 2^(exponent - 52 + K): its whole part and fraction.
    const int shift = 52 - exponent - k;  // from 18 to 69 in this range
    if (shift < 8 || shift > 100) return false;
    __extension__ typedef unsigned __int128 TWide;
    const TWide product = static_cast<TWide>(significand) * five_to_k;
    const auto whole = static_cast<std::uint64_t>(product >> shift);
    const TWide fraction = product & ((TWide{1} << shift) - 1);
    const TWide half = TWide{1} << (shift - 1);
    const TWide margin = TWide{1} << (shift - 7);
    if (whole < 100000000000000u || whole >= 999999999999990u) return false;
    if (fraction + margin >= half && fraction <= half + margin) return false;
    digits = whole + (fraction > half ? 1u : 0u);
    n = 15 - k;
    return true;
}

template <ExtendedType T>
std::string RealToText(double value) {
    if (!std::isfinite(value)) throw TInvalidOperationError();
    if (value == 0.0) return "0";
    const bool negative = value < 0.0;
    // A whole number below 10^13 only ever gets multiplied by 10 below, exactly, so its text is
    // its decimal digits. (From 10^13 on the steps divide, and may round.)
    // (The test truncates by conversion: std::trunc costs x87 control-word reloads here.)
    if (std::fabs(value) < 1e13 && static_cast<double>(static_cast<std::int64_t>(value)) == value) {
        const auto whole = static_cast<std::int64_t>(value);
        std::string text;
        if (negative) text.push_back('-');
        AppendDecimal(text, static_cast<std::uint64_t>(whole < 0 ? -whole : whole));
        return text;
    }
    int n = 15;  // the decimal point sits after the n-th of the 15 digits
    std::uint64_t whole = 0;
    if (!FifteenDigitsAtOnce(std::fabs(value), whole, n)) {
        n = 15;
        whole = RoundMagnitudeHalfEven(ScaledToFifteenDigits<T>(std::fabs(value), n));
    }

    // whole now holds exactly 15 digits.
    char digits[20];
    WriteDecimal(digits, whole);

    if (n >= 15) {
        std::string text;
        if (negative) text.push_back('-');
        text.append(digits, 15);
        text.append(static_cast<std::size_t>(n - 15), '0');
        return text;
    }
    // A fraction: the digits up to the last one that is not 0 (whole has no more than 14 zeros
    // at its end), and the point only when a digit follows it.
    int kept = 15;
    while (digits[kept - 1] == '0') --kept;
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

}  // namespace varguna::real_text
