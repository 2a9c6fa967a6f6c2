#include "expr/formula_compiler.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/scanned_formula.h"

namespace varguna {
namespace {

// Deepest nesting of brackets and function calls. Each level costs a handful of stack frames of
// the compiler, so this stays far from the stack's end even with sanitizer-sized frames.
constexpr int kMaxNesting = 256;

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// Binding strength of the binary operators, loosest first; 0 for a token that is none.
constexpr int kNoOperator = 0;
constexpr int kComparisonLevel = 1;
constexpr int kSumLevel = 2;
constexpr int kProductLevel = 3;
constexpr int kPowerLevel = 4;

// A binary operator's step and how strongly it binds.
struct TBinary {
    TStepKind step = TStepKind::Add;
    int level = kNoOperator;
};

// The binary operator a token stands for (level kNoOperator if none).
TBinary BinaryOf(const TToken& token) {
    if (token.kind == TTokenKind::Name) {
        if (token.name == "div") return {TStepKind::Quotient, kProductLevel};
        if (token.name == "mod") return {TStepKind::Remainder, kProductLevel};
        return {};
    }
    switch (token.symbol) {
        case TSymbol::Less:
            return {TStepKind::Less, kComparisonLevel};
        case TSymbol::Greater:
            return {TStepKind::Greater, kComparisonLevel};
        case TSymbol::Equal:
            return {TStepKind::Equal, kComparisonLevel};
        case TSymbol::LessEqual:
            return {TStepKind::LessEqual, kComparisonLevel};
        case TSymbol::GreaterEqual:
            return {TStepKind::GreaterEqual, kComparisonLevel};
        case TSymbol::Plus:
            return {TStepKind::Add, kSumLevel};
        case TSymbol::Minus:
            return {TStepKind::Subtract, kSumLevel};
        case TSymbol::Times:
            return {TStepKind::Multiply, kProductLevel};
        case TSymbol::Slash:
            return {TStepKind::Divide, kProductLevel};
        case TSymbol::Caret:
            return {TStepKind::Power, kPowerLevel};
        default:
            return {};
    }
}

// The logical operators, which bind tighter than the prefix sign and take primaries.
std::optional<TStepKind> LogicOf(const TToken& token) {
    if (token.kind != TTokenKind::Name) return std::nullopt;
    if (token.name == "and") return TStepKind::And;
    if (token.name == "or") return TStepKind::Or;
    if (token.name == "xor") return TStepKind::Xor;
    return std::nullopt;
}

// The reading of one formula's tokens into steps.
class TFormulaCompiler {
  public:
    explicit TFormulaCompiler(const TScannedFormula& formula) : token_(&formula.First()) {}

    // The program of the whole formula.
    TFormulaProgram Compile(std::string text) && {
        try {
            Expression(kComparisonLevel);
            if (Token().kind != TTokenKind::End) Syntax();
            Emit(TStepKind::End, 1, 0);
        } catch (const TStopped&) {
        }
        return TFormulaProgram(std::move(text), std::move(steps_), max_depth_, slots_.size());
    }

  private:
    // Thrown once the last step (a syntax error or an overflowing number) is written.
    struct TStopped {};

    const TToken& Token() const { return *token_; }
    bool Is(TSymbol symbol) const {
        return Token().kind == TTokenKind::Symbol && Token().symbol == symbol;
    }
    void Next() { token_ = TScannedFormula::After(token_); }

    // Writes a step taken at the current position that takes `pops` values from the stack and
    // leaves `pushes` on it; returns it to be filled in.
    TStep& Emit(TStepKind kind, std::size_t pops, std::size_t pushes) {
        depth_ = depth_ - pops + pushes;
        max_depth_ = std::max(max_depth_, depth_);
        TStep& step = steps_.emplace_back();
        step.kind = kind;
        step.position = Token().consumed;
        return step;
    }
    void PushNumber(double value) { Emit(TStepKind::Number, 0, 1).number = value; }

    void Expression(int min_level);
    void Signed();
    void Logic();
    void Primary();
    void Number();
    void Argument();
    void Function(TFunction function);
    void Expect(TSymbol symbol) {
        if (!Is(symbol)) Syntax();
    }
    // The syntax error at the current position ends the program.
    [[noreturn]] void Syntax() {
        Emit(TStepKind::Syntax, 0, 0);
        throw TStopped();
    }
    // One more bracket or call open; beyond the limit the formula is refused where it stands.
    void Enter() {
        if (++nesting_ > kMaxNesting) Syntax();
    }
    void Leave() { --nesting_; }

