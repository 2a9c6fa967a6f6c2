#include "expr/t_math_parse.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/float_checks.h"

namespace varguna {
namespace {

// Raised by the language's own checks; everything else that goes wrong while evaluating is a
// calculation error.
struct SyntaxFailure {};
// A failed argument read or collection access.
struct ArgumentFailure {};

// Deepest nesting of brackets and function calls. Each level costs a handful of stack frames,
// so this stays far from the stack's end even with sanitizer-sized frames.
constexpr int kMaxNesting = 256;

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;
constexpr double kDegree = 0.017453292519943295;  // pi/180
constexpr long double kLog2Of10 = 3.321928094887362347870319429489390175864831393L;

// The words of the language: constants, operator words and function names.
enum class Word : std::uint8_t {
    None,
    Pi,
    E,
    Div,
    Mod,
    And,
    Or,
    Xor,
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

struct WordName {
    std::string_view name;
    Word word;
};

constexpr WordName kWords[] = {
    {"pi", Word::Pi},         {"e", Word::E},         {"div", Word::Div},
    {"mod", Word::Mod},       {"and", Word::And},     {"or", Word::Or},
    {"xor", Word::Xor},       {"cos", Word::Cos},     {"sin", Word::Sin},
    {"tg", Word::Tg},         {"ctg", Word::Ctg},     {"arccos", Word::Arccos},
    {"arcsin", Word::Arcsin}, {"arctg", Word::Arctg}, {"arcctg", Word::Arcctg},
    {"atan", Word::Atan},     {"ch", Word::Ch},       {"sh", Word::Sh},
    {"th", Word::Th},         {"cth", Word::Cth},     {"arcch", Word::Arcch},
    {"arcsh", Word::Arcsh},   {"arcth", Word::Arcth}, {"arccth", Word::Arccth},
    {"log", Word::Log},       {"lg", Word::Lg},       {"ln", Word::Ln},
    {"exp", Word::Exp},       {"sqr", Word::Sqr},     {"sqrt", Word::Sqrt},
    {"abs", Word::Abs},       {"sign", Word::Sign},   {"round", Word::Round},
    {"frac", Word::Frac},     {"trunc", Word::Trunc}, {"min", Word::Min},
    {"max", Word::Max},
};

// Names are compared after turning ASCII capitals into small letters; other bytes (Cyrillic
// letters among them) compare as they are and so never match.
bool SameName(std::string_view word, std::string_view name) {
    if (word.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (LatinToLower(name[i]) != word[i]) return false;
    }
    return true;
}

Word LookupWord(std::string_view name) {
    for (const WordName& w : kWords) {
        if (SameName(w.name, name)) return w.word;
    }
    return Word::None;
}

// How many arguments a function takes.
enum class Arity { One, Two, OneOrTwo, OneOrMore };

Arity ArityOf(Word fn) {
    switch (fn) {
        case Word::Atan:
        case Word::Log:
            return Arity::Two;
        case Word::Round:
        case Word::Frac:
        case Word::Trunc:
            return Arity::OneOrTwo;
        case Word::Min:
        case Word::Max:
            return Arity::OneOrMore;
        default:
            return Arity::One;
    }
}

bool IsFunction(Word w) {
    return w >= Word::Cos;
}

long double Divide(long double a, long double b) {
    if (b == 0.0L) throw DivisionByZeroError();
    return a / b;
}

// Natural and binary logarithms: of zero a division by zero, of a negative number invalid.
long double Ln(long double x) {
    if (x == 0.0L) throw DivisionByZeroError();
    if (x < 0.0L) throw InvalidOperationError();
    return std::log(x);
}
long double Log2(long double x) {
    if (x == 0.0L) throw DivisionByZeroError();
    if (x < 0.0L) throw InvalidOperationError();
    return std::log2(x);
}
long double Sqrt(long double x) {
    if (x < 0.0L) throw InvalidOperationError();
    return std::sqrt(x);
}

// a ^ b as the language defines it.
double Power(double a, double b) {
    const std::int32_t n = Low32(RoundToInt64Strict(b));
    if (static_cast<double>(n) == b) {
        long double base = a;
        if (n <= 0) base = Divide(1.0L, base);
        std::uint32_t m =
            n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
        long double result = 1.0L;
        while (m != 0) {
            if (m & 1u) result *= base;
            m >>= 1;
            if (m != 0) base *= base;
        }
        return StoreDouble(result);
    }
    if (a == 0.0 && b > 0.0) return 0.0;
    return StoreDouble(std::exp(b * Ln(a)));
}

double IntegerDivision(double a, double b, bool remainder) {
    const std::int64_t right = RoundToInt64Strict(b);
    const std::int64_t left = RoundToInt64Strict(a);
    if (right == 0) throw DivisionByZeroError();
    return static_cast<double>(remainder ? left % right : left / right);
}

const TData kNullValue;

std::string Cp1251(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

// What a token is. The scanner reads one token ahead; the parser looks at it and moves on.
enum class TokenKind : std::uint8_t {
    End,          // end of the formula, or a character with code 1
    Integer,      // decimal digits
    Real,         // digits with a point and/or an exponent (blanks removed)
    Hex,          // hexadecimal digits without their prefix
    Name,         // a name as written; its word is looked up once
    Punctuation,  // % ( ) , [ ] < > = <= >=
    Arithmetic,   // + - * / ^
    Invalid,      // outside the language, malformed number, operator followed by a sign
};

// Codes of the two-character punctuation tokens.
constexpr char kLessEqual = 'L';
constexpr char kGreaterEqual = 'G';

// Binding strength of the binary operators, loosest first; 0 is "not an operator".
constexpr int kComparisonLevel = 1;
constexpr int kSumLevel = 2;
constexpr int kProductLevel = 3;
constexpr int kPowerLevel = 4;

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}
// Latin letters, "_" and the Cyrillic letters of Windows-1251 (0xC0-0xFF).
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xC0;
}

// A whole-number literal of at most 15 digits is below 2^53: its value is exact, the same value
// the general reading gives.
constexpr std::size_t kExactDigits = 15;

}  // namespace

struct TMathParse::Impl {
    // Settings.
    int argument_count = 5;
    std::string formula;
    int result_kind = 1;
    double default_value = 0.0;
    double angle_factor = 1.0;
    std::vector<ArgumentSource> sources;  // index k-1 for argument k
    // The event handlers are kept behind pointers so that a handler that replaces itself (or the
    // other one) while it runs keeps running on its own object: the replaced one is parked in
    // `retired` until the outermost event has returned.
    std::unique_ptr<EventHandler> result_handler;
    std::unique_ptr<EventHandler> error_handler;
    std::vector<std::unique_ptr<EventHandler>> retired;
    int firing = 0;
    MessageBoxHook message_box;

