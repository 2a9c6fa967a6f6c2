#include "cli/command_support.h"

#include "cli/text_output.h"

namespace varguna::cli {

std::string EditRefusal(NumberForm form, std::string_view shown, std::string_view prefix,
                        std::string_view name) {
    return std::string(prefix) + std::string(name) + ": " + Quoted(shown) + " is " +
           EditFormProblem(form);
}

namespace {

bool ReadOne(NumberForm form, const std::string& text, std::string_view prefix,
             std::string_view name, TData& value, std::string& error) {
    if (ReadEditValue(form, text, value)) return true;
    error = EditRefusal(form, text, prefix, name);
    return false;
}

}  // namespace

bool ReadEdits(const TEditTexts& texts, std::string_view prefix, THouse& house,
               std::string& error) {
    return ReadOne(NumberForm::kReal, texts.area, prefix, "area", house.area, error) &&
           ReadOne(NumberForm::kReal, texts.extra, prefix, "extra", house.extra, error) &&
           ReadOne(NumberForm::kInteger, texts.consumers, prefix, "consumers", house.consumers,
                   error);
}

bool ReadHouseOptions(const THouseOptions& options, THouse& house, TEditTexts& texts,
                      std::string& error) {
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
    if (!computed.calculator.Compute(computed.house, computed.result)) {
        err << CalculationErrorMessage() << '\n';
        return 1;
    }
    return std::nullopt;
}

void AddHouseMembers(Json& json, const THouse& house, const TEditTexts& texts,
                     const THouseResult& result, bool with_boilers) {
    json["region"] = RegionName(house.region);
    json["insulation"] = house.insulation;
    json["area"] = texts.area;
    json["extra"] = texts.extra;
    json["consumers"] = texts.consumers;
    json["power"] = NumberText(result.power);
    json["volume"] = NumberText(result.volume);
    Json values = Json::array();
    for (const std::string& v : result.search_values) values.push_back(NumberText(v));
    json["search_values"] = std::move(values);
    if (with_boilers) json["boilers"] = BoilersJson(result.boilers.list());
}

Json BoilersJson(const std::vector<TBoiler>& boilers) {
    Json array = Json::array();
    for (const TBoiler& b : boilers) array.push_back(BoilerJson(b));
    return array;
}

Json BoilerJson(const TBoiler& boiler) {
    Json json = Json::object();
    json["model"] = boiler.model;
    json["power"] = boiler.power;
    json["address"] = boiler.address;
    return json;
}

}  // namespace varguna::cli
