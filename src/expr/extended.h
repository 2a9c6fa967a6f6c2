// TExtended: the one type of every extended-precision step. A 64-bit significand, the x86 80-bit
// format's exponent range with its subnormals, round to nearest with ties to even, the same bits
// on every processor: the hardware long double on x86 (THardExtended, at the bare type's cost),
// the integer implementation TSoftExtended everywhere else, or on x86 too when the build says
// VARGUNA_SOFT_EXTENDED (to measure it and compare the two).
//
// The math functions the hardware lacks (ln, exp, sin, ...) are computed in the platform's
// widest type and brought back with TExtended::FromLongDouble, rounded to the 64-bit significand.
#pragma once

#include <concepts>
#include <cstdint>

#include "expr/power_of_ten.h"

#include "expr/extended_hard.h"
#include "expr/extended_soft.h"

namespace varguna {

#if defined(VARGUNA_HARD_EXTENDED) && !defined(VARGUNA_SOFT_EXTENDED)
using TExtended = THardExtended;
#else
using TExtended = TSoftExtended;
#endif

// The implementations of the extended type.
template <class T>
concept ExtendedType = std::same_as<T, TSoftExtended>
#ifdef VARGUNA_HARD_EXTENDED
    || std::same_as<T, THardExtended>
#endif
    ;

}  // namespace varguna
