/*
 * Runs TFormulaScanner once over the owned text, copying each token's kind, symbol and consumed
 * count and reading its number or name, until the first End or Invalid token, which is stored too.
 */
#include "expr/scanned_formula.h"

#include <optional>
#include <utility>

#include "expr/conversions.h"

namespace varguna {
namespace {

// Hexadecimal digits accumulate in 32 bits, wrapping around, and are read as a signed number.
double HexValue(std::string_view digits) {
    std::uint32_t value = 0;
    for (const char c : digits) {
        const unsigned digit = c <= '9'   ? static_cast<unsigned>(c - '0')
                               : c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                          : static_cast<unsigned>(c - 'a' + 10);
        // Wraps modulo 2^32: eight Fs give 0xFFFFFFFF, which the signed conversion below reads as
        // -1.
        value = value * 16u + digit;
    }
    return static_cast<std::int32_t>(value);
}

// Decimal digits as a whole number, kBeyondWhole once it gets there.
std::int64_t WholeValue(std::string_view digits) {
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        // Capped at kBeyondWhole, 2^40, so multiplying by 10 never nears the int64 limit however
        // many digits follow.
        if (value >= TToken::kBeyondWhole) return TToken::kBeyondWhole;
    }
    return value;
}

}  // namespace

TScannedFormula::TScannedFormula(std::string text) : text_(std::move(text)) {
    TFormulaScanner scanner(text_);
    for (;;) {
        scanner.Next();
        TToken token;
        token.kind = scanner.kind();
        token.symbol = scanner.symbol();
        token.consumed = scanner.consumed();
        switch (token.kind) {
            case TTokenKind::Integer:
                token.whole = WholeValue(scanner.text());
                [[fallthrough]];
            case TTokenKind::Real:
                try {
                    token.number = TextToReal(scanner.text());
                } catch (const TOverflowError&) {
                    // Beyond the double range the token is flagged and number stays 0; scanning
                    // goes on.
                    token.overflow = true;
                }
                break;
            case TTokenKind::Hex:
                token.number = HexValue(scanner.text());
                break;
            case TTokenKind::Name:
                token.name = scanner.text();
                break;
            default:
                break;
        }
        tokens_.push_back(std::move(token));
        // The last token is pushed before the check, so tokens_ is never empty for First and
        // After.
        if (IsLast(tokens_.back())) return;
    }
}

}  // namespace varguna
