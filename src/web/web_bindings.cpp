// The web edition's bindings: one call, a JSON request in and a JSON answer out, over one session
// per page. A request names its operation ("setup", "edit", "calculate") and carries its inputs;
// the answer is owned by the session until the next call. No rule of the calculation lives here:
// each operation hands its inputs to the core pieces the window and the companion use (the edits'
// check, THouseRoad, the explanation), and every text the page shows of a calculation is the
// core's.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/calculation_texts.h"
#include "calc/edit_check.h"
#include "calc/house_explanation.h"
#include "calc/house_road.h"
#include "calc/named_values.h"
#include "calc/program_texts.h"
#include "calc/regions.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"

namespace varguna {

namespace {

using TJson = nlohmann::ordered_json;

// The three edits in the order of their formula arguments (%1, %2, %3).
enum TEditIndex { kArea, kExtra, kConsumers, kEditCount };

// A dump that never throws: a byte outside well-formed UTF-8 becomes U+FFFD.
std::string Dump(const TJson& json) {
    return json.dump(-1, ' ', false, TJson::error_handler_t::replace);
}

TJson BoilerJson(const TBoiler& b, std::string margin) {
    return TJson{{"model", b.model}, {"power", b.power}, {"margin", std::move(margin)},
                 {"address", b.address}};
}

}  // namespace

// One page's calculation context: its road, a second road for the what-if table (so that the
// first keeps the named values a failed calculation shows) and the check state of its edits.
class TWebSession {
  public:
    TWebSession()
        : edits_{TEditCheck(TNumberForm::Real, kDefaultAreaText),
                 TEditCheck(TNumberForm::Real, kDefaultExtraText),
                 TEditCheck(TNumberForm::Integer, kDefaultConsumersText)} {
        // Putting the default texts in place is the edits' first change, which is not checked.
        TCheckOutcome unused;
        for (TEditCheck& edit : edits_) edit.OnChange(edit.acceptedText(), 0, unused);
        road_.KeepSteps(true);
    }

    // Answers one request; a request the session cannot read gets {"fault": why}.
    const char* Call(const char* request) {
        TJson answer;
        try {
            const TJson in = TJson::parse(request);
            const std::string op = in.at("op").get<std::string>();
            if (op == "setup") {
                answer = Setup();
            } else if (op == "edit") {
                answer = Edit(in.at("edit").get<int>(), in.at("text").get<std::string>(),
                              in.at("caret").get<int>());
            } else if (op == "calculate") {
                answer = Calculate(in);
            } else {
                answer = TJson{{"fault", "unknown operation: " + op}};
            }
        } catch (const std::exception& e) {
            answer = TJson{{"fault", e.what()}};
        }
        answer_ = Dump(answer);
        return answer_.c_str();
    }

  private:
    TJson Setup() const {
        TJson keys = TJson::array();
        for (const TRegion& r : kRegions) keys.push_back(r.key);
        TJson defaults = TJson::array();
        TJson forms = TJson::array();
        for (const TEditCheck& edit : edits_) {
            defaults.push_back(Cp1251ToUtf8(edit.acceptedText()));
            forms.push_back(edit.form() == TNumberForm::Integer ? "integer" : "real");
        }
        return TJson{{"region_keys", keys},
                     {"insulation_count", InsulationChoiceLines().size()},
                     {"edits", defaults},
                     {"forms", forms},
                     {"suitable_count", text::kSuitableCount},
                     {"no_suitable", text::kNoSuitable}};
    }

    // The edit's text changed to `text`, the caret at `caret`.
    TJson Edit(int edit, const std::string& text, int caret) {
        TJson answer = TJson::object();
        if (edit < 0 || edit >= kEditCount) return answer;
        TCheckOutcome outcome;
        TEditCheck& check = edits_[static_cast<std::size_t>(edit)];
        if (check.OnChange(Utf8ToCp1251(text), caret, outcome)) AddOutcome(answer, check, outcome);
        return answer;
    }

