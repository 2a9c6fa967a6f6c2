// The extended-precision steps of the formula language: each operand is taken in extended
// precision, the step computed there and its result stored as a double (StoreDouble), so that an
// overflow, an invalid operation or a division by zero raises its FloatError. The evaluator's
// operators and the function library compute through these.
#pragma once

#include <cmath>

#include "expr/conversions.h"
#include "expr/float_checks.h"

namespace varguna {

// Steps kept in extended precision inside a longer computation, with the language's errors.
inline long double ExtendedDivide(long double a, long double b) {
    if (b == 0.0L) throw DivisionByZeroError();
    return a / b;
}
// Natural and binary logarithms: of zero a division by zero, of a negative number invalid.
inline long double ExtendedLn(long double x) {
    if (x == 0.0L) throw DivisionByZeroError();
    if (x < 0.0L) throw InvalidOperationError();
    return std::log(x);
}
inline long double ExtendedLog2(long double x) {
    if (x == 0.0L) throw DivisionByZeroError();
    if (x < 0.0L) throw InvalidOperationError();
    return std::log2(x);
}
inline long double ExtendedSqrt(long double x) {
    if (x < 0.0L) throw InvalidOperationError();
    return std::sqrt(x);
}

// a + b, a - b, a * b, a / b; a division by zero (0/0 too) raises DivisionByZeroError.
inline double Add(double a, double b) {
    return StoreDouble(static_cast<long double>(a) + b);
}
inline double Subtract(double a, double b) {
    return StoreDouble(static_cast<long double>(a) - b);
}
inline double Multiply(double a, double b) {
    return StoreDouble(static_cast<long double>(a) * b);
}
inline double Divide(double a, double b) {
    return StoreDouble(ExtendedDivide(a, b));
}

// a ^ b: an exponent that is a whole number (after rounding, within 32 bits) by square-and-
// multiply, with 1/a for one not above 0; any other by e^(b ln a), 0 for a zero base.
double Power(double a, double b);

// Both operands rounded to 64-bit integers (the right one first), then the truncated quotient or
// its remainder; a right operand that rounds to 0 raises DivisionByZeroError.
double IntegerQuotient(double a, double b);
double IntegerRemainder(double a, double b);

}  // namespace varguna
