// The extended-precision steps of the formula language: each operand is taken in extended
// precision (TExtended), the step computed there and its result stored as a double
// (StoreDouble), so that an overflow, an invalid operation or a division by zero raises its
// TFloatError. The evaluator's operators and the function library compute through these.
#pragma once

#include <cmath>

#include "expr/conversions.h"
#include "expr/extended.h"
#include "expr/store_double.h"

namespace varguna {

// A function the processor lacks, computed by the math library in the platform's widest type and
// rounded back to the extended type (on x86-64 that is the extended type itself, no rounding).
template <class F>
TExtended ByMathLibrary(F function, TExtended x) {
    return TExtended::FromLongDouble(function(x.ToLongDouble()));
}

// Steps kept in extended precision inside a longer computation, with the language's errors.
inline TExtended ExtendedDivide(TExtended a, TExtended b) {
    if (b == TExtended(0.0)) throw TDivisionByZeroError();
    return a / b;
}
// Natural and binary logarithms: of zero a division by zero, of a negative number invalid.
inline TExtended ExtendedLn(TExtended x) {
    if (x == TExtended(0.0)) throw TDivisionByZeroError();
    if (x < TExtended(0.0)) throw TInvalidOperationError();
    return ByMathLibrary([](long double v) { return std::log(v); }, x);
}
inline TExtended ExtendedLog2(TExtended x) {
    if (x == TExtended(0.0)) throw TDivisionByZeroError();
    if (x < TExtended(0.0)) throw TInvalidOperationError();
    return ByMathLibrary([](long double v) { return std::log2(v); }, x);
}
// The type's own square root, correctly rounded on every processor.
inline TExtended ExtendedSqrt(TExtended x) {
    if (x < TExtended(0.0)) throw TInvalidOperationError();
    return Sqrt(x);
}

// a + b, a - b, a * b, a / b; a division by zero (0/0 too) raises TDivisionByZeroError.
inline double Add(double a, double b) {
    return StoreDouble(TExtended(a) + TExtended(b));
}
inline double Subtract(double a, double b) {
    return StoreDouble(TExtended(a) - TExtended(b));
}
inline double Multiply(double a, double b) {
    return StoreDouble(TExtended(a) * TExtended(b));
}
inline double Divide(double a, double b) {
    return StoreDouble(ExtendedDivide(a, b));
}

// a ^ b: an exponent that is a whole number (after rounding, within 32 bits) by square-and-
// multiply, with 1/a for one not above 0; any other by e^(b ln a), 0 for a zero base.
double Power(double a, double b);

// Both operands rounded to 64-bit integers (the right one first), then the truncated quotient or
// its remainder; a right operand that rounds to 0 raises TDivisionByZeroError.
double IntegerQuotient(double a, double b);
double IntegerRemainder(double a, double b);

}  // namespace varguna
