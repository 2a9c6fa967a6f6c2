// TFormulaProgram: a formula compiled once (formula_compiler.h) into a flat list of steps for a
// small stack machine. A calculation runs the steps one after the other: no token is read again,
// no precedence decided again, no syntax checked again. The steps keep the formula's left-to-right
// order, so the arguments are asked for in the same order and as often as a reading of the text
// would ask for them, and a failure is reported where that reading would have stopped: a formula
// with a syntax error compiles into the steps before it and a final step that reports it.
// The steps run straight through, without jumps, so the first %k of the steps is the first read
// of argument k in every run: it asks the source, and any later %k takes the value it kept.
#pragma once

#include <cstddef>
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/function_library.h"

namespace varguna {

enum class TStepKind : std::uint8_t {
    Number,    // push `number`
    Last,      // push %0, the last result
    Plain,     // push %k, read from its source and kept in `slot`
    Kept,      // push %k again: the value kept in `slot` by its Plain step
    Check,     // %k is refused when k lies beyond the argument count (before %k(x), %k[i])
    Request,   // pop x, push %k(x)
    Element,   // pop i, push %k[i]
    Element2,  // pop i and j, push %k[i, j]
    Negate,
    And,
    Or,
    Xor,
    Less,
    Greater,
    Equal,
    LessEqual,
    GreaterEqual,
    Add,
    Subtract,
    Multiply,
    Divide,
    Quotient,   // div
    Remainder,  // mod
    Power,
    Call,      // pop `count` arguments, push `function` of them
    Syntax,    // the formula's syntax error: the last step
    Overflow,  // a number beyond the double range: a calculation error, the last step
    End,       // the value on the stack is the formula's: the last step
};

struct TStep {
    TStepKind kind = TStepKind::End;
    TFunction function = TFunction::Cos;  // Call
    std::int32_t count = 0;               // Call: how many arguments
    std::int32_t slot = 0;                // Plain, Kept: where the run keeps %k's value
    std::int64_t argument = 0;            // Plain, Check, Request, Element, Element2: k
    double number = 0.0;                  // Number
    // Characters of the formula read when this step is taken: where its failure is reported
    // (and after End, where a failure of the result's conversion is).
    std::int64_t position = 0;
    // Plain: characters read when the argument's number was checked against the argument count.
    std::int64_t check_position = 0;
};

// What a run asks of its caller: the arguments as the formula asks for them, %k, %k(x), %k[i]
// and %k[i, j]. A failed read throws; it is a calculation error. The run is compiled for its
// caller's own type, so that an argument read costs no call of its own.
template <class T>
concept FormulaArguments = requires(T& arguments, int k, double x) {
    { arguments.Plain(k) } -> std::same_as<double>;
    { arguments.Request(k, x) } -> std::same_as<double>;
    { arguments.Element(k, x) } -> std::same_as<double>;
    { arguments.Element(k, x, x) } -> std::same_as<double>;
};

class TFormulaProgram {
  public:
    struct TSettings {
        int argument_count = 0;  // %1 .. %argument_count may be used
        double angle_factor = 1.0;
        double last_result = 0.0;  // what %0 gives
    };

    enum class TFailure : std::uint8_t { None, Syntax, Calculation };

    // What a run gives: the value, or the failure and where it was found. After success
    // `position` is where the whole formula had been read.
    struct TOutcome {
        double value = 0.0;
        TFailure failure = TFailure::None;
        std::int64_t position = 0;
    };

    // `steps` end with an End, Syntax or Overflow step, never need more than `stack_depth`
    // values on the stack, and keep plain arguments in `slots` slots.
    TFormulaProgram(std::string text, std::vector<TStep> steps, std::size_t stack_depth,
                    std::size_t slots);

    const std::string& text() const { return text_; }
    const std::vector<TStep>& steps() const { return steps_; }

    // One calculation (formula_program_run.h). Every exception the arithmetic or an argument
    // read throws becomes a calculation error at the step that threw. The program itself is not
    // changed, so it may run again from inside its own run (an argument source that calculates).
    template <FormulaArguments TArgs>
    TOutcome Run(const TSettings& settings, TArgs& arguments) const;

  private:
    std::string text_;
    std::vector<TStep> steps_;
    std::size_t stack_depth_;
    std::size_t slots_;
};

}  // namespace varguna
