#include "calc/edit_check.h"

#include <algorithm>
#include <string>
#include <utility>

#include "expr/conversions.h"
#include "expr/cp1251.h"

namespace varguna {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool HasLatinCapital(std::string_view s) {
    for (const char c : s) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

// The form with Latin capitals read as small letters: of the letters only the exponent's "e"
// belongs to it, so an "E" counts as one and every other letter fails either way.
bool PassesRealFormAnyCase(std::string_view s) {
    const std::size_t n = s.size();
    if (n == 0) return false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    const std::size_t mantissa = i;
    if (i == n || (s[i] != '.' && !IsDigit(s[i]))) return false;
    while (i < n && IsDigit(s[i])) ++i;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) ++i;
        if (i - mantissa == 1) return false;  // a lone '.'
    }
    while (i < n && IsBlank(s[i])) ++i;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        while (i < n && IsBlank(s[i])) ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        while (i < n && IsBlank(s[i])) ++i;
        if (i == n || !IsDigit(s[i])) return false;
        while (i < n && IsDigit(s[i])) ++i;
    }
    return i == n;
}

}  // namespace

bool PassesIntegerForm(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

bool PassesRealForm(std::string_view text) {
    return PassesRealFormAnyCase(text);
}

bool PassesForm(TNumberForm form, std::string_view text) {
    return form == TNumberForm::Integer ? PassesIntegerForm(text) : PassesRealForm(text);
}

bool IsNumberBeginning(TNumberForm form, std::string_view text) {
    // The usual text is short: completed on the stack.
    char small[32];
    if (text.size() < sizeof small) {
        std::copy(text.begin(), text.end(), small);
        small[text.size()] = '0';
        return PassesForm(form, std::string_view(small, text.size() + 1));
    }
    std::string completed(text);
    completed += '0';
    return PassesForm(form, completed);
}

bool FitsInteger32(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return true;
    const std::string_view significant = digits.substr(first);
    constexpr std::string_view kLargest = "2147483647";
    return significant.size() < kLargest.size() ||
           (significant.size() == kLargest.size() && significant <= kLargest);
}

TData FormValue(TNumberForm form, std::string_view text) {
    if (form == TNumberForm::Integer) {
        if (!FitsInteger32(text)) return TData::String(std::string(text));
        return TData::Integer(TextToInteger(text));
    }
    // Read where it lies: the reading takes an exponent's "E" as "e", the one capital the form
    // lets through. A number beyond the double range stays its text, with small letters.
    try {
        return TData::Real(TextToReal(text));
    } catch (const TFloatError&) {
        return TData::String(HasLatinCapital(text) ? LatinToLower(text) : std::string(text));
    }
}

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// ReadEditValue for a text that is no number as it stands: a text that is not ASCII is converted
// and checked again, then what is still no number may be the beginning of one.
bool ReadOtherText(TNumberForm form, std::string_view utf8_text, TData& value) {
    std::string converted;
    std::string_view text = utf8_text;
    if (!IsAscii(utf8_text)) {
        converted = Utf8ToCp1251(utf8_text);
        text = converted;
        if (PassesForm(form, text)) {
            value = FormValue(form, text);
            return true;
        }
    }
    if (!IsNumberBeginning(form, text)) return false;
    value = TData();
    return true;
}

}  // namespace

bool ReadEditValue(TNumberForm form, std::string_view utf8_text, TData& value) {
    // A number is ASCII, which has the same bytes in both encodings, so the usual text is read
    // where it lies.
    if (!PassesForm(form, utf8_text)) return ReadOtherText(form, utf8_text, value);
    value = FormValue(form, utf8_text);
    return true;
}

TEditCheck::TEditCheck(TNumberForm form, std::string default_text)
    : form_(form), accepted_text_(std::move(default_text)) {}

bool TEditCheck::OnChange(std::string_view text, int caret, TCheckOutcome& outcome) {
    if (skip_next_change_) {
        skip_next_change_ = false;
        return false;
    }
    outcome = Check(text, caret);
    return true;
}

TCheckOutcome TEditCheck::Check(std::string_view text, int caret) {
    TCheckOutcome outcome;
    if (PassesForm(form_, text)) {
        accepted_text_ = std::string(text);
        accepted_caret_ = caret;
        outcome.action = TCheckOutcome::TAction::Accept;
        outcome.value = FormValue(form_, text);
    } else if (IsNumberBeginning(form_, text)) {
        outcome.action = TCheckOutcome::TAction::Keep;
    } else {
        skip_next_change_ = true;
        outcome.action = TCheckOutcome::TAction::Restore;
        outcome.text = accepted_text_;
        outcome.caret = accepted_caret_;
    }
    return outcome;
}

}  // namespace varguna
