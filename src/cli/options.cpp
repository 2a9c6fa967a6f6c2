/*
 * Wraps one CLI11 App per subcommand. Options bind straight to the caller's strings and booleans,
 * and Parse turns CLI11's exceptions into an exit status plus a message. AddHouseOptions registers
 * the house inputs shared by the subcommands, with region and insulation only when asked.
 */
#include "cli/options.h"

namespace varguna::cli {

TCommandLine::TCommandLine(std::string command, const char* help)
    : command_(std::move(command)), help_(help), app_("", "varguna-cli " + command_) {
    app_.set_help_flag("--help", "print this help and exit");
    // "--extra -10" is a negative extra power, not an option: no option here is a digit.
    app_.allow_extras(false);
}

CLI::Option* TCommandLine::Value(const std::string& name, std::string& value,
                                 const std::string& what) {
    // Exactly one value is expected, and no further tokens are taken after it.
    return app_.add_option(name, value, what)->expected(1)->allow_extra_args(false);
}

CLI::Option* TCommandLine::Flag(const std::string& name, bool& value, const std::string& what) {
    // A flag given twice is a parse error instead of being silently accepted.
    return app_.add_flag(name, value, what)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

std::optional<int> TCommandLine::Parse(const TArgs& args, std::ostream& out, std::ostream& err) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << help_;
        return 0;
    } catch (const CLI::ExtrasError&) {
        err << "varguna-cli " << command_ << ": not expected:";
        // After an ExtrasError, remaining() holds the arguments nothing consumed.
        for (const std::string& arg : app_.remaining()) err << ' ' << arg;
        err << "\n(see varguna-cli " << command_ << " --help)\n";
        return 2;
    } catch (const CLI::ParseError& e) {
        err << "varguna-cli " << command_ << ": " << e.what() << "\n(see varguna-cli " << command_
            << " --help)\n";
        return 2;
    }
    // Nothing to return: the caller goes on and uses the bound values.
    return std::nullopt;
}

void AddHouseOptions(TCommandLine& line, THouseOptions& house, bool with_region) {
    if (with_region) {
        // The returned option pointers are kept so that callers can tell afterwards whether region
        // or insulation was given. Area, extra and consumers keep THouseOptions' defaults when
        // absent.
        house.region_option = line.Value("--region", house.region, "climatic region");
        house.insulation_option =
            line.Value("--insulation", house.insulation, "insulation category");
    }
    line.Value("--area", house.area, "heated area, m2");
    line.Value("--extra", house.extra, "extra heat-exchange power, kW");
    line.Value("--consumers", house.consumers, "permanent hot-water consumers");
}

}  // namespace varguna::cli
