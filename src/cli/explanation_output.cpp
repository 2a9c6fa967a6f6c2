/*
 * Renders one house's explanation in two forms. AppendExplanationText appends the heading and the
 * core's lines to a string the caller is building, each line ending in a line break.
 * ExplanationJson builds an object that groups the same values under region, insulation, band and
 * matches. Numeric values pass through NumberText; the formulas and their substituted forms are
 * copied as they are.
 */
#include "cli/explanation_output.h"

#include "cli/command_support.h"

namespace varguna::cli {

void AppendExplanationText(std::string& out, const THouseExplanation& e) {
    // The leading line break keeps the heading off whatever the caller has already appended.
    out += '\n' + ExplanationHeading() + '\n';
    for (const std::string& line : ExplanationLines(e)) {
        out += line;
        out += '\n';
    }
}

TJson ExplanationJson(const THouseExplanation& e) {
    TJson json = TJson::object();
    json["region"] = {{"name", e.region_name}, {"coefficient", NumberText(e.region_coefficient)}};
    json["insulation"] = {{"line", e.insulation},
                          {"name", e.insulation_name},
                          {"coefficient", NumberText(e.insulation_coefficient)}};
    json["area"] = NumberText(e.area);
    json["extra"] = NumberText(e.extra);
    json["consumers"] = NumberText(e.consumers);
    json["power_formula"] = e.power_formula;
    json["power_substituted"] = e.power_substituted;
    json["power"] = NumberText(e.power);
    json["volume_formula"] = e.volume_formula;
    json["volume_substituted"] = e.volume_substituted;
    json["volume"] = NumberText(e.volume);
    TJson values = TJson::array();
    for (const std::string& v : e.values) values.push_back(NumberText(v));
    // The band object holds the factors, the raw and rounded bounds, and the list of values.
    json["band"] = {{"lower_factor", NumberText(e.lower_factor)},
                    {"upper_factor", NumberText(e.upper_factor)},
                    {"lower", NumberText(e.lower)},
                    {"upper", NumberText(e.upper)},
                    {"lower_rounded", NumberText(e.lower_rounded)},
                    {"upper_rounded", NumberText(e.upper_rounded)},
                    {"values", std::move(values)}};
    // Each match keeps its value together with its own boilers, each written by BoilerJson. With
    // no matches, the member is an empty array.
    TJson matches = TJson::array();
    for (const auto& match : e.matches) {
        TJson boilers = TJson::array();
        for (const TBoiler& b : match.boilers) boilers.push_back(BoilerJson(b));
        matches.push_back({{"value", NumberText(match.value)}, {"boilers", std::move(boilers)}});
    }
    json["matches"] = std::move(matches);
    return json;
}

}  // namespace varguna::cli
