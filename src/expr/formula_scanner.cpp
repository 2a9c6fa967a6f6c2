/*
 * Cuts a formula into tokens one at a time. Next() skips blanks, looks at the first character, and
 * either takes a single punctuation character itself or hands off to a reader for hexadecimal
 * numbers, decimal numbers, names, comparisons or arithmetic operators. Each reader advances next_
 * past what it accepts and sets kind_, symbol_ and text_. text_ points into the formula, or into
 * own_text_ when the token's text differs from what is written (a lowercased name, a number with
 * an exponent), so it changes with the next call. An Invalid token may have consumed some
 * characters or none.
 */
#include "expr/formula_scanner.h"

#include "expr/cp1251.h"

namespace varguna {
namespace {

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

}  // namespace

void TFormulaScanner::Next() {
    kind_ = TTokenKind::Invalid;
    symbol_ = TSymbol::None;
    text_ = {};
    SkipBlanks();
    // A character with code 1 ends the formula just like its real end, and next_ stays put, so
    // every later Next() gives End again.
    if (AtEnd() || Peek() == 1) {
        kind_ = TTokenKind::End;  // the end is never consumed
        return;
    }
    const unsigned char c = Peek();
    switch (c) {
        // Single-character punctuation breaks out of the switch and is consumed and marked as a
        // Symbol below; every other case returns after setting its own kind.
        case '%':
            symbol_ = TSymbol::Percent;
            break;
        case '(':
            symbol_ = TSymbol::LeftParen;
            break;
        case ')':
            symbol_ = TSymbol::RightParen;
            break;
        case ',':
            symbol_ = TSymbol::Comma;
            break;
        case '[':
            symbol_ = TSymbol::LeftBracket;
            break;
        case ']':
            symbol_ = TSymbol::RightBracket;
            break;
        case '<':
        case '>':
        case '=':
            ReadComparison(c);
            return;
        case '+':
            ReadOperator(TSymbol::Plus);
            return;
        case '-':
            ReadOperator(TSymbol::Minus);
            return;
        case '*':
            ReadOperator(TSymbol::Times);
            return;
        case '/':
            ReadOperator(TSymbol::Slash);
            return;
        case '^':
            ReadOperator(TSymbol::Caret);
            return;
        case '$':
            ReadHex();
            return;
        case '0':
            // Only a small x after 0 starts a hexadecimal number: "0X1" reads as the integer 0
            // followed by the name "x1".
            if (next_ + 1 < formula_.size() && formula_[next_ + 1] == 'x') {
                ReadHex();
            } else {
                ReadNumber();
            }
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
        // A leading point is allowed, so ".5" reads as Real; ReadNumber rejects a point with no
        // digits before or after it.
        case '.':
            ReadNumber();
            return;
        default:
            // A character that starts no token leaves kind_ Invalid and next_ unchanged, so
            // calling Next() again gives the same Invalid token.
            if (IsNameStart(c)) ReadName();
            return;  // outside the language: the character is not consumed
    }
    ++next_;
    kind_ = TTokenKind::Symbol;
}

void TFormulaScanner::SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++next_;
}

void TFormulaScanner::SkipDigits() {
    while (!AtEnd() && IsDigit(Peek())) ++next_;
}

// "$" or "0x", then at least one hexadecimal digit.
void TFormulaScanner::ReadHex() {
    // Next() has already checked the prefix, so formula_[next_] is either '$' or the '0' of "0x".
    // With no digit after the prefix, the prefix stays consumed and the token stays Invalid.
    next_ += formula_[next_] == '$' ? 1 : 2;
    const std::size_t start = next_;
    while (!AtEnd() && IsHexDigit(Peek())) ++next_;
    if (next_ == start) return;
    text_ = formula_.substr(start, next_ - start);
    kind_ = TTokenKind::Hex;
}

// Digits, an optional point with digits, then the blanks after them, then an optional exponent
// ("e" or "E", an optional sign, digits; blanks allowed around the letter and the sign, and left
// out of the token's text).
void TFormulaScanner::ReadNumber() {
    const std::size_t start = next_;
    SkipDigits();
    kind_ = TTokenKind::Integer;
    if (!AtEnd() && Peek() == '.') {
        ++next_;
        SkipDigits();
        // next_ - start == 1 means only the point was read; "5." passes with an empty fraction and
        // is Real.
        if (next_ - start == 1) {  // a point alone
            kind_ = TTokenKind::Invalid;
            return;
        }
        kind_ = TTokenKind::Real;
    }
    const std::size_t mantissa_end = next_;
    // Blanks after the mantissa are consumed even when no exponent follows, so consumed() counts
    // them: for "12  +", next_ ends at the plus.
    SkipBlanks();
    if (AtEnd() || (Peek() != 'e' && Peek() != 'E')) {
        text_ = formula_.substr(start, mantissa_end - start);
        return;
    }
    // Once an e is seen, the number is rebuilt in own_text_ so that the blanks around the letter
    // and the sign drop out: "1.5 e - 3" gives "1.5e-3".
    own_text_.assign(formula_.substr(start, mantissa_end - start));
    own_text_.push_back(formula_[next_++]);
    SkipBlanks();
    if (!AtEnd() && (Peek() == '+' || Peek() == '-')) own_text_.push_back(formula_[next_++]);
    SkipBlanks();
    // An e without digits after it, as in "2e" or "2e+", makes the whole token Invalid, with
    // everything up to that point consumed.
    if (AtEnd() || !IsDigit(Peek())) {
        kind_ = TTokenKind::Invalid;
        return;
    }
    const std::size_t digits = next_;
    SkipDigits();
    own_text_.append(formula_.substr(digits, next_ - digits));
    text_ = own_text_;
    // An integer with an exponent becomes Real: "3e2" reads as Real with text "3e2".
    kind_ = TTokenKind::Real;
}

void TFormulaScanner::ReadName() {
    own_text_.clear();
    while (!AtEnd() && (IsNameStart(Peek()) || IsDigit(Peek()))) {
        // Digits may follow the first character, so "x2" is one name while "2x" is an integer and
        // then a name.
        own_text_.push_back(LatinToLower(formula_[next_++]));
    }
    text_ = own_text_;
    kind_ = TTokenKind::Name;
}

// An arithmetic operator takes the blanks after it; a sign right after them spoils it.
void TFormulaScanner::ReadOperator(TSymbol symbol) {
    ++next_;
    SkipBlanks();
    // A following sign leaves kind_ Invalid and symbol_ None, with the operator and its blanks
    // consumed: in "2* -3" the star gives Invalid.
    if (!AtEnd() && (Peek() == '+' || Peek() == '-')) return;
    kind_ = TTokenKind::Symbol;
    symbol_ = symbol;
}

// "<", ">", "=", and "<=", ">=" as one token each.
void TFormulaScanner::ReadComparison(unsigned char c) {
    ++next_;
    kind_ = TTokenKind::Symbol;
    // Only < and > pair with a following =, so "==" reads as two Equal tokens and "=<" as Equal
    // then Less.
    const bool or_equal = c != '=' && !AtEnd() && Peek() == '=';
    if (or_equal) ++next_;
    switch (c) {
        case '<':
            symbol_ = or_equal ? TSymbol::LessEqual : TSymbol::Less;
            break;
        case '>':
            symbol_ = or_equal ? TSymbol::GreaterEqual : TSymbol::Greater;
            break;
        default:
            symbol_ = TSymbol::Equal;
            break;
    }
}

}  // namespace varguna
