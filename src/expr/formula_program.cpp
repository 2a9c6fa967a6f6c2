#include "expr/formula_program.h"

#include <array>
#include <span>
#include <utility>

#include "expr/arithmetic.h"

namespace varguna {
namespace {

// Values (kept arguments and the stack) a run keeps on its own stack frame; a program that needs
// more takes them from the heap.
constexpr std::size_t kSmallStack = 32;

double Truth(bool holds) {
    return holds ? 1.0 : 0.0;
}

}  // namespace

TFormulaProgram::TFormulaProgram(std::string text, std::vector<TStep> steps,
                                 std::size_t stack_depth, std::size_t slots)
    : text_(std::move(text)), steps_(std::move(steps)), stack_depth_(stack_depth), slots_(slots) {}

TFormulaProgram::TOutcome TFormulaProgram::Run(const TSettings& settings,
                                               TArguments& arguments) const {
    // The kept arguments, then the stack.
    const std::size_t size = slots_ + stack_depth_;
    std::array<double, kSmallStack> small;
    std::vector<double> large;
    if (size > small.size()) large.resize(size);
    double* const kept = size > small.size() ? large.data() : small.data();
    double* top = kept + slots_;  // one past the last value pushed

    const TStep* step = steps_.data();
    try {
        for (;; ++step) {
            switch (step->kind) {
                case TStepKind::Number:
                    *top++ = step->number;
                    break;
                case TStepKind::Last:
                    *top++ = settings.last_result;
                    break;
                case TStepKind::Plain:
                    if (step->argument > settings.argument_count) {
                        return {0.0, TFailure::Syntax, step->check_position};
                    }
                    kept[step->slot] = arguments.Plain(static_cast<int>(step->argument));
                    *top++ = kept[step->slot];
                    break;
                case TStepKind::Kept:
                    *top++ = kept[step->slot];
                    break;
                case TStepKind::Check:
                    if (step->argument > settings.argument_count) {
                        return {0.0, TFailure::Syntax, step->position};
                    }
                    break;
                case TStepKind::Request:
                    top[-1] = arguments.Request(static_cast<int>(step->argument), top[-1]);
                    break;
                case TStepKind::Element:
                    top[-1] = arguments.Element(static_cast<int>(step->argument), top[-1]);
                    break;
                case TStepKind::Element2:
                    --top;
                    top[-1] = arguments.Element(static_cast<int>(step->argument), top[-1], top[0]);
                    break;
                case TStepKind::Negate:
                    top[-1] = -top[-1];
                    break;
                case TStepKind::And:
                    --top;
                    top[-1] = Truth(top[-1] != 0.0 && top[0] != 0.0);
                    break;
                case TStepKind::Or:
                    --top;
                    top[-1] = Truth(top[-1] != 0.0 || top[0] != 0.0);
                    break;
                case TStepKind::Xor:
                    --top;
                    top[-1] = Truth((top[-1] != 0.0) != (top[0] != 0.0));
                    break;
                case TStepKind::Less:
                    --top;
                    top[-1] = Truth(top[-1] < top[0]);
                    break;
                case TStepKind::Greater:
                    --top;
                    top[-1] = Truth(top[-1] > top[0]);
                    break;
                case TStepKind::Equal:
                    --top;
                    top[-1] = Truth(top[-1] == top[0]);
                    break;
                case TStepKind::LessEqual:
                    --top;
                    top[-1] = Truth(top[-1] <= top[0]);
                    break;
                case TStepKind::GreaterEqual:
                    --top;
                    top[-1] = Truth(top[-1] >= top[0]);
                    break;
                case TStepKind::Add:
                    --top;
                    top[-1] = Add(top[-1], top[0]);
                    break;
                case TStepKind::Subtract:
                    --top;
                    top[-1] = Subtract(top[-1], top[0]);
                    break;
                case TStepKind::Multiply:
                    --top;
                    top[-1] = Multiply(top[-1], top[0]);
                    break;
                case TStepKind::Divide:
                    --top;
                    top[-1] = Divide(top[-1], top[0]);
                    break;
                case TStepKind::Quotient:
                    --top;
                    top[-1] = IntegerQuotient(top[-1], top[0]);
                    break;
                case TStepKind::Remainder:
                    --top;
                    top[-1] = IntegerRemainder(top[-1], top[0]);
                    break;
                case TStepKind::Power:
                    --top;
                    top[-1] = Power(top[-1], top[0]);
                    break;
                case TStepKind::Call: {
                    double* const first = top - step->count;
                    *first =
                        CallFunction(step->function, std::span<const double>(first, top - first),
                                     settings.angle_factor);
                    top = first + 1;
                    break;
                }
                case TStepKind::Syntax:
                    return {0.0, TFailure::Syntax, step->position};
                case TStepKind::Overflow:
                    return {0.0, TFailure::Calculation, step->position};
                case TStepKind::End:
                    return {top[-1], TFailure::None, step->position};
            }
        }
    } catch (...) {
        return {0.0, TFailure::Calculation, step->position};
    }
}

}  // namespace varguna
