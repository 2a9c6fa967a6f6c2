#include "calc/edit_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "expr/cp1251.h"

namespace varguna {
namespace {

using TAction = TCheckOutcome::TAction;

struct TFormCase {
    const char* text;
    bool passes;
    bool beginning;  // text + "0" passes
};

TEST(EditCheckForms, RealForm) {
    const TFormCase cases[] = {
        // Numbers.
        {"12", true, true},
        {"12.", true, true},
        {".5", true, true},
        {"-3.25", true, true},
        {"+7", true, true},
        {"1e3", true, true},
        {"2.5E-2", true, true},
        {"8 ", true, false},
        {"8\t", true, false},
        {"007", true, true},
        {"1 e 5", true, true},
        {"1e - 5", true, true},
        {"1E+05", true, true},
        {"-.5", true, true},
        {"5.e3", true, true},
        {"1e400", true, true},
        // Beginnings of numbers.
        {"", false, true},
        {".", false, true},
        {"-", false, true},
        {"+", false, true},
        {"-.", false, true},
        {"1e", false, true},
        {"1E", false, true},
        {"1e-", false, true},
        {"1e+ ", false, true},
        {"1e ", false, true},
        {"1 e", false, true},
        // Neither.
        {"1e5 ", false, false},
        {" 5", false, false},
        {"1,5", false, false},
        {"2,", false, false},
        {"12a", false, false},
        {"e", false, false},
        {"e5", false, false},
        {"--1", false, false},
        {"1-", false, false},
        {"1..", false, false},
        {"1.2.", false, false},
        {"1e5.", false, false},
        {"1e5e", false, false},
        {"- 1", false, false},
        {"1ee", false, false},
        // Long texts, on both sides of the length completed without an allocation.
        {"123456789012345678901234567890e", false, true},
        {"123456789012345678901234567890e-", false, true},
        {"1234567890123456789012345678901.", true, true},
        {"123456789012345678901234567890e5e", false, false},
    };
    for (const TFormCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(PassesRealForm(c.text), c.passes);
        EXPECT_EQ(IsNumberBeginning(TNumberForm::Real, c.text), c.beginning);
    }
    // A Cyrillic letter is a character like any other: refused.
    EXPECT_FALSE(PassesRealForm(Utf8ToCp1251("1е3")));
    EXPECT_FALSE(IsNumberBeginning(TNumberForm::Real, Utf8ToCp1251("1е")));
}

TEST(EditCheckForms, IntegerForm) {
    const TFormCase cases[] = {
        {"3", true, true},     {"007", true, true},  {"1234567890", true, true},
        {"", false, true},     {"-", false, false},  {"-3", false, false},
        {"+3", false, false},  {"3.", false, false}, {".", false, false},
        {"3 ", false, false},  {" 3", false, false}, {"1e3", false, false},
        {"3,0", false, false}, {"x", false, false},
    };
    for (const TFormCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(PassesIntegerForm(c.text), c.passes);
        EXPECT_EQ(IsNumberBeginning(TNumberForm::Integer, c.text), c.beginning);
    }
}

TEST(EditCheckForms, Values) {
    EXPECT_EQ(FormValue(TNumberForm::Integer, "007").kind(), TDataKind::Integer);
    EXPECT_EQ(FormValue(TNumberForm::Integer, "007").integer(), 7);
    EXPECT_EQ(FormValue(TNumberForm::Real, "2.5E-2").kind(), TDataKind::Real);
    EXPECT_EQ(FormValue(TNumberForm::Real, "2.5E-2").real(), 0.025);
    EXPECT_EQ(FormValue(TNumberForm::Real, "1.7e308").real(), 1.7e308);
    EXPECT_EQ(FormValue(TNumberForm::Real, "-10").real(), -10.0);
    // Beyond the double range: no number is made up; the text is passed on as it is.
    const TData huge = FormValue(TNumberForm::Real, "1E400");
    EXPECT_EQ(huge.kind(), TDataKind::String);
    EXPECT_EQ(huge.text(), "1e400");
}

// What an edit holding a UTF-8 text hands over: the number, no value for the beginning of one,
// or nothing for a text it refuses (the value is then left as it was). A text that is not ASCII
// is read after its conversion, and none of it is a number or the beginning of one.
TEST(EditCheckForms, EditValueOfUtf8Texts) {
    const struct {
        TNumberForm form;
        const char* text;
        bool accepted;
        TDataKind kind;
        double number;  // of a Real or an Integer
    } cases[] = {
        {TNumberForm::Real, "95.5", true, TDataKind::Real, 95.5},
        {TNumberForm::Real, "2E1", true, TDataKind::Real, 20.0},
        {TNumberForm::Real, "1e400", true, TDataKind::String, 0},
        {TNumberForm::Real, "", true, TDataKind::Null, 0},
        {TNumberForm::Real, "1e-", true, TDataKind::Null, 0},
        {TNumberForm::Real, "12a", false, TDataKind::Null, 0},
        {TNumberForm::Real, "1е", false, TDataKind::Null, 0},         // a Cyrillic "е"
        {TNumberForm::Real, "1\xC2\xA0", false, TDataKind::Null, 0},  // a no-break space
        {TNumberForm::Real, "\xFF", false, TDataKind::Null, 0},       // no UTF-8 at all
        {TNumberForm::Integer, "007", true, TDataKind::Integer, 7},
        {TNumberForm::Integer, "2147483648", true, TDataKind::String, 0},
        {TNumberForm::Integer, "", true, TDataKind::Null, 0},
        {TNumberForm::Integer, "-1", false, TDataKind::Null, 0},
        {TNumberForm::Integer, "３", false, TDataKind::Null, 0},  // a full-width digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TData value = TData::Integer(-7);
        ASSERT_EQ(ReadEditValue(c.form, c.text, value), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(value.kind(), TDataKind::Integer);
            EXPECT_EQ(value.integer(), -7);
            continue;
        }
        EXPECT_EQ(value.kind(), c.kind);
        if (c.kind == TDataKind::Real) {
            EXPECT_EQ(value.real(), c.number);
        } else if (c.kind == TDataKind::Integer) {
            EXPECT_EQ(value.integer(), c.number);
        }
    }
}

// A whole number only becomes an Integer when it fits 32 bits; a larger one is passed on as its
// text, never wrapped (the calculation reading it reports the error).
TEST(EditCheckForms, IntegerValuesAtThe32BitEdge) {
    const struct {
        const char* text;
        bool fits;
        std::int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"0002147483647", true, 2147483647},
        {"00000000000000000000", true, 0},
        {"2147483648", false, 0},
        {"4294967296", false, 0},
        {"10000000000", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FitsInteger32(c.text), c.fits);
        const TData value = FormValue(TNumberForm::Integer, c.text);
        if (c.fits) {
            EXPECT_EQ(value.kind(), TDataKind::Integer);
            EXPECT_EQ(value.integer(), c.value);
        } else {
            EXPECT_EQ(value.kind(), TDataKind::String);
            EXPECT_EQ(value.text(), c.text);
        }
    }
}

// One edit typed into step by step: the text the user sees after each change.
struct TStep {
    const char* text;  // the edit's text after the change
    int caret;         // the caret after the change
    TAction action;
    const char* shown;  // what the edit holds afterwards
    int shown_caret;
};

void RunSteps(TEditCheck& check, const TStep* steps, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const TStep& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " '" + s.text + "'");
        TCheckOutcome outcome;
        ASSERT_TRUE(check.OnChange(s.text, s.caret, outcome));
        EXPECT_EQ(outcome.action, s.action);
        std::string shown = s.text;
        int caret = s.caret;
        if (outcome.action == TAction::Restore) {
            shown = outcome.text;
            caret = outcome.caret;
            // The restoring is itself a change; it is not checked.
            TCheckOutcome ignored;
            EXPECT_TRUE(check.skipNextChange());
            EXPECT_FALSE(check.OnChange(shown, caret, ignored));
        }
        EXPECT_EQ(shown, s.shown);
        EXPECT_EQ(caret, s.shown_caret);
    }
}

