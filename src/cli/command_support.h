// Pieces shared by the house subcommands: reading the region, the insulation and the three edit
// texts, and writing one house as JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calc/edit_check.h"
#include "calc/house_road.h"
#include "cli/house_words.h"
#include "cli/json.h"
#include "cli/options.h"

namespace varguna::cli {

// The edit texts of one house, viewed where they lie, in UTF-8.
struct TEditViews {
    std::string_view area;
    std::string_view extra;
    std::string_view consumers;
};

// The edit texts of one house, in UTF-8, as given (defaults: the window's).
struct TEditTexts {
    std::string area = kDefaultAreaText;
    std::string extra = kDefaultExtraText;
    std::string consumers = kDefaultConsumersText;

    TEditViews Views() const { return {area, extra, consumers}; }
};

enum class TEditField { Area, Extra, Consumers };

// Reads each text into the house as its edit would hand it over; the first text its edit
// refuses, if any, is named.
std::optional<TEditField> ReadEditValues(const TEditViews& texts, THouse& house);
// Why the edit of `field` refuses its text: `prefix` + the field ("--area", or "area" in a table
// row) and the text as `shown` holds it (a ";" table's "95,5" is read as "95.5" and named as
// "95,5").
std::string EditRefusal(TEditField field, const TEditViews& shown, std::string_view prefix);
// Both: false, with `error` set, on a refused text.
bool ReadEdits(const TEditTexts& texts, std::string_view prefix, THouse& house, std::string& error);

// The house of calc and report from their options: region, insulation and edits. On a problem
// returns false with `error` set (the caller prefixes the command's name).
bool ReadHouseOptions(const THouseOptions& options, THouse& house, TEditTexts& texts,
                      std::string& error);
// One house of calc or report: what its options said, and what its road answered, with the
// steps kept for the explanation.
struct TComputedHouse {
    THouse house;
    TEditTexts texts;
    THouseRoad road;
    THouseResult result;
};
// Reads the house of calc or report and computes it. Returns the exit status after telling
// `err` why (2: a refused option, 1: the calculation failed), or nothing when `computed.result`
// holds the house's answers.
std::optional<int> ComputeHouseOptions(std::string_view command, const THouseOptions& options,
                                       TComputedHouse& computed, std::ostream& err);

// The members "region", "insulation", "area", "extra", "consumers", "power", "volume" and
// "search_values", in this order; "boilers" follows with WriteBoilersMember (or, dumped once per
// list, by batch).
void WriteHouseMembers(TJsonObjectWriter& json, const THouse& house, const TEditViews& texts,
                       const THouseResult& result);
// Each boiler with its margin over the power ("margin", a whole percent).
void WriteBoilersMember(TJsonObjectWriter& json, const THouseResult& result);
// The "boilers" member's array.
TJson BoilersJson(const std::vector<TBoiler>& boilers);
// One catalogue boiler as a JSON object: model, power and address.
TJson BoilerJson(const TBoiler& boiler);

}  // namespace varguna::cli
