// One house through the core's whole road: the load calculation, the band and the catalogue
// search, as the window shows them after "Выполнить расчет" and "Подобрать марку котла".
#include "calc/house_road.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "expr/conversions.h"

namespace varguna {
namespace {

THouse House(int region, int insulation, TData area = TData::Real(120),
             TData extra = TData::Real(0), TData consumers = TData::Integer(3)) {
    THouse house;
    house.region = region;
    house.insulation = insulation;
    house.area = area;
    house.extra = extra;
    house.consumers = consumers;
    return house;
}

std::vector<std::string> Models(const THouseResult& result) {
    std::vector<std::string> models;
    for (const TBoiler& b : result.boilers) models.push_back(b.model);
    return models;
}

struct TCase {
    const char* what;
    THouse house;
    const char* power;
    const char* volume;
    std::vector<std::string> values;
    std::vector<std::string> models;  // in the selection window's order
};

// Houses whose answers the window shows, from the default inputs to the edges of the band.
std::vector<TCase> Cases() {
    return {
        {"central region, line 1, default inputs",
         House(1, 1),
         "7.8",
         "150",
         {"7", "8", "9", "10"},
         {"ATON АОГВ -7,5С", "котел ATON АОГВ", "Electrolux GCB 24 Basic X i", "котел ATON"}},
        {"empty area and consumers count as 0",
         House(2, 2, TData(), TData::Real(5.5), TData()),
         "5.5",
         "0",
         {"5", "6", "7"},
         {"ATON АОГВ -7,5С", "котел ATON АОГВ"}},
        {"a power below the band's reach finds nothing",
         House(0, 0, TData::Real(2)),
         "0.144",
         "150",
         {},
         {}},
        {"no region chosen reads as 0", House(-1, 3), "0", "150", {}, {}},
    };
}

TEST(HouseCalculator, ComputesWhatTheWindowShows) {
    THouseRoad calculator;
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        THouseResult result;
        ASSERT_TRUE(calculator.Compute(c.house, result));
        EXPECT_EQ(result.power, c.power);
        EXPECT_EQ(result.volume, c.volume);
        EXPECT_EQ(result.search_values, c.values);
        EXPECT_EQ(Models(result), c.models);
        std::string joined;
        for (const std::string& m : c.models) joined += (joined.empty() ? "" : "; ") + m;
        EXPECT_EQ(result.boilers.models(), joined);
    }
}

// The fullest band: the whole catalogue rows of 20 to 29 kW, the first found first.
TEST(HouseCalculator, CentralLineThreeListsTheBandInSearchOrder) {
    THouseRoad calculator;
    THouseResult result;
    ASSERT_TRUE(calculator.Compute(House(1, 3), result));
    EXPECT_EQ(result.power, "22.308");
    EXPECT_EQ(result.search_values.front(), "20");
    EXPECT_EQ(result.search_values.back(), "29");
    ASSERT_GE(result.boilers.size(), 3u);
    EXPECT_EQ(result.boilers[0].model, "BAXI SLIM 1.230 iN");
    EXPECT_EQ(result.boilers[0].power, "22.1");
    EXPECT_EQ(result.boilers[0].address, "https://lorventa.example/kotly");
    EXPECT_EQ(result.boilers[2].model, "Junkers ZW 23-1 АE");
}

// A failed house reports false and leaves the calculator as good as new for the next one.
TEST(HouseCalculator, FailedHouseReportsAndTheNextIsRight) {
    const THouse failing[] = {
        House(0, 3, TData::Real(1.7e308), TData::Real(1.7e308)),  // the power overflows
        House(1, 1, TData::Real(120), TData::Real(0), TData::String("2147483648")),  // consumers
    };
    THouseRoad calculator;
    for (const THouse& house : failing) {
        THouseResult result;
        EXPECT_FALSE(calculator.Compute(house, result));
        ASSERT_TRUE(calculator.Compute(House(1, 1), result));
        EXPECT_EQ(result.power, "7.8");
        EXPECT_EQ(result.volume, "150");
    }
}

// Each calculator is a context of its own: houses computed in turn by two calculators come out
// as each computed alone, and each one's named values hold its own last house.
TEST(HouseCalculator, TwoCalculatorsSideBySideStayApart) {
    const std::vector<TCase> cases = Cases();
    THouseRoad left;
    THouseRoad right;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& a = cases[i];
        const TCase& b = cases[cases.size() - 1 - i];
        SCOPED_TRACE(std::string(a.what) + " / " + b.what);
        THouseResult left_result;
        THouseResult right_result;
        ASSERT_TRUE(left.Compute(a.house, left_result));
        ASSERT_TRUE(right.Compute(b.house, right_result));
        EXPECT_EQ(left_result.power, a.power);
        EXPECT_EQ(right_result.power, b.power);
        EXPECT_EQ(Models(left_result), a.models);
        EXPECT_EQ(Models(right_result), b.models);
        EXPECT_EQ(ValueAsText(left.namedValues().Read(BoilerPowerName())), a.power);
        EXPECT_EQ(ValueAsText(right.namedValues().Read(BoilerPowerName())), b.power);
        EXPECT_EQ(ValueAsText(left.namedValues().Read(TankVolumeName())), a.volume);
        EXPECT_EQ(ValueAsText(right.namedValues().Read(TankVolumeName())), b.volume);
    }
}

