/*
 * Reads a formula one token at a time and classifies each token by its first character. "$" or
 * "0x" starts a hexadecimal number, a digit or point starts a decimal number, and a letter,
 * underscore or high byte starts a name; anything else is punctuation or an arithmetic operator.
 * Each call leaves kind_, op_ and text_ for the caller. text_ points into the formula itself,
 * except for a number with blanks in its exponent, which is copied into compact_ without them;
 * either way it changes with the next token. Names keep their case as written. Reset sets the
 * formula and the cursor back to its start.
 */
#include "expr/math_tokenizer.h"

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

void MathTokenizer::SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++next_;
}

void MathTokenizer::SkipDigits() {
    while (!AtEnd() && IsDigit(Peek())) ++next_;
}

void MathTokenizer::Next() {
    text_ = {};
    kind_ = TokenKind::Invalid;
    op_ = 0;
    SkipBlanks();
    // A byte of value 1 counts as the end. Neither it nor the real end is consumed, so End repeats
    // on every later call.
    if (AtEnd() || Peek() == 1) {
        kind_ = TokenKind::End;
        return;
    }
    const unsigned char c = Peek();
    // The x must be small: "0X" is read as the number 0 followed by a name.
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
        // '=' never combines with the character after it, so "==" is two tokens.
        case '=':
            ++next_;
            kind_ = TokenKind::Punctuation;
            op_ = static_cast<char>(c);
            return;
        case '<':
        case '>':
            ++next_;
            kind_ = TokenKind::Punctuation;
            op_ = static_cast<char>(c);
            if (!AtEnd() && Peek() == '=') {
                ++next_;
                // op_ holds a single char, so the two-character comparisons are reported by the
                // codes kLessEqual and kGreaterEqual.
                op_ = c == '<' ? kLessEqual : kGreaterEqual;
            }
            return;
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
            ++next_;
            SkipBlanks();
            // A sign right after an arithmetic operator spoils the operator.
            if (!AtEnd() && (Peek() == '+' || Peek() == '-')) return;
            // The blanks after the operator are already consumed at this point, so cursor() points
            // past them.
            kind_ = TokenKind::Arithmetic;
            op_ = static_cast<char>(c);
            return;
        default:
            // Outside the language: the character is not consumed.
            return;
    }
}

void MathTokenizer::ReadHex() {
    next_ += formula_[next_] == '$' ? 1 : 2;
    const std::size_t start = next_;
    while (!AtEnd() && IsHexDigit(Peek())) ++next_;
    // With no hexadecimal digit after the prefix, the prefix stays consumed and the token stays
    // Invalid.
    if (next_ == start) return;
    text_ = formula_.substr(start, next_ - start);
    kind_ = TokenKind::Hex;
}

void MathTokenizer::ReadNumber() {
    const std::size_t start = next_;
    SkipDigits();
    kind_ = TokenKind::Integer;
    if (!AtEnd() && Peek() == '.') {
        ++next_;
        SkipDigits();
        // Only the point was read: a lone "." and ".e5" are Invalid, while "5." is Real.
        if (next_ - start == 1) {  // a point alone
            kind_ = TokenKind::Invalid;
            return;
        }
        kind_ = TokenKind::Real;
    }
    const std::size_t mantissa_end = next_;
    // Blanks after the mantissa are consumed even when no exponent follows them.
    SkipBlanks();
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
    std::size_t sign_at = std::string_view::npos;
    if (!AtEnd() && (Peek() == '+' || Peek() == '-')) sign_at = next_++;
    before = next_;
    SkipBlanks();
    blanks = blanks || next_ != before;
    if (AtEnd() || !IsDigit(Peek())) {
        kind_ = TokenKind::Invalid;
        return;
    }
    const std::size_t digits_at = next_;
    SkipDigits();
    kind_ = TokenKind::Real;
    // Without any blanks the text is a plain slice of the formula and no copy is made: "1.5e-3" is
    // returned as written, while "1.5 e -3" becomes "1.5e-3" in compact_.
    if (!blanks) {
        text_ = formula_.substr(start, next_ - start);
        return;
    }
    compact_.assign(formula_.substr(start, mantissa_end - start));
    compact_.push_back(formula_[e_at]);
    if (sign_at != std::string_view::npos) compact_.push_back(formula_[sign_at]);
    compact_.append(formula_.substr(digits_at, next_ - digits_at));
    text_ = compact_;
}

void MathTokenizer::ReadName() {
    const std::size_t start = next_;
    while (!AtEnd() && (IsNameStart(Peek()) || IsDigit(Peek()))) ++next_;
    // Digits may follow the first character, so "x2" is one name while "2x" is an integer and then
    // a name.
    text_ = formula_.substr(start, next_ - start);
    kind_ = TokenKind::Name;
}

}  // namespace varguna
