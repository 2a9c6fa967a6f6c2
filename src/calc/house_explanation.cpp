/*
 * Turns the steps a computed house recorded into texts for display. ExplainHouse copies
 * `result.steps` field by field into a THouseExplanation, converting numbers and Windows-1251
 * texts to UTF-8 through Shown and Used; it computes nothing again. ExplanationLines then builds
 * the Russian lines from that explanation alone, and ExplanationHeading supplies their heading.
 * The result must come from a Compute run that kept its steps, or the steps are empty.
 */
#include "calc/house_explanation.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation_texts.h"
#include "calc/coefficient_list.h"
#include "calc/load_calculation.h"
#include "calc/program_texts.h"
#include "calc/search_band.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"

namespace varguna {

namespace {

// A double put through the program's real-to-text conversion, then from Windows-1251 to UTF-8;
// used for the band's factors and bounds.
std::string Shown(double value) {
    return Cp1251ToUtf8(RealToText(value));
}

// An input as the calculation read it: no value counts as 0.
std::string Used(const TData& value) {
    const std::string text = Cp1251ToUtf8(ValueAsText(value));
    // An empty text becomes "0", so a blank edit, "-" or "1e" shows the number the formula
    // actually used.
    return text.empty() ? "0" : text;
}

}  // namespace

THouseExplanation ExplainHouse(const THouseResult& result) {
    const THouseSteps& steps = result.steps;
    THouseExplanation e;
    e.region = steps.region;
    // A region index outside the table leaves `region_name` empty rather than indexing past
    // kRegions.
    if (steps.region >= 0 && steps.region < static_cast<int>(kRegions.size())) {
        e.region_name = kRegions[static_cast<std::size_t>(steps.region)].name;
    }
    e.region_coefficient = Used(steps.region_coefficient);
    e.insulation = steps.insulation;
    const std::vector<std::string>& lines = InsulationChoiceLines();
    if (steps.insulation >= 0 && steps.insulation < static_cast<int>(lines.size())) {
        // The list line may end in blanks; they are trimmed before conversion so that the name
        // closes its bracket directly in ExplanationLines.
        std::string_view line = lines[static_cast<std::size_t>(steps.insulation)];
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        e.insulation_name = Cp1251ToUtf8(line);
    }
    e.insulation_coefficient = Used(steps.insulation_coefficient);
    e.area = Used(steps.area);
    e.extra = Used(steps.extra);
    e.consumers = Used(steps.consumers);

    e.power_formula = steps.power_formula;
    e.power_substituted = steps.power_substituted;
    e.power = result.power;
    e.volume_formula = steps.volume_formula;
    // The litres per consumer come from the calculation's own constant, not from parsing the
    // volume formula.
    e.volume_per_consumer = TLoadCalculation::kLitresPerConsumer;
    e.volume_substituted = steps.volume_substituted;
    e.volume = result.volume;

    e.lower_factor = Shown(TSearchBand::kLowerFactor);
    e.upper_factor = Shown(TSearchBand::kUpperFactor);
    e.lower = Shown(steps.lower);
    e.upper = Shown(steps.upper);
    e.lower_rounded = Shown(steps.lower_rounded);
    e.upper_rounded = Shown(steps.upper_rounded);
    // Each match feeds both vectors, so `values` and `matches` stay parallel: one entry per search
    // value, in range order.
    for (const THouseSteps::TMatch& match : steps.matches) {
        e.values.push_back(match.value);
        e.matches.push_back({match.value, match.boilers});
    }
    return e;
}

std::vector<std::string> ExplanationLines(const THouseExplanation& e) {
    std::vector<std::string> lines;
    // Lines follow the calculation's order: inputs, power, volume, band, search values, catalogue
    // hits.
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
    // A run that collected no values still gets its line, ending in "нет".
    if (e.values.empty()) values += " нет";
    for (const std::string& v : e.values) values += ' ' + v;
    lines.push_back(std::move(values));
    lines.emplace_back("Найдено в каталоге (мощность котла начинается со значения поиска):");
    for (const auto& match : e.matches) {
        std::string line = "  " + match.value + ":";
        if (match.boilers.empty()) line += " ничего";
        for (std::size_t i = 0; i < match.boilers.size(); ++i) {
            // The first boiler is preceded by a blank and the others by "; ", so two rows read " A
            // (24); B (30)".
            line += (i == 0 ? " " : "; ") + match.boilers[i].model + " (" + match.boilers[i].power +
                    ")";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

const std::string& ExplanationHeading() {
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const std::string kHeading(text::kExplanationHeading);
    return kHeading;
}

}  // namespace varguna
