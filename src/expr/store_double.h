// The program's fixed floating-point mode, made explicit: every step is computed in the extended
// type (TExtended: a 64-bit significand, the same bits on every processor) and stored to double,
// and a result that would be an infinity or a NaN raises the matching error instead.
//
// The steps are templates over the extended type so that the conversions can be computed with
// either implementation and compared; the program itself always uses TExtended.
#pragma once

#include <cmath>

#include "expr/extended.h"
#include "expr/float_errors.h"

namespace varguna {

// Stores an extended-precision result as a double: beyond the double range is an overflow, a NaN
// an invalid operation; an underflow silently becomes a subnormal or zero.
template <ExtendedType T>
double StoreDouble(T value) {
    const double stored = value.ToDouble();
    if (!std::isfinite(stored)) [[unlikely]] RaiseNonFinite(stored);
    return stored;
}

}  // namespace varguna
