/*
 * Turns a non-finite double into its exception: a NaN becomes an invalid operation, and any other
 * value an overflow.
 */
#include "expr/float_errors.h"

#include <cmath>

namespace varguna {

void RaiseNonFinite(double value) {
    if (std::isnan(value)) throw TInvalidOperationError();
    throw TOverflowError();
}

}  // namespace varguna
