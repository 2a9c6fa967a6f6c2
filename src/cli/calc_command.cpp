// varguna-cli calc: one house, as the window computes it after "Выполнить расчет" and shows it
// after "Подобрать марку котла".
#include <string>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

const char kCalcHelp[] =
    "Usage: varguna-cli calc --region R --insulation I [--area A] [--extra P] [--consumers N]\n"
    "                        [--json]\n"
    "\n"
    "Computes one house as the program's window does: the boiler power, the tank volume, the\n"
    "search values of the power band and the suitable boilers of the built-in catalogue, in the\n"
    "order the selection window lists them.\n"
    "\n"
    "  --region R       climatic region: north, central, south (or 0, 1, 2)\n"
    "  --insulation I   insulation category 0 to 3, the lines of the window's list\n"
    "  --area A         heated area, m2 (default 120)\n"
    "  --extra P        extra heat-exchange power, kW (default 0)\n"
    "  --consumers N    permanent hot-water consumers (default 3)\n"
    "  --json           print one JSON object instead of text\n"
    "\n"
    "A, P and N are read as the window's edits read them: A and P as a real number (sign,\n"
    "digits, one '.', an exponent such as 1e3), N as digits only. A text that is only the\n"
    "beginning of a number (empty, \"-\", \"1e\") counts as 0, as in the window; any other text\n"
    "that is not a number is refused (exit status 2).\n"
    "\n"
    "The band holds the whole numbers from 0.9 to 1.3 times the power, both bounds rounded, at\n"
    "most 100; for a power up to about 0.38 kW it is empty.\n"
    "\n"
    "Exit status: 0 done, 1 the calculation failed, 2 wrong arguments.\n";

}  // namespace

const char* CalculationErrorMessage() {
    return "Проверьте правильность исходных данных!";
}

int RunCalcCommand(const TArgs& args, std::ostream& out, std::ostream& err) {
    TOptions options;
    std::string error;
    if (!options.Parse(args,
                       {{"region", true},
                        {"insulation", true},
                        {"area", true},
                        {"extra", true},
                        {"consumers", true},
                        {"json", false},
                        {"help", false}},
                       error)) {
        err << "varguna-cli calc: " << error << "\n(see varguna-cli calc --help)\n";
        return 2;
    }
    if (options.Has("help")) {
        out << kCalcHelp;
        return 0;
    }

    THouse house;
    const auto region_text = options.Value("region");
    const auto insulation_text = options.Value("insulation");
    if (!region_text) {
        err << "varguna-cli calc: --region is missing (north, central or south)\n";
        return 2;
    }
    if (!insulation_text) {
        err << "varguna-cli calc: --insulation is missing (0 to 3)\n";
        return 2;
    }
    const auto region = ParseRegion(*region_text);
    if (!region) {
        err << "varguna-cli calc: --region: " << Quoted(*region_text)
            << " is not a region (north, central, south or 0, 1, 2)\n";
        return 2;
    }
    const auto insulation = ParseInsulation(*insulation_text);
    if (!insulation) {
        err << "varguna-cli calc: --insulation: " << Quoted(*insulation_text)
            << " is not an insulation category (0 to 3)\n";
        return 2;
    }
    house.region = *region;
    house.insulation = *insulation;
    const TEditTexts texts = EditTextsFrom(options);
    if (!ReadEdits(texts, "--", house, error)) {
        err << "varguna-cli calc: " << error << '\n';
        return 2;
    }

    THouseCalculator calculator;
    THouseResult result;
    if (!calculator.Compute(house, result)) {
        err << CalculationErrorMessage() << '\n';
        return 1;
    }

    std::string text;
    if (options.Has("json")) {
        JsonWriter json(text);
        json.BeginObject();
        WriteHouseMembers(json, house, texts, result);
        json.EndObject();
        text += '\n';
    } else {
        text += "Мощность котла, кВт: " + result.power + '\n';
        text += "Объем бойлера, литров: " + result.volume + '\n';
        text += "Значения поиска:";
        for (const std::string& v : result.search_values) text += ' ' + v;
        text += '\n';
        text += "Подходящие котлы: " + std::to_string(result.boilers.size()) + '\n';
        if (!result.boilers.empty()) {
            std::vector<std::vector<std::string>> rows;
            rows.push_back(calculator.Headers());
            for (const TBoiler& b : result.boilers) rows.push_back({b.model, b.power, b.address});
            AppendTable(text, rows);
        }
    }
    out << text;
    return 0;
}

}  // namespace varguna::cli
