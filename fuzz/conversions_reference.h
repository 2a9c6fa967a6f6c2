// The number <-> text conversions and the rounding to an integer written plainly, step by step as
// they are defined, in hardware extended precision and without reading any value's bits: the
// conversions fuzz target checks that the program's versions give the very same bits. They are
// not part of the program.
#pragma once

#include <string>
#include <string_view>

namespace varguna::reference {

// Nearest integer, ties to even, from floor() and the exact remainder; zero keeps the value's
// sign; from 2^63 on, and for infinities and NaN, the value itself.
long double RoundHalfEven(long double value);

// Throws varguna::TOverflowError as the program's does.
double TextToReal(std::string_view text);

std::string RealToText(double value);

}  // namespace varguna::reference
