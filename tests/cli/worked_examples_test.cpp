// The companion against the window's own core pieces, driven here the way the window drives
// them: the edits' checks, the coefficient lists, the load calculation, the band timer run to
// its end and the pick button's clear/search sequence over the selection window's lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/coefficient_list.h"
#include "calc/edit_check.h"
#include "calc/load_calculation.h"
#include "calc/named_values.h"
#include "calc/search_band.h"
#include "catalogue/catalogue_search.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/table_rows.h"
#include "cli/cli_test_support.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "expr/conversions.h"
#include "expr/cp1251.h"
#include "expr/embedded_text.h"

namespace varguna::cli {
namespace {

const char* const kRegions[] = {"north", "central", "south"};

struct TWindowHouse {
    int region;
    int insulation;
    std::string area;
    std::string extra;
    std::string consumers;
};

// What the window shows for a house: the two boxes, the band's list and the suitable list.
struct TWindowShows {
    bool failed = false;
    std::string power;
    std::string volume;
    std::vector<std::string> values;
    std::vector<std::vector<std::string>> suitable;  // UTF-8 cells
    int ticks = 0;                                   // the band run's length in ticks
};

// Window side: a fresh set of the window's pieces for every house.
TWindowShows Window(const TWindowHouse& h) {
    TWindowShows shows;
    TCoefficientList region({"0.18", "0.13", "0.07"});
    TCoefficientList insulation({"0.4", "0.5", "0.67", "1.43"});
    region.Select(h.region);
    insulation.Select(h.insulation);
    TEditCheck area(TNumberForm::Real, "120");
    TEditCheck extra(TNumberForm::Real, "0");
    TEditCheck consumers(TNumberForm::Integer, "3");

    TNamedValues values;
    TLoadCalculation load;
    load.SetNamedValues(values);
    load.SetArgumentSource(1, [&] { return area.Check(Utf8ToCp1251(h.area), 0).value; });
    load.SetArgumentSource(2, [&] { return extra.Check(Utf8ToCp1251(h.extra), 0).value; });
    load.SetArgumentSource(3, [&] { return consumers.Check(Utf8ToCp1251(h.consumers), 0).value; });
    load.SetArgumentSource(4, [&] { return region.SelectedValue(); });
    load.SetArgumentSource(5, [&] { return insulation.SelectedValue(); });
    load.SetErrorReporter([&](int) { shows.failed = true; });
    load.Run();
    if (shows.failed) return shows;
    shows.power = ValueAsText(values.Read(BoilerPowerName()));
    shows.volume = ValueAsText(values.Read(TankVolumeName()));

    // The band timer until the run stops itself. A run that never stops (a power up to about
    // 0.38 kW) is watched for its first 100 ticks, the list the companion reports for it.
    TSearchBand band;
    band.Start(shows.power);
    const bool endless = band.runLength() && *band.runLength() <= 0;
    for (;;) {
        const TBandTick tick = band.Tick();
        ++shows.ticks;
        if (tick.stop_timer || (endless && shows.ticks == 100)) break;
    }
    shows.values = band.values();

    TTableRows full = TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()));
    TTableRows suitable = TTableRows::Create(CatalogueColumnDefinition(), "");
    TCatalogueSearch search;
    suitable.Clear();
    for (const std::string& v : shows.values) search.Search(v, full, suitable);
    for (std::int32_t r = 0; r < suitable.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (std::int32_t c = 0; c < suitable.ColumnCount(); ++c) {
            cells.push_back(Cp1251ToUtf8(suitable.Get(c, r).value_or("")));
        }
        shows.suitable.push_back(cells);
    }
    return shows;
}

// The JSON object the companion should print for what the window shows (line 0: no "line").
TJson ExpectedJson(const TWindowHouse& h, const TWindowShows& s, std::int64_t line) {
    TJson json = TJson::object();
    if (line > 0) json["line"] = line;
    json["region"] = kRegions[h.region];
    json["insulation"] = h.insulation;
    json["area"] = h.area;
    json["extra"] = h.extra;
    json["consumers"] = h.consumers;
    json["power"] = TJson::parse(s.power);
    json["volume"] = TJson::parse(s.volume);
    json["search_values"] = TJson::array();
    for (const std::string& v : s.values) json["search_values"].push_back(TJson::parse(v));
    json["boilers"] = TJson::array();
    for (const auto& row : s.suitable) {
        json["boilers"].push_back({{"model", row[0]}, {"power", row[1]}, {"address", row[2]}});
    }
    return json;
}