// Without the search values' texts the boilers are the same.
TEST(HouseCalculator, SearchValuesLeftOutOnRequestOnly) {
    THouseRoad calculator;
    calculator.KeepSearchValues(false);
    THouseResult result;
    result.search_values = {"stale"};
    ASSERT_TRUE(calculator.Compute(House(1, 1), result));
    EXPECT_TRUE(result.search_values.empty());
    EXPECT_EQ(Models(result), Cases()[0].models);
}

// The key a caller keeps its cells by: the same list of search values gives the same key, in
// one calculator or another; another list another key; no values key 0; all below the count.
TEST(HouseCalculator, BoilerListKeyFollowsTheSearchValues) {
    THouseRoad one;
    THouseRoad other;
    THouseResult a, b, c, none;
    ASSERT_TRUE(one.Compute(House(1, 1), a));
    ASSERT_TRUE(other.Compute(House(1, 1, TData::Real(119.9)), b));  // 7.7935: still 7..10
    ASSERT_TRUE(one.Compute(House(1, 3), c));
    ASSERT_TRUE(one.Compute(House(0, 0, TData::Real(2)), none));
    EXPECT_EQ(a.search_values, b.search_values);
    EXPECT_EQ(a.boilers.key(), b.boilers.key());
    EXPECT_NE(a.boilers.key(), c.boilers.key());
    EXPECT_EQ(none.boilers.key(), 0u);
    for (const THouseResult* r : {&a, &b, &c, &none}) {
        EXPECT_LT(r->boilers.key(), THouseRoad::kPickKeyCount);
    }
}

// A caller that keeps its cells by the list's key: without the boilers handed over, the result
// holds the empty list and the run of search values, whose key and list are the ones handed
// over otherwise, in every case; a list kept earlier is not left behind.
TEST(HouseCalculator, BoilersLeftOutAreAskedForByTheirValues) {
    THouseRoad full;
    THouseRoad lean;
    lean.KeepBoilers(false);
    lean.KeepSearchValues(false);
    lean.KeepMargins(false);
    THouseResult kept;
    THouseResult left;
    for (const TCase& c : Cases()) {
        ASSERT_TRUE(full.Compute(c.house, kept)) << c.what;
        ASSERT_TRUE(lean.Compute(c.house, left)) << c.what;
        EXPECT_TRUE(left.boilers.empty()) << c.what;
        EXPECT_EQ(left.power, kept.power) << c.what;
        EXPECT_EQ(THouseRoad::ListKey(left.search_range), kept.boilers.key()) << c.what;
        EXPECT_EQ(lean.Boilers(left.search_range).models(), kept.boilers.models()) << c.what;
        EXPECT_EQ(lean.Boilers(left.search_range).list().size(), c.models.size()) << c.what;
    }
    THouseRoad switched;
    THouseResult result;
    ASSERT_TRUE(switched.Compute(House(1, 1), result));
    ASSERT_FALSE(result.boilers.empty());
    switched.KeepBoilers(false);
    ASSERT_TRUE(switched.Compute(House(1, 1), result));
    EXPECT_TRUE(result.boilers.empty());
    EXPECT_EQ(result.boilers.key(), 0u);
}

TEST(HouseCalculator, CatalogueAndHeadersAreTheSelectionWindows) {
    const THouseRoad calculator;
    const std::vector<TBoiler> catalogue = calculator.Catalogue();
    ASSERT_FALSE(catalogue.empty());
    for (const TBoiler& b : catalogue) EXPECT_FALSE(b.model.empty());
    EXPECT_EQ(calculator.Headers(),
              (std::vector<std::string>{"Тип котла", "Мощность, кВт", "Производитель"}));
}

// The margin is worked out in the program's arithmetic from the power as shown and rounded by
// its one rule: halves go to the even neighbour, both ways.
TEST(PowerMargin, RoundsHalvesToEvenAndSaysNothingWithoutAPower) {
    struct TMarginCase {
        const char* boiler;
        const char* power;
        std::optional<std::int64_t> margin;
        const char* shown;
    };
    const TMarginCase cases[] = {
        {"7.0", "8", -12, "-12"},   // -12.5
        {"2.75", "2", 38, "+38"},   // 37.5
        {"9", "8", 12, "+12"},      // 12.5
        {"7.5", "7.5", 0, "0"},
        {"7.5", "7.8", -4, "-4"},   // -3.85
        {"10.0", "7.8", 28, "+28"},
        {"7.5", "0", std::nullopt, ""},
        {"7.5", "-5.8", std::nullopt, ""},
        {"7.5", "1e5000", std::nullopt, ""},
    };
    for (const TMarginCase& c : cases) {
        SCOPED_TRACE(std::string(c.boiler) + " over " + c.power);
        EXPECT_EQ(PowerMargin(c.boiler, c.power), c.margin);
        if (c.margin) {
            EXPECT_EQ(MarginText(*c.margin), c.shown);
        }
    }
}

}  // namespace
}  // namespace varguna
