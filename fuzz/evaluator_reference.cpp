// The evaluator before its lean rewrite (tokenizer and recursive descent), unchanged but for
// its namespace and a message-box hook of its own; see evaluator_reference.h.
#include "evaluator_reference.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/extended.h"
#include "expr/low32.h"
#include "expr/rounding.h"
#include "expr/store_double.h"

namespace varguna::reference {

// Kind of the lookahead token. Invalid is also the state after Reset and whatever Next leaves when
// nothing matches; no grammar level accepts it, so it always ends as a syntax error.
enum class TTokenKind : std::uint8_t {
    End,          // end of the formula, or a character with code 1
    Integer,      // decimal digits
    Real,         // digits with a point and/or an exponent (blanks removed)
    Hex,          // hexadecimal digits without their prefix
    Name,         // lowercased name
    Punctuation,  // % ( ) , [ ] < > = <= >=
    Arithmetic,   // + - * / ^
    Invalid,      // outside the language, malformed number, operator followed by a sign
};

// Codes of the two-character punctuation tokens.
inline constexpr char kLessEqual = 'L';
// The codes 'L' and 'G' cannot be confused with letters, since letters always form Name tokens and
// never reach op_.
inline constexpr char kGreaterEqual = 'G';

// A one-token lookahead over a view: the parser calls Next to advance, reads the current token
// through kind, text and op, and uses cursor for error positions.
class TMathTokenizer {
  public:
    // Starts reading `formula` (which must outlive the reading) at its first character.
    void Reset(std::string_view formula) {
        // Only the view is stored; the caller keeps the text alive, which TImpl does with its
        // running copy.
        formula_ = formula;
        next_ = 0;
        kind_ = TTokenKind::Invalid;
        op_ = 0;
        text_ = {};
    }

    // Reads the next token into the lookahead.
    void Next();

    TTokenKind kind() const { return kind_; }
    // The number as written with blanks removed, the hexadecimal digits, or the name as written
    // (compare names without regard to ASCII case). Valid until the next token is read.
    std::string_view text() const { return text_; }
    // The character of a punctuation or arithmetic token (kLessEqual, kGreaterEqual for the pairs);
    // 0 for other kinds.
    char op() const { return op_; }
    // Comparing the kind too keeps op 0 of other kinds from matching.
    bool Is(TTokenKind kind, char op) const { return kind_ == kind && op_ == op; }
    bool IsPunctuation(char op) const { return Is(TTokenKind::Punctuation, op); }

    // 1-based index of the next character to read.
    std::int64_t cursor() const { return static_cast<std::int64_t>(next_) + 1; }

  private:
    // Peek reads without bounds checks, so every caller tests AtEnd first.
    bool AtEnd() const { return next_ >= formula_.size(); }
    // Read as unsigned so bytes from 0x80 upward compare as 128-255, as IsNameStart's c >= 0xC0
    // needs.
    unsigned char Peek() const { return static_cast<unsigned char>(formula_[next_]); }
    void SkipBlanks();
    void SkipDigits();
    void ReadNumber();
    void ReadHex();
    void ReadName();

    std::string_view formula_;
    // Only ever advances; cursor() reports it plus one.
    std::size_t next_ = 0;  // 0-based index of the next character
    TTokenKind kind_ = TTokenKind::Invalid;
    char op_ = 0;
    // Points either into formula_ or into compact_.
    std::string_view text_;
    // Reused by each number written with blanks, so the previous such text_ is overwritten.
    std::string compact_;  // a number with blanks inside, blanks removed
};

namespace {

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(unsigned char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsBlank(unsigned char c) {
    // Only space and tab count; a newline or carriage return is an Invalid token.
    return c == ' ' || c == '\t';
}
// Latin letters, "_" and the Cyrillic letters of Windows-1251 (0xC0-0xFF).
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xC0;
}

}  // namespace

void TMathTokenizer::SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++next_;
}

void TMathTokenizer::SkipDigits() {
    while (!AtEnd() && IsDigit(Peek())) ++next_;
}

void TMathTokenizer::Next() {
    text_ = {};
    kind_ = TTokenKind::Invalid;
    op_ = 0;
    SkipBlanks();
    // A byte with code 1 ends the formula wherever it stands: "2\x01junk" calculates 2.
    if (AtEnd() || Peek() == 1) {
        kind_ = TTokenKind::End;
        return;
    }
    const unsigned char c = Peek();
    // The hex test comes before the digit test so "0x1F" is not read as 0 followed by the name
    // x1F. Only a lowercase x counts: "0X1" reads 0 and then the name X1.
    if (c == '$' || (c == '0' && next_ + 1 < formula_.size() && formula_[next_ + 1] == 'x')) {
        ReadHex();
        return;
    }
    if (IsDigit(c) || c == '.') {
        ReadNumber();
        return;
    }
    if (IsNameStart(c)) {
        ReadName();
        return;
    }
    switch (c) {
        case '%':
        case '(':
        case ')':
        case ',':
        case '[':
        case ']':
        case '=':
            ++next_;
            kind_ = TTokenKind::Punctuation;
            op_ = static_cast<char>(c);
            return;
        case '<':
        case '>':
            ++next_;
            kind_ = TTokenKind::Punctuation;
            op_ = static_cast<char>(c);
            // "<=" and ">=" become one token; blanks between the two characters split them.
            if (!AtEnd() && Peek() == '=') {
                ++next_;
                op_ = c == '<' ? kLessEqual : kGreaterEqual;
            }
            return;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            ++next_;
            // Blanks after the operator are skipped before looking for a sign. In "2* -3" the
            // token stays Invalid with the cursor at the '-', so a signed operand after an
            // operator needs brackets.
            SkipBlanks();
            // A sign right after an arithmetic operator spoils the operator.
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) return;
            kind_ = TTokenKind::Arithmetic;
            op_ = static_cast<char>(c);
            return;
        // The character is not consumed, so the error position points just before it.
        default:
            // Outside the language: the character is not consumed.
            return;
    }
}