    // State kept between calculations.
    double last_result = 0.0;
    std::int64_t read_position = -1;
    int error_kind = kNoError;

    // State of one calculation.
    // The scanner reads `formula` in place. A source that sets a new formula while a calculation
    // runs first has the running one copied here, and the scanner moved onto the copy.
    std::string running;
    bool calculating = false;
    // What argument k gave in the calculation numbered `calculation`: its value is read once
    // per calculation. The table grows only as far as the highest argument actually read.
    struct ArgumentRead {
        std::uint64_t calculation = 0;
        double value = 0.0;
    };
    std::vector<ArgumentRead> reads;
    std::uint64_t calculation_number = 0;
    // The value that came with the calculate command: the fallback for argument reads, spent
    // after its first use. It is read in place, since it outlives the calculation.
    const TData* command = nullptr;
    bool command_spent = false;
    int nesting = 0;

    // The scanner: the formula being read, the cursor after the lookahead token, and that token.
    const char* begin = nullptr;
    const char* end = nullptr;
    const char* next = nullptr;
    TokenKind kind = TokenKind::Invalid;
    char op = 0;
    Word word = Word::None;  // the word of a Name token
    std::string_view text;   // a number without blanks, hexadecimal digits, or a name
    std::string compact;     // a number with blanks inside, blanks removed
    // The value of an Integer token read by ReadWhole, exact when it has at most 15 digits.
    std::uint64_t whole = 0;
    bool whole_exact = false;

