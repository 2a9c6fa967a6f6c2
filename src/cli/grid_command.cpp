// varguna-cli grid: one house size under all twelve region and insulation choices at once, so
// that an installer sees where misjudging the house by one step changes the boilers offered.
#include <string>

#include "calc/program_texts.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

// "model (power)" for each suitable boiler, joined by "; ": one model name often stands for
// several powers in the catalogue.
std::string JoinBoilers(const THouseResult& result) {
    std::string joined;
    // The "; " goes only between entries, so an empty boiler list gives an empty string.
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
    "catalogue power, one line per pair. A, P and N are read as varguna-cli calc reads them\n"
    "(see its --help); defaults 120, 0 and 3. --json prints one JSON array of twelve objects,\n"
    "each as varguna-cli calc --json prints it (a failed pair has the member \"error\"\n"
    "instead of the results).\n"
    "\n"
    "Exit status: 0 done, 1 some pair's calculation failed or the output could not be\n"
    "written, 2 wrong arguments.\n";

}  // namespace

int RunGridCommand(const TArgs& args, std::ostream& out, std::ostream& err) {
    TCommandLine command_line("grid", kGridHelp);
    THouseOptions options;
    bool as_json = false;
    AddHouseOptions(command_line, options, false);
    command_line.Flag("--json", as_json, "print JSON");
    // An engaged status, after --help or bad arguments, ends the command with that status.
    if (const auto rc = command_line.Parse(args, out, err)) return *rc;

    TEditTexts texts;
    texts.area = options.area;
    texts.extra = options.extra;
    texts.consumers = options.consumers;
    THouse house;
    std::string error;
    // Unreadable sizes count as a usage problem, so the command exits with status 2 before
    // anything is computed.
    if (!ReadEdits(texts, "--", house, error)) {
        err << "varguna-cli grid: " << error << '\n';
        return 2;
    }

    THouseRoad road;
    bool failed = false;
    std::string text;
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Район", "Теплоизоляция", "Мощность, кВт", "Котлов",
                    std::string(text::kSuitableCount)});
    // house is overwritten with each cell's region and insulation. This makes WriteHouseMembers
    // describe that cell's pair rather than the default choices.
    for (const THouseGridCell& cell : road.ComputeGrid(house)) {
        house.region = cell.region;
        house.insulation = cell.insulation;
        const std::string region_name(RegionName(cell.region));
        // Once any cell fails, `failed` stays set. The remaining cells are still printed, and the
        // exit status becomes 1.
        failed = failed || !cell.ok;
        if (as_json) {
            // The first object opens the array with '['. Each later object is preceded by ','. The
            // closing "]\n" is added after the loop.
            text += text.empty() ? '[' : ',';
            TJsonObjectWriter object(text);
            if (cell.ok) {
                WriteHouseMembers(object, house, texts.Views(), cell.result);
                WriteBoilersMember(object, cell.result);
            } else {
                object.Member("region", TJson(region_name));
                object.Member("insulation", TJson(cell.insulation));
                object.Member("error", TJson(CalculationErrorMessage()));
            }
            // End closes the object before the next object's ',' is written.
            object.End();
        } else if (cell.ok) {
            rows.push_back({region_name, std::to_string(cell.insulation), cell.result.power,
                            std::to_string(cell.result.boilers.size()), JoinBoilers(cell.result)});
        } else {
            // A failed pair keeps its row: the error message goes in the power column and the
            // count and models stay empty, so the table still has one row per pair.
            rows.push_back({region_name, std::to_string(cell.insulation), CalculationErrorMessage(),
                            "", ""});
        }
    }
    if (as_json) {
        text += "]\n";
    } else {
        AppendTable(text, rows);
    }
    // The whole output is built in memory and written in one go, after every cell has been
    // computed.
    out << text;
    return failed ? 1 : 0;
}

}  // namespace varguna::cli