    // The calculate button: {"region", "insulation" (-1 for no choice), "texts": the three
    // edits' texts, "carets": their carets}.
    TJson Calculate(const TJson& in) {
        THouse house;
        house.region = in.at("region").get<int>();
        house.insulation = in.at("insulation").get<int>();
        const TJson& texts = in.at("texts");
        const TJson& carets = in.at("carets");
        std::array<TData*, kEditCount> values{&house.area, &house.extra, &house.consumers};
        TJson answer = TJson::object();
        TJson outcomes = TJson::array();
        for (std::size_t i = 0; i < kEditCount; ++i) {
            // Read as the calculation reads an edit: checked once more, a refused text put back.
            TEditCheck& check = edits_[i];
            const TCheckOutcome outcome =
                check.Check(Utf8ToCp1251(texts.at(i).get<std::string>()), carets.at(i).get<int>());
            TJson edit = TJson::object();
            AddOutcome(edit, check, outcome);
            outcomes.push_back(std::move(edit));
            *values[i] = outcome.value;
        }
        answer["edits"] = std::move(outcomes);

        THouseResult result;
        const bool done = road_.Compute(house, result);
        answer["ok"] = done;
        if (!done) {
            answer["error"] = Cp1251ToUtf8(CalculationErrorText());
            // The result boxes show what the road's values hold after the failed run: the power
            // of the last good calculation, the volume of this one.
            TNamedValues& shared = road_.namedValues();
            answer["power"] = Cp1251ToUtf8(ValueAsText(shared.Read(BoilerPowerName())));
            answer["volume"] = Cp1251ToUtf8(ValueAsText(shared.Read(TankVolumeName())));
            return answer;
        }
        answer["power"] = result.power;
        answer["volume"] = result.volume;
        TJson boilers = TJson::array();
        for (std::size_t i = 0; i < result.boilers.size(); ++i) {
            boilers.push_back(BoilerJson(
                result.boilers[i], i < result.margins.size() ? MarginText(result.margins[i]) : ""));
        }
        answer["boilers"] = std::move(boilers);
        answer["explanation"] = ExplanationLines(ExplainHouse(result));
        // The what-if table: the power box's text in every region with every insulation.
        TJson grid = TJson::array();
        for (const THouseGridCell& cell : GridRoad().ComputeGrid(house)) {
            grid.push_back(TJson{{"region", cell.region},
                                 {"insulation", cell.insulation},
                                 {"ok", cell.ok},
                                 {"power", cell.ok ? cell.result.power : std::string()}});
        }
        answer["grid"] = std::move(grid);
        return answer;
    }

    // Made at the first calculation, so that the page is ready without it.
    THouseRoad& GridRoad() {
        if (!grid_) {
            grid_ = std::make_unique<THouseRoad>();
            grid_->KeepSteps(false);
            grid_->KeepMargins(false);
            grid_->KeepSearchValues(false);
        }
        return *grid_;
    }

    // A refused text goes back at once; the change that causes is the edit's own and only clears
    // the check's skip flag.
    static void AddOutcome(TJson& json, TEditCheck& check, const TCheckOutcome& outcome) {
        using TAction = TCheckOutcome::TAction;
        json["action"] = outcome.action == TAction::Accept ? "accept"
                         : outcome.action == TAction::Keep ? "keep"
                                                           : "restore";
        if (outcome.action != TAction::Restore) return;
        json["text"] = Cp1251ToUtf8(outcome.text);
        json["caret"] = outcome.caret;
        TCheckOutcome unused;
        check.OnChange(outcome.text, outcome.caret, unused);
    }

    THouseRoad road_;
    std::unique_ptr<THouseRoad> grid_;
    std::array<TEditCheck, kEditCount> edits_;
    std::string answer_;
};

}  // namespace varguna

extern "C" {

// The page's one call: a JSON request in, a JSON answer out, valid until the next call. A C name,
// as the page calls it.
// NOLINTNEXTLINE(readability-identifier-naming)
EMSCRIPTEN_KEEPALIVE const char* varguna_call(const char* request) {
    static varguna::TWebSession session;
    return session.Call(request);
}

}  // extern "C"