// What the window shows of a house's JSON: each boiler without its margin (which the selection
// window does not show; the margins have tests of their own), in an object or an array of them.
TJson AsWindowShows(TJson json) {
    if (json.is_array()) {
        for (TJson& item : json) item = AsWindowShows(item);
    } else if (json.is_object() && json.contains("boilers")) {
        for (TJson& b : json["boilers"]) b.erase("margin");
    }
    return json;
}

// Each line of the output parsed as JSON.
std::vector<TJson> JsonLines(const std::string& out) {
    std::vector<TJson> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(TJson::parse(line));
    return lines;
}

TRun Calc(const TWindowHouse& h, bool json) {
    std::vector<std::string> a = {"--region",     kRegions[h.region],
                                  "--insulation", std::to_string(h.insulation),
                                  "--area",       h.area,
                                  "--extra",      h.extra,
                                  "--consumers",  h.consumers};
    if (json) a.push_back("--json");
    return RunCommand("calc", std::move(a));
}

std::vector<std::string> Column(const TWindowShows& s, int column) {
    std::vector<std::string> cells;
    for (const auto& row : s.suitable) cells.push_back(row[static_cast<std::size_t>(column)]);
    return cells;
}

TEST(WorkedExamplesTest, CentralRegionInsulationOne) {
    const TWindowHouse house{1, 1, "120", "0", "3"};
    const TWindowShows window = Window(house);
    ASSERT_FALSE(window.failed);
    EXPECT_EQ(window.power, "7.8");
    EXPECT_EQ(window.volume, "150");
    EXPECT_EQ(window.values, (std::vector<std::string>{"7", "8", "9", "10"}));
    EXPECT_EQ(Column(window, 1), (std::vector<std::string>{"7.5", "7.0", "9.3", "10.0"}));

    const TRun json = Calc(house, true);
    EXPECT_EQ(json.rc, 0) << json.err;
    EXPECT_EQ(AsWindowShows(TJson::parse(json.out)), ExpectedJson(house, window, 0));

    // The text form shows the same boxes, values and rows.
    const TRun text = Calc(house, false);
    EXPECT_EQ(text.rc, 0);
    EXPECT_EQ(text.out.substr(0, text.out.find("Тип котла")),
              "Мощность котла, кВт: 7.8\nОбъем бойлера, литров: 150\nЗначения поиска: 7 8 9 10\n"
              "Подходящие котлы: 4\n");
    std::size_t at = 0;
    for (const auto& row : window.suitable) {
        at = text.out.find(row[0], at);
        ASSERT_NE(at, std::string::npos) << row[0];
        const std::size_t end = text.out.find('\n', at);
        const std::string line = text.out.substr(at, end - at);
        EXPECT_NE(line.find(row[1]), std::string::npos) << line;
        EXPECT_NE(line.find(row[2]), std::string::npos) << line;
        at = end;
    }
}

TEST(WorkedExamplesTest, CentralRegionInsulationThree) {
    const TWindowHouse house{1, 3, "120", "0", "3"};
    const TWindowShows window = Window(house);
    ASSERT_FALSE(window.failed);
    EXPECT_EQ(window.power, "22.308");
    EXPECT_EQ(window.values, (std::vector<std::string>{"20", "21", "22", "23", "24", "25", "26",
                                                       "27", "28", "29"}));
    EXPECT_EQ(Column(window, 0), (std::vector<std::string>{
                                     "BAXI SLIM 1.230 iN", "VITOLA 200 VB2A", "Junkers ZW 23-1 АE",
                                     "Junkers ZS 23-1 АE", "Junkers ZWE24-4MFA", "VITOLA 200 VB2A",
                                     "Junkers ZWE28-4MFA", "BAXI SLIM 1.300 iN"}));
    EXPECT_EQ(Column(window, 1), (std::vector<std::string>{"22.1", "22.0", "23.0", "23.0", "24.0",
                                                           "27.0", "28.0", "29.7"}));
    const TRun json = Calc(house, true);
    EXPECT_EQ(json.rc, 0) << json.err;
    EXPECT_EQ(AsWindowShows(TJson::parse(json.out)), ExpectedJson(house, window, 0));
}