void TMathTokenizer::ReadHex() {
    // Skips one character for '$' and two for "0x"; with no digits after the prefix, the token
    // stays Invalid with the prefix consumed.
    next_ += formula_[next_] == '$' ? 1 : 2;
    const std::size_t start = next_;
    while (!AtEnd() && IsHexDigit(Peek())) ++next_;
    if (next_ == start) return;
    text_ = formula_.substr(start, next_ - start);
    kind_ = TTokenKind::Hex;
}

// "5." and ".5" are Real and "5" is Integer. Blanks after the mantissa are skipped even when no
// exponent follows, so cursor can already point past them.
void TMathTokenizer::ReadNumber() {
    const std::size_t start = next_;
    SkipDigits();
    kind_ = TTokenKind::Integer;
    if (!AtEnd() && Peek() == '.') {
        ++next_;
        SkipDigits();
        if (next_ - start == 1) {  // a point alone
            kind_ = TTokenKind::Invalid;
            return;
        }
        kind_ = TTokenKind::Real;
    }
    const std::size_t mantissa_end = next_;
    SkipBlanks();
    // Any 'e' or 'E' after a number, even after blanks, starts an exponent: "3 exp(1)" finds no
    // exponent digit and becomes Invalid.
    if (AtEnd() || (Peek() != 'e' && Peek() != 'E')) {
        text_ = formula_.substr(start, mantissa_end - start);
        return;
    }
    // The exponent part; blanks around "e" and the sign are allowed and dropped.
    bool blanks = next_ != mantissa_end;
    const std::size_t e_at = next_++;
    std::size_t before = next_;
    SkipBlanks();
    blanks = blanks || next_ != before;
    // npos marks a missing sign.
    std::size_t sign_at = std::string_view::npos;
    if (!AtEnd() && (Peek() == '+' || Peek() == '-')) sign_at = next_++;
    before = next_;
    SkipBlanks();
    blanks = blanks || next_ != before;
    if (AtEnd() || !IsDigit(Peek())) {
        kind_ = TTokenKind::Invalid;
        return;
    }
    const std::size_t digits_at = next_;
    SkipDigits();
    kind_ = TTokenKind::Real;
    // Without blanks the text is a slice of the formula and costs no copy.
    if (!blanks) {
        text_ = formula_.substr(start, next_ - start);
        return;
    }
    // Joins the pieces without their blanks: "1.5 e - 3" becomes "1.5e-3".
    compact_.assign(formula_.substr(start, mantissa_end - start));
    compact_.push_back(formula_[e_at]);
    if (sign_at != std::string_view::npos) compact_.push_back(formula_[sign_at]);
    compact_.append(formula_.substr(digits_at, next_ - digits_at));
    text_ = compact_;
}

void TMathTokenizer::ReadName() {
    const std::size_t start = next_;
    while (!AtEnd() && (IsNameStart(Peek()) || IsDigit(Peek()))) ++next_;
    // The name keeps its case as written; LookupWord folds it.
    text_ = formula_.substr(start, next_ - start);
    kind_ = TTokenKind::Name;
}

