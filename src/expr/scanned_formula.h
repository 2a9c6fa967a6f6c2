// TScannedFormula: a formula cut into its tokens, with the numbers in it read: what the compiler
// (formula_compiler.h) reads. The tokens are exactly what TFormulaScanner gives, one after the
// other, up to the first End or Invalid token, beyond which no reading goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/formula_scanner.h"

namespace varguna {

struct TToken {
    static constexpr std::int64_t kBeyondWhole = std::int64_t{1} << 40;

    TTokenKind kind = TTokenKind::End;
    TSymbol symbol = TSymbol::None;
    // Integer and Real: the number's value, or `overflow` when it lies beyond the double range.
    // Hex: the digits read in 32 bits, wrapping around, as a signed number.
    double number = 0.0;
    bool overflow = false;
    // Integer: the digits as a whole number (an argument's number), kBeyondWhole from there on.
    std::int64_t whole = 0;
    // Characters of the formula read once this token is the lookahead.
    std::int64_t consumed = 0;
    // A name in small letters; empty for the other kinds.
    std::string name;
};

class TScannedFormula {
  public:
    explicit TScannedFormula(std::string text);

    const std::string& text() const { return text_; }
    const TToken& First() const { return tokens_.front(); }
    // The token after `token`; the last one (End or Invalid) has none and stays where it is.
    static const TToken* After(const TToken* token) {
        return IsLast(*token) ? token : token + 1;
    }
    static bool IsLast(const TToken& token) {
        return token.kind == TTokenKind::End || token.kind == TTokenKind::Invalid;
    }

  private:
    std::string text_;
    std::vector<TToken> tokens_;
};

}  // namespace varguna
