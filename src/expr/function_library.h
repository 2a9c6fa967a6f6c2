// The functions of the formula language: their names, how many arguments each takes, and what
// each computes from its arguments. Pure: no evaluator state, no reading of the formula.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varguna {

enum class TFunction : std::uint8_t {
    Cos,
    Sin,
    Tg,
    Ctg,
    Arccos,
    Arcsin,
    Arctg,
    Arcctg,
    Atan,
    Ch,
    Sh,
    Th,
    Cth,
    Arcch,
    Arcsh,
    Arcth,
    Arccth,
    Log,
    Lg,
    Ln,
    Exp,
    Sqr,
    Sqrt,
    Abs,
    Sign,
    Round,
    Frac,
    Trunc,
    Min,
    Max,
};

enum class TArity : std::uint8_t { One, Two, OneOrTwo, OneOrMore };

// The function a name in small letters stands for, if any.
std::optional<TFunction> FindFunction(std::string_view name);

TArity ArityOf(TFunction function);

// The function's value for `arguments` (as many as its arity allows), with `angle_factor` 1 for
// radians or pi/180 for degrees. Throws a TFloatError (conversions.h) for a division by zero, an
// overflow or an invalid operation.
double CallFunction(TFunction function, std::span<const double> arguments, double angle_factor);

}  // namespace varguna
