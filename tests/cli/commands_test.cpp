// The companion's arguments, input handling and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calc/house_road.h"
#include "cli/cli_test_support.h"
#include "cli/commands.h"

namespace varguna::cli {
namespace {

bool Contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Each case is a misuse of the command line. The command must exit with 2 and put the case's
// message piece on the error stream. It must also write nothing to standard output, so a script
// never receives half a result.
TEST(CommandsTest, WrongArgumentsNameTheOptionAndExitWithTwo) {
    struct TCase {
        std::string command;
        std::vector<std::string> args;
        std::string message;
    };
    // Options are accepted both as "--name value" and as "--name=value". An option given twice is
    // refused, and so is one whose value is left off. A stray word, whether an option or a
    // positional, is refused with "not expected:" followed by that word.
    const std::vector<TCase> cases = {
        {"calc", {"--insulation", "1"}, "--region is missing"},
        {"calc", {"--region", "central"}, "--insulation is missing"},
        {"calc", {"--region", "west", "--insulation", "1"}, "--region: \"west\" is not a region"},
        {"calc", {"--region", "3", "--insulation", "1"}, "--region: \"3\""},
        {"calc", {"--region", "central", "--insulation", "4"}, "--insulation: \"4\""},
        {"calc", {"--region", "central", "--insulation", "-1"}, "--insulation: \"-1\""},
        // Texts the window's edits refuse to hold.
        {"calc", {"--region=central", "--insulation=1", "--area=12a"}, "--area: \"12a\""},
        {"calc", {"--region=central", "--insulation=1", "--area", " 5"}, "--area: \" 5\""},
        {"calc", {"--region=central", "--insulation=1", "--area", "1e5 "}, "--area: \"1e5 \""},
        {"calc", {"--region=central", "--insulation=1", "--extra", "2,5"}, "--extra: \"2,5\""},
        {"calc",
         {"--region=central", "--insulation=1", "--consumers", "-1"},
         "--consumers: \"-1\" is not a whole number"},
        {"calc", {"--region=central", "--insulation=1", "--consumers", "2.5"}, "--consumers"},
        {"calc", {"--region=central", "--insulation=1", "--consumers", "3 "}, "--consumers"},
        {"calc", {"--region", "central", "--insulation"}, "--insulation: 1 required"},
        {"calc", {"--region", "central", "--region", "north"}, "--region: At Most 1"},
        {"calc", {"--json", "--json"}, "--json"},
        {"calc", {"--bogus"}, "not expected: --bogus"},
        {"calc", {"central"}, "not expected: central"},
        {"grid", {"--region", "central"}, "not expected: --region"},
        {"grid", {"--area", "abc"}, "--area: \"abc\""},
        {"catalogue", {"--area", "1"}, "not expected: --area"},
        {"batch", {"--area", "1"}, "not expected: --area"},
        {"batch", {"a.csv", "b.csv"}, "not expected: b.csv"},
        {"report",
         {"--region", "central", "--insulation", "1", "--output"},
         "--output: 1 required"},
        {"report", {"--region", "", "--insulation", "1"}, "--region: \"\" is not a region"},
        {"report",
         {"--region", "central", "--insulation", "1", "--area", "12a"},
         "--area: \"12a\""},
        {"calc",
         {"--region", "", "--insulation", "1", "--explain"},
         "--region: \"\" is not a region"},
        {"calc",
         {"--region", "central", "--insulation", "1", "--area", "1,5", "--explain"},
         "--area: \"1,5\""},
    };
    for (const TCase& c : cases) {
        const TRun run = RunCommand(c.command, c.args);
        // The message piece doubles as the failure label, so a failing assertion names its case.
        EXPECT_EQ(run.rc, 2) << c.message;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
    }
}

// The window takes an edit that holds only the beginning of a number as 0; so does the
// companion, instead of refusing a text the edit can hold.
TEST(CommandsTest, NumberBeginningsCountAsZeroAsInTheWindow) {
    // The edits hold the three texts exactly as typed. The power and volume are the JSON numbers
    // the run must print, written as text.
    struct TCase {
        std::vector<std::string> edits;  // area, extra, consumers
        std::string power;
        std::string volume;
    };
    // All runs use central, insulation 1, where the power is 0.5*0.13*area + 1*extra and the
    // volume is 50 per consumer. Beginnings such as "", "-", "+", "1e", "1e-" and "." count as 0,
    // so "1e" with "+" gives power 0, and an empty consumers edit gives volume 0. A full number is
    // read whole: "1E3" gives 0.5*0.13*1000 - 10 = 55, and "007" consumers give 7*50 = 350.
    const std::vector<TCase> cases = {
        {{"", "0", "3"}, "0", "150"},      {{"-", "2", "3"}, "2", "150"},
        {{"1e", "+", "3"}, "0", "150"},    {{"120", "1e-", ""}, "7.8", "0"},
        {{"120", ".", "4"}, "7.8", "200"}, {{"1E3", "-10", "007"}, "55", "350"},
    };
    for (const TCase& c : cases) {
        const TRun run =
            RunCommand("calc", {"--region", "central", "--insulation", "1", "--area", c.edits[0],
                                "--extra", c.edits[1], "--consumers", c.edits[2], "--json"});
        ASSERT_EQ(run.rc, 0) << run.err;
        // The trailing comma keeps the expected text from matching the start of a longer number.
        EXPECT_TRUE(Contains(run.out, "\"power\":" + c.power + ",")) << run.out;
        EXPECT_TRUE(Contains(run.out, "\"volume\":" + c.volume + ",")) << run.out;
    }
}

// Indices 0, 1 and 2 stand for north, central and south. A name and its index must give
// byte-identical output.
TEST(CommandsTest, RegionsByNameOrIndex) {
    for (const auto& [name, index] : std::vector<std::pair<std::string, std::string>>{
             {"north", "0"}, {"central", "1"}, {"south", "2"}}) {
        const TRun by_name = RunCommand("calc", {"--region", name, "--insulation", "2"});
        const TRun by_index = RunCommand("calc", {"--region", index, "--insulation", "2"});
        EXPECT_EQ(by_name.rc, 0);
        EXPECT_EQ(by_name.out, by_index.out);
    }
}

TEST(CommandsTest, BatchReportsBadRowsAndComputesTheOthers) {
    const std::string input =
        "\xEF\xBB\xBF"
        "consumers,area,extra,region,insulation\r\n"  // any column order, a BOM, CR LF
        "3,120,0,central,1\r\n"
        "\r\n"  // blank lines are skipped
        "3,120,0,west,1\r\n"
        "3,\"1,5\",0,central,1\r\n"  // a quoted decimal comma
        "3,120,0,central\r\n"
        "3,1.7e308,1.7e308,north,3\r\n"
        "3,\"12\"x,0,central,1\r\n"
        "\"3\",\"120\",\"0\",\"central\",\"3\"\r\n";
    const TRun run = RunCommand("batch", {}, input);
    // Exit 1 means some rows failed while the others were still written.
    EXPECT_EQ(run.rc, 1);
    // The output keeps the input's byte-order mark and column order, appends power, volume and
    // models, and ends lines with LF only. The area text "1,5" is echoed as it came.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBF"
              "consumers,area,extra,region,insulation,power,volume,models\n"
              "3,120,0,central,1,7.8,150,\"ATON АОГВ -7,5С; котел ATON АОГВ; Electrolux GCB 24 "
              "Basic X i; котел ATON\"\n"
              "3,\"1,5\",0,central,1,0.0975,150,\n"
              "3,120,0,central,3,22.308,150,BAXI SLIM 1.230 iN; VITOLA 200 VB2A; Junkers ZW 23-1 "
              "АE; Junkers ZS 23-1 АE; Junkers ZWE24-4MFA; VITOLA 200 VB2A; Junkers ZWE28-4MFA; "
              "BAXI SLIM 1.300 iN\n");
    // Each bad row gives one line on the error stream, in input order. The line is prefixed with
    // the program, the subcommand and the row's line number.
    EXPECT_EQ(run.err,
              "varguna-cli batch: line 4: region: \"west\" is not a region (north, central, south, "
              "0, 1, 2, Северный район, Центральный район, Южный район)\n"
              "varguna-cli batch: line 6: expected 5 fields, as the header has, found 4\n"
              "varguna-cli batch: line 7: the calculation failed: Проверьте правильность исходных "
              "данных!\n"
              "varguna-cli batch: line 8: unexpected character after the closing quote of field "
              "2\n");
}

// A header fault stops the whole run with exit 2 and no output, unlike a bad row, which ends in
// exit 1 after the others are computed.
TEST(CommandsTest, BatchWithoutAUsableHeaderStops) {
    struct TCase {
        std::string input;
        std::string message;
    };
    // The header must name each of the five columns exactly once. A line of data values names none
    // of them, and an input of blank lines alone counts as empty.
    const std::vector<TCase> cases = {
        {"", "the input is empty"},
        {"\n\n", "the input is empty"},
        {"central,1,120,0,3\n",
         "the header has no column region, insulation, area, extra, consumers"},
        {"region,insulation,area,extra\n", "it has 4 field(s)"},
        {"region,insulation,area,extra,region\n", "names the column \"region\" twice"},
        {"region,insulation,area,extra,\"consumers\n", "line 1: unterminated quoted field"},
    };
    for (const TCase& c : cases) {
        const TRun run = RunCommand("batch", {}, c.input);
        EXPECT_EQ(run.rc, 2) << c.message;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A header alone is a table of no houses.
    const TRun empty = RunCommand("batch", {"--json"}, "region,insulation,area,extra,consumers\n");
    // Even with --json, a table with no data rows prints nothing at all and exits with 0.
    EXPECT_EQ(empty.rc, 0);
    EXPECT_EQ(empty.out, "");
}

TEST(CommandsTest, CatalogueListsTheFullListInOrder) {
    THouseRoad calculator;
    // The calculator's catalogue is read directly, and the command's output is checked against
    // these same 46 rows.
    const std::vector<TBoiler> rows = calculator.Catalogue();
    ASSERT_EQ(rows.size(), 46u);
    EXPECT_EQ(rows[25].model, "Electrolux GCB 24 Basic X i");
    EXPECT_EQ(rows[37].power, "144.0");

    const TRun json = RunCommand("catalogue", {"--json"});
    EXPECT_EQ(json.rc, 0);
    // rfind(prefix, 0) == 0 is a starts-with check. The JSON array must open with the first row,
    // with the power written as a string.
    EXPECT_EQ(json.out.rfind("[{\"model\":\"ATON АОГВ -7,5С\",\"power\":\"7.5\",\"address\":\"", 0),
              0u)
        << json.out.substr(0, 80);
    const TRun text = RunCommand("catalogue", {});
    EXPECT_EQ(text.rc, 0);
    EXPECT_EQ(text.out.rfind("Тип котла", 0), 0u);
    // The header and one line per boiler.
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 47);
    // The leading line break shows the model begins a row, and the spaces after it show the column
    // is padded.
    EXPECT_TRUE(Contains(text.out, "\nJunkers КN72-9 Е  "));
}

TEST(CommandsTest, EverySubcommandHasHelp) {
    // Each subcommand answers --help with exit 0 and with usage text that begins with its own
    // name.
    for (const std::string command : {"calc", "report", "batch", "grid", "catalogue"}) {
        const TRun run = RunCommand(command, {"--help"});
        EXPECT_EQ(run.rc, 0);
        EXPECT_EQ(run.out.rfind("Usage: varguna-cli " + command, 0), 0u) << run.out;
    }
}

}  // namespace
}  // namespace varguna::cli
