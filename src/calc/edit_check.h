// The keystroke check of the number edits: which texts are numbers in the integer and the real
// form, which are only the beginning of one, and what a change of an edit's text leaves in it.
// Texts are Windows-1251 bytes, so a caret position is a byte index.
#pragma once

#include <string>
#include <string_view>

#include "expr/t_data.h"

namespace varguna {

enum class TNumberForm { Integer, Real };

// The texts the three number edits start with, in the window and wherever an input is not given.
inline constexpr const char* kDefaultAreaText = "120";
inline constexpr const char* kDefaultExtraText = "0";
inline constexpr const char* kDefaultConsumersText = "3";

// Integer form: not empty, decimal digits only (no sign, blank, separator or exponent).
bool PassesIntegerForm(std::string_view text);
// Real form: [sign] mantissa [blanks] [e [blanks] [sign] [blanks] digits], Latin capitals taken
// as small letters; the mantissa is digits with an optional '.', but not a lone '.'.
bool PassesRealForm(std::string_view text);
bool PassesForm(TNumberForm form, std::string_view text);
// True when a text of the integer form names a value that fits a signed 32-bit integer.
bool FitsInteger32(std::string_view digits);

// The beginning of a number: the text with "0" appended passes the form ("", "-", "1e", "1e-").
bool IsNumberBeginning(TNumberForm form, std::string_view text);

// The value of a text that passes its form: "Integer" for the integer form, "Real" for the real
// form. A real text beyond the range of a double, and an integer text beyond the signed 32-bit
// range, is handed over as its "String" text, so that whoever reads it as a number meets the
// overflow itself (the calculation turns it into a calculation error) instead of being given a
// made-up (wrapped) number.
TData FormValue(TNumberForm form, std::string_view text);

// The value an edit holding `utf8_text` hands the calculation, into `value`: the number for a
// complete number of its form, no value (taken as 0) for the beginning of a number (an empty
// text, "-", "1e"). False, with `value` left as it is, for a text the edit refuses to hold.
bool ReadEditValue(TNumberForm form, std::string_view utf8_text, TData& value);

// What the check of one edit decided.
struct TCheckOutcome {
    enum class TAction {
        Accept,   // a complete number: remembered as the last accepted text
        Keep,     // the beginning of a number: left as it is, no value
        Restore,  // neither: put `text` back and the caret at `caret`, no value
    };
    TAction action = TAction::Keep;
    TData value;       // the number for Accept, no value otherwise
    std::string text;  // Restore: the text to put back
    int caret = 0;     // Restore: the caret position to put back
};

// The check state of one edit: its form, the last accepted text with the caret position it had
// then, and the skip-next-change flag that keeps the edit's own restoring (and the default text)
// from being checked.
class TEditCheck {
  public:
    // The last accepted text starts as the default text with the caret at the start; the skip
    // flag starts set, so that putting the default text in place is not checked.
    TEditCheck(TNumberForm form, std::string default_text);

    // A change of the edit's text. Returns false when the skip flag swallowed the change (the
    // flag is then cleared); otherwise runs Check and stores its outcome in `outcome`.
    bool OnChange(std::string_view text, int caret, TCheckOutcome& outcome);

    // The check itself, also run when the calculation reads the edit. A Restore outcome sets the
    // skip flag: the caller puts the text back, and that change is not checked.
    TCheckOutcome Check(std::string_view text, int caret);

    TNumberForm form() const { return form_; }
    const std::string& acceptedText() const { return accepted_text_; }
    int acceptedCaret() const { return accepted_caret_; }
    bool skipNextChange() const { return skip_next_change_; }

  private:
    TNumberForm form_;
    std::string accepted_text_;
    int accepted_caret_ = 0;
    bool skip_next_change_ = true;
};

}  // namespace varguna
