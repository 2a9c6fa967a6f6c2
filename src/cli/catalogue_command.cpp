// varguna-cli catalogue: the built-in boiler catalogue, as the selection window's full list holds
// it.
#include <string>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "calc/house_calculator.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/text_output.h"

namespace varguna::cli {

namespace {

const char kCatalogueHelp[] =
    "Usage: varguna-cli catalogue [--json]\n"
    "\n"
    "Prints the built-in boiler catalogue in its own order: model, power in kW and site\n"
    "address. --json prints one JSON array of objects with the members \"model\", \"power\"\n"
    "and \"address\" (all strings, as the catalogue writes them).\n";

}  // namespace

int RunCatalogueCommand(const TArgs& args, std::ostream& out, std::ostream& err) {
    TOptions options;
    std::string error;
    if (!options.Parse(args, {{"json", false}, {"help", false}}, error)) {
        err << "varguna-cli catalogue: " << error << "\n(see varguna-cli catalogue --help)\n";
        return 2;
    }
    if (options.Has("help")) {
        out << kCatalogueHelp;
        return 0;
    }
    const THouseCalculator calculator;
    const std::vector<TBoiler> boilers = calculator.Catalogue();
    std::string text;
    if (options.Has("json")) {
        JsonWriter json(text);
        json.BeginArray();
        for (const TBoiler& b : boilers) WriteBoiler(json, b);
        json.EndArray();
        text += '\n';
    } else {
        std::vector<std::vector<std::string>> rows;
        rows.push_back(calculator.Headers());
        for (const TBoiler& b : boilers) rows.push_back({b.model, b.power, b.address});
        AppendTable(text, rows);
    }
    out << text;
    return 0;
}

}  // namespace varguna::cli
