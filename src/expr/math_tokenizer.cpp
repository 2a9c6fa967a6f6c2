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

void MathTokenizer::TakeDigits() {
    while (!AtEnd() && IsDigit(Peek())) text_.push_back(formula_[next_++]);
}

void MathTokenizer::Next() {
    text_.clear();
    kind_ = TokenKind::Invalid;
    op_ = 0;
    SkipBlanks();
    if (AtEnd() || Peek() == 1) {
        kind_ = TokenKind::End;
        return;
    }
    const unsigned char c = Peek();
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
    while (!AtEnd() && IsHexDigit(Peek())) text_.push_back(formula_[next_++]);
    if (!text_.empty()) kind_ = TokenKind::Hex;
}

void MathTokenizer::ReadNumber() {
    TakeDigits();
    kind_ = TokenKind::Integer;
    if (!AtEnd() && Peek() == '.') {
        text_.push_back('.');
        ++next_;
        TakeDigits();
        if (text_.size() == 1) {  // a point alone
            kind_ = TokenKind::Invalid;
            text_.clear();
            return;
        }
        kind_ = TokenKind::Real;
    }
    SkipBlanks();
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
        text_.push_back(formula_[next_++]);
        SkipBlanks();
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) text_.push_back(formula_[next_++]);
        SkipBlanks();
        if (AtEnd() || !IsDigit(Peek())) {
            kind_ = TokenKind::Invalid;
            text_.clear();
            return;
        }
        TakeDigits();
        kind_ = TokenKind::Real;
    }
}

void MathTokenizer::ReadName() {
    while (!AtEnd()) {
        unsigned char c = Peek();
        if (!IsNameStart(c) && !IsDigit(c)) break;
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        text_.push_back(static_cast<char>(c));
        ++next_;
    }
    kind_ = TokenKind::Name;
}

}  // namespace varguna
