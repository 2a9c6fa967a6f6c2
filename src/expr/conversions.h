// Number <-> text conversions and the readings of a TData as integer, real or text.
// They decide what the calculation receives from the inputs and what the user sees; every
// extended-precision step is done in TExtended (the same bits on every processor) and stored to
// double.
// None of them depends on the process locale.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "expr/float_errors.h"
#include "expr/t_data.h"

namespace varguna {

// Writes the decimal digits of `value` (no sign, no leading zeros; "0" for 0) at `out`, which has
// room for 20, and returns the end of what it wrote: the program's one writer of decimal digits.
char* WriteDecimal(char* out, std::uint64_t value);
// The same digits appended to a string.
void AppendDecimal(std::string& out, std::uint64_t value);

// Leading sign, then decimal digits up to the first non-digit; wraps modulo 2^32. Never fails.
std::int32_t TextToInteger(std::string_view text);

// Lenient decimal reading (comma and other stray characters ignored). Throws TOverflowError for a
// value beyond the double range or an exponent of magnitude 4933 or more.
double TextToReal(std::string_view text);

std::string IntegerToText(std::int32_t value);

// At most 15 significant digits, no exponent, trailing zeros removed, "." as the point.
// `value` must be finite; an infinity or NaN throws TInvalidOperationError.
std::string RealToText(double value);

// Integer: itself; String: TextToInteger; Real: rounded half to even to 64 bits, low 32 bits kept
// (throws TInvalidOperationError when it does not fit in 64 bits); anything else: 0.
std::int32_t ValueAsInteger(const TData& value);
// Integer: exact; String: TextToReal (may throw TOverflowError); Real: itself (an infinity throws
// TOverflowError, a NaN TInvalidOperationError); anything else: 0.0.
inline double ValueAsReal(const TData& value) {
    switch (value.kind()) {
        case TDataKind::Integer:
            return value.integer();
        case TDataKind::String:
            return TextToReal(value.text());
        case TDataKind::Real:
            // An infinity or NaN handed over by someone else is not let in.
            if (!std::isfinite(value.real())) [[unlikely]] RaiseNonFinite(value.real());
            return value.real();
        default:
            return 0.0;
    }
}
// Integer: IntegerToText; String: itself; Real: RealToText; anything else: "".
std::string ValueAsText(const TData& value);

}  // namespace varguna
