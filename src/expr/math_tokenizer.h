// The tokenizer of the formula language: cuts a Windows-1251 formula into tokens one at a time,
// keeping the cursor that error positions are derived from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varguna {

enum class TokenKind : std::uint8_t {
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
inline constexpr char kGreaterEqual = 'G';

class MathTokenizer {
  public:
    // Starts reading `formula` (which must outlive the reading) at its first character.
    void Reset(std::string_view formula) {
        formula_ = formula;
        next_ = 0;
        kind_ = TokenKind::Invalid;
        op_ = 0;
        text_ = {};
    }

    // Reads the next token into the lookahead.
    void Next();

    TokenKind kind() const { return kind_; }
    // The number as written with blanks removed, the hexadecimal digits, or the name as written
    // (compare names without regard to ASCII case). Valid until the next token is read.
    std::string_view text() const { return text_; }
    // The character of a punctuation or arithmetic token (kLessEqual, kGreaterEqual for the pairs);
    // 0 for other kinds.
    char op() const { return op_; }
    bool Is(TokenKind kind, char op) const { return kind_ == kind && op_ == op; }
    bool IsPunctuation(char op) const { return Is(TokenKind::Punctuation, op); }

    // 1-based index of the next character to read.
    std::int64_t cursor() const { return static_cast<std::int64_t>(next_) + 1; }

  private:
    bool AtEnd() const { return next_ >= formula_.size(); }
    unsigned char Peek() const { return static_cast<unsigned char>(formula_[next_]); }
    void SkipBlanks();
    void SkipDigits();
    void ReadNumber();
    void ReadHex();
    void ReadName();

    std::string_view formula_;
    std::size_t next_ = 0;  // 0-based index of the next character
    TokenKind kind_ = TokenKind::Invalid;
    char op_ = 0;
    std::string_view text_;
    std::string compact_;  // a number with blanks inside, blanks removed
};

}  // namespace varguna
