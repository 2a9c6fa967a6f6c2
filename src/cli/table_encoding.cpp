/*
 * Decides once, from the first bytes of a table, whether it is UTF-8 or Windows-1251, and then
 * returns each record's fields in UTF-8. IsUtf8 validates for both steps: the constructor accepts
 * a sequence cut off by the end of its sample, and Decode checks whole fields. A record that needs
 * converting is copied into the object's own buffers, so each returned span lasts only until the
 * next Decode.
 */
#include "cli/table_encoding.h"

#include <algorithm>

#include "expr/cp1251.h"

namespace varguna::cli {

bool IsUtf8(std::string_view text, bool cut_end) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The sequence's length and the range its second byte must lie in (which rules out
        // overlong forms, surrogates and code points past U+10FFFF).
        std::size_t length = 0;
        // These are the bounds for any continuation byte. Only the second byte after E0, ED, F0
        // and F4 gets a narrower range: E0 80 80 (an overlong form) fails at its 80, and ED A0 80
        // (a surrogate) fails at its A0.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // The text ends inside a sequence here, for example a read that stops after the first
            // byte of a two-byte letter; this is the only case that depends on cut_end.
            if (i + k == text.size()) return cut_end;
            const unsigned char c = byte(i + k);
            if (k == 1 ? c < low || c > high : c < 0x80 || c > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

TTableEncoding::TTableEncoding(std::string_view first_bytes)
    : cp1251_(!IsUtf8(first_bytes, true)) {}

std::span<const std::string_view> TTableEncoding::Decode(std::span<const std::string_view> fields,
                                                         bool ascii) {
    if (ascii) return fields;
    if (!cp1251_) {
        bool utf8 = true;
        // In a UTF-8 table, one bad field sends every field of the record through Cp1251ToUtf8,
        // including those that were valid.
        for (const std::string_view field : fields) utf8 = utf8 && IsUtf8(field);
        if (utf8) return fields;
    }
    // The vector grows but never shrinks, so strings from an earlier, longer record keep their
    // capacity. views_ points into owned_, which is why the span is good only until the next call.
    owned_.resize(std::max(owned_.size(), fields.size()));
    views_.clear();
    for (std::size_t f = 0; f < fields.size(); ++f) {
        owned_[f] = Cp1251ToUtf8(fields[f]);
        views_.emplace_back(owned_[f]);
    }
    return views_;
}

}  // namespace varguna::cli
