// Pieces shared by the house subcommands: reading the three edit texts, and writing one house
// as JSON.
#pragma once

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
// returns false with `error` naming `where` + the field ("--area", or "area" in a CSV row).
bool ReadEdits(const TEditTexts& texts, std::string_view prefix, THouse& house, std::string& error);

// Takes --area, --extra and --consumers from the options (the defaults for those not given).
TEditTexts EditTextsFrom(const TOptions& options);

// {"region":..,"insulation":..,"area":..,"extra":..,"consumers":..,"power":..,"volume":..,
//  "search_values":[..],"boilers":[{"model":..,"power":..,"address":..},..]} without the braces'
// surroundings: the caller has begun the object and ends it.
void WriteHouseMembers(JsonWriter& json, const THouse& house, const TEditTexts& texts,
                       const THouseResult& result);
// One catalogue boiler as a JSON object: model, power and address.
void WriteBoiler(JsonWriter& json, const TBoiler& boiler);

// A box text as a JSON number where it is one, else as a string.
void WriteNumberText(JsonWriter& json, std::string_view text);

// The suitable models joined by "; ".
std::string JoinModels(const THouseResult& result);

}  // namespace varguna::cli
