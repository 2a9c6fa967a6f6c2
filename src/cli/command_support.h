// Pieces shared by the house subcommands: reading the region, the insulation and the three edit
// texts, and writing one house as JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calc/house_calculator.h"
#include "cli/json.h"
#include "cli/options.h"

namespace varguna::cli {

// The edit texts of one house, in UTF-8, as given (defaults: the window's "120", "0", "3").
struct TEditTexts {
    std::string area = "120";
    std::string extra = "0";
    std::string consumers = "3";
};

// Reads each text into the house as its edit would hand it over. On a text the edit refuses,
// returns false with `error` naming `prefix` + the field ("--area", or "area" in a CSV row).
bool ReadEdits(const TEditTexts& texts, std::string_view prefix, THouse& house, std::string& error);
// The error of a text the edit refuses: `prefix` + `name`, then `shown`, the text as the user
// wrote it (batch reads a ";" table's "95,5" as "95.5" and names "95,5"), and why.
std::string EditRefusal(NumberForm form, std::string_view shown, std::string_view prefix,
                        std::string_view name);

// The house of calc and report from their options: region, insulation and edits. On a problem
// returns false with `error` set (the caller prefixes the command's name).
bool ReadHouseOptions(const THouseOptions& options, THouse& house, TEditTexts& texts,
                      std::string& error);
// One house of calc or report: what its options said, and what the calculator answered.
struct TComputedHouse {
    THouse house;
    TEditTexts texts;
    THouseCalculator calculator;
    THouseResult result;
};
// Reads the house of calc or report and computes it. Returns the exit status after telling
// `err` why (2: a refused option, 1: the calculation failed), or nothing when `computed.result`
// holds the house's answers.
std::optional<int> ComputeHouseOptions(std::string_view command, const THouseOptions& options,
                                       TComputedHouse& computed, std::ostream& err);

// {"region":..,"insulation":..,"area":..,"extra":..,"consumers":..,"power":..,"volume":..,
//  "search_values":[..],"boilers":[{"model":..,"power":..,"address":..},..]}, added to `json`
// (without "boilers" when `with_boilers` is false: batch adds their cached dump).
void AddHouseMembers(Json& json, const THouse& house, const TEditTexts& texts,
                     const THouseResult& result, bool with_boilers = true);
// The "boilers" member's array.
Json BoilersJson(const std::vector<TBoiler>& boilers);
// One catalogue boiler as a JSON object: model, power and address.
Json BoilerJson(const TBoiler& boiler);

}  // namespace varguna::cli
