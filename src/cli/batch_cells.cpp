#include "cli/batch_cells.h"

#include <algorithm>
#include <array>

namespace varguna::cli {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the digit group separator at text[i]: a blank, U+00A0 or U+202F in UTF-8; 0 for
// anything else.
std::size_t GroupSeparatorAt(std::string_view text, std::size_t i) {
    if (text.substr(i, 1) == " ") return 1;
    if (text.substr(i, 2) == "\xC2\xA0") return 2;
    if (text.substr(i, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}

// Whether text[i..] starts with exactly three digits.
bool GroupAt(std::string_view text, std::size_t i) {
    return i + 3 <= text.size() && IsDigit(text[i]) && IsDigit(text[i + 1]) &&
           IsDigit(text[i + 2]) && (i + 3 == text.size() || !IsDigit(text[i + 3]));
}

}  // namespace

std::string_view TableRealText(std::string_view text, std::string& scratch) {
    // The usual cell, plain digits with a point, is read as it is: only a comma, a blank or a
    // byte of a longer character (a no-break space) can change it.
    static constexpr auto kChanging = [] {
        std::array<bool, 256> changing{};
        for (std::size_t c = 0x80; c < changing.size(); ++c) changing[c] = true;
        changing[','] = changing[' '] = true;
        return changing;
    }();
    if (std::none_of(text.begin(), text.end(),
                     [](char c) { return kChanging[static_cast<unsigned char>(c)]; })) {
        return text;
    }
    scratch.clear();
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    scratch.assign(text.substr(0, i));
    // Groups of three after a first group of one to three digits; anything else is left for the
    // edit to refuse.
    bool grouped = false;
    if (i - first >= 1 && i - first <= 3) {
        for (std::size_t n = GroupSeparatorAt(text, i); n > 0 && GroupAt(text, i + n);
             n = GroupSeparatorAt(text, i)) {
            scratch.append(text.substr(i + n, 3));
            i += n + 3;
            grouped = true;
        }
    }
    if (!grouped) scratch.assign(text.substr(0, i));
    scratch.append(text.substr(i));
    const std::size_t comma = scratch.find(',');
    if (comma != std::string::npos && scratch.find(',', comma + 1) == std::string::npos &&
        scratch.find('.') == std::string::npos) {
        scratch[comma] = '.';
    } else if (!grouped) {
        return text;
    }
    return scratch;
}

std::string_view TableWholeText(std::string_view text) {
    // The usual cell, digits alone, is read as it is.
    std::size_t mark = 0;
    while (mark < text.size() && IsDigit(text[mark])) ++mark;
    if (mark == text.size() || (text[mark] != '.' && text[mark] != ',')) return text;
    if (mark == 0 || mark + 1 == text.size()) return text;
    const std::string_view whole = text.substr(0, mark);
    const std::string_view fraction = text.substr(mark + 1);
    return std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; }) ? whole
                                                                                          : text;
}

std::string TableNumberProblem(TNumberForm form, std::string_view text) {
    const auto marks =
        std::count_if(text.begin(), text.end(), [](char c) { return c == ',' || c == '.'; });
    if (form == TNumberForm::Integer) {
        const auto mark = text.find_first_of(".,");
        const bool fraction = marks == 1 && mark > 0 && mark + 1 < text.size() &&
                              std::all_of(text.begin(), text.end(), [](char c) {
                                  return IsDigit(c) || c == ',' || c == '.';
                              });
        if (fraction) return "is not a whole number: its fraction is not zero";
        return "is not a whole number (digits 0-9; a zero fraction such as 3,00 is allowed)";
    }
    if (marks > 1) {
        return "is not a number: it has more than one decimal mark (a comma or a point)";
    }
    return "is not a number (an optional sign, digits in groups of three split by blanks if you "
           "like, one decimal comma or point, an optional exponent such as e-2)";
}

}  // namespace varguna::cli
