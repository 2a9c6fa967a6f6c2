#include "cli/options.h"

namespace varguna::cli {

bool TOptions::Parse(const std::vector<std::string_view>& args,
                     const std::vector<TOptionRule>& rules, std::string& error) {
    values_.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error = "unexpected argument \"" + std::string(arg) + "\"";
            return false;
        }
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> inline_value;
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            inline_value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const TOptionRule* rule = nullptr;
        for (const TOptionRule& s : rules) {
            if (s.name == name) rule = &s;
        }
        if (rule == nullptr) {
            error = "unknown option --" + std::string(name);
            return false;
        }
        if (values_.count(rule->name) > 0) {
            error = "option --" + rule->name + " is given more than once";
            return false;
        }
        if (!rule->takes_value) {
            if (inline_value) {
                error = "option --" + rule->name + " takes no value";
                return false;
            }
            values_[rule->name] = std::string();
            continue;
        }
        if (inline_value) {
            values_[rule->name] = std::string(*inline_value);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like: "--extra -10" is a negative
            // extra power.
            values_[rule->name] = std::string(args[++i]);
        } else {
            error = "option --" + rule->name + " needs a value";
            return false;
        }
    }
    return true;
}

std::optional<std::string> TOptions::Value(std::string_view name) const {
    const auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace varguna::cli
