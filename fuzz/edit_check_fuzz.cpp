// Fuzzes the check state machine of a number edit. A small model of a single-line edit (text and
// caret) receives typing, Backspace, Delete, Home, End, arrows, pastes over a range, clearing and
// the calculation's read, and reports every change of its text to TEditCheck the way the input
// panel does (a refused text is put back, and the change that causes is swallowed by the skip
// flag). After every step the text must pass its form or be the beginning of a number. The
// companion's reading of the same text (ReadEditValue) must hand over what the edit's check
// hands over.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/edit_check.h"
#include "expr/conversions.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

const char* const kDefaults[] = {"3", "120", "0", "007"};

struct TEdit {
    TNumberForm form;
    TEditCheck check;
    std::string text;
    int caret = 0;

    void CheckValue(const TCheckOutcome& outcome, const std::string& checked) {
        if (outcome.action != TCheckOutcome::TAction::Accept) {
            FUZZ_CHECK(outcome.value.IsNull(), "a value for a text that is not a number");
            return;
        }
        FUZZ_CHECK(PassesForm(form, checked), "accepted a text that fails its form");
        FUZZ_CHECK(check.acceptedText() == checked, "accepted text not remembered");
        if (form == TNumberForm::Integer) {
            // A count past the signed 32-bit range is handed over as its text, so that the
            // calculation refuses it instead of using a wrapped count.
            const std::size_t first = checked.find_first_not_of('0');
            const std::string digits = first == std::string::npos ? "" : checked.substr(first);
            const bool fits =
                digits.size() <= 10 && (digits.empty() || std::stoll(digits) <= 2147483647LL);
            if (fits) {
                FUZZ_CHECK(outcome.value.kind() == TDataKind::Integer &&
                               outcome.value.integer() == TextToInteger(checked),
                           "integer value wrong for '%s'", fuzz::Printable(checked).c_str());
            } else {
                FUZZ_CHECK(outcome.value.kind() == TDataKind::String &&
                               outcome.value.text() == checked,
                           "a count past 32 bits not handed over as text: '%s'",
                           fuzz::Printable(checked).c_str());
            }
        } else if (outcome.value.kind() == TDataKind::Real) {
            FUZZ_CHECK(std::isfinite(outcome.value.real()), "real value not finite");
        } else {
            // Beyond the double range: handed over as text, and reading it overflows.
            FUZZ_CHECK(outcome.value.kind() == TDataKind::String, "real form value of kind %d",
                       static_cast<int>(outcome.value.kind()));
            bool overflow = false;
            try {
                (void)ValueAsReal(outcome.value);
            } catch (const TOverflowError&) {
                overflow = true;
            }
            FUZZ_CHECK(overflow, "a text value that reads as a number");
        }
    }

    // Puts a refused text back, as the panel does; the edit reports that change too.
    void Apply(const TCheckOutcome& outcome) {
        if (outcome.action != TCheckOutcome::TAction::Restore) return;
        FUZZ_CHECK(check.skipNextChange(), "restore without the skip flag");
        FUZZ_CHECK(outcome.caret >= 0 && outcome.caret <= static_cast<int>(outcome.text.size()),
                   "restored caret %d outside the text", outcome.caret);
        SetText(outcome.text);
        caret = std::clamp(outcome.caret, 0, static_cast<int>(text.size()));
    }

    // A change of the text: the edit notifies only when the text really changes.
    void SetText(const std::string& next) {
        if (next == text) return;
        text = next;
        caret = std::min(caret, static_cast<int>(text.size()));
        TCheckOutcome outcome;
        if (check.OnChange(text, caret, outcome)) {
            CheckValue(outcome, text);
            Apply(outcome);
        }
    }

    void Replace(int from, int to, const std::string& with) {
        std::string next = text;
        next.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
        caret = from + static_cast<int>(with.size());
        SetText(next);
    }

    void ReadForCalculation() {
        const std::string checked = text;
        const TCheckOutcome outcome = check.Check(text, caret);
        CheckValue(outcome, checked);
        CheckCompanionReads(outcome, checked);
        Apply(outcome);
    }

    // An ASCII text has the same bytes in UTF-8, which the companion reads.
    void CheckCompanionReads(const TCheckOutcome& outcome, const std::string& checked) const {
        for (const char c : checked) {
            if (static_cast<unsigned char>(c) >= 0x80) return;
        }
        TData value = TData::Integer(-7);
        const bool read = ReadEditValue(form, checked, value);
        FUZZ_CHECK(read == (outcome.action != TCheckOutcome::TAction::Restore),
                   "the companion %s '%s'", read ? "reads" : "refuses",
                   fuzz::Printable(checked).c_str());
        if (!read) {
            FUZZ_CHECK(value.kind() == TDataKind::Integer && value.integer() == -7,
                       "a refused text changed the value");
            return;
        }
        FUZZ_CHECK(value.kind() == outcome.value.kind(), "the companion's value is of kind %d",
                   static_cast<int>(value.kind()));
        FUZZ_CHECK(ValueAsText(value) == ValueAsText(outcome.value),
                   "the companion reads '%s' as another value", fuzz::Printable(checked).c_str());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TReader in(data, size);
    const std::uint8_t setup = in.Byte();
    const TNumberForm form = (setup & 1) ? TNumberForm::Integer : TNumberForm::Real;
    const std::string default_text = kDefaults[(setup >> 1) & 3];
    TEdit edit{form, TEditCheck(form, default_text), std::string(), 0};
    // The panel puts the default text in place; that change is not checked.
    edit.SetText(default_text);
    FUZZ_CHECK(!edit.check.skipNextChange(), "the default text left the skip flag set");

    int steps = 0;
    while (!in.empty() && steps++ < 400) {
        const int len = static_cast<int>(edit.text.size());
        const std::uint8_t op = in.Byte();
        switch (op % 10) {
            case 0:  // typing one or more characters at the caret
                edit.Replace(edit.caret, edit.caret, in.Text(4));
                break;
            case 1:  // Backspace
                if (edit.caret > 0) edit.Replace(edit.caret - 1, edit.caret, "");
                break;
            case 2:  // Delete
                if (edit.caret < len) edit.Replace(edit.caret, edit.caret + 1, "");
                break;
            case 3:  // Home
                edit.caret = 0;
                break;
            case 4:  // End
                edit.caret = len;
                break;
            case 5:  // Left
                edit.caret = std::max(0, edit.caret - 1);
                break;
            case 6:  // Right
                edit.caret = std::min(len, edit.caret + 1);
                break;
            case 7: {  // paste over a selected range
                const int a = len ? in.Byte() % (len + 1) : 0;
                const int b = len ? in.Byte() % (len + 1) : 0;
                edit.Replace(std::min(a, b), std::max(a, b), in.Text(16));
                break;
            }
            case 8:  // select all, delete
                edit.Replace(0, len, "");
                break;
            default:  // the calculation reads the edit
                edit.ReadForCalculation();
                break;
        }
        const std::string shown = fuzz::Printable(edit.text);
        FUZZ_CHECK(PassesForm(form, edit.text) || IsNumberBeginning(form, edit.text),
                   "the %s edit holds '%s', neither a number nor its beginning",
                   form == TNumberForm::Integer ? "integer" : "real", shown.c_str());
        FUZZ_CHECK(!edit.check.skipNextChange(), "skip flag left set after a step ('%s')",
                   shown.c_str());
        FUZZ_CHECK(edit.caret >= 0 && edit.caret <= static_cast<int>(edit.text.size()),
                   "caret outside the text");
    }
    return 0;
}
