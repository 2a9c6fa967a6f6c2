// varguna-cli: the calculator's command-line companion. The first argument names a subcommand;
// each subcommand lives in its own file and gets the arguments that follow its name.
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/eval_command.h"

namespace {

using Args = std::vector<std::string_view>;

struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(const Args& args);
};

int RunEval(const Args& args) {
    return varguna::cli::RunEvalCommand(args, std::cout, std::cerr);
}
int RunCalc(const Args& args) {
    return varguna::cli::RunCalcCommand(args, std::cout, std::cerr);
}
int RunBatch(const Args& args) {
    return varguna::cli::RunBatchCommand(args, std::cin, std::cout, std::cerr);
}
int RunGrid(const Args& args) {
    return varguna::cli::RunGridCommand(args, std::cout, std::cerr);
}
int RunCatalogue(const Args& args) {
    return varguna::cli::RunCatalogueCommand(args, std::cout, std::cerr);
}

// The subcommands, in the order --help lists them.
const Subcommand kSubcommands[] = {
    {"eval", "evaluate one formula with the calculator's evaluator", RunEval},
    {"calc", "boiler power, tank volume and suitable boilers of one house", RunCalc},
    {"batch", "the same for every house of a CSV table on standard input", RunBatch},
    {"grid", "one house under all twelve region and insulation choices", RunGrid},
    {"catalogue", "the built-in boiler catalogue", RunCatalogue},
};

void PrintHelp(std::ostream& out) {
    out << "varguna-cli: the command-line companion of the heating calculator\n"
           "\n"
           "usage: varguna-cli SUBCOMMAND [ARGUMENTS...]\n"
           "       varguna-cli SUBCOMMAND --help\n"
           "       varguna-cli --version\n"
           "\n"
           "Subcommands:\n";
    for (const Subcommand& s : kSubcommands) {
        out << "  " << s.name << std::string(12 - std::min<std::size_t>(s.name.size(), 11), ' ')
            << s.summary << "\n";
    }
    out << "\nExit status: 0 done, 1 the calculation failed, 2 bad usage.\n\n"
        << varguna::cli::EvalHelp();
}

void PrintUsage(std::ostream& err) {
    err << "usage: varguna-cli SUBCOMMAND [ARGUMENTS...] (see varguna-cli --help)\n";
}

}  // namespace

int main(int argc, char** argv) {
    // The process locale is deliberately left at "C": nothing here depends on it.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(std::cout);
        return 0;
    }
    if (name == "--version") {
        std::cout << "varguna-cli (Варгуна) " VARGUNA_VERSION "\n";
        return 0;
    }
    const Args args(argv + 2, argv + argc);
    for (const Subcommand& s : kSubcommands) {
        if (s.name == name) return s.run(args);
    }
    std::cerr << "varguna-cli: unknown subcommand " << name << "\n";
    PrintUsage(std::cerr);
    return 2;
}
