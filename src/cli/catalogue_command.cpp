// varguna-cli catalogue: the built-in boiler catalogue, as the selection window's full list holds
// it.
#include <string>

#include "calc/house_road.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

const char kCatalogueHelp[] =
    "Usage: varguna-cli catalogue [--json]\n"
    "\n"
    "Prints the built-in boiler catalogue in its own order: model, power in kW and site\n"
    "address. --json prints one JSON array of objects with the members \"model\", \"power\"\n"
    "and \"address\" (all strings, as the catalogue writes them).\n"
    "\n"
    "Exit status: 0 done, 1 the output could not be written, 2 wrong arguments.\n";

}  // namespace

int RunCatalogueCommand(const TArgs& args, std::ostream& out, std::ostream& err) {
    TCommandLine command_line("catalogue", kCatalogueHelp);
    bool json = false;
    command_line.Flag("--json", json, "print JSON");
    if (const auto rc = command_line.Parse(args, out, err)) return *rc;

    // A road made only to read its built-in catalogue and headers.
    const THouseRoad calculator;
    const std::vector<TBoiler> boilers = calculator.Catalogue();
    std::string text;
    if (json) {
        TJson array = TJson::array();
        for (const TBoiler& b : boilers) array.push_back(BoilerJson(b));
        // The whole array is dumped, then one newline closes the output.
        text = Dump(array) + '\n';
    } else {
        std::vector<std::vector<std::string>> rows;
        rows.push_back(calculator.Headers());
        // Each row follows the catalogue's order and the headers' columns: model, power, address.
        for (const TBoiler& b : boilers) rows.push_back({b.model, b.power, b.address});
        AppendTable(text, rows);
    }
    out << text;
    return 0;
}

}  // namespace varguna::cli