    void Calculate(const TData& command_value);
    // Called before `formula` changes: a calculation under way goes on reading its own copy.
    void KeepRunningFormula() {
        if (!calculating || begin != formula.data()) return;
        const auto read = next - begin;
        const auto text_at = text.data() - begin;
        const bool text_inside = text.data() >= begin && text.data() <= end;
        running = formula;
        begin = running.data();
        end = begin + running.size();
        next = begin + read;
        if (text_inside) text = std::string_view(begin + text_at, text.size());
    }
    void Fire(const std::unique_ptr<EventHandler>& slot, const TData& value);
    void Replace(std::unique_ptr<EventHandler>& slot, EventHandler handler);

    // Scanning.
    bool AtEnd() const { return next >= end; }
    unsigned char Peek() const { return static_cast<unsigned char>(*next); }
    void SkipBlanks() {
        while (next < end && IsBlank(static_cast<unsigned char>(*next))) ++next;
    }
    void SkipDigits() {
        while (next < end && IsDigit(static_cast<unsigned char>(*next))) ++next;
    }
    [[gnu::always_inline]] void Next();
    void NextOther(unsigned char c);
    void ReadNumber();
    // A run of digits at `p` that is a whole number token by itself (followed by neither a
    // point nor, after any blanks, an exponent): reads it, the blanks after it and its value;
    // otherwise reads nothing.
    bool ReadWhole(const char* p) {
        const char* start = p;
        std::uint64_t value = 0;
        while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
            value = value * 10u + static_cast<unsigned>(*p - '0');
            ++p;
        }
        if (p < end && *p == '.') return false;
        // Blanks after the digits belong to the number (they may precede an exponent).
        const char* after = p;
        while (after < end && IsBlank(static_cast<unsigned char>(*after))) ++after;
        if (after < end && (*after == 'e' || *after == 'E')) return false;
        next = after;
        kind = TokenKind::Integer;
        op = 0;
        text = std::string_view(start, static_cast<std::size_t>(p - start));
        whole = value;
        whole_exact = text.size() <= kExactDigits;
        return true;
    }
    void ReadHex();
    bool Is(TokenKind k, char c) const { return kind == k && op == c; }
    bool IsPunctuation(char c) const { return Is(TokenKind::Punctuation, c); }
    // Characters consumed so far: where an error is reported.
    std::int64_t Consumed() const { return next - begin; }

    // Parsing: binary operators by precedence climbing over signed operands.
    double Expression(int min_level = kComparisonLevel);
    int OperatorLevel() const;
    // Operands: inlined into the expression loop, the rare cases out of line.
    [[gnu::always_inline]] double Signed();
    [[gnu::always_inline]] double Logic();
    double LogicRest(double a);
    double Primary();
    double Number();
    double Argument();
    double Function(Word fn);

    // Reading arguments.
    const ArgumentSource* Source(int k) const {
        if (k < 1 || static_cast<std::size_t>(k) > sources.size() || !sources[k - 1]) {
            return nullptr;
        }
        return &sources[k - 1];
    }
    double PlainArgument(int k);
    double RequestArgument(int k, double x);
    double ArrayArgument(int k, double i);
    double MatrixArgument(int k, double i, double j);

