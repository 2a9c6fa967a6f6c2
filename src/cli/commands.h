// The companion's house subcommands. Each takes its own arguments (after the subcommand's
// name), writes its answer to `out` and its complaints to `err`, and returns the exit status:
// 0 done, 1 a calculation failed (batch: a row failed), 2 the arguments or the input are unusable.
#pragma once

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

namespace varguna::cli {

using TArgs = std::vector<std::string_view>;

int RunCalcCommand(const TArgs& args, std::ostream& out, std::ostream& err);
int RunBatchCommand(const TArgs& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunReportCommand(const TArgs& args, std::ostream& out, std::ostream& err);
int RunGridCommand(const TArgs& args, std::ostream& out, std::ostream& err);
int RunCatalogueCommand(const TArgs& args, std::ostream& out, std::ostream& err);

}  // namespace varguna::cli
