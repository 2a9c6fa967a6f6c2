// Option parsing of the house subcommands (calc, report, batch, grid, catalogue), on CLI11: every
// subcommand reads "--name value", "--name=value" and flags the same way, prints its own --help
// text and reports a bad option in the same words.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>

#include "calc/edit_check.h"
#include "cli/commands.h"

namespace varguna::cli {

// A CLI11 parser for one subcommand, named "varguna-cli COMMAND", with --help as its only
// built-in flag.
class TCommandLine {
  public:
    TCommandLine(std::string command, const char* help);

    CLI::App& app() { return app_; }
    // An option that takes one value; `given` tells afterwards whether it was on the line.
    CLI::Option* Value(const std::string& name, std::string& value, const std::string& what);
    CLI::Option* Flag(const std::string& name, bool& value, const std::string& what);

    // Parses the subcommand's arguments. Returns nothing when the command should go on, else the
    // exit status: 0 after printing the help text to `out`, 2 after a complaint on `err`.
    std::optional<int> Parse(const TArgs& args, std::ostream& out, std::ostream& err);

  private:
    std::string command_;
    const char* help_;
    CLI::App app_;
};

// The house options of calc and report.
struct THouseOptions {
    std::string region;
    std::string insulation;
    std::string area = kDefaultAreaText;
    std::string extra = kDefaultExtraText;
    std::string consumers = kDefaultConsumersText;
    // Set by AddHouseOptions: count() tells after parsing whether the option was given.
    CLI::Option* region_option = nullptr;
    CLI::Option* insulation_option = nullptr;
};

void AddHouseOptions(TCommandLine& line, THouseOptions& house, bool with_region = true);

}  // namespace varguna::cli
