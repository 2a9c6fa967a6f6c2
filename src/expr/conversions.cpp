/*
 * Writes decimal digits and reads texts and TData values as integers, reals or text. WriteDecimal
 * underlies AppendDecimal and IntegerToText. The real conversions go to the real_text templates,
 * instantiated with TExtended. ValueAsInteger and ValueAsText switch on the TData kind to pick the
 * converter.
 */
#include "expr/conversions.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "expr/extended.h"
#include "expr/low32.h"
#include "expr/real_text.h"
#include "expr/rounding.h"

namespace varguna {

namespace {

// The eight digits of `value` (below 10^8), leading zeros included, two at a time.
void WriteEightDigits(char* out, std::uint32_t value) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // For 12345678, high is 1234 and low is 5678, written as the pairs 12, 34, 56 and 78.
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    std::memcpy(out, kPairs + 2 * (high / 100), 2);
    std::memcpy(out + 2, kPairs + 2 * (high % 100), 2);
    std::memcpy(out + 4, kPairs + 2 * (low / 100), 2);
    std::memcpy(out + 6, kPairs + 2 * (low % 100), 2);
}

}  // namespace

char* WriteDecimal(char* out, std::uint64_t value) {
    constexpr std::uint64_t kEightDigits = 100000000;
    if (value < kEightDigits) return std::to_chars(out, out + 20, value).ptr;
    // The last eight digits are written apart from the ones before them (at most twelve: 2^64 - 1
    // has 20), so that the two halves' digits are worked out side by side.
    char* const end = std::to_chars(out, out + 12, value / kEightDigits).ptr;
    WriteEightDigits(end, static_cast<std::uint32_t>(value % kEightDigits));
    return end + 8;
}

void AppendDecimal(std::string& out, std::uint64_t value) {
    char digits[20];
    const char* const end = WriteDecimal(digits, value);
    out.append(digits, static_cast<std::size_t>(end - digits));
}

std::int32_t TextToInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    std::uint32_t value = 0;
    // Reading stops at the first non-digit: "12abc" gives 12, and "", "-" or "abc" give 0.
    for (; i < text.size() && real_text::IsDigit(text[i]); ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so "4294967297" gives 1.
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    // Negating in unsigned arithmetic lets "-2147483648" come back as that value after the cast.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

double TextToReal(std::string_view text) {
    return real_text::TextToReal<TExtended>(text);
}

std::string IntegerToText(std::int32_t value) {
    std::string text;
    if (value < 0) text.push_back('-');
    // The unsigned negation turns INT32_MIN into 2^31 without signed overflow.
    AppendDecimal(text, value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                  : static_cast<std::uint32_t>(value));
    return text;
}

std::string RealToText(double value) {
    return real_text::RealToText<TExtended>(value);
}

std::int32_t ValueAsInteger(const TData& value) {
    switch (value.kind()) {
        case TDataKind::Integer:
            return value.integer();
        case TDataKind::String:
            return TextToInteger(value.text());
        case TDataKind::Real: {
            const TExtended x = value.real();
            if (!x.IsFinite()) throw TInvalidOperationError();
            // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
            const TExtended r = RoundHalfEven(x);
            // Must fit a signed 64-bit integer: -2^63 <= r < 2^63. -2^63 itself has low bits 0.
            if (const std::optional<std::int64_t> whole = r.ToInt64Truncated()) {
                // For 2^32 + 5.5, the rounded value 2^32 + 6 keeps 6.
                return Low32(*whole);
            }
            // The truncating conversion also refuses -2^63, because its magnitude is not below
            // 2^63, so that value is caught here; any other out-of-range value raises.
            if (r == TExtended(std::numeric_limits<std::int64_t>::min())) return 0;
            throw TInvalidOperationError();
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
