// varguna-cli grid: one house size under all twelve region and insulation choices at once, so
// that an installer sees where misjudging the house by one step changes the boilers offered.
#include <string>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

// "model (power)" for each suitable boiler, joined by "; ": one model name often stands for
// several powers in the catalogue.
std::string JoinBoilers(const THouseResult& result) {
    std::string joined;
    for (const TBoiler& b : result.boilers) {
        if (!joined.empty()) joined += "; ";
        joined += b.model + " (" + b.power + ")";
    }
    return joined;
}

const char kGridHelp[] =
    "Usage: varguna-cli grid [--area A] [--extra P] [--consumers N] [--json]\n"
    "\n"
    "Computes the house for every region (north, central, south) and insulation category\n"
    "(0 to 3): the boiler power, the number of suitable boilers and their models with their\n"
    "catalogue power, one line per pair. A, P and N are read as varguna-cli calc reads them (see "
    "its --help); defaults 120,\n"
    "0 and 3. --json prints one JSON array of twelve objects, each as varguna-cli calc --json\n"
    "prints it (a failed pair has the member \"error\" instead of the results).\n"
    "\n"
    "Exit status: 0 done, 1 some pair's calculation failed, 2 wrong arguments.\n";

}  // namespace

int RunGridCommand(const TArgs& args, std::ostream& out, std::ostream& err) {
    TOptions options;
    std::string error;
    if (!options.Parse(args,
                       {{"area", true},
                        {"extra", true},
                        {"consumers", true},
                        {"json", false},
                        {"help", false}},
                       error)) {
        err << "varguna-cli grid: " << error << "\n(see varguna-cli grid --help)\n";
        return 2;
    }
    if (options.Has("help")) {
        out << kGridHelp;
        return 0;
    }
    const TEditTexts texts = EditTextsFrom(options);
    THouse house;
    if (!ReadEdits(texts, "--", house, error)) {
        err << "varguna-cli grid: " << error << '\n';
        return 2;
    }

    const bool as_json = options.Has("json");
    THouseCalculator calculator;
    THouseResult result;
    bool failed = false;
    std::string text;
    JsonWriter json(text);
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Район", "Теплоизоляция", "Мощность, кВт", "Котлов", "Подходящие котлы"});
    if (as_json) json.BeginArray();
    for (int region = 0; region < static_cast<int>(RegionKeys().size()); ++region) {
        for (int insulation = 0; insulation < static_cast<int>(InsulationCoefficientItems().size()); ++insulation) {
            house.region = region;
            house.insulation = insulation;
            const bool ok = calculator.Compute(house, result);
            failed = failed || !ok;
            if (as_json) {
                json.BeginObject();
                if (ok) {
                    WriteHouseMembers(json, house, texts, result);
                } else {
                    json.Key("region");
                    json.String(RegionName(region));
                    json.Key("insulation");
                    json.Integer(insulation);
                    json.Key("error");
                    json.String(CalculationErrorMessage());
                }
                json.EndObject();
            } else if (ok) {
                rows.push_back({RegionName(region), std::to_string(insulation), result.power,
                                std::to_string(result.boilers.size()), JoinBoilers(result)});
            } else {
                rows.push_back({RegionName(region), std::to_string(insulation),
                                CalculationErrorMessage(), "", ""});
            }
        }
    }
    if (as_json) {
        json.EndArray();
        text += '\n';
    } else {
        AppendTable(text, rows);
    }
    out << text;
    return failed ? 1 : 0;
}

}  // namespace varguna::cli