namespace {

// Raised by the language's own checks; everything else that goes wrong while evaluating is a
// calculation error.
struct TSyntaxFailure {};
// A failed argument read or collection access.
struct TArgumentFailure {};

// Deepest nesting of brackets and function calls. Each level costs a handful of stack frames,
// so this stays far from the stack's end even with sanitizer-sized frames.
constexpr int kMaxNesting = 256;

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;
// Multiplies angles before cos, sin, tg and ctg, and divides the results of the arc functions.
constexpr double kDegree = 0.017453292519943295;  // pi/180
// lg divides the binary logarithm by this value.
const TExtended kLog2Of10 =
    TExtended::FromLongDouble(3.321928094887362347870319429489390175864831393L);
const TExtended kTwoTo63 = 9223372036854775808.0;

// The math library's functions, in the platform's widest type rounded back to the extended type.
TExtended LibraryLog(TExtended x) {
    // Each wrapper widens to long double, calls the std function and converts back to the extended
    // type.
    return TExtended::FromLongDouble(std::log(x.ToLongDouble()));
}
TExtended LibraryLog2(TExtended x) {
    return TExtended::FromLongDouble(std::log2(x.ToLongDouble()));
}
TExtended LibraryExp(TExtended x) {
    return TExtended::FromLongDouble(std::exp(x.ToLongDouble()));
}
TExtended LibraryCos(TExtended x) {
    return TExtended::FromLongDouble(std::cos(x.ToLongDouble()));
}
TExtended LibrarySin(TExtended x) {
    return TExtended::FromLongDouble(std::sin(x.ToLongDouble()));
}
TExtended LibraryTan(TExtended x) {
    return TExtended::FromLongDouble(std::tan(x.ToLongDouble()));
}
TExtended LibraryAtan2(TExtended y, TExtended x) {
    return TExtended::FromLongDouble(std::atan2(y.ToLongDouble(), x.ToLongDouble()));
}
// Toward zero, from the 64-bit truncation; beyond 2^63 (and infinities, NaN) the value itself.
TExtended Truncate(TExtended x) {
    // The negated test also catches NaN, which is returned unchanged.
    if (!(Abs(x) < kTwoTo63)) return x;
    const TExtended whole = *x.ToInt64Truncated();
    // Keeps the sign of a zero result: -0.5 gives -0.
    return whole == TExtended(0.0) ? (x.SignBit() ? -TExtended(0.0) : TExtended(0.0)) : whole;
}

// The words of the language: constants, operator words and function names.
enum class TWord : std::uint8_t {
    None,
    Pi,
    E,
    Div,
    Mod,
    And,
    Or,
    Xor,
    // IsFunction treats this enumerator and every later one as a function, so words that are not
    // functions must stay before it.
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

struct TWordName {
    std::string_view name;
    TWord word;
};

// Searched linearly, with the first match winning; every entry is lowercase, as SameName requires.
constexpr TWordName kWords[] = {
    {"pi", TWord::Pi},         {"e", TWord::E},         {"div", TWord::Div},
    {"mod", TWord::Mod},       {"and", TWord::And},     {"or", TWord::Or},
    {"xor", TWord::Xor},       {"cos", TWord::Cos},     {"sin", TWord::Sin},
    {"tg", TWord::Tg},         {"ctg", TWord::Ctg},     {"arccos", TWord::Arccos},
    {"arcsin", TWord::Arcsin}, {"arctg", TWord::Arctg}, {"arcctg", TWord::Arcctg},
    {"atan", TWord::Atan},     {"ch", TWord::Ch},       {"sh", TWord::Sh},
    {"th", TWord::Th},         {"cth", TWord::Cth},     {"arcch", TWord::Arcch},
    {"arcsh", TWord::Arcsh},   {"arcth", TWord::Arcth}, {"arccth", TWord::Arccth},
    {"log", TWord::Log},       {"lg", TWord::Lg},       {"ln", TWord::Ln},
    {"exp", TWord::Exp},       {"sqr", TWord::Sqr},     {"sqrt", TWord::Sqrt},
    {"abs", TWord::Abs},       {"sign", TWord::Sign},   {"round", TWord::Round},
    {"frac", TWord::Frac},     {"trunc", TWord::Trunc}, {"min", TWord::Min},
    {"max", TWord::Max},
};

// Names are compared after turning ASCII capitals into small letters; other bytes (Cyrillic
// letters among them) compare as they are and so never match.
bool SameName(std::string_view word, std::string_view name) {
    if (word.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // Only the formula's character is folded; the table word is compared as stored.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// Unknown names, Cyrillic ones among them, give None.
TWord LookupWord(std::string_view name) {
    for (const TWordName& w : kWords) {
        if (SameName(w.name, name)) return w.word;
    }
    return TWord::None;
}

// How many arguments a function takes.
enum class TArity { One, Two, OneOrTwo, OneOrMore };

// Every function word not listed takes one argument; words that are not functions never get here,
// since Primary checks IsFunction first.
TArity ArityOf(TWord fn) {
    switch (fn) {
        case TWord::Atan:
        case TWord::Log:
            return TArity::Two;
        case TWord::Round:
        case TWord::Frac:
        case TWord::Trunc:
            return TArity::OneOrTwo;
        case TWord::Min:
        case TWord::Max:
            return TArity::OneOrMore;
        default:
            return TArity::One;
    }
}

bool IsFunction(TWord w) {
    return w >= TWord::Cos;
}

// Only an exact zero divisor throws; Calculate's catch-all reports it as a calculation error.
TExtended Divide(TExtended a, TExtended b) {
    if (b == TExtended(0.0)) throw TDivisionByZeroError();
    return a / b;
}

// Natural and binary logarithms: of zero a division by zero, of a negative number invalid.
TExtended Ln(TExtended x) {
    if (x == TExtended(0.0)) throw TDivisionByZeroError();
    if (x < TExtended(0.0)) throw TInvalidOperationError();
    return LibraryLog(x);
}
TExtended Log2(TExtended x) {
    if (x == TExtended(0.0)) throw TDivisionByZeroError();
    if (x < TExtended(0.0)) throw TInvalidOperationError();
    return LibraryLog2(x);
}
// -0 passes, since -0 < 0 is false.
TExtended CheckedSqrt(TExtended x) {
    if (x < TExtended(0.0)) throw TInvalidOperationError();
    return Sqrt(x);
}

// a ^ b as the language defines it.
double Power(double a, double b) {
    // The fast path is taken only when b is a whole number that the low 32 bits reproduce exactly;
    // 2.5 and 2^32+1 take the library path.
    const std::int32_t n = Low32(RoundToInt64Strict(b));
    if (static_cast<double>(n) == b) {
        TExtended base = a;
        // n <= 0 includes 0, so 0^0 and 0^-2 are divisions by zero, while 5^0 is 1 (base 0.2, no
        // bits, result 1).
        if (n <= 0) base = Divide(TExtended(1.0), base);
        // Negating in unsigned arithmetic gives 2^31 for the smallest int32 without overflow.
        std::uint32_t m =
            n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
        TExtended result = TExtended(1.0);
        // Square and multiply: 3^5 has bits 101, so result 3, base 9, then 81, and finally result
        // 3*81 = 243.
        while (m != 0) {
            if (m & 1u) result *= base;
            m >>= 1;
            // The last squaring is skipped, since no remaining bit uses it.
            if (m != 0) base *= base;
        }
        return StoreDouble(result);
    }
    // A positive non-integer power of 0 is 0 before Ln(0) could throw. A negative base with a
    // non-integer exponent fails in Ln as invalid.
    if (a == 0.0 && b > 0.0) return 0.0;
    return StoreDouble(LibraryExp(TExtended(b) * Ln(a)));
}

double IntegerDivision(double a, double b, bool remainder) {
    const std::int64_t right = RoundToInt64Strict(b);
    const std::int64_t left = RoundToInt64Strict(a);
    // Both operands are converted before the zero test.
    if (right == 0) throw TDivisionByZeroError();
    return static_cast<double>(remainder ? left % right : left / right);
}

// The null request for plain reads; a namespace-scope object, so the reference stays valid.
const TData kNullValue;

std::string Cp1251(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

}  // namespace

// Holds the settings made through TMathParse, the state a calculation leaves for the next one, and
// one calculation's working state. The grammar methods each parse one level and return its value,
// throwing to abort.
struct TMathParse::TImpl {
    // Settings.
    int argument_count = 5;
    std::string formula;
    int result_kind = 1;
    double default_value = 0.0;
    double angle_factor = 1.0;
    // Grows only as far as the highest argument a source was set for.
    std::vector<TArgumentSource> sources;  // index k-1 for argument k
    TEventHandler result_handler;
    TEventHandler error_handler;
    TMessageBoxHook message_box;

    // State kept between calculations.
    double last_result = 0.0;
    // -1 after success or SetDefault, 1 during a calculation, and the error position after a
    // failure.
    std::int64_t read_position = -1;
    int error_kind = kNoError;

    // State of one calculation.
    std::string running;  // the formula being evaluated (a source may replace `formula` meanwhile)
    TMathTokenizer token;
    // Argument k's value is cached when cached_in[k] equals this calculation's number; the tables
    // grow only as far as the highest argument actually read.
    std::vector<double> cached_values;
    // calculation_number is incremented before each calculation, so the zero-filled new entries
    // never match, and nothing has to be cleared between calculations.
    std::vector<std::uint64_t> cached_in;
    std::uint64_t calculation_number = 0;
    // The value that came with the calculate command: the fallback for argument reads, spent
    // after its first use. It is read in place, since it outlives the calculation.
    const TData* command = nullptr;
    // Set by the first plain read that gets no answer from its source.
    bool command_spent = false;
    int nesting = 0;

    void Calculate(const TData& command_value);

    // Grammar levels, loosest first.
    double Comparison();
    double Sum();
    double Product();
    double PowerLevel();
    double Signed();
    double Logic();
    double Primary();
    double Argument();
    double Function(TWord fn);

    // Reading arguments.
    const TArgumentSource* Source(int k) const {
        // Returns null for k outside the table and for an empty source.
        if (k < 1 || static_cast<std::size_t>(k) > sources.size() || !sources[k - 1]) {
            return nullptr;
        }
        return &sources[k - 1];
    }
    double PlainArgument(int k);
    double RequestArgument(int k, double x);
    double ArrayArgument(int k, double i);
    double MatrixArgument(int k, double i, double j);

    [[noreturn]] static void Syntax() { throw TSyntaxFailure(); }
    // Does not advance; callers call Next themselves.
    void Expect(char op) {
        if (!token.IsPunctuation(op)) Syntax();
    }
    // Counts one level of brackets; beyond the limit the formula is refused where it stands.
    struct TNestingGuard {
        // Increments before checking, so the level beyond the limit is the one refused.
        explicit TNestingGuard(TImpl& owner) : impl(owner) {
            if (++impl.nesting > kMaxNesting) Syntax();
        }
        ~TNestingGuard() { --impl.nesting; }
        TImpl& impl;
    };
};

void TMathParse::TImpl::Calculate(const TData& command_value) {
    command = &command_value;
    command_spent = false;
    ++calculation_number;
    // A failed calculation leaves read_position at its error position, so the next calculation
    // resets last_result to the default; %0 then gives the default rather than the result from
    // before the failure. Initially and after SetDefault read_position is -1, so %0 starts from
    // last_result as set.
    if (read_position != -1) last_result = default_value;
    read_position = 1;
    error_kind = kNoError;
    // A nesting guard whose constructor throws is never destroyed, so its increment is not undone;
    // this reset clears that before each calculation.
    nesting = 0;
    // The tokenizer holds a view, not a copy, so it reads the private copy in running; a source
    // that calls SetFormula meanwhile changes only what the next calculation evaluates.
    running = formula;
    // Reset must follow the copy into running, since the view points into that string.
    token.Reset(running);

    double value = 0.0;
    std::int32_t integer_value = 0;
    int failure = kNoError;
    try {
        // Primes the lookahead; every grammar level expects the current token to be its first one.
        token.Next();
        value = Comparison();
        // Anything left after a complete expression is refused, for example "1 2" or "%0(1)".
        if (token.kind() != TTokenKind::End) Syntax();
        // The integer conversion stays inside the try, so anything it throws is reported like the
        // other failures.
        if (result_kind == 0) integer_value = Low32(RoundToInt64Strict(value));
    } catch (const TSyntaxFailure&) {
        // This clause must precede the catch-all, which otherwise would turn language errors into
        // calculation errors.
        failure = kSyntaxError;
    } catch (...) {
        // Library errors such as TDivisionByZeroError, TInvalidOperationError and TOverflowError,
        // and TArgumentFailure, all land here.
        failure = kCalculationError;
    }
    // The command pointer is valid only for the duration of this call.
    command = nullptr;

    if (failure == kNoError) {
        last_result = value;
        read_position = -1;
        // A copy is called, so the handler may replace itself through SetResultHandler while it
        // runs.
        const TEventHandler handler = result_handler;
        if (handler) handler(result_kind == 0 ? TData::Integer(integer_value) : TData::Real(value));
        return;
    }
    // cursor()-1 is the 0-based index of the next unread character, the number of characters
    // consumed. For "1/0", Primary reads 0 and advances to End before Divide throws, so the
    // position is 3. For "12#" the '#' is not consumed, so it is 2.
    read_position = token.cursor() - 1;
    error_kind = failure;
    // An error handler takes precedence; the message box hook is used only when no error handler
    // is set.
    if (error_handler) {
        const TEventHandler handler = error_handler;
        handler(TData::Integer(failure));
        return;
    }
    const TMessageBoxHook hook = message_box;
    if (hook) {
        // The Russian texts are converted from UTF-8 to Windows-1251 bytes, and the box text
        // always ends with the decimal error position.
        std::string text =
            Cp1251(failure == kSyntaxError ? "Ошибка синтаксиса в элементе MathParser\r\n"
                                             "Обнаружена в позиции "
                                           : "Ошибка вычисления в элементе MathParser\r\n"
                                             "Обнаружена в позиции ");
        text += std::to_string(read_position);
        hook(text, "String-Debug");
    }
}

// Comparisons chain left to right on 1.0/0.0 results: "1<2<3" is (1<2)<3, which is 1. Any
// comparison with a NaN gives 0.
double TMathParse::TImpl::Comparison() {
    double a = Sum();
    for (;;) {
        // The kind is tested before op because op() is 0 for other kinds.
        if (token.kind() != TTokenKind::Punctuation) return a;
        const char op = token.op();
        if (op != '<' && op != '>' && op != '=' && op != kLessEqual && op != kGreaterEqual)
            return a;
        token.Next();
        const double b = Sum();
        bool holds = false;
        switch (op) {
            case '<':
                holds = a < b;
                break;
            case '>':
                holds = a > b;
                break;
            case '=':
                holds = a == b;
                break;
            case kLessEqual:
                holds = a <= b;
                break;
            default:
                holds = a >= b;
                break;
        }
        a = holds ? 1.0 : 0.0;
    }
}

// Each step is done in the extended type and then rounded to double by StoreDouble, so
// intermediate sums are always doubles.
double TMathParse::TImpl::Sum() {
    double a = Product();
    for (;;) {
        if (token.kind() != TTokenKind::Arithmetic) return a;
        const char op = token.op();
        if (op != '+' && op != '-') return a;
        token.Next();
        const double b = Product();
        a = StoreDouble(op == '+' ? TExtended(a) + TExtended(b) : TExtended(a) - TExtended(b));
    }
}

double TMathParse::TImpl::Product() {
    double a = PowerLevel();
    for (;;) {
        char op = 0;
        if (token.kind() == TTokenKind::Arithmetic && (token.op() == '*' || token.op() == '/')) {
            // div and mod are Name tokens; the local codes 'd' and 'm' keep them apart from '*'
            // and '/'.
            op = token.op();
        } else if (token.kind() == TTokenKind::Name) {
            const TWord w = LookupWord(token.text());
            if (w == TWord::Div) op = 'd';
            if (w == TWord::Mod) op = 'm';
        }
        if (op == 0) return a;
        token.Next();
        const double b = PowerLevel();
        switch (op) {
            case '*':
                a = StoreDouble(TExtended(a) * TExtended(b));
                break;
            case '/':
                a = StoreDouble(Divide(a, b));
                break;
            default:
                // div and mod work on rounded integers. They truncate toward zero as C++ does: "-7
                // div 2" is -3 and "-7 mod 2" is -1.
                a = IntegerDivision(a, b, op == 'm');
                break;
        }
    }
}

// Left-associative, so "2^3^2" is 64. Each operand is a Signed, so "-2^2" is (-2)^2 = 4.
double TMathParse::TImpl::PowerLevel() {
    double a = Signed();
    while (token.Is(TTokenKind::Arithmetic, '^')) {
        token.Next();
        const double b = Signed();
        a = Power(a, b);
    }
    return a;
}

// Only one sign is taken here; a second sign such as "--3" is already refused by the tokenizer.
double TMathParse::TImpl::Signed() {
    if (token.Is(TTokenKind::Arithmetic, '-')) {
        token.Next();
        // The sign applies to the whole Logic result: "-1 and 0" is -(1 and 0), that is -0.
        return -Logic();
    }
    if (token.Is(TTokenKind::Arithmetic, '+')) token.Next();
    return Logic();
}

// and/or/xor bind tighter than ^ and the sign. "2^3 and 0" is 2^(3 and 0) = 1. Operands are
// Primaries, so a signed operand needs brackets. Any nonzero value, NaN included, counts as true.
double TMathParse::TImpl::Logic() {
    double a = Primary();
    for (;;) {
        if (token.kind() != TTokenKind::Name) return a;
        const TWord w = LookupWord(token.text());
        if (w != TWord::And && w != TWord::Or && w != TWord::Xor) return a;
        token.Next();
        const double b = Primary();
        const bool x = a != 0.0;
        const bool y = b != 0.0;
        const bool r = w == TWord::And ? (x && y) : w == TWord::Or ? (x || y) : (x != y);
        a = r ? 1.0 : 0.0;
    }
}

double TMathParse::TImpl::Primary() {
    switch (token.kind()) {
        case TTokenKind::Integer:
        case TTokenKind::Real: {
            // The literal's value counts once the token after it has been read.
            double value = 0.0;
            // Any exception from TextToReal other than TOverflowError leaves at once, before the
            // token advances.
            bool overflow = false;
            try {
                value = TextToReal(token.text());
            } catch (const TOverflowError&) {
                overflow = true;
            }
            token.Next();
            if (overflow) throw TOverflowError();
            return value;
        }
        case TTokenKind::Hex: {
            // The value accumulates in 32 unsigned bits, so only the last eight digits count. The
            // result is then read as signed: "$FFFFFFFF" yields -1.
            std::uint32_t value = 0;
            for (char c : token.text()) {
                // c is known to be a hex digit, so anything above 'F' is a small letter a-f.
                const unsigned digit = c <= '9'   ? static_cast<unsigned>(c - '0')
                                       : c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                  : static_cast<unsigned>(c - 'a' + 10);
                value = value * 16u + digit;
            }
            token.Next();
            return static_cast<std::int32_t>(value);
        }
        case TTokenKind::Punctuation:
            if (token.op() == '(') {
                // The guard lives until the closing bracket is consumed, counting this bracket
                // level during the inner Comparison.
                TNestingGuard guard(*this);
                token.Next();
                const double value = Comparison();
                Expect(')');
                token.Next();
                return value;
            }
            // Argument consumes the '%' itself.
            if (token.op() == '%') return Argument();
            // Other punctuation in operand position, such as ')' or ',', is a syntax error.
            Syntax();
            break;
        case TTokenKind::Name: {
            const TWord w = LookupWord(token.text());
            if (w == TWord::Pi || w == TWord::E) {
                token.Next();
                return w == TWord::Pi ? kPi : kE;
            }
            // Operator words such as div or and, and unknown names, are refused in operand
            // position.
            if (!IsFunction(w)) Syntax();
            return Function(w);
        }
        default:
            // End, Invalid and Arithmetic tokens (a stray '*', for instance) cannot start an
            // operand.
            Syntax();
    }
}

double TMathParse::TImpl::Argument() {
    // Blanks may follow the '%'. The number must be an Integer token, so "%1.5" and "%$1" are
    // syntax errors.
    token.Next();
    if (token.kind() != TTokenKind::Integer) Syntax();
    // The argument number; anything beyond the count is refused before reading on.
    std::int64_t k = 0;
    // The bound is checked after each digit, so a long digit run cannot overflow k. With a count
    // of 5, "%12" fails at the digit 2; leading zeros as in "%03" pass.
    for (char c : token.text()) {
        k = k * 10 + (c - '0');
        if (k > argument_count) Syntax();
    }
    token.Next();
    // %0 never asks a source and takes no brackets; a following "(" is left for the callers and
    // ends as a syntax error.
    if (k == 0) return last_result;
    const int index = static_cast<int>(k);
    if (token.IsPunctuation('(')) {
        TNestingGuard guard(*this);
        token.Next();
        const double x = Comparison();
        // A missing bracket is a syntax error before the source is asked.
        Expect(')');
        // The source is asked while ')' is still the current token, and the token after it is read
        // only afterwards.
        const double value = RequestArgument(index, x);
        token.Next();
        return value;
    }
    if (token.IsPunctuation('[')) {
        TNestingGuard guard(*this);
        token.Next();
        const double i = Comparison();
        const bool matrix = token.IsPunctuation(',');
        double j = 0.0;
        if (matrix) {
            token.Next();
            j = Comparison();
        }
        // A missing bracket is a syntax error before the collection is read.
        Expect(']');
        // A comma after the first index selects the matrix form %k[i,j].
        const double value = matrix ? MatrixArgument(index, i, j) : ArrayArgument(index, i);
        token.Next();
        return value;
    }
    return PlainArgument(index);
}

// The cache holds a value for each k, keyed by calculation number, so a source is called at most
// once per argument per calculation: "%1+%1" asks once.
double TMathParse::TImpl::PlainArgument(int k) {
    const auto slot = static_cast<std::size_t>(k);
    if (slot >= cached_in.size()) {
        // The tables are indexed by k itself; slot 0 stays unused.
        cached_in.resize(slot + 1, 0);
        cached_values.resize(slot + 1);
    }
    if (cached_in[slot] == calculation_number) return cached_values[slot];
    double value = 0.0;
    bool answered = false;
    if (const TArgumentSource* source = Source(k)) {
        // A null request marks a plain read, as opposed to %k(x).
        const TData answer = (*source)(kNullValue);
        // Break means no answer, just like an unconnected source.
        if (!answer.IsBreak()) {
            value = ValueAsReal(answer);
            answered = true;
        }
    }
    // Only the first unanswered read gets the command value; later unanswered arguments get 0.0.
    // With %1 and %2 unconnected and the command "7", "%1+%2" is 7.
    if (!answered && !command_spent) {
        command_spent = true;
        value = ValueAsReal(*command);
    }
    cached_values[slot] = value;
    cached_in[slot] = calculation_number;
    return value;
}

// An unconnected source yields 0.0 without error, while a connected one answering null fails the
// calculation.
double TMathParse::TImpl::RequestArgument(int k, double x) {
    const TArgumentSource* source = Source(k);
    if (source == nullptr) return 0.0;
    const TData answer = (*source)(TData::Real(x));
    if (answer.IsNull()) throw TArgumentFailure();
    return ValueAsReal(answer);
}

// The index is handed to Item as the real it evaluated to, without rounding. Every failure here
// (no source, no array, an Item that returns false) becomes a calculation error.
double TMathParse::TImpl::ArrayArgument(int k, double i) {
    const TArgumentSource* source = Source(k);
    if (source == nullptr) throw TArgumentFailure();
    const TData answer = (*source)(kNullValue);
    if (answer.kind() != TDataKind::Array || answer.array() == nullptr) throw TArgumentFailure();
    TData element;
    if (!answer.array()->Item(TData::Real(i), element)) throw TArgumentFailure();
    return ValueAsReal(element);
}

double TMathParse::TImpl::MatrixArgument(int k, double i, double j) {
    // Matrix indices are rounded to 32-bit integers before the source is even asked.
    const std::int32_t row = Low32(RoundToInt64Strict(i));
    const std::int32_t column = Low32(RoundToInt64Strict(j));
    const TArgumentSource* source = Source(k);
    if (source == nullptr) throw TArgumentFailure();
    const TData answer = (*source)(kNullValue);
    if (answer.kind() != TDataKind::Matrix || answer.matrix() == nullptr) throw TArgumentFailure();
    const TData element = answer.matrix()->Item(row, column);
    if (element.IsNull()) throw TArgumentFailure();
    return ValueAsReal(element);
}

double TMathParse::TImpl::Function(TWord fn) {
    // After the name, the next token must be '('; "sin 1" is a syntax error.
    token.Next();
    Expect('(');
    // The guard is built after Expect, so a missing bracket fails before nesting is counted.
    TNestingGuard guard(*this);
    token.Next();
    // The closing bracket is checked only at the end, so "ln(0" reports a calculation error rather
    // than a syntax error. Surplus arguments, as in "sin(1,2)", fail there too.
    const TExtended x = Comparison();
    const TExtended f = angle_factor;
    double result = 0.0;

    switch (ArityOf(fn)) {
        case TArity::Two: {
            if (!token.IsPunctuation(',')) Syntax();
            token.Next();
            const TExtended y = Comparison();
            if (fn == TWord::Atan) {
                // The first argument is atan2's first operand, and dividing by the factor converts
                // from radians: in degrees atan(1,1) is 45.
                result = StoreDouble(LibraryAtan2(x, y) / f);
            } else {  // log(b, x)
                // log(b, x) is log2(x)/log2(b): log(2, 8) is 3. Base 1 makes the divisor 0 and so
                // a division by zero.
                result = StoreDouble(Divide(Log2(y), Log2(x)));
            }
            break;
        }
        case TArity::OneOrTwo: {
            // The step defaults to 1, and a step of 0 is a division by zero. round(7, 5): 7/5 =
            // 1.4, which becomes 1, giving 5. frac(7, 5): (1.4 - 1)*5 = 2.
            TExtended step = TExtended(1.0);
            if (token.IsPunctuation(',')) {
                token.Next();
                step = Comparison();
            }
            const TExtended t = Divide(x, step);
            if (fn == TWord::Round) {
                result = StoreDouble(RoundToInt64Strict(t) * step);
            } else if (fn == TWord::Trunc) {
                result = StoreDouble(TruncToInt64Strict(t) * step);
            } else {
                result = StoreDouble((t - Truncate(t)) * step);
            }
            break;
        }
        case TArity::OneOrMore: {
            // Values compare as doubles. A single argument returns itself, a NaN never replaces
            // the current best, and on ties the earlier value stays: min(3,1,2) is 1.
            double best = static_cast<double>(x);
            while (token.IsPunctuation(',')) {
                token.Next();
                const double v = Comparison();
                if (fn == TWord::Min ? v < best : v > best) best = v;
            }
            result = best;
            break;
        }
        case TArity::One: {
            switch (fn) {
                case TWord::Cos:
                case TWord::Sin: {
                    // The angle is converted by the factor and rounded to double first. Magnitudes
                    // of 2^63 or more, and NaN, give 0 for cos and sin but an error for tg and
                    // ctg.
                    const TExtended t = StoreDouble(x * f);
                    if (!(Abs(t) < kTwoTo63)) {
                        result = 0.0;
                    } else {
                        result = StoreDouble(fn == TWord::Cos ? LibraryCos(t) : LibrarySin(t));
                    }
                    break;
                }
                case TWord::Tg:
                case TWord::Ctg: {
                    const TExtended t = StoreDouble(x * f);
                    if (!(Abs(t) < kTwoTo63)) throw TInvalidOperationError();
                    const TExtended tangent = LibraryTan(t);
                    // ctg is 1/tan, so a tangent of exactly 0 (ctg(0)) is a division by zero.
                    result =
                        StoreDouble(fn == TWord::Tg ? tangent : Divide(TExtended(1.0), tangent));
                    break;
                }
                case TWord::Arccos:
                    // |x| > 1 makes the root negative and invalid; arccos(-1) is atan2(0, -1),
                    // which is pi in radians.
                    result = StoreDouble(LibraryAtan2(CheckedSqrt(TExtended(1.0) - x * x), x) / f);
                    break;
                case TWord::Arcsin:
                    result = StoreDouble(LibraryAtan2(x, CheckedSqrt(TExtended(1.0) - x * x)) / f);
                    break;
                case TWord::Arctg:
                    result = StoreDouble(LibraryAtan2(x, TExtended(1.0)) / f);
                    break;
                case TWord::Arcctg:
                    // atan2(1, x) keeps the result between 0 and pi: arcctg(0) is pi/2.
                    result = StoreDouble(LibraryAtan2(TExtended(1.0), x) / f);
                    break;
                case TWord::Ch:
                case TWord::Sh: {
                    // e is rounded to double; when it rounds to 0 for a very negative x, Divide
                    // reports a division by zero.
                    const TExtended e = StoreDouble(LibraryExp(x));
                    const TExtended inverse = Divide(TExtended(1.0), e);
                    result =
                        StoreDouble((fn == TWord::Ch ? e + inverse : e - inverse) / TExtended(2.0));
                    break;
                }
                case TWord::Th:
                case TWord::Cth: {
                    // Here e is exp(2x), so th(x) = (e-1)/(e+1); cth(0) has e-1 = 0 and is a
                    // division by zero.
                    const TExtended e = StoreDouble(LibraryExp(TExtended(2.0) * x));
                    result = StoreDouble(fn == TWord::Th
                                             ? Divide(e - TExtended(1.0), e + TExtended(1.0))
                                             : Divide(e + TExtended(1.0), e - TExtended(1.0)));
                    break;
                }
                case TWord::Arcch:
                    // For x < 1 the root is of a negative number and invalid; at x = -1 the sum is
                    // negative, which Ln refuses.
                    result = StoreDouble(Ln(x + CheckedSqrt(x * x - TExtended(1.0))));
                    break;
                case TWord::Arcsh:
                    result = StoreDouble(Ln(x + CheckedSqrt(x * x + TExtended(1.0))));
                    break;
                case TWord::Arcth:
                    // x = 1 is a division by zero, and |x| > 1 makes the ratio negative, which Ln
                    // refuses.
                    result = StoreDouble(Ln(Divide(TExtended(1.0) + x, TExtended(1.0) - x)) /
                                         TExtended(2.0));
                    break;
                case TWord::Arccth:
                    result = StoreDouble(Ln(Divide(x + TExtended(1.0), x - TExtended(1.0))) /
                                         TExtended(2.0));
                    break;
                case TWord::Lg:
                    // lg(100) is log2(100)/log2(10) = 2.
                    result = StoreDouble(Log2(x) / kLog2Of10);
                    break;
                case TWord::Ln:
                    result = StoreDouble(Ln(x));
                    break;
                case TWord::Exp:
                    result = StoreDouble(LibraryExp(x));
                    break;
                case TWord::Sqr:
                    result = StoreDouble(x * x);
                    break;
                case TWord::Sqrt:
                    result = StoreDouble(CheckedSqrt(x));
                    break;
                case TWord::Abs:
                    // No StoreDouble here; -0 >= 0 holds, so a negative zero is returned as it is.
                    result = static_cast<double>(x >= TExtended(0.0) ? x : -x);
                    break;
                case TWord::Sign:
                    // Zeros of either sign and NaN are returned unchanged.
                    result = x < TExtended(0.0)   ? -1.0
                             : x > TExtended(0.0) ? 1.0
                                                  : static_cast<double>(x);
                    break;
                default:
                    Syntax();
            }
            break;
        }
    }
    // The function has its value; only now is the closing bracket required.
    Expect(')');
    token.Next();
    return result;
}

// Creates the implementation with its defaults: five arguments, real results, radians.
TMathParse::TMathParse() : impl_(std::make_unique<TImpl>()) {}
TMathParse::~TMathParse() = default;

void TMathParse::SetArgumentCount(int count) {
    // A negative count is stored as 0, leaving only %0 usable.
    impl_->argument_count = count < 0 ? 0 : count;
}
int TMathParse::ArgumentCount() const {
    return impl_->argument_count;
}
void TMathParse::SetResultKind(int kind) {
    // Any kind other than 0 selects real results.
    impl_->result_kind = kind == 0 ? 0 : 1;
}

void TMathParse::SetDefault(double value) {
    // %0 must never hand out an infinity or NaN.
    if (!std::isfinite(value)) value = 0.0;
    // Also resets last_result and clears the error state, so the next calculation starts from this
    // value.
    impl_->default_value = value;
    impl_->last_result = value;
    impl_->read_position = -1;
    impl_->error_kind = kNoError;
}

void TMathParse::SetAngleUnit(TAngleUnit unit) {
    impl_->angle_factor = unit == TAngleUnit::Degrees ? kDegree : 1.0;
}

void TMathParse::SetFormula(const TData& formula) {
    // Values that are not texts are ignored and the previous formula stays.
    if (formula.kind() == TDataKind::String) impl_->formula = formula.text();
}
const std::string& TMathParse::Formula() const {
    return impl_->formula;
}

void TMathParse::SetArgumentSource(int k, TArgumentSource source) {
    // Numbers below 1 are ignored. Clearing a source beyond the table does not grow it, and
    // assigning an empty source disconnects argument k.
    if (k < 1) return;
    if (static_cast<std::size_t>(k) > impl_->sources.size()) {
        if (!source) return;
        impl_->sources.resize(static_cast<std::size_t>(k));
    }
    impl_->sources[k - 1] = std::move(source);
}

void TMathParse::SetResultHandler(TEventHandler handler) {
    impl_->result_handler = std::move(handler);
}
void TMathParse::SetErrorHandler(TEventHandler handler) {
    impl_->error_handler = std::move(handler);
}
void TMathParse::SetMessageBoxHook(TMessageBoxHook hook) {
    impl_->message_box = std::move(hook);
}

// Events are delivered synchronously, before this returns.
void TMathParse::Calculate(const TData& command) {
    impl_->Calculate(command);
}

int TMathParse::ErrorKind() const {
    return impl_->error_kind;
}
std::int64_t TMathParse::ErrorPosition() const {
    // Is -1 after a success or SetDefault; during a calculation a source calling this sees 1.
    return impl_->read_position;
}
// Holds the last successful result, or the default after SetDefault or once a calculation follows
// a failure.
double TMathParse::LastResult() const {
    return impl_->last_result;
}

}  // namespace varguna::reference
