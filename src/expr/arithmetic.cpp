/*
 * Power and the integer division operators take double operands, compute in TExtended and store
 * the result back through StoreDouble, so errors come out as the language's TFloatError kinds.
 */
#include "expr/arithmetic.h"

#include <cstdint>

#include "expr/low32.h"
#include "expr/rounding.h"

namespace varguna {

double Power(double a, double b) {
    const std::int32_t n = Low32(RoundToInt64Strict(b));
    // This is true only for a whole b within 32 bits: 2.5 rounds to 2, and 2^32+3 keeps its low
    // bits 3, so both take the e^(b ln a) path.
    if (static_cast<double>(n) == b) {
        TExtended base = a;
        // With a zero base, an exponent of 0 or below raises TDivisionByZeroError here.
        if (n <= 0) base = ExtendedDivide(1.0, base);
        std::uint32_t m =
            n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
        TExtended result = 1.0;
        while (m != 0) {
            if (m & 1u) result *= base;
            m >>= 1;
            // The squaring after the last bit is skipped; for m = 5 the result collects base and
            // base^4.
            if (m != 0) base *= base;
        }
        return StoreDouble(result);
    }
    // Returning here keeps a zero base away from ExtendedLn(0), which would raise
    // TDivisionByZeroError.
    if (a == 0.0 && b > 0.0) return 0.0;
    return StoreDouble(
        ByMathLibrary([](long double v) { return std::exp(v); }, TExtended(b) * ExtendedLn(a)));
}

double IntegerQuotient(double a, double b) {
    const std::int64_t right = RoundToInt64Strict(b);
    const std::int64_t left = RoundToInt64Strict(a);
    if (right == 0) throw TDivisionByZeroError();
    // The quotient truncates toward zero: 7 and -2 give -3.
    return static_cast<double>(left / right);
}

double IntegerRemainder(double a, double b) {
    const std::int64_t right = RoundToInt64Strict(b);
    const std::int64_t left = RoundToInt64Strict(a);
    if (right == 0) throw TDivisionByZeroError();
    // The remainder takes the sign of the left operand: -7 and 2 give -1.
    return static_cast<double>(left % right);
}

}  // namespace varguna
