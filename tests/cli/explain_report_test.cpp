// calc --explain and report: the steps shown are the ones the calculation took, and the page
// carries the same numbers as calc --json.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/report.h"
#include "expr/embedded_text.h"

namespace varguna::cli {
namespace {

// Calls the command function directly with the strings as its arguments and captures both streams.
// The output can then be parsed without starting the program.
TRun Invoke(int (*command)(const TArgs&, std::ostream&, std::ostream&),
            std::vector<std::string> a) {
    const TArgs args(a.begin(), a.end());
    std::ostringstream out, err;
    const int rc = command(args, out, err);
    return {rc, out.str(), err.str()};
}

// One house: its options, the expected power, the power formula with its numbers, the whole search
// values, and the count of suitable boilers.
struct THouseCase {
    std::vector<std::string> args;
    std::string power;
    std::string substituted;  // the power formula with its numbers
    std::vector<std::string> values;
    std::size_t boilers;
};

const std::vector<THouseCase>& Houses() {
    // Without --area and --extra the formula uses 120 and 0. Central, insulation 1: 0.5*0.13*120 =
    // 7.8, a band from 7.02 to 10.14 and values 7 to 10. Insulation 3: 1.43*0.13*120 = 22.308, a
    // band from 20.08 to 29.00 and values 20 to 29. South with extra -10: 0.67*0.07*120 - 10 =
    // -4.372, whose band holds no value, so no boiler is found.
    static const std::vector<THouseCase> kCases = {
        {{"--region", "central", "--insulation", "1"},
         "7.8",
         "0.5*0.13*120 + 1*0",
         {"7", "8", "9", "10"},
         4},
        {{"--region", "central", "--insulation", "3"},
         "22.308",
         "1.43*0.13*120 + 1*0",
         {"20", "21", "22", "23", "24", "25", "26", "27", "28", "29"},
         8},
        // An empty edit and a number beginning are the 0 they became.
        {{"--region", "north", "--insulation", "0", "--area", "", "--extra", "-"},
         "0",
         "0.4*0.18*0 + 1*0",
         {},
         0},
        {{"--region", "south", "--insulation", "2", "--extra", "-10"},
         "-4.372",
         "0.67*0.07*120 + 1*(-10)",
         {},
         0},
    };
    return kCases;
}

TEST(ExplainTest, TheStepsAreTheOnesTheCalculationTook) {
    for (const THouseCase& c : Houses()) {
        SCOPED_TRACE(c.substituted);
        std::vector<std::string> json_args = c.args;
        json_args.push_back("--json");
        const TRun plain = Invoke(RunCalcCommand, json_args);
        json_args.push_back("--explain");
        const TRun explained = Invoke(RunCalcCommand, json_args);
        ASSERT_EQ(explained.rc, 0) << explained.err;
        const TJson calc = TJson::parse(plain.out);
        TJson json = TJson::parse(explained.out);
        const TJson e = json["explanation"];
        // Once the explanation is removed, the rest must equal the plain --json object exactly.
        json.erase("explanation");
        EXPECT_EQ(json, calc);  // --explain only adds

        EXPECT_EQ(e["power"], TJson::parse(c.power));
        EXPECT_EQ(e["power"], calc["power"]);
        EXPECT_EQ(e["power_substituted"], c.substituted);
        EXPECT_EQ(e["volume"], calc["volume"]);
        EXPECT_EQ(e["band"]["values"], calc["search_values"]);
        EXPECT_EQ(calc["search_values"].size(), c.values.size());
        // The band's bounds are 0.9 and 1.3 times the power, rounded to the values' ends.
        const double power = calc["power"].get<double>();
        // The unrounded bounds are compared within 1e-9 rather than for equality.
        EXPECT_NEAR(e["band"]["lower"].get<double>(), 0.9 * power, 1e-9);
        EXPECT_NEAR(e["band"]["upper"].get<double>(), 1.3 * power, 1e-9);
        if (!c.values.empty()) {
            EXPECT_EQ(e["band"]["lower_rounded"], TJson::parse(c.values.front()));
            EXPECT_EQ(e["band"]["upper_rounded"], TJson::parse(c.values.back()));
        }
        // Each value's rows, one after the other, are the suitable list.
        TJson found = TJson::array();
        ASSERT_EQ(e["matches"].size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(e["matches"][i]["value"], TJson::parse(c.values[i]));
            for (const TJson& b : e["matches"][i]["boilers"]) {
                // A boiler's power text starts with its value's digits; for example, value 7 holds
                // "7.5" and "7.0".
                EXPECT_EQ(b["power"].get<std::string>().rfind(c.values[i], 0), 0u) << b;
                found.push_back(b);
            }
        }
        // The suitable list carries each boiler's margin besides.
        TJson listed = calc["boilers"];
        // The margin is dropped because the explanation's rows carry none.
        for (TJson& b : listed) b.erase("margin");
        EXPECT_EQ(found, listed);
        EXPECT_EQ(calc["boilers"].size(), c.boilers);

        // The text tells the same.
        std::vector<std::string> text_args = c.args;
        text_args.push_back("--explain");
        const TRun text = Invoke(RunCalcCommand, text_args);
        ASSERT_EQ(text.rc, 0);
        EXPECT_NE(text.out.find("Как получен результат\n"), std::string::npos);
        // The formula line is indented two spaces and ends with "= power кВт".
        EXPECT_NE(text.out.find("  " + c.substituted + " = " + c.power + " кВт\n"),
                  std::string::npos)
            << text.out;
    }
    const TRun central =
        Invoke(RunCalcCommand, {"--region", "central", "--insulation", "1", "--explain"});
    // For central, insulation 1, the text shows the region's coefficient, the volume 3*50 = 150,
    // the band ends rounded to 7 and 10, and a value that has no boiler.
    for (const char* line :
         {"Район: Центральный район, коэффициент района 0.13\n", "  3*50 = 150 литров\n",
          "  0.9*7.8 = 7.02, округлено 7\n", "  1.3*7.8 = 10.14, округлено 10\n",
          "  7: ATON АОГВ -7,5С (7.5); котел ATON АОГВ (7.0)\n", "  8: ничего\n"}) {
        EXPECT_NE(central.out.find(line), std::string::npos) << line;
    }
}

TEST(ExplainTest, AFailedCalculationExplainsNothing) {
    // Both numbers are close to the largest double, so the calculation fails. Exit 1, the message
    // alone on the error stream and nothing on standard output mean no partial explanation or page
    // is written.
    const std::vector<std::string> house = {"--region", "north",   "--insulation", "3",
                                            "--area",   "1.7e308", "--extra",      "1.7e308"};
    std::vector<std::string> explain = house;
    explain.push_back("--explain");
    for (const TRun& run : {Invoke(RunCalcCommand, explain), Invoke(RunReportCommand, house)}) {
        EXPECT_EQ(run.rc, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Проверьте правильность исходных данных!\n");
    }
}

// A text the window's edit refuses, or a region left out, is bad usage: nothing is explained or
// written, and the message names the option.
TEST(ExplainTest, ARefusedInputWritesNothing) {
    struct TCase {
        std::vector<std::string> args;
        const char* option;
    };
    const TCase cases[] = {
        {{"--region", "central", "--insulation", "1", "--area", "12a"}, "--area"},
        {{"--region", "central", "--insulation", "1", "--extra", "1,5"}, "--extra"},
        {{"--region", "", "--insulation", "1"}, "--region"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> explain = c.args;
        explain.push_back("--explain");
        for (const TRun& run :
             {Invoke(RunCalcCommand, explain), Invoke(RunReportCommand, c.args)}) {
            // Exit 2 marks bad usage, as opposed to 1 for a failed calculation.
            EXPECT_EQ(run.rc, 2) << c.option;
            EXPECT_EQ(run.out, "") << c.option;
            EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
        }
    }
}

// The text of the element with the given id.
std::string ById(const std::string& html, const std::string& id) {
    std::smatch m;
    // Captures the text from id="..."> up to the next '<'. When the element is absent, a marker
    // naming the id is returned, so the failure shows which element was missing.
    const std::regex pattern("id=\"" + id + "\">([^<]*)<");
    return std::regex_search(html, m, pattern) ? m[1].str() : "(missing " + id + ")";
}

TEST(ReportTest, EveryNumberIsTheOneOfCalcJson) {
    for (const THouseCase& c : Houses()) {
        SCOPED_TRACE(c.substituted);
        const TRun report = Invoke(RunReportCommand, c.args);
        ASSERT_EQ(report.rc, 0) << report.err;
        std::vector<std::string> json_args = c.args;
        json_args.push_back("--json");
        const TJson calc = TJson::parse(Invoke(RunCalcCommand, json_args).out);
        const std::string& html = report.out;

        EXPECT_EQ(TJson::parse(ById(html, "power")), calc["power"]);
        EXPECT_EQ(TJson::parse(ById(html, "volume")), calc["volume"]);
        for (const char* input : {"area", "extra", "consumers"}) {
            const std::string shown = ById(html, input);
            // The page shows an empty input as "(пусто)", while the JSON keeps the empty string.
            EXPECT_EQ(shown == "(пусто)" ? "" : shown, calc[input]) << input;
        }
        std::string values;
        for (const TJson& v : calc["search_values"])
            values += (values.empty() ? "" : ", ") + v.dump();
        // The search values are joined by ", ", and the page shows "нет" when there are none.
        EXPECT_EQ(ById(html, "values"), values.empty() ? "нет" : values);
        // The boilers' table: model, power, margin and the address as a link, in order.
        const std::regex row(
            "<tr><td data-label=\"[^\"]*\">([^<]*)</td><td class=\"num\" "
            "data-label=\"[^\"]*\">([^<]*)</td><td class=\"num\" "
            "data-label=\"[^\"]*\">([^<]*)</td><td data-label=\"[^\"]*\"><a "
            "href=\"([^\"]*)\">");
        TJson rows = TJson::array();
        for (auto it = std::sregex_iterator(html.begin(), html.end(), row);
             it != std::sregex_iterator(); ++it) {
            const std::string margin = (*it)[3].str();
            rows.push_back({{"model", (*it)[1].str()},
                            {"power", (*it)[2].str()},
                            {"address", (*it)[4].str()},
                            {"margin", std::stoll(margin[0] == '+' ? margin.substr(1) : margin)}});
        }
        EXPECT_EQ(rows, calc["boilers"]);
        EXPECT_NE(html.find("<h2>Подходящие котлы: " + std::to_string(c.boilers) + "</h2>"),
                  std::string::npos);

        // Self-contained: no scripts, nothing fetched from elsewhere; the picture is data.
        EXPECT_EQ(html.find("<script"), std::string::npos);
        EXPECT_EQ(html.find("<link"), std::string::npos);
        EXPECT_EQ(html.find("url("), std::string::npos);
        // The picture is data (a build without Qt cannot draw it and leaves it out).
        if (BoilerPictureBmp().empty()) {
            EXPECT_EQ(html.find("<img"), std::string::npos);
        } else {
            EXPECT_NE(
                html.find("<img src=\"data:image/bmp;base64," + Base64(BoilerPictureBmp()) + "\""),
                std::string::npos);
            // "BM" is the signature at the start of every BMP file.
            EXPECT_EQ(BoilerPictureBmp().substr(0, 2), "BM");
        }
        // The page carries styles for printing.
        EXPECT_NE(html.find("@media print"), std::string::npos);
        EXPECT_NE(html.find("Варгуна 1.3"), std::string::npos);
    }
}

// Each boiler's margin over the power as calc, calc --json and report show it: below the need
// (negative), exactly the need (0) and a half percent (ties go to the even neighbour).
TEST(MarginTest, CalcJsonAndReportShowEachBoilersMargin) {
    struct TCase {
        std::string extra;  // the power, with no area
        std::string model;
        std::string power;
        std::int64_t margin;
        std::string shown;
    };
    // Area 0 makes the need equal to the extra. The margin is (boiler - need) / need * 100,
    // rounded to a whole number: 7.0 against 8 is -12.5, rounded to the even -12; 10.0 against 8
    // is +25; 9.3 against 7.8 is 19.2, giving 19. Exactly the need is 0, shown with no sign.
    const std::vector<TCase> cases = {
        {"8", "котел ATON АОГВ", "7.0", -12, "-12"},   // -12.5: to the even -12
        {"8", "котел ATON", "10.0", 25, "+25"},
        {"7.5", "ATON АОГВ -7,5С", "7.5", 0, "0"},      // the need exactly
        {"7.8", "Electrolux GCB 24 Basic X i", "9.3", 19, "+19"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.extra + " " + c.model);
        const std::vector<std::string> args = {"--region", "central", "--insulation", "1",
                                               "--area", "0", "--extra", c.extra};
        std::vector<std::string> json_args = args;
        json_args.push_back("--json");
        const TJson calc = TJson::parse(Invoke(RunCalcCommand, json_args).out);
        bool found = false;
        for (const TJson& b : calc["boilers"]) {
            if (b["model"] != c.model) continue;
            found = true;
            EXPECT_EQ(b["power"], c.power);
            EXPECT_EQ(b["margin"], c.margin);
        }
        EXPECT_TRUE(found);
        // The text table: the heading, and the margin after the boiler's power.
        const std::string text = Invoke(RunCalcCommand, args).out;
        EXPECT_NE(text.find("Запас мощности, %"), std::string::npos);
        // The dot in the power and the plus in the margin are escaped so they match literally.
        // Columns are separated by one or more spaces, and the address after the margin begins
        // with https.
        const std::regex line(c.model + " +" + std::regex_replace(c.power, std::regex("\\."), "\\.") +
                              " +" + std::regex_replace(c.shown, std::regex("\\+"), "\\+") + " +https");
        EXPECT_TRUE(std::regex_search(text, line)) << text;
        // The report's cell.
        const std::string html = Invoke(RunReportCommand, args).out;
        // In the report, the margin cell directly follows the power cell.
        EXPECT_NE(html.find(">" + c.power + "</td><td class=\"num\" data-label=\"Запас мощности, %\">" +
                            c.shown + "</td>"),
                  std::string::npos);
    }
}

TEST(ReportTest, OutputFileIsWrittenOnlyForAComputedHouse) {
    char dir[] = "/tmp/varguna_report_XXXXXX";
    // mkdtemp replaces the XXXXXX and creates a fresh directory, so no earlier file can be
    // mistaken for output.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/report.html";
    const TRun failed =
        Invoke(RunReportCommand, {"--region", "north", "--insulation", "3", "--area", "1.7e308",
                                  "--extra", "1.7e308", "--output", path});
    EXPECT_EQ(failed.rc, 1);
    // A failed calculation must not create the output file at all.
    EXPECT_NE(access(path.c_str(), F_OK), 0);

    const TRun done =
        Invoke(RunReportCommand, {"--region", "central", "--insulation", "1", "--output", path});
    EXPECT_EQ(done.rc, 0) << done.err;
    // With --output, the page goes only to the file and standard output stays empty.
    EXPECT_EQ(done.out, "");
    std::ifstream in(path);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ById(html, "power"), "7.8");
    unlink(path.c_str());

    const TRun unwritable = Invoke(RunReportCommand, {"--region", "central", "--insulation", "1",
                                                      "--output", std::string(dir) + "/no/such"});
    EXPECT_EQ(unwritable.rc, 1);
    // The system's error text for the missing directory is passed through to the error stream.
    EXPECT_NE(unwritable.err.find("No such file or directory"), std::string::npos);
    // The file was already unlinked, and rmdir removes only an empty directory.
    rmdir(dir);
}

TEST(ReportTest, TextsAreEscapedAndPicturesEncoded) {
    // Each of the five characters <, >, &, " and ' is replaced by its entity.
    EXPECT_EQ(HtmlEscaped("<a href=\"x\">Tom & Jerry's</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    const std::vector<std::pair<std::string, std::string>> base64 = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xFF\x10", 3), "AP8Q"}};
    for (const auto& [bytes, text] : base64) EXPECT_EQ(Base64(bytes), text);
}

}  // namespace
}  // namespace varguna::cli
