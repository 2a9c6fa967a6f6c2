// TFormulaEvaluation: one calculation of a formula, evaluated while it is read, strictly left to
// right (recursive descent over the scanner's tokens). Everything that belongs to one calculation
// lives here, so that a calculation started from inside another (by an argument source) cannot
// disturb it; the evaluator (TMathParse) keeps the settings and answers the argument reads.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/formula_scanner.h"
#include "expr/function_library.h"

namespace varguna {

class TFormulaEvaluation {
  public:
    // The arguments as the formula asks for them: %k, %k(x), %k[i] and %k[i, j]. A failed read
    // throws; it is a calculation error.
    class TArguments {
      public:
        virtual double Plain(int k) = 0;
        virtual double Request(int k, double x) = 0;
        virtual double Element(int k, double i) = 0;
        virtual double Element(int k, double i, double j) = 0;

      protected:
        ~TArguments() = default;
    };

    struct TSettings {
        int argument_count = 0;  // %1 .. %argument_count may be used
        double angle_factor = 1.0;
        double last_result = 0.0;  // what %0 gives
    };

    // Thrown by the language's own checks (error kind 0). Every other exception that leaves
    // Run() is a calculation error (kind 1).
    struct TSyntaxError {};

    // `formula` must outlive the evaluation.
    TFormulaEvaluation(std::string_view formula, const TSettings& settings, TArguments& arguments)
        : scanner_(formula), settings_(settings), arguments_(arguments) {}
    TFormulaEvaluation(const TFormulaEvaluation&) = delete;
    TFormulaEvaluation& operator=(const TFormulaEvaluation&) = delete;

    // The value of the whole formula.
    double Run();
    // Characters read so far: after a failure, where the error is reported.
    std::int64_t consumed() const { return scanner_.consumed(); }

  private:
    double Expression(int min_level);
    double Signed();
    double Logic();
    double Primary();
    double Number();
    double Hex();
    double Parenthesised();
    double Argument();
    double Function(TFunction function);
    void Expect(TSymbol symbol) const;
    [[noreturn]] static void Syntax();
    void Enter();
    void Leave() { --nesting_; }

    TFormulaScanner scanner_;
    const TSettings settings_;
    TArguments& arguments_;
    int nesting_ = 0;  // brackets and function calls open
};

}  // namespace varguna
