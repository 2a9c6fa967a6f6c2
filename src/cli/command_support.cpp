/*
 * Turns the options of calc and report into a computed house, and writes houses as JSON.
 * ReadHouseOptions checks that region and insulation are present, parses them, copies the three
 * texts and hands them to ReadEdits. ComputeHouseOptions maps a refusal to status 2 and a failed
 * calculation to 1. ReadEditValues is also what a batch row reads its edits with, so options and
 * table cells are refused by the same rules.
 */
#include "cli/command_support.h"

#include "cli/text_output.h"

namespace varguna::cli {

// Reads area, extra, then consumers, stopping at the first refusal; the fields read before it are
// already set in the house (area "abc" returns Area with extra untouched).
std::optional<TEditField> ReadEditValues(const TEditViews& texts, THouse& house) {
    if (!ReadEditValue(TNumberForm::Real, texts.area, house.area)) return TEditField::Area;
    if (!ReadEditValue(TNumberForm::Real, texts.extra, house.extra)) return TEditField::Extra;
    if (!ReadEditValue(TNumberForm::Integer, texts.consumers, house.consumers)) {
        return TEditField::Consumers;
    }
    return std::nullopt;
}

std::string EditRefusal(TEditField field, const TEditViews& shown, std::string_view prefix) {
    struct TNamed {
        const char* name;
        std::string_view text;
        TNumberForm form;
    };
    // Any field other than Area or Extra is named as consumers; with prefix "--" and area "x" the
    // message starts "--area: " and the quoted text.
    const TNamed named = field == TEditField::Area ? TNamed{"area", shown.area, TNumberForm::Real}
                         : field == TEditField::Extra
                             ? TNamed{"extra", shown.extra, TNumberForm::Real}
                             : TNamed{"consumers", shown.consumers, TNumberForm::Integer};
    return std::string(prefix) + named.name + ": " + Quoted(named.text) + " is " +
           EditFormProblem(named.form);
}

bool ReadEdits(const TEditTexts& texts, std::string_view prefix, THouse& house,
               std::string& error) {
    const auto refused = ReadEditValues(texts.Views(), house);
    if (refused) error = EditRefusal(*refused, texts.Views(), prefix);
    return !refused;
}

bool ReadHouseOptions(const THouseOptions& options, THouse& house, TEditTexts& texts,
                      std::string& error) {
    // A count of zero means the option was not given, so a missing option gets its own message
    // before any parsing.
    if (options.region_option == nullptr || options.region_option->count() == 0) {
        error = "--region is missing (north, central or south)";
        return false;
    }
    if (options.insulation_option == nullptr || options.insulation_option->count() == 0) {
        error = "--insulation is missing (0 to 3)";
        return false;
    }
    const auto region = ParseRegion(options.region);
    if (!region) {
        error = "--region: " + Quoted(options.region) +
                " is not a region (north, central, south or 0, 1, 2)";
        return false;
    }
    const auto insulation = ParseInsulation(options.insulation);
    if (!insulation) {
        error = "--insulation: " + Quoted(options.insulation) +
                " is not an insulation category (0 to 3)";
        return false;
    }
    house.region = *region;
    house.insulation = *insulation;
    // The texts are kept as given so the JSON can echo them.
    texts.area = options.area;
    texts.extra = options.extra;
    texts.consumers = options.consumers;
    return ReadEdits(texts, "--", house, error);
}

std::optional<int> ComputeHouseOptions(std::string_view command, const THouseOptions& options,
                                       TComputedHouse& computed, std::ostream& err) {
    std::string error;
    if (!ReadHouseOptions(options, computed.house, computed.texts, error)) {
        err << "varguna-cli " << command << ": " << error << '\n';
        return 2;
    }
    // The steps are kept for the explanation that --explain builds from the result.
    computed.road.KeepSteps(true);
    if (!computed.road.Compute(computed.house, computed.result)) {
        // This message is printed without the command's prefix.
        err << CalculationErrorMessage() << '\n';
        return 1;
    }
    return std::nullopt;
}

void WriteHouseMembers(TJsonObjectWriter& json, const THouse& house, const TEditViews& texts,
                       const THouseResult& result) {
    json.Member("region", TJson(std::string(RegionName(house.region))));
    json.Member("insulation", TJson(house.insulation));
    // The edits are written as the texts given, strings rather than the parsed numbers.
    json.Member("area", TJson(std::string(texts.area)));
    json.Member("extra", TJson(std::string(texts.extra)));
    json.Member("consumers", TJson(std::string(texts.consumers)));
    json.Member("power", NumberText(result.power));
    json.Member("volume", NumberText(result.volume));
    TJson values = TJson::array();
    for (const std::string& v : result.search_values) values.push_back(NumberText(v));
    json.Member("search_values", values);
}

void WriteBoilersMember(TJsonObjectWriter& json, const THouseResult& result) {
    TJson array = BoilersJson(result.boilers.list());
    // Bounded by both sizes, so with fewer margins than boilers the later boilers get no "margin".
    for (std::size_t i = 0; i < array.size() && i < result.margins.size(); ++i) {
        array[i]["margin"] = result.margins[i];
    }
    json.Member("boilers", array);
}

TJson BoilersJson(const std::vector<TBoiler>& boilers) {
    TJson array = TJson::array();
    for (const TBoiler& b : boilers) array.push_back(BoilerJson(b));
    return array;
}

TJson BoilerJson(const TBoiler& boiler) {
    TJson json = TJson::object();
    json["model"] = boiler.model;
    json["power"] = boiler.power;
    json["address"] = boiler.address;
    return json;
}

}  // namespace varguna::cli