TEST(EditCheckStateMachine, DefaultTextIsNotChecked) {
    TEditCheck check(TNumberForm::Real, "120");
    EXPECT_TRUE(check.skipNextChange());
    TCheckOutcome outcome;
    EXPECT_FALSE(check.OnChange("120", 3, outcome));
    EXPECT_FALSE(check.skipNextChange());
    // The default text is remembered with the caret at the start.
    EXPECT_EQ(check.acceptedText(), "120");
    EXPECT_EQ(check.acceptedCaret(), 0);
}

TEST(EditCheckStateMachine, AreaEdit) {
    TEditCheck check(TNumberForm::Real, "120");
    TCheckOutcome ignored;
    check.OnChange("120", 3, ignored);
    const TStep steps[] = {
        // A letter typed at the end: back to "120" with the caret where the default left it.
        {"120x", 4, TAction::Restore, "120", 0},
        {"120e", 4, TAction::Keep, "120e", 4},
        {"120e-", 5, TAction::Keep, "120e-", 5},
        {"120e-,", 6, TAction::Restore, "120", 0},
        {"1203", 4, TAction::Accept, "1203", 4},
        {"12a03", 3, TAction::Restore, "1203", 4},
        {"203", 0, TAction::Accept, "203", 0},
        {"", 0, TAction::Keep, "", 0},
        {"2", 1, TAction::Accept, "2", 1},
        {"2,", 2, TAction::Restore, "2", 1},
        {"2.", 2, TAction::Accept, "2.", 2},
        {"2.5", 3, TAction::Accept, "2.5", 3},
        // A paste of a whole text goes through the same check.
        {"2.512a", 6, TAction::Restore, "2.5", 3},
        {"-2.5", 1, TAction::Accept, "-2.5", 1},
        {" -2.5", 1, TAction::Restore, "-2.5", 1},
    };
    RunSteps(check, steps, std::size(steps));
}

