// varguna-cli eval: runs one formula through a fresh evaluator.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace varguna::cli {

// `args` are the subcommand's arguments (after "eval"). Writes the answer to `out` and usage
// complaints to `err`; returns 0 on a result, 1 on a syntax or calculation error, 2 on bad usage.
int RunEvalCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

// The --help text of the subcommand.
const char* EvalHelp();

}  // namespace varguna::cli
