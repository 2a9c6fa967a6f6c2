// Command-line options of the companion's subcommands: "--name value", "--name=value" and flags.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varguna::cli {

struct TOptionRule {
    std::string name;  // without the leading "--"
    bool takes_value = false;
};

class TOptions {
  public:
    // Reads args (the subcommand's arguments, without the program and subcommand names). On a
    // problem returns false and sets `error` to a message that names the argument.
    bool Parse(const std::vector<std::string_view>& args, const std::vector<TOptionRule>& rules,
               std::string& error);

    bool Has(std::string_view name) const { return values_.count(std::string(name)) > 0; }
    // The option's value, or nothing when it was not given.
    std::optional<std::string> Value(std::string_view name) const;

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace varguna::cli