TEST(EditCheckStateMachine, ConsumersEdit) {
    TEditCheck check(TNumberForm::Integer, "3");
    TCheckOutcome ignored;
    check.OnChange("3", 1, ignored);
    const TStep steps[] = {
        {"3-", 2, TAction::Restore, "3", 0},     {"-3", 1, TAction::Restore, "3", 0},
        {"3.", 2, TAction::Restore, "3", 0},     {"3 ", 2, TAction::Restore, "3", 0},
        {"", 0, TAction::Keep, "", 0},           {"0", 1, TAction::Accept, "0", 1},
        {"00", 2, TAction::Accept, "00", 2},     {"007", 3, TAction::Accept, "007", 3},
        {"007e", 4, TAction::Restore, "007", 3},
    };
    RunSteps(check, steps, std::size(steps));
    TCheckOutcome outcome = check.Check("007", 3);
    EXPECT_EQ(outcome.value.kind(), TDataKind::Integer);
    EXPECT_EQ(outcome.value.integer(), 7);
}

TEST(EditCheckStateMachine, ValueOnlyForCompleteNumbers) {
    TEditCheck check(TNumberForm::Real, "0");
    TCheckOutcome ignored;
    check.OnChange("0", 1, ignored);
    EXPECT_TRUE(check.Check("1e", 2).value.IsNull());
    EXPECT_EQ(check.Check("1e2", 3).value.real(), 100.0);
    EXPECT_TRUE(check.Check("", 0).value.IsNull());
    // A refused text yields no value and asks for the last accepted one back.
    const TCheckOutcome refused = check.Check("1e2x", 4);
    EXPECT_EQ(refused.action, TAction::Restore);
    EXPECT_TRUE(refused.value.IsNull());
    EXPECT_EQ(refused.text, "1e2");
    EXPECT_EQ(refused.caret, 3);
}

}  // namespace
}  // namespace varguna
