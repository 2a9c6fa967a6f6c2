#include "catalogue/mask_match.h"

#include <string>

#include "expr/cp1251.h"

namespace varguna {

namespace {

bool MatchesOne(char mask_char, char text_char) {
    if (mask_char == '?') return true;
    if (mask_char == '#') return text_char >= '0' && text_char <= '9';
    return mask_char == text_char;
}

}  // namespace

bool MaskMatch(std::string_view text_in, std::string_view mask_in) {
    const std::string text = Cp1251ToLower(text_in);
    const std::string mask = Cp1251ToLower(mask_in);
    // Stars are tried shortest first. Only the most recent star needs to be retried: whatever a
    // match after a later star needs, an earlier star could only supply by swallowing text that
    // the later star can swallow as well, so going back further never finds a new match.
    std::size_t t = 0, m = 0;
    std::size_t star = std::string::npos;  // mask position just after the last star seen
    std::size_t star_text = 0;             // text position that star's run currently ends at
    while (t < text.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = ++m;
            star_text = t;
        } else if (m < mask.size() && MatchesOne(mask[m], text[t])) {
            ++m;
            ++t;
        } else if (star != std::string::npos) {
            m = star;
            t = ++star_text;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace varguna
