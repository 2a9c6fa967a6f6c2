// TExtended: the one type of every extended-precision step. A 64-bit significand, the x86 80-bit
// format's exponent range with its subnormals, round to nearest with ties to even, the same bits
// on every processor: the hardware long double on x86 (THardExtended, at the bare type's cost),
// the integer implementation TSoftExtended everywhere else, or on x86 too when the build says
// VARGUNA_SOFT_EXTENDED (to measure it and compare the two).
//
// The math functions the hardware lacks (ln, exp, sin, ...) are computed in the platform's
// widest type and brought back with TExtended::FromLongDouble, rounded to the 64-bit significand.
#pragma once

#include <cstdint>

#include "expr/extended_hard.h"
#include "expr/extended_soft.h"

namespace varguna {

#if defined(VARGUNA_HARD_EXTENDED) && !defined(VARGUNA_SOFT_EXTENDED)
using TExtended = THardExtended;
#else
using TExtended = TSoftExtended;
#endif

// 10^n by square-and-multiply, every product rounded: the scale the number texts are read with.
// Infinity once it overflows (from about n = 4933).
template <class T>
T PowerOfTenBySquaring(std::uint64_t n) {
    T result = 1.0;
    T base = 10.0;
    while (n != 0) {
        if ((n & 1u) != 0) result *= base;
        n >>= 1;
        if (n != 0) base *= base;
    }
    return result;
}

#ifdef VARGUNA_HARD_EXTENDED
inline THardExtended THardExtended::PowerOfTen(std::uint64_t n) {
    return PowerOfTenBySquaring<THardExtended>(n);
}
#endif

}  // namespace varguna
