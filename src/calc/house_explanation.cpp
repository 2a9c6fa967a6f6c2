#include "calc/house_explanation.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation_texts.h"
#include "calc/coefficient_list.h"
#include "calc/load_calculation.h"
#include "calc/search_band.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/table_rows.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"

namespace varguna {

namespace {

std::string Shown(double value) {
    return Cp1251ToUtf8(RealToText(value));
}

// An input as the calculation read it: no value counts as 0.
std::string Used(const TData& value) {
    const std::string text = Cp1251ToUtf8(ValueAsText(value));
    return text.empty() ? "0" : text;
}

// A number put into a formula: a negative one in brackets, so "1*(-10)" reads right.
std::string Operand(const std::string& text) {
    return !text.empty() && text[0] == '-' ? "(" + text + ")" : text;
}

// The litres a consumer adds: the factor the volume formula multiplies the consumers by.
std::string VolumePerConsumer() {
    const std::string_view formula = TLoadCalculation::kVolumeFormula;
    return std::string(formula.substr(formula.rfind('*') + 1));
}

template <typename T>
std::string ItemOr0(const std::vector<T>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size())
               ? std::string(items[static_cast<std::size_t>(index)])
               : std::string("0");
}

}  // namespace

THouseExplanation ExplainHouse(const THouse& house, const THouseResult& result) {
    THouseExplanation e;
    e.region = house.region;
    const auto& names = RegionChoiceNames();
    e.region_name = house.region >= 0 && house.region < static_cast<int>(names.size())
                        ? Cp1251ToUtf8(names[static_cast<std::size_t>(house.region)])
                        : "";
    e.region_coefficient = ItemOr0(RegionCoefficientItems(), house.region);
    e.insulation = house.insulation;
    const std::vector<std::string>& lines = InsulationChoiceLines();
    if (house.insulation >= 0 && house.insulation < static_cast<int>(lines.size())) {
        std::string_view line = lines[static_cast<std::size_t>(house.insulation)];
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        e.insulation_name = Cp1251ToUtf8(line);
    }
    e.insulation_coefficient = ItemOr0(InsulationCoefficientItems(), house.insulation);
    e.area = Used(house.area);
    e.extra = Used(house.extra);
    e.consumers = Used(house.consumers);

    e.power_formula = TLoadCalculation::kPowerFormula;
    e.power_substituted = Operand(e.insulation_coefficient) + "*" + Operand(e.region_coefficient) +
                          "*" + Operand(e.area) + " + 1*" + Operand(e.extra);
    e.power = result.power;
    e.volume_formula = TLoadCalculation::kVolumeFormula;
    e.volume_per_consumer = VolumePerConsumer();
    e.volume_substituted = Operand(e.consumers) + "*" + e.volume_per_consumer;
    e.volume = result.volume;

    e.lower_factor = Shown(TSearchBand::kLowerFactor);
    e.upper_factor = Shown(TSearchBand::kUpperFactor);
    TSearchBand band;
    band.Start(result.power);
    e.lower = Shown(band.lower());
    e.upper = Shown(band.upper());
    e.lower_rounded = Shown(band.lowerRounded());
    e.upper_rounded = Shown(band.upperRounded());
    e.values = result.search_values;

    TTableRows full = TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()));
    TTableRows found = TTableRows::Create(CatalogueColumnDefinition(), std::string_view());
    TCatalogueSearch search;
    for (const std::string& value : result.search_values) {
        found.Clear();
        search.Search(value, full, found);
        THouseExplanation::TMatch match{value, {}};
        for (std::int32_t r = 0; r < found.RowCount(); ++r) {
            match.boilers.push_back(BoilerOfRow(found, r));
        }
        e.matches.push_back(std::move(match));
    }
    return e;
}

std::vector<std::string> ExplanationLines(const THouseExplanation& e) {
    std::vector<std::string> lines;
    lines.push_back("Район: " + e.region_name + ", коэффициент района " + e.region_coefficient);
    lines.push_back("Теплоизоляция: строка " + std::to_string(e.insulation) + " (" +
                    e.insulation_name + "), коэффициент теплоизоляции " + e.insulation_coefficient);
    lines.push_back("Площадь, м2: " + e.area);
    lines.push_back("Дополнительная мощность, кВт: " + e.extra);
    lines.emplace_back(
        "Мощность котла = коэффициент теплоизоляции × коэффициент района × площадь + "
        "дополнительная мощность");
    lines.push_back("  " + e.power_substituted + " = " + e.power + " кВт");
    lines.push_back("Постоянных потребителей: " + e.consumers);
    lines.push_back("Объем бойлера = " + e.volume_per_consumer +
                    " литров на потребителя, округлено до целого");
    lines.push_back("  " + e.volume_substituted + " = " + e.volume + " литров");
    lines.push_back("Диапазон поиска: от " + e.lower_factor + " до " + e.upper_factor +
                    " мощности котла");
    lines.push_back("  " + e.lower_factor + "*" + e.power + " = " + e.lower + ", округлено " +
                    e.lower_rounded);
    lines.push_back("  " + e.upper_factor + "*" + e.power + " = " + e.upper + ", округлено " +
                    e.upper_rounded);
    std::string values = "Значения поиска (целые кВт, не больше 100):";
    if (e.values.empty()) values += " нет";
    for (const std::string& v : e.values) values += ' ' + v;
    lines.push_back(std::move(values));
    lines.emplace_back("Найдено в каталоге (мощность котла начинается со значения поиска):");
    for (const auto& match : e.matches) {
        std::string line = "  " + match.value + ":";
        if (match.boilers.empty()) line += " ничего";
        for (std::size_t i = 0; i < match.boilers.size(); ++i) {
            line += (i == 0 ? " " : "; ") + match.boilers[i].model + " (" + match.boilers[i].power +
                    ")";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

const std::string& ExplanationHeading() {
    static const std::string kHeading = "Как получен результат";
    return kHeading;
}

}  // namespace varguna