// Every region and insulation pair with a range of edit texts, through batch and grid, against
// the window side. The texts cover the band's corners: an endless run (power 0, negative), a run
// ending at 100, runs longer than 100 ticks, and a band beyond the catalogue.
TEST(WorkedExamplesTest, BatchAndGridAgreeWithTheWindowEverywhere) {
    const std::vector<std::vector<std::string>> edits = {
        {"120", "0", "3"},   {"150.5", "2.5", "4"}, {"", "0", "3"},      {"-", "1e", ""},
        {"0", "-10", "007"}, {"0", "0.5", "1"},     {"0", "1.7", "2"},   {"0", "77", "3"},
        {"0", "100", "3"},   {"0", "110", "3"},     {"0", "111.7", "3"}, {"12E1", "2.5e-1", "3"},
        {"8 ", "+7", "0"},   {"1e6", "0", "3"},     {"1e12", "0", "3"},
    };
    std::string csv = "region,insulation,area,extra,consumers\n";
    std::vector<TJson> expected;
    std::int64_t line = 1;
    int endless = 0, long_runs = 0;
    for (const auto& e : edits) {
        for (int region = 0; region < 3; ++region) {
            for (int insulation = 0; insulation < 4; ++insulation) {
                const TWindowHouse house{region, insulation, e[0], e[1], e[2]};
                const TWindowShows window = Window(house);
                ASSERT_FALSE(window.failed);
                if (window.ticks == 100 && window.values.empty()) ++endless;
                if (window.ticks > 100) ++long_runs;
                csv += std::string(kRegions[region]) + "," + std::to_string(insulation) + ",\"" +
                       e[0] + "\",\"" + e[1] + "\",\"" + e[2] + "\"\n";
                expected.push_back(ExpectedJson(house, window, ++line));
            }
        }
    }
    // The table reaches the corners it is meant to.
    EXPECT_GT(endless, 0);
    EXPECT_GT(long_runs, 0);

    std::istringstream in(csv);
    std::ostringstream out, err;
    EXPECT_EQ(RunBatchCommand({"--json"}, in, out, err), 0) << err.str();
    EXPECT_EQ(AsWindowShows(TJson(JsonLines(out.str()))), TJson(expected));

    // grid: the twelve pairs of the first edit texts, in region then insulation order.
    std::ostringstream grid_out, grid_err;
    ASSERT_EQ(RunGridCommand({"--area", "150.5", "--extra", "2.5", "--consumers", "4", "--json"},
                             grid_out, grid_err),
              0);
    TJson grid_expected = TJson::array();
    for (int region = 0; region < 3; ++region) {
        for (int insulation = 0; insulation < 4; ++insulation) {
            const TWindowHouse house{region, insulation, "150.5", "2.5", "4"};
            grid_expected.push_back(ExpectedJson(house, Window(house), 0));
        }
    }
    EXPECT_EQ(AsWindowShows(JsonLines(grid_out.str()).at(0)), grid_expected);
}

TEST(WorkedExamplesTest, CalculationErrorAsTheWindowReportsIt) {
    const TWindowHouse house{0, 3, "1.7e308", "1.7e308", "3"};
    EXPECT_TRUE(Window(house).failed);
    const TRun run = Calc(house, false);
    EXPECT_EQ(run.rc, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Проверьте правильность исходных данных!\n");

    // A text that passes the form but lies beyond the double range fails the same way.
    const TWindowHouse huge{1, 1, "1e400", "0", "3"};
    EXPECT_TRUE(Window(huge).failed);
    EXPECT_EQ(Calc(huge, true).rc, 1);
}

}  // namespace
}  // namespace varguna::cli
