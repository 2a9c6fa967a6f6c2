// TFormulaEvaluation: one calculation of a formula, evaluated while it is read, strictly left to
// right (recursive descent over the formula's tokens). Everything that belongs to one calculation
// lives here, so that a calculation started from inside another (by an argument source) cannot
// disturb it; the evaluator (TMathParse) keeps the settings and answers the argument reads.
#pragma once

#include <cstdint>

#include "expr/function_library.h"
#include "expr/scanned_formula.h"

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
    TFormulaEvaluation(const TScannedFormula& formula, const TSettings& settings,
                       TArguments& arguments)
        : token_(&formula.First()), settings_(settings), arguments_(arguments) {}
    TFormulaEvaluation(const TFormulaEvaluation&) = delete;
    TFormulaEvaluation& operator=(const TFormulaEvaluation&) = delete;

    // The value of the whole formula.
    double Run();
    // Characters read so far: after a failure, where the error is reported.
    std::int64_t consumed() const { return Token().consumed; }

  private:
    // The lookahead token, and moving on to the next.
    const TToken& Token() const { return *token_; }
    bool Is(TSymbol symbol) const {
        return Token().kind == TTokenKind::Symbol && Token().symbol == symbol;
    }
    void Next() { token_ = TScannedFormula::After(token_); }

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

    const TToken* token_;  // the lookahead, one of the formula's tokens
    const TSettings settings_;
    TArguments& arguments_;
    int nesting_ = 0;  // brackets and function calls open
};

}  // namespace varguna