    const TToken* token_;  // the lookahead, one of the formula's tokens
    int nesting_ = 0;      // brackets and function calls open
    std::vector<TStep> steps_;
    std::size_t depth_ = 0;  // values on the stack after the steps so far
    std::size_t max_depth_ = 0;
    // The arguments read plainly so far, and the slot of each.
    std::unordered_map<std::int64_t, std::int32_t> slots_;
};

// Operands joined by the operators of `min_level` and tighter. Every binary operator is
// left-associative: the right operand takes only the operators that bind tighter, and each
// operation is applied as soon as its right operand is complete.
void TFormulaCompiler::Expression(int min_level) {
    Signed();
    for (;;) {
        const TBinary binary = BinaryOf(Token());
        if (binary.level < min_level) return;  // kNoOperator included
        Next();
        Expression(binary.level + 1);
        Emit(binary.step, 2, 1);
    }
}

// At most one prefix sign.
void TFormulaCompiler::Signed() {
    if (Is(TSymbol::Minus)) {
        Next();
        Logic();
        Emit(TStepKind::Negate, 1, 1);
        return;
    }
    if (Is(TSymbol::Plus)) Next();
    Logic();
}

void TFormulaCompiler::Logic() {
    Primary();
    while (const std::optional<TStepKind> logic = LogicOf(Token())) {
        Next();
        Primary();
        Emit(*logic, 2, 1);
    }
}

void TFormulaCompiler::Primary() {
    switch (Token().kind) {
        case TTokenKind::Integer:
        case TTokenKind::Real:
            Number();
            return;
        case TTokenKind::Hex:
            PushNumber(Token().number);
            Next();
            return;
        case TTokenKind::Symbol:
            if (Is(TSymbol::LeftParen)) {
                Enter();
                Next();
                Expression(kComparisonLevel);
                Expect(TSymbol::RightParen);
                Next();
                Leave();
                return;
            }
            if (Is(TSymbol::Percent)) {
                Argument();
                return;
            }
            Syntax();
        case TTokenKind::Name: {
            if (Token().name == "pi") {
                Next();
                PushNumber(kPi);
                return;
            }
            if (Token().name == "e") {
                Next();
                PushNumber(kE);
                return;
            }
            const std::optional<TFunction> function = FindFunction(Token().name);
            if (!function) Syntax();
            Function(*function);
            return;
        }
        default:
            Syntax();
    }
}

void TFormulaCompiler::Number() {
    const TToken& literal = Token();
    // The literal counts once the token after it has been read: an overflow is reported there.
    Next();
    if (literal.overflow) {
        Emit(TStepKind::Overflow, 0, 0);
        throw TStopped();
    }
    PushNumber(literal.number);
}

// "%" and an argument number: %0 the last result, %k the argument, and the request and
// collection forms %k(x), %k[i], %k[i, j]. A number beyond the argument count is refused before
// reading on; the count is a setting, so the steps check it when they run.
void TFormulaCompiler::Argument() {
    Next();
    if (Token().kind != TTokenKind::Integer) Syntax();
    const std::int64_t k = Token().whole;
    const std::int64_t check_position = Token().consumed;
    Next();
    if (k == 0) {
        Emit(TStepKind::Last, 0, 1);
        return;
    }
    const bool request = Is(TSymbol::LeftParen);
    if (!request && !Is(TSymbol::LeftBracket)) {
        // Argument k is read once per calculation: the first time here, later from its slot.
        const auto [kept, first] = slots_.try_emplace(k, static_cast<std::int32_t>(slots_.size()));
        if (!first) {
            Emit(TStepKind::Kept, 0, 1).slot = kept->second;
            return;
        }
        TStep& plain = Emit(TStepKind::Plain, 0, 1);
        plain.argument = k;
        plain.slot = kept->second;
        plain.check_position = check_position;
        return;
    }
    TStep& check = Emit(TStepKind::Check, 0, 0);
    check.argument = k;
    check.position = check_position;
    Enter();
    Next();
    Expression(kComparisonLevel);
    if (request) {
        // A missing bracket is a syntax error before the source is asked.
        Expect(TSymbol::RightParen);
        Emit(TStepKind::Request, 1, 1).argument = k;
    } else {
        const bool matrix = Is(TSymbol::Comma);
        if (matrix) {
            Next();
            Expression(kComparisonLevel);
        }
        // A missing bracket is a syntax error before the collection is read.
        Expect(TSymbol::RightBracket);
        if (matrix) {
            Emit(TStepKind::Element2, 2, 1).argument = k;
        } else {
            Emit(TStepKind::Element, 1, 1).argument = k;
        }
    }
    Next();
    Leave();
}

// A function name, "(", its arguments, ")". The function computes as soon as its last argument
// is known; only then is the closing bracket required.
void TFormulaCompiler::Function(TFunction function) {
    Next();
    Expect(TSymbol::LeftParen);
    Enter();
    Next();
    Expression(kComparisonLevel);
    std::size_t count = 1;
    const auto another = [&] {
        Next();
        Expression(kComparisonLevel);
        ++count;
    };
    switch (ArityOf(function)) {
        case TArity::One:
            break;
        case TArity::Two:
            if (!Is(TSymbol::Comma)) Syntax();
            another();
            break;
        case TArity::OneOrTwo:
            if (Is(TSymbol::Comma)) another();
            break;
        case TArity::OneOrMore:
            while (Is(TSymbol::Comma)) another();
            break;
    }
    TStep& call = Emit(TStepKind::Call, count, 1);
    call.function = function;
    call.count = static_cast<std::int32_t>(count);
    Expect(TSymbol::RightParen);
    Next();
    Leave();
}

}  // namespace

TFormulaProgram CompileFormula(std::string text) {
    const TScannedFormula scanned(text);
    return TFormulaCompiler(scanned).Compile(std::move(text));
}

}  // namespace varguna
