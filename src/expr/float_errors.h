// The floating-point errors of the program's arithmetic. Inside the evaluator they become a
// calculation error; no infinity or NaN is ever returned instead.
#pragma once

#include <stdexcept>

namespace varguna {

class TFloatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class TOverflowError : public TFloatError {
  public:
    TOverflowError() : TFloatError("floating-point overflow") {}
};
class TInvalidOperationError : public TFloatError {
  public:
    TInvalidOperationError() : TFloatError("invalid floating-point operation") {}
};
class TDivisionByZeroError : public TFloatError {
  public:
    TDivisionByZeroError() : TFloatError("division by zero") {}
};

// Raises the error a non-finite result stands for: a NaN is an invalid operation, an infinity
// an overflow. Out of line, so that the checks that call it stay small enough to inline.
[[noreturn]] void RaiseNonFinite(double value);

}  // namespace varguna
