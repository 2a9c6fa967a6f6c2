// varguna-cli: the calculator's command-line companion. The first argument names a subcommand;
// each subcommand lives in its own file and gets the arguments that follow its name.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/eval_command.h"
#include "cli/io.h"
#include "cli/text_output.h"

namespace {

using TArgs = std::vector<std::string_view>;

// The streams a subcommand reads from and writes to.
struct TStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

struct TSubcommand {
    std::string_view name;
    std::string_view summary;
    // Gets only the arguments after the subcommand's name. Its return value is the exit status.
    int (*run)(const TArgs& args, const TStreams& io);
};

// The subcommands, in the order --help lists them.
const TSubcommand kSubcommands[] = {
    {"eval", "evaluate one formula with the calculator's evaluator",
     [](const TArgs& a, const TStreams& io) {
         return varguna::cli::RunEvalCommand(a, io.out, io.err);
     }},
    {"calc", "boiler power, tank volume and suitable boilers of one house (--explain: why)",
     [](const TArgs& a, const TStreams& io) {
         return varguna::cli::RunCalcCommand(a, io.out, io.err);
     }},
    {"report", "the same as a self-contained HTML page to hand over",
     [](const TArgs& a, const TStreams& io) {
         return varguna::cli::RunReportCommand(a, io.out, io.err);
     }},
    {"batch", "the same for every house of a table (a file or standard input)",
     [](const TArgs& a, const TStreams& io) {
         // batch is the only subcommand that receives the input stream.
         return varguna::cli::RunBatchCommand(a, io.in, io.out, io.err);
     }},
    {"grid", "one house under all twelve region and insulation choices",
     [](const TArgs& a, const TStreams& io) {
         return varguna::cli::RunGridCommand(a, io.out, io.err);
     }},
    {"catalogue", "the built-in boiler catalogue",
     [](const TArgs& a, const TStreams& io) {
         return varguna::cli::RunCatalogueCommand(a, io.out, io.err);
     }},
};

void PrintHelp(std::ostream& out) {
    out << "varguna-cli: the command-line companion of the heating calculator\n"
           "\n"
           "usage: varguna-cli SUBCOMMAND [ARGUMENTS...]\n"
           "       varguna-cli SUBCOMMAND --help\n"
           "       varguna-cli --version\n"
           "\n"
           "Subcommands:\n";
    for (const TSubcommand& s : kSubcommands) {
        // Pads each name to a 12-column field, so "eval" gets 8 spaces and every summary starts in
        // the same column. A name of 11 characters or more still gets at least one space.
        out << "  " << s.name << std::string(12 - std::min<std::size_t>(s.name.size(), 11), ' ')
            << s.summary << "\n";
    }
    out << "\nExit status: 0 done, 1 the calculation failed or the output could not be written\n"
           "(\"varguna-cli: write error: REASON\" on standard error), 2 bad usage or unreadable\n"
           "input.\n\n"
        << varguna::cli::EvalHelp();
}

void PrintUsage(std::ostream& err) {
    err << "usage: varguna-cli SUBCOMMAND [ARGUMENTS...] (see varguna-cli --help)\n";
}

int Run(int argc, char** argv, const TStreams& io) {
    // With no subcommand, the usage line goes to standard error and the status is 2.
    if (argc < 2) {
        PrintUsage(io.err);
        return 2;
    }
    const std::string_view name = argv[1];
    // The help words are checked before the subcommand lookup, so they can never reach a
    // subcommand.
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(io.out);
        return 0;
    }
    if (name == "--version") {
        // VARGUNA_VERSION must be a string literal so that it joins the neighbouring literals at
        // compile time.
        io.out << "varguna-cli (Варгуна) " VARGUNA_VERSION "\n";
        return 0;
    }
    if (name == "--version") {
        std::cout << "varguna-cli (Варгуна) " VARGUNA_VERSION "\n";
        return 0;
    }
    // Views into argv, valid for the whole run, covering everything after the subcommand's name.
    const TArgs args(argv + 2, argv + argc);
    for (const TSubcommand& s : kSubcommands) {
        // The first exact name match runs, and its status is returned unchanged.
        if (s.name == name) return s.run(args, io);
    }
    io.err << "varguna-cli: unknown subcommand " << name << "\n";
    PrintUsage(io.err);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The process locale is deliberately left at "C": nothing here depends on it.
    // Standard input and output go through buffers that keep the system's reason for a failed
    // read or write: nothing is lost silently.
    varguna::cli::TFdInput in_buffer(STDIN_FILENO);
    // Declared before the streams that use them, so the buffers outlive those streams.
    varguna::cli::TFdOutput out_buffer(STDOUT_FILENO);
    std::istream in(&in_buffer);
    std::ostream out(&out_buffer);
    // Standard error stays std::cerr and is not wrapped in a TFdOutput.
    const int rc = Run(argc, argv, {in, out, std::cerr});
    // When CheckWritten reports a failure, the exit status becomes 1 whatever the subcommand
    // returned.
    if (!varguna::cli::CheckWritten(out, std::cerr, out_buffer.error())) return 1;
    return rc;
}
