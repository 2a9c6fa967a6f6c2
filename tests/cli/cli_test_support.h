// Runs one of the companion's subcommands in the test process, with its arguments, standard
// input, output and error as strings.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace varguna::cli {

struct TRun {
    int rc;
    std::string out;
    std::string err;
};

inline TRun RunCommand(const std::string& command, std::vector<std::string> a,
                       const std::string& input = "") {
    const TArgs args(a.begin(), a.end());
    std::istringstream in(input);
    std::ostringstream out, err;
    int rc = -1;
    if (command == "calc") rc = RunCalcCommand(args, out, err);
    if (command == "batch") rc = RunBatchCommand(args, in, out, err);
    if (command == "grid") rc = RunGridCommand(args, out, err);
    if (command == "catalogue") rc = RunCatalogueCommand(args, out, err);
    if (command == "report") rc = RunReportCommand(args, out, err);
    return {rc, out.str(), err.str()};
}

}  // namespace varguna::cli
