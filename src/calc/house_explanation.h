// How one house's numbers came about, step by step, with the values the calculation really used:
// the coefficients, the power formula with its numbers put in, the tank volume step, the search
// band and which catalogue rows each search value found. A printing of the steps the house's road
// recorded, nothing computed again; texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "calc/house_road.h"

namespace varguna {

struct THouseExplanation {
    int region = 0;
    std::string region_name;  // as the window's region list names it
    std::string region_coefficient;
    int insulation = 0;
    std::string insulation_name;  // the insulation list's line, as the window shows it
    std::string insulation_coefficient;
    // The inputs as the calculation read them: no value (an empty edit, "-", "1e") shows as 0.
    std::string area;
    std::string extra;
    std::string consumers;

    std::string power_formula;      // "%5*%4*%1 + 1*%2"
    std::string power_substituted;  // "0.5*0.13*120 + 1*0"
    std::string power;              // as the power box shows it

    std::string volume_formula;       // "%3*50"
    std::string volume_substituted;   // "3*50"
    std::string volume_per_consumer;  // "50"
    std::string volume;               // rounded to a whole number, as the volume box shows it

    // The band: 0.9 and 1.3 times the power, each rounded (halves to even).
    std::string lower_factor;  // "0.9"
    std::string upper_factor;  // "1.3"
    std::string lower;
    std::string upper;
    std::string lower_rounded;
    std::string upper_rounded;
    std::vector<std::string> values;  // the whole kilowatts searched, in order

    struct TMatch {
        std::string value;
        std::vector<TBoiler> boilers;  // the catalogue rows this value found, in catalogue order
    };
    std::vector<TMatch> matches;  // one per search value
};

// Explains a house that THouseRoad::Compute has computed into `result` with its steps kept.
THouseExplanation ExplainHouse(const THouseResult& result);

// The explanation as lines of Russian text, the way the companion prints it and the web edition
// shows it, without line breaks. UTF-8 like the explanation's own texts: the power formula's line
// writes its products with '×', which Windows-1251 lacks.
std::vector<std::string> ExplanationLines(const THouseExplanation& e);
// The heading the lines stand under.
const std::string& ExplanationHeading();

}  // namespace varguna
