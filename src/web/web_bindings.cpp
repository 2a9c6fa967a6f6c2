// The web edition's bindings: what the page asks of the core, as plain C calls over one session
// object per page. Texts cross as UTF-8: the page writes its inputs into the session's input
// buffer, and every answer is one JSON text owned by the session until its next call. No rule of
// the calculation lives here; each call hands its inputs to the same core pieces the window and
// the companion use (the edits' check, THouseRoad, the explanation, the catalogue), and
// every text the page shows of the calculation (default texts, list items, the error message,
// the explanation's lines) is the core's.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation_texts.h"
#include "calc/coefficient_list.h"
#include "calc/edit_check.h"
#include "calc/house_road.h"
#include "calc/house_explanation.h"
#include "calc/named_values.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"

namespace varguna {

namespace {

// The three edits in the order of their formula arguments (%1, %2, %3).
enum TEditIndex { kArea, kExtra, kConsumers, kEditCount };

// One JSON text, written member by member.
class TJson {
  public:
    std::string& text() { return text_; }
    void String(std::string_view s) {
        text_ += '"';
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (u < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                text_ += escaped;
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }
    void Key(std::string_view key) {
        Comma();
        String(key);
        text_ += ':';
        fresh_ = true;
    }
    void Member(std::string_view key, std::string_view value) {
        Key(key);
        String(value);
        fresh_ = false;
    }
    void Member(std::string_view key, int value) {
        Key(key);
        text_ += std::to_string(value);
        fresh_ = false;
    }
    void Flag(std::string_view key, bool value) {
        Key(key);
        text_ += value ? "true" : "false";
        fresh_ = false;
    }
    void Open(char bracket) {
        Comma();
        text_ += bracket;
        fresh_ = true;
    }
    void Close(char bracket) {
        text_ += bracket;
        fresh_ = false;
    }
    void Item(std::string_view value) {
        Comma();
        String(value);
        fresh_ = false;
    }
    void Strings(std::string_view key, const std::vector<std::string>& values) {
        Key(key);
        Open('[');
        for (const std::string& v : values) Item(v);
        Close(']');
    }
    void Boiler(const TBoiler& b) {
        Open('{');
        Member("model", b.model);
        Member("power", b.power);
        Member("address", b.address);
        Close('}');
    }

  private:
    void Comma() {
        if (!fresh_) text_ += ',';
        fresh_ = false;
    }
    std::string text_;
    bool fresh_ = true;
};

std::vector<std::string> Utf8(const std::vector<std::string>& cp1251) {
    std::vector<std::string> texts;
    for (const std::string& t : cp1251) texts.push_back(Cp1251ToUtf8(t));
    return texts;
}

}  // namespace

// One page's calculation context: its calculator and the check state of its three edits.
class TWebSession {
  public:
    TWebSession()
        : edits_{TEditCheck(TNumberForm::Real, kDefaultAreaText),
                 TEditCheck(TNumberForm::Real, kDefaultExtraText),
                 TEditCheck(TNumberForm::Integer, kDefaultConsumersText)} {
        // Putting the default texts in place is the edits' first change, which is not checked.
        TCheckOutcome unused;
        for (TEditCheck& edit : edits_) edit.OnChange(edit.acceptedText(), 0, unused);
    }

    char* Input(std::size_t size) {
        input_.assign(size, '\0');
        return input_.data();
    }

    const char* Setup() {
        TJson json;
        json.Open('{');
        json.Strings("regions", Utf8(RegionChoiceNames()));
        std::vector<std::string> keys(RegionKeys().begin(), RegionKeys().end());
        json.Strings("region_keys", keys);
        json.Strings("insulation", Utf8(InsulationChoiceLines()));
        json.Strings("headers", calculator_.Headers());
        json.Member("explanation_heading", ExplanationHeading());
        std::vector<std::string> defaults;
        for (const TEditCheck& edit : edits_) {
            defaults.push_back(Cp1251ToUtf8(edit.acceptedText()));
        }
        json.Strings("edits", defaults);
        std::vector<std::string> forms;
        for (const TEditCheck& edit : edits_) {
            forms.emplace_back(edit.form() == TNumberForm::Integer ? "integer" : "real");
        }
        json.Strings("forms", forms);
        json.Close('}');
        return Answer(json);
    }

    // The edit's text changed to the input buffer's text, the caret at `caret`.
    const char* Edit(int edit, int caret) {
        TJson json;
        json.Open('{');
        if (edit >= 0 && edit < kEditCount) {
            TCheckOutcome outcome;
            TEditCheck& check = edits_[static_cast<std::size_t>(edit)];
            if (check.OnChange(Utf8ToCp1251(input_), caret, outcome)) {
                AddOutcome(json, check, outcome);
            }
        }
        json.Close('}');
        return Answer(json);
    }

