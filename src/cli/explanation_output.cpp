#include "cli/explanation_output.h"

#include "cli/command_support.h"

namespace varguna::cli {

void AppendExplanationText(std::string& out, const THouseExplanation& e) {
    out += "\nКак получен результат\n";
    out += "Район: " + e.region_name + ", коэффициент района " + e.region_coefficient + "\n";
    out += "Теплоизоляция: строка " + std::to_string(e.insulation) + " (" + e.insulation_name +
           ")" + ", коэффициент теплоизоляции " + e.insulation_coefficient + "\n";
    out += "Площадь, м2: " + e.area + "\n";
    out += "Дополнительная мощность, кВт: " + e.extra + "\n";
    out +=
        "Мощность котла = коэффициент теплоизоляции × коэффициент района × площадь + "
        "дополнительная мощность\n";
    out += "  " + e.power_substituted + " = " + e.power + " кВт\n";
    out += "Постоянных потребителей: " + e.consumers + "\n";
    out += "Объем бойлера = " + e.volume_per_consumer +
           " литров на потребителя, округлено до целого\n";
    out += "  " + e.volume_substituted + " = " + e.volume + " литров\n";
    out += "Диапазон поиска: от " + e.lower_factor + " до " + e.upper_factor + " мощности котла\n";
    out += "  " + e.lower_factor + "*" + e.power + " = " + e.lower + ", округлено " +
           e.lower_rounded + "\n";
    out += "  " + e.upper_factor + "*" + e.power + " = " + e.upper + ", округлено " +
           e.upper_rounded + "\n";
    out += "Значения поиска (целые кВт, не больше 100):";
    if (e.values.empty()) out += " нет";
    for (const std::string& v : e.values) out += ' ' + v;
    out += '\n';
    out += "Найдено в каталоге (мощность котла начинается со значения поиска):\n";
    for (const auto& match : e.matches) {
        out += "  " + match.value + ":";
        if (match.boilers.empty()) out += " ничего";
        for (std::size_t i = 0; i < match.boilers.size(); ++i) {
            out += (i == 0 ? " " : "; ") + match.boilers[i].model + " (" + match.boilers[i].power +
                   ")";
        }
        out += '\n';
    }
}

Json ExplanationJson(const THouseExplanation& e) {
    Json json = Json::object();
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
    Json values = Json::array();
    for (const std::string& v : e.values) values.push_back(NumberText(v));
    json["band"] = {{"lower_factor", NumberText(e.lower_factor)},
                    {"upper_factor", NumberText(e.upper_factor)},
                    {"lower", NumberText(e.lower)},
                    {"upper", NumberText(e.upper)},
                    {"lower_rounded", NumberText(e.lower_rounded)},
                    {"upper_rounded", NumberText(e.upper_rounded)},
                    {"values", std::move(values)}};
    Json matches = Json::array();
    for (const auto& match : e.matches) {
        Json boilers = Json::array();
        for (const TBoiler& b : match.boilers) boilers.push_back(BoilerJson(b));
        matches.push_back({{"value", NumberText(match.value)}, {"boilers", std::move(boilers)}});
    }
    json["matches"] = std::move(matches);
    return json;
}

}  // namespace varguna::cli