    [[noreturn]] static void Syntax() { throw SyntaxFailure(); }
    void Expect(char c) {
        if (!IsPunctuation(c)) Syntax();
    }
    // Counts one level of brackets; beyond the limit the formula is refused where it stands.
    struct NestingGuard {
        explicit NestingGuard(Impl& impl) : impl_(impl) {
            if (++impl_.nesting > kMaxNesting) Syntax();
        }
        ~NestingGuard() { --impl_.nesting; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        Impl& impl_;
    };
};

// One token on. Punctuation and operators, the most frequent tokens, are read here; numbers,
// names and the rest in NextOther().
inline void TMathParse::Impl::Next() {
    const char* p = next;
    while (p < end && IsBlank(static_cast<unsigned char>(*p))) ++p;
    next = p;
    if (p == end) {
        kind = TokenKind::End;
        op = 0;
        return;
    }
    const char c = *p;
    switch (c) {
        case '%':
        case '(':
        case ')':
        case ',':
        case '[':
        case ']':
        case '=':
            next = p + 1;
            kind = TokenKind::Punctuation;
            op = c;
            return;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            ++p;
            while (p < end && IsBlank(static_cast<unsigned char>(*p))) ++p;
            next = p;
            // A sign right after an arithmetic operator spoils the operator.
            if (p < end && (*p == '+' || *p == '-')) {
                kind = TokenKind::Invalid;
                op = 0;
                return;
            }
            kind = TokenKind::Arithmetic;
            op = c;
            return;
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            if (ReadWhole(p)) return;
            break;
        default:
            break;
    }
    NextOther(static_cast<unsigned char>(c));
}

void TMathParse::Impl::NextOther(unsigned char c) {
    whole_exact = false;
    text = {};
    kind = TokenKind::Invalid;
    op = 0;
    if (c == 1) {
        kind = TokenKind::End;
        return;
    }
    if (c == '<' || c == '>') {
        ++next;
        kind = TokenKind::Punctuation;
        op = static_cast<char>(c);
        if (!AtEnd() && Peek() == '=') {
            ++next;
            op = c == '<' ? kLessEqual : kGreaterEqual;
        }
        return;
    }
    if (c == '$' || (c == '0' && next + 1 < end && next[1] == 'x')) {
        ReadHex();
        return;
    }
    if (IsDigit(c) || c == '.') {
        ReadNumber();
        return;
    }
    if (IsNameStart(c)) {
        const char* start = next;
        while (next < end && (IsNameStart(Peek()) || IsDigit(Peek()))) ++next;
        text = std::string_view(start, static_cast<std::size_t>(next - start));
        kind = TokenKind::Name;
        word = LookupWord(text);
        return;
    }
    // Outside the language: the character is not consumed.
}

void TMathParse::Impl::ReadHex() {
    next += *next == '$' ? 1 : 2;
    const char* start = next;
    while (!AtEnd() && IsHexDigit(Peek())) ++next;
    if (next == start) return;
    text = std::string_view(start, static_cast<std::size_t>(next - start));
    kind = TokenKind::Hex;
}

void TMathParse::Impl::ReadNumber() {
    const char* start = next;
    SkipDigits();
    kind = TokenKind::Integer;
    // Most numbers are whole and followed by an operator or a bracket.
    if (AtEnd() || (Peek() != '.' && !IsBlank(Peek()) && Peek() != 'e' && Peek() != 'E')) {
        text = std::string_view(start, static_cast<std::size_t>(next - start));
        return;
    }
    if (Peek() == '.') {
        ++next;
        SkipDigits();
        if (next - start == 1) {  // a point alone
            kind = TokenKind::Invalid;
            return;
        }
        kind = TokenKind::Real;
    }
    const char* mantissa_end = next;
    SkipBlanks();
    if (AtEnd() || (Peek() != 'e' && Peek() != 'E')) {
        text = std::string_view(start, static_cast<std::size_t>(mantissa_end - start));
        return;
    }
    // The exponent part; blanks around "e" and the sign are allowed and dropped.
    bool blanks = next != mantissa_end;
    const char* e_at = next++;
    const char* before = next;
    SkipBlanks();
    blanks = blanks || next != before;
    const char* sign_at = nullptr;
    if (!AtEnd() && (Peek() == '+' || Peek() == '-')) sign_at = next++;
    before = next;
    SkipBlanks();
    blanks = blanks || next != before;
    if (AtEnd() || !IsDigit(Peek())) {
        kind = TokenKind::Invalid;
        return;
    }
    const char* digits_at = next;
    SkipDigits();
    kind = TokenKind::Real;
    if (!blanks) {
        text = std::string_view(start, static_cast<std::size_t>(next - start));
        return;
    }
    compact.assign(start, mantissa_end);
    compact.push_back(*e_at);
    if (sign_at != nullptr) compact.push_back(*sign_at);
    compact.append(digits_at, next);
    text = compact;
}

void TMathParse::Impl::Replace(std::unique_ptr<EventHandler>& slot, EventHandler handler) {
    if (firing > 0 && slot) retired.push_back(std::move(slot));
    slot = handler ? std::make_unique<EventHandler>(std::move(handler)) : nullptr;
}

void TMathParse::Impl::Fire(const std::unique_ptr<EventHandler>& slot, const TData& value) {
    EventHandler* handler = slot.get();
    struct Firing {
        Impl& impl;
        explicit Firing(Impl& i) : impl(i) { ++impl.firing; }
        ~Firing() {
            if (--impl.firing == 0) impl.retired.clear();
        }
        Firing(const Firing&) = delete;
        Firing& operator=(const Firing&) = delete;
    } firing_guard(*this);
    (*handler)(value);
}

void TMathParse::Impl::Calculate(const TData& command_value) {
    command = &command_value;
    command_spent = false;
    ++calculation_number;
    if (read_position != -1) last_result = default_value;
    read_position = 1;
    error_kind = kNoError;
    nesting = 0;
    begin = formula.data();
    end = begin + formula.size();
    next = begin;
    const bool outer = !calculating;
    calculating = true;

    double value = 0.0;
    std::int32_t integer_value = 0;
    int failure = kNoError;
    try {
        Next();
        value = Expression();
        if (kind != TokenKind::End) Syntax();
        if (result_kind == 0) integer_value = Low32(RoundToInt64Strict(value));
    } catch (const SyntaxFailure&) {
        failure = kSyntaxError;
    } catch (...) {
        failure = kCalculationError;
    }
    command = nullptr;
    if (outer) calculating = false;

    if (failure == kNoError) {
        last_result = value;
        read_position = -1;
        if (result_handler) {
            Fire(result_handler,
                 result_kind == 0 ? TData::Integer(integer_value) : TData::Real(value));
        }
        return;
    }
    read_position = Consumed();
    error_kind = failure;
    if (error_handler) {
        Fire(error_handler, TData::Integer(failure));
        return;
    }
    if (message_box) {
        const MessageBoxHook hook = message_box;
        std::string box_text =
            Cp1251(failure == kSyntaxError ? "Ошибка синтаксиса в элементе MathParser\r\n"
                                             "Обнаружена в позиции "
                                           : "Ошибка вычисления в элементе MathParser\r\n"
                                             "Обнаружена в позиции ");
        box_text += std::to_string(read_position);
        hook(box_text, "String-Debug");
    }
}

// The level of the lookahead token as a binary operator: comparisons, then + -, then * / div
// mod, then ^; 0 for anything else.
inline int TMathParse::Impl::OperatorLevel() const {
    switch (kind) {
        case TokenKind::Arithmetic:
            switch (op) {
                case '+':
                case '-':
                    return kSumLevel;
                case '*':
                case '/':
                    return kProductLevel;
                default:
                    return kPowerLevel;
            }
        case TokenKind::Punctuation:
            switch (op) {
                case '<':
                case '>':
                case '=':
                case kLessEqual:
                case kGreaterEqual:
                    return kComparisonLevel;
                default:
                    return 0;
            }
        case TokenKind::Name:
            return word == Word::Div || word == Word::Mod ? kProductLevel : 0;
        default:
            return 0;
    }
}

// Every binary operator is left-associative: the right operand takes the operators that bind
// tighter, and each operation is applied as soon as its right operand is complete.
double TMathParse::Impl::Expression(int min_level) {
    double a = Signed();
    for (;;) {
        const int level = OperatorLevel();
        if (level == 0 || level < min_level) return a;
        const char o = kind == TokenKind::Name ? (word == Word::Div ? 'd' : 'm') : op;
        Next();
        const double b = Expression(level + 1);
        switch (o) {
            case '+':
                a = StoreDouble(static_cast<long double>(a) + b);
                break;
            case '-':
                a = StoreDouble(static_cast<long double>(a) - b);
                break;
            case '*':
                a = StoreDouble(static_cast<long double>(a) * b);
                break;
            case '/':
                a = StoreDouble(Divide(a, b));
                break;
            case 'd':
            case 'm':
                a = IntegerDivision(a, b, o == 'm');
                break;
            case '^':
                a = Power(a, b);
                break;
            case '<':
                a = a < b ? 1.0 : 0.0;
                break;
            case '>':
                a = a > b ? 1.0 : 0.0;
                break;
            case '=':
                a = a == b ? 1.0 : 0.0;
                break;
            case kLessEqual:
                a = a <= b ? 1.0 : 0.0;
                break;
            default:  // kGreaterEqual
                a = a >= b ? 1.0 : 0.0;
                break;
        }
    }
}

inline double TMathParse::Impl::Signed() {
    if (kind == TokenKind::Arithmetic) {
        if (op == '-') {
            Next();
            return -Logic();
        }
        if (op == '+') Next();
    }
    return Logic();
}

inline double TMathParse::Impl::Logic() {
    const double a = Primary();
    return kind == TokenKind::Name ? LogicRest(a) : a;
}

double TMathParse::Impl::LogicRest(double a) {
    while (kind == TokenKind::Name &&
           (word == Word::And || word == Word::Or || word == Word::Xor)) {
        const Word w = word;
        Next();
        const double b = Primary();
        const bool x = a != 0.0;
        const bool y = b != 0.0;
        const bool r = w == Word::And ? (x && y) : w == Word::Or ? (x || y) : (x != y);
        a = r ? 1.0 : 0.0;
    }
    return a;
}

double TMathParse::Impl::Number() {
    double value = 0.0;
    if (kind == TokenKind::Integer && whole_exact) {
        value = static_cast<double>(whole);
        Next();
        return value;
    }
    // The literal's value counts once the token after it has been read.
    bool overflow = false;
    try {
        value = TextToReal(text);
    } catch (const OverflowError&) {
        overflow = true;
    }
    Next();
    if (overflow) throw OverflowError();
    return value;
}

double TMathParse::Impl::Primary() {
    switch (kind) {
        case TokenKind::Integer:
        case TokenKind::Real:
            return Number();
        case TokenKind::Hex: {
            std::uint32_t value = 0;
            for (char c : text) {
                const unsigned digit = c <= '9'   ? static_cast<unsigned>(c - '0')
                                       : c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                  : static_cast<unsigned>(c - 'a' + 10);
                value = value * 16u + digit;
            }
            Next();
            return static_cast<std::int32_t>(value);
        }
        case TokenKind::Punctuation:
            if (op == '(') {
                NestingGuard guard(*this);
                Next();
                const double value = Expression();
                Expect(')');
                Next();
                return value;
            }
            if (op == '%') return Argument();
            Syntax();
        case TokenKind::Name: {
            const Word w = word;
            if (w == Word::Pi || w == Word::E) {
                Next();
                return w == Word::Pi ? kPi : kE;
            }
            if (!IsFunction(w)) Syntax();
            return Function(w);
        }
        default:
            Syntax();
    }
}

double TMathParse::Impl::Argument() {
    Next();
    if (kind != TokenKind::Integer) Syntax();
    // The argument number; anything beyond the count is refused before reading on.
    std::int64_t k = 0;
    if (whole_exact) {
        // The prefixes of the digits only grow: the whole number decides.
        k = static_cast<std::int64_t>(whole);
        if (k > argument_count) Syntax();
    } else {
        for (char c : text) {
            k = k * 10 + (c - '0');
            if (k > argument_count) Syntax();
        }
    }
    Next();
    if (k == 0) return last_result;
    const int index = static_cast<int>(k);
    if (IsPunctuation('(')) {
        NestingGuard guard(*this);
        Next();
        const double x = Expression();
        // A missing bracket is a syntax error before the source is asked.
        Expect(')');
        const double value = RequestArgument(index, x);
        Next();
        return value;
    }
    if (IsPunctuation('[')) {
        NestingGuard guard(*this);
        Next();
        const double i = Expression();
        const bool matrix = IsPunctuation(',');
        double j = 0.0;
        if (matrix) {
            Next();
            j = Expression();
        }
        // A missing bracket is a syntax error before the collection is read.
        Expect(']');
        const double value = matrix ? MatrixArgument(index, i, j) : ArrayArgument(index, i);
        Next();
        return value;
    }
    return PlainArgument(index);
}

double TMathParse::Impl::PlainArgument(int k) {
    const auto slot = static_cast<std::size_t>(k);
    if (slot >= reads.size()) reads.resize(slot + 1);
    if (reads[slot].calculation == calculation_number) return reads[slot].value;
    double value = 0.0;
    bool answered = false;
    if (const ArgumentSource* source = Source(k)) {
        const TData answer = (*source)(kNullValue);
        if (!answer.IsBreak()) {
            value = ValueAsReal(answer);
            answered = true;
        }
    }
    if (!answered && !command_spent) {
        command_spent = true;
        value = ValueAsReal(*command);
    }
    reads[slot].value = value;
    reads[slot].calculation = calculation_number;
    return value;
}

double TMathParse::Impl::RequestArgument(int k, double x) {
    const ArgumentSource* source = Source(k);
    if (source == nullptr) return 0.0;
    const TData answer = (*source)(TData::Real(x));
    if (answer.IsNull()) throw ArgumentFailure();
    return ValueAsReal(answer);
}

double TMathParse::Impl::ArrayArgument(int k, double i) {
    const ArgumentSource* source = Source(k);
    if (source == nullptr) throw ArgumentFailure();
    const TData answer = (*source)(kNullValue);
    if (answer.kind() != TDataKind::Array || answer.array() == nullptr) throw ArgumentFailure();
    TData element;
    if (!answer.array()->Item(TData::Real(i), element)) throw ArgumentFailure();
    return ValueAsReal(element);
}

double TMathParse::Impl::MatrixArgument(int k, double i, double j) {
    const std::int32_t row = Low32(RoundToInt64Strict(i));
    const std::int32_t column = Low32(RoundToInt64Strict(j));
    const ArgumentSource* source = Source(k);
    if (source == nullptr) throw ArgumentFailure();
    const TData answer = (*source)(kNullValue);
    if (answer.kind() != TDataKind::Matrix || answer.matrix() == nullptr) throw ArgumentFailure();
    const TData element = answer.matrix()->Item(row, column);
    if (element.IsNull()) throw ArgumentFailure();
    return ValueAsReal(element);
}

double TMathParse::Impl::Function(Word fn) {
    Next();
    Expect('(');
    NestingGuard guard(*this);
    Next();
    const long double x = Expression();
    const long double f = angle_factor;
    double result = 0.0;

    switch (ArityOf(fn)) {
        case Arity::Two: {
            if (!IsPunctuation(',')) Syntax();
            Next();
            const long double y = Expression();
            if (fn == Word::Atan) {
                result = StoreDouble(std::atan2(x, y) / f);
            } else {  // log(b, x)
                result = StoreDouble(Divide(Log2(y), Log2(x)));
            }
            break;
        }
        case Arity::OneOrTwo: {
            long double step = 1.0L;
            if (IsPunctuation(',')) {
                Next();
                step = Expression();
            }
            const long double t = Divide(x, step);
            if (fn == Word::Round) {
                result = StoreDouble(RoundToInt64Strict(t) * step);
            } else if (fn == Word::Trunc) {
                result = StoreDouble(TruncToInt64Strict(t) * step);
            } else {
                result = StoreDouble((t - std::trunc(t)) * step);
            }
            break;
        }
        case Arity::OneOrMore: {
            double best = static_cast<double>(x);
            while (IsPunctuation(',')) {
                Next();
                const double v = Expression();
                if (fn == Word::Min ? v < best : v > best) best = v;
            }
            result = best;
            break;
        }
        case Arity::One: {
            switch (fn) {
                case Word::Cos:
                case Word::Sin: {
                    const long double t = StoreDouble(x * f);
                    if (std::fabs(t) >= kTwoTo63) {
                        result = 0.0;
                    } else {
                        result = StoreDouble(fn == Word::Cos ? std::cos(t) : std::sin(t));
                    }
                    break;
                }
                case Word::Tg:
                case Word::Ctg: {
                    const long double t = StoreDouble(x * f);
                    if (std::fabs(t) >= kTwoTo63) throw InvalidOperationError();
                    const long double tangent = std::tan(t);
                    result = StoreDouble(fn == Word::Tg ? tangent : Divide(1.0L, tangent));
                    break;
                }
                case Word::Arccos:
                    result = StoreDouble(std::atan2(Sqrt(1.0L - x * x), x) / f);
                    break;
                case Word::Arcsin:
                    result = StoreDouble(std::atan2(x, Sqrt(1.0L - x * x)) / f);
                    break;
                case Word::Arctg:
                    result = StoreDouble(std::atan2(x, 1.0L) / f);
                    break;
                case Word::Arcctg:
                    result = StoreDouble(std::atan2(1.0L, x) / f);
                    break;
                case Word::Ch:
                case Word::Sh: {
                    const long double e = StoreDouble(std::exp(x));
                    const long double inverse = Divide(1.0L, e);
                    result = StoreDouble((fn == Word::Ch ? e + inverse : e - inverse) / 2.0L);
                    break;
                }
                case Word::Th:
                case Word::Cth: {
                    const long double e = StoreDouble(std::exp(2.0L * x));
                    result = StoreDouble(fn == Word::Th ? Divide(e - 1.0L, e + 1.0L)
                                                        : Divide(e + 1.0L, e - 1.0L));
                    break;
                }
                case Word::Arcch:
                    result = StoreDouble(Ln(x + Sqrt(x * x - 1.0L)));
                    break;
                case Word::Arcsh:
                    result = StoreDouble(Ln(x + Sqrt(x * x + 1.0L)));
                    break;
                case Word::Arcth:
                    result = StoreDouble(Ln(Divide(1.0L + x, 1.0L - x)) / 2.0L);
                    break;
                case Word::Arccth:
                    result = StoreDouble(Ln(Divide(x + 1.0L, x - 1.0L)) / 2.0L);
                    break;
                case Word::Lg:
                    result = StoreDouble(Log2(x) / kLog2Of10);
                    break;
                case Word::Ln:
                    result = StoreDouble(Ln(x));
                    break;
                case Word::Exp:
                    result = StoreDouble(std::exp(x));
                    break;
                case Word::Sqr:
                    result = StoreDouble(x * x);
                    break;
                case Word::Sqrt:
                    result = StoreDouble(Sqrt(x));
                    break;
                case Word::Abs:
                    result = static_cast<double>(x >= 0.0L ? x : -x);
                    break;
                case Word::Sign:
                    result = x < 0.0L ? -1.0 : x > 0.0L ? 1.0 : static_cast<double>(x);
                    break;
                default:
                    Syntax();
            }
            break;
        }
    }
    // The function has its value; only now is the closing bracket required.
    Expect(')');
    Next();
    return result;
}

TMathParse::TMathParse() : impl_(std::make_unique<Impl>()) {}
TMathParse::~TMathParse() = default;

void TMathParse::SetArgumentCount(int count) {
    impl_->argument_count = count < 0 ? 0 : count;
}
int TMathParse::ArgumentCount() const {
    return impl_->argument_count;
}
void TMathParse::SetResultKind(int kind) {
    impl_->result_kind = kind == 0 ? 0 : 1;
}

void TMathParse::SetDefault(double value) {
    // %0 must never hand out an infinity or NaN.
    if (!std::isfinite(value)) value = 0.0;
    impl_->default_value = value;
    impl_->last_result = value;
    impl_->read_position = -1;
    impl_->error_kind = kNoError;
}

void TMathParse::SetAngleUnit(AngleUnit unit) {
    impl_->angle_factor = unit == AngleUnit::Degrees ? kDegree : 1.0;
}

void TMathParse::SetFormula(const TData& formula) {
    if (formula.kind() != TDataKind::String) return;
    impl_->KeepRunningFormula();
    impl_->formula = formula.text();
}
const std::string& TMathParse::Formula() const {
    return impl_->formula;
}

void TMathParse::SetArgumentSource(int k, ArgumentSource source) {
    if (k < 1) return;
    if (static_cast<std::size_t>(k) > impl_->sources.size()) {
        if (!source) return;
        impl_->sources.resize(static_cast<std::size_t>(k));
    }
    impl_->sources[k - 1] = std::move(source);
}

void TMathParse::SetResultHandler(EventHandler handler) {
    impl_->Replace(impl_->result_handler, std::move(handler));
}
void TMathParse::SetErrorHandler(EventHandler handler) {
    impl_->Replace(impl_->error_handler, std::move(handler));
}
void TMathParse::SetMessageBoxHook(MessageBoxHook hook) {
    impl_->message_box = std::move(hook);
}

void TMathParse::Calculate(const TData& command) {
    impl_->Calculate(command);
}

int TMathParse::ErrorKind() const {
    return impl_->error_kind;
}
std::int64_t TMathParse::ErrorPosition() const {
    return impl_->read_position;
}
double TMathParse::LastResult() const {
    return impl_->last_result;
}

}  // namespace varguna