    // The calculate button: the input buffer holds the three edits' texts one after another, of
    // the given lengths; a region or insulation of -1 is no choice.
    const char* Calculate(int region, int insulation, const int* lengths, const int* carets) {
        THouse house;
        house.region = region;
        house.insulation = insulation;
        std::array<TData*, kEditCount> values{&house.area, &house.extra, &house.consumers};
        TJson json;
        json.Open('{');
        json.Key("edits");
        json.Open('[');
        const std::string_view texts = input_;
        std::size_t at = 0;
        for (std::size_t i = 0; i < kEditCount; ++i) {
            const std::string_view text =
                texts.substr(std::min(at, texts.size()), static_cast<std::size_t>(lengths[i]));
            at += text.size();
            // Read as the calculation reads an edit: checked once more, a refused text put back.
            TEditCheck& check = edits_[i];
            const TCheckOutcome outcome = check.Check(Utf8ToCp1251(text), carets[i]);
            json.Open('{');
            AddOutcome(json, check, outcome);
            json.Close('}');
            *values[i] = outcome.value;
        }
        json.Close(']');

        THouseResult result;
        calculator_.KeepSteps(true);
        const bool done = calculator_.Compute(house, result);
        json.Flag("ok", done);
        if (done) {
            json.Member("power", result.power);
            json.Member("volume", result.volume);
            json.Key("boilers");
            json.Open('[');
            for (const TBoiler& b : result.boilers) json.Boiler(b);
            json.Close(']');
            json.Strings("explanation", ExplanationLines(ExplainHouse(result)));
        } else {
            json.Member("error", Cp1251ToUtf8(CalculationErrorText()));
            // The result boxes show what the calculator's values hold after the failed run: the
            // power of the last good calculation, the volume of this one.
            TNamedValues& shared = calculator_.namedValues();
            json.Member("power", Cp1251ToUtf8(ValueAsText(shared.Read(BoilerPowerName()))));
            json.Member("volume", Cp1251ToUtf8(ValueAsText(shared.Read(TankVolumeName()))));
        }
        json.Close('}');
        return Answer(json);
    }

  private:
    // A refused text goes back at once; the change that causes is the edit's own and only clears
    // the check's skip flag.
    static void AddOutcome(TJson& json, TEditCheck& check, const TCheckOutcome& outcome) {
        using TAction = TCheckOutcome::TAction;
        json.Member("action", outcome.action == TAction::Accept ? "accept"
                              : outcome.action == TAction::Keep ? "keep"
                                                               : "restore");
        if (outcome.action != TAction::Restore) return;
        json.Member("text", Cp1251ToUtf8(outcome.text));
        json.Member("caret", outcome.caret);
        TCheckOutcome unused;
        check.OnChange(outcome.text, outcome.caret, unused);
    }

    const char* Answer(TJson& json) {
        answer_ = std::move(json.text());
        return answer_.c_str();
    }

    THouseRoad calculator_;
    std::array<TEditCheck, kEditCount> edits_;
    std::string input_;
    std::string answer_;
};

}  // namespace varguna

using varguna::TWebSession;

extern "C" {

EMSCRIPTEN_KEEPALIVE TWebSession* varguna_open() {
    return new TWebSession();
}
EMSCRIPTEN_KEEPALIVE void varguna_close(TWebSession* session) {
    delete session;
}
// A buffer of `size` bytes for the next call's texts.
EMSCRIPTEN_KEEPALIVE char* varguna_input(TWebSession* session, int size) {
    return session->Input(static_cast<std::size_t>(size < 0 ? 0 : size));
}
EMSCRIPTEN_KEEPALIVE const char* varguna_setup(TWebSession* session) {
    return session->Setup();
}
EMSCRIPTEN_KEEPALIVE const char* varguna_edit(TWebSession* session, int edit, int caret) {
    return session->Edit(edit, caret);
}
EMSCRIPTEN_KEEPALIVE const char* varguna_calculate(TWebSession* session, int region, int insulation,
                                                   int area_length, int area_caret,
                                                   int extra_length, int extra_caret,
                                                   int consumers_length, int consumers_caret) {
    const int lengths[] = {area_length, extra_length, consumers_length};
    const int carets[] = {area_caret, extra_caret, consumers_caret};
    return session->Calculate(region, insulation, lengths, carets);
}

}  // extern "C"
