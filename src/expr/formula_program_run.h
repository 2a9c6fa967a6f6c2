// The run of a compiled formula, for the caller that includes it: the loop is compiled with the
// caller's argument reads, which it may then take inline.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "expr/arithmetic.h"
#include "expr/formula_program.h"

namespace varguna {
namespace formula_run {

// Values (kept arguments and the stack) a run keeps on its own stack frame; a program that needs
// more takes them from the heap.
inline constexpr std::size_t kSmallStack = 32;

inline double Truth(bool holds) {
    return holds ? 1.0 : 0.0;
}

}  // namespace formula_run

template <FormulaArguments TArgs>
TFormulaProgram::TOutcome TFormulaProgram::Run(const TSettings& settings,
                                               TArgs& arguments) const {
    // The kept arguments, then the stack. The stack takes one value more than the program's
    // depth: the first push stores the empty top below it, and a call stores the top beside the
    // arguments under it.
    const std::size_t size = slots_ + stack_depth_ + 1;
    std::array<double, formula_run::kSmallStack> small;
    std::vector<double> large;
    if (size > small.size()) large.resize(size);
    double* const kept = size > small.size() ? large.data() : small.data();
    // The value on top of the stack is kept apart, where the steps work on it; `top` is one past
    // the values below it.
    double value = 0.0;
    double* top = kept + slots_;

    const TStep* step = steps_.data();
    try {
        for (;; ++step) {
            switch (step->kind) {
                case TStepKind::Number:
                    *top++ = value;
                    value = step->number;
                    break;
                case TStepKind::Last:
                    *top++ = value;
                    value = settings.last_result;
                    break;
                case TStepKind::Plain:
                    if (step->argument > settings.argument_count) {
                        return {0.0, TFailure::Syntax, step->check_position};
                    }
                    *top++ = value;
                    value = arguments.Plain(static_cast<int>(step->argument));
                    kept[step->slot] = value;
                    break;
                case TStepKind::Kept:
                    *top++ = value;
                    value = kept[step->slot];
                    break;
                case TStepKind::Check:
                    if (step->argument > settings.argument_count) {
                        return {0.0, TFailure::Syntax, step->position};
                    }
                    break;
                case TStepKind::Request:
                    value = arguments.Request(static_cast<int>(step->argument), value);
                    break;
                case TStepKind::Element:
                    value = arguments.Element(static_cast<int>(step->argument), value);
                    break;
                case TStepKind::Element2:
                    value = arguments.Element(static_cast<int>(step->argument), *--top, value);
                    break;
                case TStepKind::Negate:
                    value = -value;
                    break;
                case TStepKind::And: {
                    const double a = *--top;
                    value = formula_run::Truth(a != 0.0 && value != 0.0);
                    break;
                }
                case TStepKind::Or: {
                    const double a = *--top;
                    value = formula_run::Truth(a != 0.0 || value != 0.0);
                    break;
                }
                case TStepKind::Xor: {
                    const double a = *--top;
                    value = formula_run::Truth((a != 0.0) != (value != 0.0));
                    break;
                }
                case TStepKind::Less:
                    value = formula_run::Truth(*--top < value);
                    break;
                case TStepKind::Greater:
                    value = formula_run::Truth(*--top > value);
                    break;
                case TStepKind::Equal:
                    value = formula_run::Truth(*--top == value);
                    break;
                case TStepKind::LessEqual:
                    value = formula_run::Truth(*--top <= value);
                    break;
                case TStepKind::GreaterEqual:
                    value = formula_run::Truth(*--top >= value);
                    break;
                case TStepKind::Add:
                    value = Add(*--top, value);
                    break;
                case TStepKind::Subtract:
                    value = Subtract(*--top, value);
                    break;
                case TStepKind::Multiply:
                    value = Multiply(*--top, value);
                    break;
                case TStepKind::Divide:
                    value = Divide(*--top, value);
                    break;
                case TStepKind::Quotient:
                    value = IntegerQuotient(*--top, value);
                    break;
                case TStepKind::Remainder:
                    value = IntegerRemainder(*--top, value);
                    break;
                case TStepKind::Power:
                    value = Power(*--top, value);
                    break;
                case TStepKind::Call: {
                    // The arguments side by side: those below the top, then the top.
                    *top = value;
                    double* const first = top - (step->count - 1);
                    value =
                        CallFunction(step->function, std::span<const double>(first, step->count),
                                     settings.angle_factor);
                    top = first;
                    break;
                }
                case TStepKind::Syntax:
                    return {0.0, TFailure::Syntax, step->position};
                case TStepKind::Overflow:
                    return {0.0, TFailure::Calculation, step->position};
                case TStepKind::End:
                    return {value, TFailure::None, step->position};
            }
        }
    } catch (...) {
        return {0.0, TFailure::Calculation, step->position};
    }
}

}  // namespace varguna
