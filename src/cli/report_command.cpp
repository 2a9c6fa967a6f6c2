// varguna-cli report: one house as a self-contained HTML page in Russian that an installer can
// hand over: the inputs, the result, how it came about and the suitable boilers, with the boiler
// picture embedded. It prints on one A4 page and reflows on a phone.
#include <ctime>
#include <memory>
#include <string>

#include "calc/house_explanation.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/io.h"
#include "cli/report.h"
#include "cli/text_output.h"
#include "expr/embedded_text.h"

namespace varguna::cli {

namespace {

const char kReportHelp[] =
    "Usage: varguna-cli report --region R --insulation I [--area A] [--extra P]\n"
    "                          [--consumers N] [--output FILE]\n"
    "\n"
    "Writes one house as a self-contained HTML page in Russian (UTF-8, inline styles, no\n"
    "scripts and no outside resources; the boiler picture is embedded): the date, the inputs,\n"
    "the boiler power and tank volume, how they came about (as varguna-cli calc --explain\n"
    "tells it) and the suitable boilers with their site addresses as links. It prints on one\n"
    "A4 page and reads on a phone's narrow screen.\n"
    "\n"
    "The options are those of varguna-cli calc (see its --help).\n"
    "  --output FILE    write the page to FILE instead of standard output\n"
    "\n"
    "A failed calculation writes no page: the program's message, exit status 1.\n"
    "\n"
    "Exit status: 0 done, 1 the calculation failed or the page could not be written, 2 wrong\n"
    "arguments.\n";

// Today's date as "13.12.2026".
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

}  // namespace

int RunReportCommand(const TArgs& args, std::ostream& out, std::ostream& err) {
    TCommandLine command_line("report", kReportHelp);
    THouseOptions options;
    std::string output;
    AddHouseOptions(command_line, options);
    command_line.Value("--output", output, "the file to write");
    if (const auto rc = command_line.Parse(args, out, err)) return *rc;

    TComputedHouse computed;
    if (const auto rc = ComputeHouseOptions("report", options, computed, err)) return *rc;

    TReportPage page;
    page.date = Today();
    page.texts = computed.texts;
    page.result = computed.result;
    page.explanation = ExplainHouse(computed.result);
    page.headers = computed.road.Headers();
    page.picture_bmp = BoilerPictureBmp();
    const std::string html = ReportHtml(page);

    if (output.empty()) {
        out << html;
        return 0;
    }
    std::string error;
    auto file = TFdOutput::Create(output, error);
    if (!file) {
        err << "varguna-cli report: cannot create " << output << ": " << error << '\n';
        return 1;
    }
    std::ostream stream(file.get());
    // Flushed before the reason is read: a page that fits the buffer fails only here.
    stream << html << std::flush;
    if (!CheckWritten(stream, err, output + ": " + file->error())) return 1;
    return 0;
}

}  // namespace varguna::cli
