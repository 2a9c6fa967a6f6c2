#include "expr/conversions.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "expr/extended.h"
#include "expr/low32.h"
#include "expr/real_text.h"
#include "expr/rounding.h"

namespace varguna {

char* WriteDecimal(char* out, std::uint64_t value) {
    return std::to_chars(out, out + 20, value).ptr;  // 2^64 - 1 has 20 digits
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
    for (; i < text.size() && real_text::IsDigit(text[i]); ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

double TextToReal(std::string_view text) {
    return real_text::TextToReal<TExtended>(text);
}

std::string IntegerToText(std::int32_t value) {
    std::string text;
    if (value < 0) text.push_back('-');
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
            const TExtended r = RoundHalfEven(x);
            // Must fit a signed 64-bit integer: -2^63 <= r < 2^63. -2^63 itself has low bits 0.
            if (const std::optional<std::int64_t> whole = r.ToInt64Truncated()) {
                return Low32(*whole);
            }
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
