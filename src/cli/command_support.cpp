#include "cli/command_support.h"

#include "cli/text_output.h"

namespace varguna::cli {

namespace {

bool ReadOne(NumberForm form, const std::string& text, std::string_view prefix,
             std::string_view name, TData& value, std::string& error) {
    std::optional<TData> v = EditValue(form, text);
    if (!v) {
        error = std::string(prefix) + std::string(name) + ": " + Quoted(text) + " is " +
                EditFormProblem(form);
        return false;
    }
    value = std::move(*v);
    return true;
}

}  // namespace

bool ReadEdits(const TEditTexts& texts, std::string_view prefix, THouse& house,
               std::string& error) {
    return ReadOne(NumberForm::kReal, texts.area, prefix, "area", house.area, error) &&
           ReadOne(NumberForm::kReal, texts.extra, prefix, "extra", house.extra, error) &&
           ReadOne(NumberForm::kInteger, texts.consumers, prefix, "consumers", house.consumers,
                   error);
}

TEditTexts EditTextsFrom(const TOptions& options) {
    TEditTexts texts;
    if (auto v = options.Value("area")) texts.area = *v;
    if (auto v = options.Value("extra")) texts.extra = *v;
    if (auto v = options.Value("consumers")) texts.consumers = *v;
    return texts;
}

void WriteNumberText(JsonWriter& json, std::string_view text) {
    if (IsJsonNumber(text)) {
        json.NumberLiteral(text);
    } else {
        json.String(text);
    }
}

void WriteHouseMembers(JsonWriter& json, const THouse& house, const TEditTexts& texts,
                       const THouseResult& result) {
    json.Key("region");
    json.String(RegionName(house.region));
    json.Key("insulation");
    json.Integer(house.insulation);
    json.Key("area");
    json.String(texts.area);
    json.Key("extra");
    json.String(texts.extra);
    json.Key("consumers");
    json.String(texts.consumers);
    json.Key("power");
    WriteNumberText(json, result.power);
    json.Key("volume");
    WriteNumberText(json, result.volume);
    json.Key("search_values");
    json.BeginArray();
    for (const std::string& v : result.search_values) WriteNumberText(json, v);
    json.EndArray();
    json.Key("boilers");
    json.BeginArray();
    for (const TBoiler& b : result.boilers) WriteBoiler(json, b);
    json.EndArray();
}

void WriteBoiler(JsonWriter& json, const TBoiler& boiler) {
    json.BeginObject();
    json.Key("model");
    json.String(boiler.model);
    json.Key("power");
    json.String(boiler.power);
    json.Key("address");
    json.String(boiler.address);
    json.EndObject();
}

std::string JoinModels(const THouseResult& result) {
    std::string joined;
    for (const TBoiler& b : result.boilers) {
        if (!joined.empty()) joined += "; ";
        joined += b.model;
    }
    return joined;
}

}  // namespace varguna::cli
