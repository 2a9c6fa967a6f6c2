/*
 * Runs one formula through a freshly set-up TMathParse and prints its result, or where it failed.
 * Options are read up to the first argument that does not begin with "--", or up to the one after
 * a bare "--". That argument is the formula, and each later argument becomes a fixed String answer
 * for argument 1, 2 and onwards. The result and error handlers only record into locals, which are
 * read after Calculate returns; a recorded error code (0 or above) is reported instead of the
 * result. Texts enter the evaluator as Windows-1251 and come back out as UTF-8.
 */
#include "cli/eval_command.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/t_math_parse.h"

namespace varguna::cli {
namespace {

const char kUsage[] =
    "usage: varguna-cli eval [--degrees] [--integer] [--count N] [--exact] FORMULA [ARG...]\n";

const char kHelp[] =
    "varguna-cli eval [--degrees] [--integer] [--count N] [--exact] FORMULA [ARG...]\n"
    "\n"
    "Evaluates FORMULA once with a fresh evaluator, the one the calculator uses.\n"
    "\n"
    "  FORMULA     the formula, for example \"%5*%4*%1 + 1*%2\"; %k is argument k, %0 the\n"
    "              last result (here always the default 0)\n"
    "  ARG...      the k-th ARG is argument k's source: it answers its text as a \"String\",\n"
    "              read the way the calculator reads an input text (\"12,5\" is 125, \"abc\" is\n"
    "              0); arguments without an ARG are not connected and read as 0\n"
    "  --count N   number of arguments the formula may refer to (default 5)\n"
    "  --degrees   trigonometric functions work in degrees (default: radians)\n"
    "  --integer   the result is rounded to a whole number (to nearest, ties to even)\n"
    "  --exact     after the result, also print the double with 17 significant digits\n"
    "  --          ends the options (a formula starting with \"-\" needs no \"--\" unless it\n"
    "              starts with \"--\")\n"
    "\n"
    "On success prints the result as the calculator shows it (at most 15 significant digits,\n"
    "no exponent) and exits 0; with --exact the line adds, after one blank, the same value\n"
    "written with 17 significant digits. On failure prints \"syntax error at N\" or\n"
    "\"calculation error at N\", N being the number of formula characters read when the error\n"
    "was found, and exits 1. Bad usage prints a usage line on standard error and exits 2.\n"
    "Texts are UTF-8 on the command line and reach the evaluator in Windows-1251.\n"
    "\n"
    "Examples:\n"
    "  varguna-cli eval \"%5*%4*%1 + 1*%2\" 120 0 3 0.13 0.5     prints 7.8\n"
    "  varguna-cli eval --exact \"0.1+0.2\"                      prints 0.3 0.30000000000000004\n"
    "  varguna-cli eval \"2*-3\"                                 prints syntax error at 2\n";

// Status 2 is the code for unusable arguments. The usage line follows the specific problem, so the
// reason comes first.
int Usage(std::ostream& err, std::string_view problem) {
    err << "varguna-cli eval: " << problem << "\n" << kUsage;
    return 2;
}

// A whole number 0..1000000 written in plain digits.
bool ParseCount(std::string_view text, int& count) {
    // The seven-character cap keeps the value within int before from_chars runs. The digit-only
    // check refuses signs and blanks. The range is checked after parsing: "1000001" passes the
    // length test and fails the bound, while "0001000" is accepted as 1000.
    if (text.empty() || text.size() > 7) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    return ec == std::errc() && end == text.data() + text.size() && count <= 1000000;
}

// %.17g of the "C" locale, whatever the process locale is.
std::string Exact(double value) {
    char buffer[64];
    // to_chars ignores the process locale, unlike printf, so the point is always '.'. 64 bytes
    // holds any 17-digit general form, exponent and sign included.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

}  // namespace

const char* EvalHelp() {
    return kHelp;
}

int RunEvalCommand(const std::vector<std::string_view>& args, std::ostream& out,
                   std::ostream& err) {
    bool degrees = false;
    bool integer = false;
    bool exact = false;
    int count = 5;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        // A single "-" or an argument such as "-1+2" ends option parsing here and becomes the
        // formula. Only arguments starting with "--" are checked against the option names.
        if (arg.size() < 2 || arg.substr(0, 2) != "--") break;  // the formula
        if (arg == "--help") {
            out << kHelp;
            return 0;
        } else if (arg == "--degrees") {
            degrees = true;
        } else if (arg == "--integer") {
            integer = true;
        } else if (arg == "--exact") {
            exact = true;
        } else if (arg == "--count") {
            // Checked before args[++i] so that a trailing --count cannot index past the end.
            if (i + 1 >= args.size()) return Usage(err, "--count needs a number");
            if (!ParseCount(args[++i], count)) {
                return Usage(err, "--count takes a whole number from 0 to 1000000");
            }
        } else {
            return Usage(err, "unknown option " + std::string(arg));
        }
    }
    // The formula is missing when only options were given, or when "--" was the last argument.
    if (i >= args.size()) return Usage(err, "no formula");
    const std::string_view formula = args[i++];

    TMathParse parse;
    parse.SetArgumentCount(count);
    parse.SetResultKind(integer ? 0 : 1);
    // The evaluator is fresh, so %0 reads this default.
    parse.SetDefault(0.0);
    parse.SetAngleUnit(degrees ? TMathParse::TAngleUnit::Degrees : TMathParse::TAngleUnit::Radians);
    parse.SetFormula(TData::String(Utf8ToCp1251(formula)));
    // k starts at 1 because %0 is the last result, not an argument. Each lambda holds its own copy
    // of the converted answer, so it does not depend on `args` staying alive. Arguments numbered
    // above the last ARG get no source at all.
    for (int k = 1; i < args.size(); ++i, ++k) {
        const TData answer = TData::String(Utf8ToCp1251(args[i]));
        parse.SetArgumentSource(k, [answer](const TData&) { return answer; });
    }

    TData result;
    int error = -1;
    parse.SetResultHandler([&result](const TData& value) { result = value; });
    // Only kSyntaxError is reported as a syntax error; any other code is reported as a calculation
    // error.
    parse.SetErrorHandler([&error](const TData& value) { error = value.integer(); });
    parse.Calculate();

    if (error >= 0) {
        out << (error == TMathParse::kSyntaxError ? "syntax error at " : "calculation error at ")
            << parse.ErrorPosition() << "\n";
        return 1;
    }
    std::string line = Cp1251ToUtf8(ValueAsText(result));
    // The 17-digit form comes from the double LastResult, not from the displayed text. So
    // "0.1+0.2" prints "0.3 0.30000000000000004".
    if (exact) line += " " + Exact(parse.LastResult());
    out << line << "\n";
    return 0;
}

}  // namespace varguna::cli
