#include "expr/formula_evaluation.h"

#include <optional>
#include <vector>

#include "expr/arithmetic.h"
#include "expr/conversions.h"

namespace varguna {
namespace {

// Deepest nesting of brackets and function calls. Each level costs a handful of stack frames,
// so this stays far from the stack's end even with sanitizer-sized frames.
constexpr int kMaxNesting = 256;

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// The binary operators of the language.
enum class TOperation : std::uint8_t {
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
};

// Binding strength of the binary operators, loosest first; 0 for a token that is none.
constexpr int kNoOperator = 0;
constexpr int kComparisonLevel = 1;
constexpr int kSumLevel = 2;
constexpr int kProductLevel = 3;
constexpr int kPowerLevel = 4;

// A binary operator and how strongly it binds.
struct TBinary {
    TOperation operation = TOperation::Add;
    int level = kNoOperator;
};

// The binary operator a token stands for (level kNoOperator if none).
TBinary BinaryOf(const TToken& token) {
    if (token.kind == TTokenKind::Name) {
        if (token.name == "div") return {TOperation::Quotient, kProductLevel};
        if (token.name == "mod") return {TOperation::Remainder, kProductLevel};
        return {};
    }
    switch (token.symbol) {
        case TSymbol::Less:
            return {TOperation::Less, kComparisonLevel};
        case TSymbol::Greater:
            return {TOperation::Greater, kComparisonLevel};
        case TSymbol::Equal:
            return {TOperation::Equal, kComparisonLevel};
        case TSymbol::LessEqual:
            return {TOperation::LessEqual, kComparisonLevel};
        case TSymbol::GreaterEqual:
            return {TOperation::GreaterEqual, kComparisonLevel};
        case TSymbol::Plus:
            return {TOperation::Add, kSumLevel};
        case TSymbol::Minus:
            return {TOperation::Subtract, kSumLevel};
        case TSymbol::Times:
            return {TOperation::Multiply, kProductLevel};
        case TSymbol::Slash:
            return {TOperation::Divide, kProductLevel};
        case TSymbol::Caret:
            return {TOperation::Power, kPowerLevel};
        default:
            return {};
    }
}

double Truth(bool holds) {
    return holds ? 1.0 : 0.0;
}

double Apply(TOperation operation, double a, double b) {
    switch (operation) {
        case TOperation::Less:
            return Truth(a < b);
        case TOperation::Greater:
            return Truth(a > b);
        case TOperation::Equal:
            return Truth(a == b);
        case TOperation::LessEqual:
            return Truth(a <= b);
        case TOperation::GreaterEqual:
            return Truth(a >= b);
        case TOperation::Add:
            return Add(a, b);
        case TOperation::Subtract:
            return Subtract(a, b);
        case TOperation::Multiply:
            return Multiply(a, b);
        case TOperation::Divide:
            return Divide(a, b);
        case TOperation::Quotient:
            return IntegerQuotient(a, b);
        case TOperation::Remainder:
            return IntegerRemainder(a, b);
        default:  // power
            return Power(a, b);
    }
}

// The logical operators, which bind tighter than the prefix sign and take primaries.
enum class TLogic : std::uint8_t { And, Or, Xor };

std::optional<TLogic> LogicOf(const TToken& token) {
    if (token.kind != TTokenKind::Name) return std::nullopt;
    if (token.name == "and") return TLogic::And;
    if (token.name == "or") return TLogic::Or;
    if (token.name == "xor") return TLogic::Xor;
    return std::nullopt;
}

double ApplyLogic(TLogic logic, double a, double b) {
    const bool x = a != 0.0;
    const bool y = b != 0.0;
    switch (logic) {
        case TLogic::And:
            return Truth(x && y);
        case TLogic::Or:
            return Truth(x || y);
        default:  // xor
            return Truth(x != y);
    }
}

}  // namespace

double TFormulaEvaluation::Run() {
    const double value = Expression(kComparisonLevel);
    if (Token().kind != TTokenKind::End) Syntax();
    return value;
}

// Operands joined by the operators of `min_level` and tighter. Every binary operator is
// left-associative: the right operand takes only the operators that bind tighter, and each
// operation is applied as soon as its right operand is complete.
double TFormulaEvaluation::Expression(int min_level) {
    double a = Signed();
    for (;;) {
        const TBinary binary = BinaryOf(Token());
        if (binary.level < min_level) return a;  // kNoOperator included
        Next();
        const double b = Expression(binary.level + 1);
        a = Apply(binary.operation, a, b);
    }
}

// At most one prefix sign.
double TFormulaEvaluation::Signed() {
    if (Is(TSymbol::Minus)) {
        Next();
        return -Logic();
    }
    if (Is(TSymbol::Plus)) Next();
    return Logic();
}

double TFormulaEvaluation::Logic() {
    double a = Primary();
    while (const std::optional<TLogic> logic = LogicOf(Token())) {
        Next();
        const double b = Primary();
        a = ApplyLogic(*logic, a, b);
    }
    return a;
}

double TFormulaEvaluation::Primary() {
    switch (Token().kind) {
        case TTokenKind::Integer:
        case TTokenKind::Real:
            return Number();
        case TTokenKind::Hex:
            return Hex();
        case TTokenKind::Symbol:
            if (Is(TSymbol::LeftParen)) return Parenthesised();
            if (Is(TSymbol::Percent)) return Argument();
            Syntax();
        case TTokenKind::Name: {
            if (Token().name == "pi") {
                Next();
                return kPi;
            }
            if (Token().name == "e") {
                Next();
                return kE;
            }
            const std::optional<TFunction> function = FindFunction(Token().name);
            if (!function) Syntax();
            return Function(*function);
        }
        default:
            Syntax();
    }
}

double TFormulaEvaluation::Number() {
    const TToken& literal = Token();
    // The literal counts once the token after it has been read: an overflow is reported there.
    Next();
    if (literal.overflow) throw TOverflowError();
    return literal.number;
}

double TFormulaEvaluation::Hex() {
    const double value = Token().number;
    Next();
    return value;
}

double TFormulaEvaluation::Parenthesised() {
    Enter();
    Next();
    const double value = Expression(kComparisonLevel);
    Expect(TSymbol::RightParen);
    Next();
    Leave();
    return value;
}

// "%" and an argument number: %0 the last result, %k the argument, and the request and
// collection forms %k(x), %k[i], %k[i, j].
double TFormulaEvaluation::Argument() {
    Next();
    if (Token().kind != TTokenKind::Integer) Syntax();
    // A number beyond the argument count is refused before reading on.
    const std::int64_t k = Token().whole;
    if (k > settings_.argument_count) Syntax();
    Next();
    if (k == 0) return settings_.last_result;
    const int index = static_cast<int>(k);
    if (Is(TSymbol::LeftParen)) {
        Enter();
        Next();
        const double x = Expression(kComparisonLevel);
        // A missing bracket is a syntax error before the source is asked.
        Expect(TSymbol::RightParen);
        const double value = arguments_.Request(index, x);
        Next();
        Leave();
        return value;
    }
    if (Is(TSymbol::LeftBracket)) {
        Enter();
        Next();
        const double i = Expression(kComparisonLevel);
        const bool matrix = Is(TSymbol::Comma);
        double j = 0.0;
        if (matrix) {
            Next();
            j = Expression(kComparisonLevel);
        }
        // A missing bracket is a syntax error before the collection is read.
        Expect(TSymbol::RightBracket);
        const double value =
            matrix ? arguments_.Element(index, i, j) : arguments_.Element(index, i);
        Next();
        Leave();
        return value;
    }
    return arguments_.Plain(index);
}

// A function name, "(", its arguments, ")". The function computes as soon as its last argument
// is known; only then is the closing bracket required.
double TFormulaEvaluation::Function(TFunction function) {
    Next();
    Expect(TSymbol::LeftParen);
    Enter();
    Next();
    std::vector<double> arguments{Expression(kComparisonLevel)};
    switch (ArityOf(function)) {
        case TArity::One:
            break;
        case TArity::Two:
            if (!Is(TSymbol::Comma)) Syntax();
            Next();
            arguments.push_back(Expression(kComparisonLevel));
            break;
        case TArity::OneOrTwo:
            if (Is(TSymbol::Comma)) {
                Next();
                arguments.push_back(Expression(kComparisonLevel));
            }
            break;
        case TArity::OneOrMore:
            while (Is(TSymbol::Comma)) {
                Next();
                arguments.push_back(Expression(kComparisonLevel));
            }
            break;
    }
    const double value = CallFunction(function, arguments, settings_.angle_factor);
    Expect(TSymbol::RightParen);
    Next();
    Leave();
    return value;
}

void TFormulaEvaluation::Expect(TSymbol symbol) const {
    if (!Is(symbol)) Syntax();
}

void TFormulaEvaluation::Syntax() {
    throw TSyntaxError();
}

// One more bracket or call open; beyond the limit the formula is refused where it stands. A
// failure ends the whole evaluation, so only the successful paths call Leave().
void TFormulaEvaluation::Enter() {
    if (++nesting_ > kMaxNesting) Syntax();
}

}  // namespace varguna
