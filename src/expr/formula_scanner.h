// TFormulaScanner: cuts a formula into the tokens of the formula language, one token ahead of the
// evaluator. It only reads; what a token means is the evaluator's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varguna {

enum class TTokenKind : std::uint8_t {
    End,      // end of the formula, or a character with code 1
    Integer,  // decimal digits
    Real,     // digits with a point and/or an exponent (blanks removed)
    Hex,      // hexadecimal digits without their prefix
    Name,     // a name, ASCII capitals turned into small letters
    Symbol,   // punctuation or an arithmetic operator, see TSymbol
    Invalid,  // outside the language, a malformed number, an operator followed by a sign
};

// The punctuation and the arithmetic operators.
enum class TSymbol : std::uint8_t {
    None,
    Percent,
    LeftParen,
    RightParen,
    Comma,
    LeftBracket,
    RightBracket,
    Less,
    Greater,
    Equal,
    LessEqual,
    GreaterEqual,
    Plus,
    Minus,
    Times,
    Slash,
    Caret,
};

class TFormulaScanner {
  public:
    // Starts before the first character of `formula`, which must outlive the reading; Next()
    // reads the first token.
    explicit TFormulaScanner(std::string_view formula) : formula_(formula) {}
    TFormulaScanner(const TFormulaScanner&) = delete;
    TFormulaScanner& operator=(const TFormulaScanner&) = delete;

    // Reads the next token into the lookahead.
    void Next();

    TTokenKind kind() const { return kind_; }
    // TSymbol::None unless the token is a Symbol.
    TSymbol symbol() const { return symbol_; }
    bool Is(TSymbol symbol) const { return kind_ == TTokenKind::Symbol && symbol_ == symbol; }
    // A number without its blanks, hexadecimal digits, or a name in small letters; empty for the
    // other kinds. Valid until the next token is read.
    std::string_view text() const { return text_; }
    // How many characters of the formula have been read, the lookahead token included.
    std::int64_t consumed() const { return static_cast<std::int64_t>(next_); }

  private:
    bool AtEnd() const { return next_ >= formula_.size(); }
    unsigned char Peek() const { return static_cast<unsigned char>(formula_[next_]); }
    void SkipBlanks();
    void SkipDigits();
    void ReadHex();
    void ReadNumber();
    void ReadName();
    void ReadOperator(TSymbol symbol);
    void ReadComparison(unsigned char c);

    std::string_view formula_;
    std::size_t next_ = 0;  // index of the next character to read
    TTokenKind kind_ = TTokenKind::Invalid;
    TSymbol symbol_ = TSymbol::None;
    std::string_view text_;
    std::string own_text_;  // a number with blanks inside, or a name, as text_ shows it
};

}  // namespace varguna
