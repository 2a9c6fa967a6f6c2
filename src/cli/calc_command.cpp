// varguna-cli calc: one house, as the window computes it on its calculate button and shows it on
// its pick button; with --explain, how the numbers came about.
#include <string>

#include "calc/house_explanation.h"
#include "calc/program_texts.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/explanation_output.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

// The usage text handed to TCommandLine along with the command's name.
const char kCalcHelp[] =
    "Usage: varguna-cli calc --region R --insulation I [--area A] [--extra P] [--consumers N]\n"
    "                        [--explain] [--json]\n"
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
    "  --explain        then explain, in Russian, how the numbers came about: the coefficients,\n"
    "                   the power formula with the numbers put in, the tank volume step, the\n"
    "                   band and which catalogue rows each search value found\n"
    "  --json           print one JSON object instead of text (with --explain it gets the\n"
    "                   member \"explanation\")\n"
    "\n"
    "A, P and N are read as the window's edits read them: A and P as a real number (sign,\n"
    "digits, one '.', an exponent such as 1e3), N as digits only. A text that is only the\n"
    "beginning of a number (empty, \"-\", \"1e\") counts as 0, as in the window; any other text\n"
    "that is not a number is refused (exit status 2).\n"
    "\n"
    "The band holds the whole numbers from 0.9 to 1.3 times the power, both bounds rounded, at\n"
    "most 100; for a power up to about 0.38 kW it is empty.\n"
    "\n"
    "Exit status: 0 done, 1 the calculation failed or the output could not be written, 2 wrong\n"
    "arguments.\n";

}  // namespace

int RunCalcCommand(const TArgs& args, std::ostream& out, std::ostream& err) {
    TCommandLine command_line("calc", kCalcHelp);
    THouseOptions options;
    bool json = false;
    bool explain = false;
    AddHouseOptions(command_line, options);
    command_line.Flag("--explain", explain, "explain the result");
    command_line.Flag("--json", json, "print JSON");
    // A returned status ends the command at once, before any house is read.
    if (const auto rc = command_line.Parse(args, out, err)) return *rc;

    TComputedHouse computed;
    // Prints the reason itself and returns 2 for a refused option or 1 for a failed calculation.
    if (const auto rc = ComputeHouseOptions("calc", options, computed, err)) return *rc;
    const THouse& house = computed.house;
    const THouseResult& result = computed.result;

    // The whole answer is built in one string and written to `out` at once at the end.
    std::string text;
    if (json) {
        TJsonObjectWriter object(text);
        // The members go in this order: the house members, each boiler with its margin, then
        // "explanation" only with --explain.
        WriteHouseMembers(object, house, computed.texts.Views(), result);
        WriteBoilersMember(object, result);
        if (explain) object.Member("explanation", ExplanationJson(ExplainHouse(result)));
        object.End();
        text += '\n';
    } else {
        text.append(text::kPowerCaption).append(": ").append(result.power) += '\n';
        text.append(text::kVolumeCaption).append(": ").append(result.volume) += '\n';
        text.append(text::kSearchValues) += ':';
        // Each value is preceded by a space, so an empty band leaves the caption alone with its
        // colon.
        for (const std::string& v : result.search_values) text += ' ' + v;
        text += '\n';
        // The count is printed even when it is zero; the table below is then skipped.
        text.append(text::kSuitableCount).append(": ") += std::to_string(result.boilers.size()) + '\n';
        if (!result.boilers.empty()) {
            // The catalogue's columns with each boiler's margin after its power.
            std::vector<std::vector<std::string>> rows;
            std::vector<std::string> headers = computed.road.Headers();
            // Index 2 puts the margin after model and power, matching each row's order {model,
            // power, margin, address} below.
            headers.insert(headers.begin() + 2, std::string(text::kMarginHeading));
            rows.push_back(std::move(headers));
            for (std::size_t i = 0; i < result.boilers.size(); ++i) {
                const TBoiler& b = result.boilers[i];
                // Margins are paired with the boilers by index.
                rows.push_back({b.model, b.power, MarginText(result.margins[i]), b.address});
            }
            AppendTable(text, rows);
        }
        // The explanation follows the table, or the count line when there are no boilers.
        if (explain) AppendExplanationText(text, ExplainHouse(result));
    }
    out << text;
    return 0;
}

}  // namespace varguna::cli
