/*
 * Checks the catalogue search against the built-in catalogue. Each Search(value, full, suitable)
 * takes the value followed by ".*" as a mask and matches it against the power column of the full
 * list. It appends every matching row to the suitable list in catalogue order and selects the last
 * matched row in the full list. The fixture reads the 46-row catalogue into the full list and
 * keeps an empty suitable list with the same columns. Values compare as text masks, not numbers,
 * so "1" finds 1.5 but not 10.0.
 */
#include "catalogue/catalogue_search.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_text.h"
#include "catalogue/catalogue_test_support.h"
#include "expr/embedded_text.h"

namespace varguna {
namespace {

using test::CatalogueLine;
using test::Cp1251;

class TCatalogueSearchTest : public testing::Test {
  protected:
    TTableRows full_ = TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()));
    TTableRows suitable_ = TTableRows::Create(CatalogueColumnDefinition(), "");
    TCatalogueSearch search_;

    // Clears first, so rows from an earlier pick never remain; each number then appends its
    // matches after those of the numbers before it.
    void Pick(int from, int to) {
        suitable_.Clear();
        for (int v = from; v <= to; ++v) search_.Search(std::to_string(v), full_, suitable_);
    }
    // The suitable list's rows as (model, power), checking the third cell on the way.
    std::vector<std::pair<std::string, std::string>> Suitable() const {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int r = 0; r < suitable_.RowCount(); ++r) {
            EXPECT_EQ(suitable_.Get(2, r), std::string(test::kSecondaryAddress));
            rows.emplace_back(*suitable_.Get(0, r), *suitable_.Get(1, r));
        }
        return rows;
    }
};

TEST_F(TCatalogueSearchTest, PowerOfSevenPointEight) {
    Pick(7, 10);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {Cp1251("ATON АОГВ -7,5С"), "7.5"},
        {Cp1251("котел ATON АОГВ"), "7.0"},
        {"Electrolux GCB 24 Basic X i", "9.3"},
        {Cp1251("котел ATON"), "10.0"},
    };
    EXPECT_EQ(Suitable(), expected);
    // Row 2, "котел ATON" at 10.0, was the last row matched, found by the value "10".
    EXPECT_EQ(full_.SelectedRow(), 2);
    EXPECT_EQ(full_.SelectedRowText(), CatalogueLine(2));
    EXPECT_EQ(full_.RowCount(), 46);
    // Appending rows to the suitable list selects none of them.
    EXPECT_EQ(suitable_.SelectedRow(), -1);
}

TEST_F(TCatalogueSearchTest, PowerOfTwentyTwo) {
    Pick(20, 29);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"BAXI SLIM 1.230 iN", "22.1"},         {"VITOLA 200 VB2A", "22.0"},
        {Cp1251("Junkers ZW 23-1 АE"), "23.0"}, {Cp1251("Junkers ZS 23-1 АE"), "23.0"},
        {"Junkers ZWE24-4MFA", "24.0"},         {"VITOLA 200 VB2A", "27.0"},
        {"Junkers ZWE28-4MFA", "28.0"},         {"BAXI SLIM 1.300 iN", "29.7"},
    };
    EXPECT_EQ(Suitable(), expected);
    EXPECT_EQ(full_.SelectedRow(), 5);  // the last row matched: 29.7
    EXPECT_EQ(search_.lastValue(), "29");
    EXPECT_EQ(search_.mask(), "29.*");
}

TEST_F(TCatalogueSearchTest, SearchesWithoutAMatchChangeNothing) {
    full_.SelectRow(3);
    suitable_.AddRow(CatalogueLine(0));
    // Each value misses every power: "" gives the mask ".*" and "7.5" gives "7.5.*", and neither
    // fits any row, so the suitable list and the full list's selection stay as set above, while
    // the mask still follows the last value.
    for (const char* value : {"0", "8", "", "20", "7.5", "1"}) {
        search_.Search(value, full_, suitable_);
        EXPECT_EQ(suitable_.RowCount(), 1) << value;
        EXPECT_EQ(full_.SelectedRow(), 3) << value;
    }
    EXPECT_EQ(search_.mask(), "1.*");
}

TEST_F(TCatalogueSearchTest, SuitableListKeepsItsSelection) {
    search_.Search("7", full_, suitable_);
    suitable_.SelectRow(1);
    search_.Search("10", full_, suitable_);
    // "7" added the 7.5 and 7.0 rows and "10" a third; appending left the selected row 1 where it
    // was.
    EXPECT_EQ(suitable_.RowCount(), 3);
    EXPECT_EQ(suitable_.SelectedRow(), 1);
}

TEST_F(TCatalogueSearchTest, SameValueTwiceAppendsTwice) {
    search_.Search("23", full_, suitable_);
    search_.Search("23", full_, suitable_);
    // Duplicates are not skipped: the second search appends both 23.0 rows again, in the same
    // order as the first.
    ASSERT_EQ(suitable_.RowCount(), 4);
    EXPECT_EQ(suitable_.Get(0, 2), suitable_.Get(0, 0));
    EXPECT_EQ(suitable_.Get(0, 3), suitable_.Get(0, 1));
}

TEST_F(TCatalogueSearchTest, ValuesActAsMasks) {
    search_.Search("*", full_, suitable_);  // "*.*": every power has a point
    EXPECT_EQ(suitable_.RowCount(), 46);
    EXPECT_EQ(full_.SelectedRow(), 45);
    suitable_.Clear();
    search_.Search("1##", full_, suitable_);  // 144.0 and 180.0
    ASSERT_EQ(suitable_.RowCount(), 2);
    EXPECT_EQ(suitable_.Get(1, 0), "144.0");
    EXPECT_EQ(suitable_.Get(1, 1), "180.0");
    suitable_.Clear();
    // A value of 3000 stars still matches all 46 rows.
    search_.Search(std::string(3000, '*'), full_, suitable_);
    EXPECT_EQ(suitable_.RowCount(), 46);
}

TEST(CatalogueSearch, ComparesTextNotNumbers) {
    TTableRows full = TTableRows::Create(CatalogueColumnDefinition(), "");
    TTableRows suitable = TTableRows::Create(CatalogueColumnDefinition(), "");
    TCatalogueSearch search;
    search.Search("1", full, suitable);  // an empty full list
    EXPECT_EQ(suitable.RowCount(), 0);

    for (const char* line : {"A=1.5", "B=10.0", "C=12.5", "D=100.0", "E=24", "F=Ab.1"})
        full.AddRow(line);
    struct TCase {
        const char* value;
        std::vector<std::string> models;
    };
    // "10" becomes "10.*", which fits 10.0 but not 100.0; "#" stands for one digit, so "#.*" finds
    // only 1.5; "aB" finds "Ab.1" because letter case is ignored.
    const TCase cases[] = {
        {"1", {"A"}},  {"10", {"B"}}, {"24", {}},  // a bare power without a point is never found
        {"aB", {"F"}}, {"#", {"A"}},
    };
    for (const TCase& c : cases) {
        suitable.Clear();
        search.Search(c.value, full, suitable);
        std::vector<std::string> models;
        for (int r = 0; r < suitable.RowCount(); ++r) models.push_back(*suitable.Get(0, r));
        EXPECT_EQ(models, c.models) << c.value;
    }
}

}  // namespace
}  // namespace varguna
