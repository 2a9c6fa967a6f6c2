/*
 * Pins down the text-table model behind the catalogue lists. SplitLines breaks text into lines,
 * SplitCells cuts a line at a separator, and ReadColumnDefinition turns name=width=image=alignment
 * lines into columns. TTableRows holds rows built from such lines. The fixture builds a full list
 * from the embedded catalogue block and an empty suitable list over the same columns, and rows
 * then move between them through SelectedRowText and AddRow. Out-of-range reads give nullopt,
 * while out-of-range writes change nothing and out-of-range selections clear the selection. An
 * observer receives each change as a before/after pair that carries the row count at that moment.
 */
#include "catalogue/table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_text.h"
#include "catalogue/catalogue_test_support.h"
#include "expr/embedded_text.h"

namespace varguna {
namespace {

using TLines = std::vector<std::string>;
using test::CatalogueLine;
using test::Cp1251;

// Only CR ends a line, and one LF right after it is swallowed, so CR LF counts as a single break
// while any other LF stays as text. Empty text gives no lines, yet a lone break gives one empty
// line, because a break closes the line before it rather than opening a new one.
TEST(SplitLines, Cases) {
    struct TCase {
        std::string text;
        TLines lines;
    };
    const TCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},            // CR alone ends a line
        {"a\nb", {"a\nb"}},              // a lone LF stays in the line
        {"a\r\n", {"a"}},                // a final break starts no empty line
        {"a\r\n\r\nb", {"a", "", "b"}},  // an empty line between breaks counts
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},  // CR, then CR LF
        {"a\r\n\nb", {"a", "\nb"}},    // only one LF is skipped
    };
    // PrintToString shows the CR and LF characters escaped, so a failing case stays readable in
    // the output.
    for (const TCase& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

// Unlike SplitLines, empty input still yields one empty cell, and n separators always give n+1
// cells: "a=b=" has two separators and so gives three cells, the last one empty.
TEST(SplitCells, Cases) {
    struct TCase {
        std::string text;
        TLines cells;
    };
    const TCase cases[] = {
        {"a=b=c", {"a", "b", "c"}}, {"a==b", {"a", "", "b"}}, {"abc", {"abc"}},  {"", {""}},
        {"a=b=", {"a", "b", ""}},   {"=", {"", ""}},          {"=a", {"", "a"}},
    };
    for (const TCase& c : cases) EXPECT_EQ(SplitCells(c.text, '='), c.cells) << c.text;
    // The separator is a parameter, and any other character, '=' here, passes through inside a
    // cell.
    EXPECT_EQ(SplitCells("a;b=c", ';'), (TLines{"a", "b=c"}));
}

// These three widths reappear as the column widths of both table views in the selection window
// test.
TEST(ReadColumnDefinition, CatalogueColumns) {
    const auto columns = ReadColumnDefinition(CatalogueColumnDefinition());
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].header, Cp1251("Тип котла"));
    EXPECT_EQ(columns[1].header, Cp1251("Мощность, кВт"));
    EXPECT_EQ(columns[2].header, Cp1251("Производитель"));
    EXPECT_EQ(columns[0].width, 151);
    EXPECT_EQ(columns[1].width, 95);
    EXPECT_EQ(columns[2].width, 150);
    for (const auto& c : columns) EXPECT_EQ(c.alignment, 0);
}

TEST(ReadColumnDefinition, FieldCases) {
    struct TCase {
        std::string line;
        int width;
        int alignment;
    };
    // Width falls back to 80 only when its field is missing or empty. A present field is
    // converted, so leading digits count ("12px" gives 12), text without a leading number gives 0
    // and negatives pass through. Alignment is the fourth field, and the third is skipped.
    const TCase cases[] = {
        {"Name", 80, 0},  // missing fields take the defaults
        {"Name=", 80, 0},
        {"Name=40", 40, 0},
        {"Name=12px", 12, 0},  // read as the integer conversion reads it
        {"Name=x12", 0, 0},    // not a number: 0, not the default
        {"Name=-5", -5, 0},
        {"Name=30=img=2", 30, 2},  // the image field is ignored
        {"Name==img=1", 80, 1},
        {"Name=30==abc", 30, 0},
        {"Name=30==1=extra", 30, 1},  // fields past the fourth are ignored
    };
    for (const TCase& c : cases) {
        const auto columns = ReadColumnDefinition(c.line);
        ASSERT_EQ(columns.size(), 1u) << c.line;
        EXPECT_EQ(columns[0].header, "Name") << c.line;
        EXPECT_EQ(columns[0].width, c.width) << c.line;
        EXPECT_EQ(columns[0].alignment, c.alignment) << c.line;
    }
}

// Blank lines and lines with an empty name are skipped without leaving a gap, so B becomes column
// 1 even though it is the fourth line.
TEST(ReadColumnDefinition, EmptyNamesMakeNoColumn) {
    const auto columns = ReadColumnDefinition("A=10\r\n\r\n=50\r\nB");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].header, "A");
    EXPECT_EQ(columns[1].header, "B");
    EXPECT_TRUE(ReadColumnDefinition("").empty());
}

// The full list as the selection window creates it.
class TCatalogueRowsTest : public testing::Test {
  protected:
    // Both lists share one column definition, so a row copied from full_ into suitable_ lines up
    // cell for cell; passing empty text gives suitable_ columns and no rows.
    TTableRows full_ = TTableRows::Create(CatalogueColumnDefinition(), BlockText(CatalogueBlock()));
    TTableRows suitable_ = TTableRows::Create(CatalogueColumnDefinition(), "");
};

TEST_F(TCatalogueRowsTest, EmbeddedCatalogueIsTheListedOne) {
    EXPECT_EQ(CatalogueBlock(), test::ExpectedCatalogueBlock());
}

// One row per catalogue line, with the same third-column text on every row; nothing is selected
// until SelectRow is called.
TEST_F(TCatalogueRowsTest, FullListHoldsTheCatalogue) {
    ASSERT_EQ(full_.RowCount(), 46);
    EXPECT_EQ(full_.ColumnCount(), 3);
    EXPECT_EQ(full_.SelectedRow(), -1);
    for (int r = 0; r < 46; ++r) {
        EXPECT_EQ(full_.Get(0, r), Cp1251(test::kCatalogue[r].model)) << r;
        EXPECT_EQ(full_.Get(1, r), test::kCatalogue[r].power) << r;
        EXPECT_EQ(full_.Get(2, r), std::string(test::kSecondaryAddress)) << r;
    }
    // Fixed texts at rows 25, 26 and 37 catch a reordering of the catalogue even if
    // test::kCatalogue were reordered along with it.
    EXPECT_EQ(full_.Get(0, 25), "Electrolux GCB 24 Basic X i");
    EXPECT_EQ(full_.Get(1, 25), "9.3");
    EXPECT_EQ(full_.Get(1, 37), "144.0");
    EXPECT_EQ(full_.Get(0, 26), "Junkers ZS 12-1 AE");
}

// Any column or row outside 0..count-1 reads as nullopt, including negatives and any read from the
// empty list; column 2, row 45 is the last valid cell and still reads.
TEST_F(TCatalogueRowsTest, CellReadsOutOfRangeGiveNothing) {
    EXPECT_EQ(full_.Get(1, 46), std::nullopt);
    EXPECT_EQ(full_.Get(3, 0), std::nullopt);
    EXPECT_EQ(full_.Get(-1, 0), std::nullopt);
    EXPECT_EQ(full_.Get(0, -1), std::nullopt);
    EXPECT_EQ(suitable_.Get(0, 0), std::nullopt);
    EXPECT_EQ(full_.Get(2, 45), std::string(test::kSecondaryAddress));
}

// SelectedRowText joins the selected row's cells with '=' and so reproduces the source line;
// feeding that text to AddRow on the empty list rebuilds the same cells, which is the round trip a
// row takes from one list to the other.
TEST_F(TCatalogueRowsTest, SelectedRowTextGivesBackTheLineAndReproducesTheRow) {
    for (int r = 0; r < 46; ++r) {
        full_.SelectRow(r);
        ASSERT_EQ(full_.SelectedRow(), r);
        EXPECT_EQ(full_.SelectedRowText(), CatalogueLine(r)) << r;
        suitable_.AddRow(full_.SelectedRowText());
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(suitable_.Get(c, r), full_.Get(c, r)) << c << "," << r;
    }
    EXPECT_EQ(suitable_.RowCount(), 46);
}

// Selecting row 3 first shows that an out-of-range index clears an existing selection instead of
// leaving it in place.
TEST_F(TCatalogueRowsTest, SelectingOutOfRangeLeavesNoSelection) {
    for (int k : {-1, 46, 1000}) {
        full_.SelectRow(3);
        full_.SelectRow(k);
        EXPECT_EQ(full_.SelectedRow(), -1) << k;
        EXPECT_EQ(full_.SelectedRowText(), "") << k;
    }
}

// A line with fewer cells than columns fills the rest with empty strings, and an empty line gives
// a row of three empty cells.
TEST_F(TCatalogueRowsTest, AddRowFillsColumnsFromTheText) {
    suitable_.AddRow("Junkers K 34-8 E=34.0");
    ASSERT_EQ(suitable_.RowCount(), 1);
    EXPECT_EQ(suitable_.Get(0, 0), "Junkers K 34-8 E");
    EXPECT_EQ(suitable_.Get(1, 0), "34.0");
    EXPECT_EQ(suitable_.Get(2, 0), "");

    suitable_.AddRow("");
    ASSERT_EQ(suitable_.RowCount(), 2);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(suitable_.Get(c, 1), "");

    suitable_.AddRow("a=b=c=d=e");  // cells beyond the last column are dropped
    suitable_.SelectRow(2);
    // Only the first three of the five cells were kept, so the rebuilt text stops after c.
    EXPECT_EQ(suitable_.SelectedRowText(), "a=b=c");

    suitable_.AddRow("x==");
    suitable_.SelectRow(3);
    EXPECT_EQ(suitable_.SelectedRowText(), "x==");  // empty cells still get their separators
}

// Appending after the selected row leaves both its index and its text unchanged.
TEST_F(TCatalogueRowsTest, AddRowKeepsTheSelection) {
    for (int i = 0; i < 3; ++i) suitable_.AddRow(CatalogueLine(i));
    suitable_.SelectRow(2);
    suitable_.AddRow(CatalogueLine(10));
    EXPECT_EQ(suitable_.SelectedRow(), 2);
    EXPECT_EQ(suitable_.SelectedRowText(), CatalogueLine(2));
}

// Each of the four out-of-range Set calls must leave every row's text and the row count unchanged,
// which is checked by comparing a snapshot of all rows taken before and after.
TEST_F(TCatalogueRowsTest, SetChangesOnlyCellsInRange) {
    full_.Set(1, 0, "8.0");
    EXPECT_EQ(full_.Get(1, 0), "8.0");
    const std::string before = [&] {
        std::string all;
        for (int r = 0; r < 46; ++r) {
            full_.SelectRow(r);
            all += full_.SelectedRowText() + "\n";
        }
        return all;
    }();
    full_.Set(3, 0, "x");
    full_.Set(0, 46, "x");
    full_.Set(-1, 0, "x");
    full_.Set(0, -1, "x");
    std::string after;
    for (int r = 0; r < 46; ++r) {
        full_.SelectRow(r);
        after += full_.SelectedRowText() + "\n";
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(full_.RowCount(), 46);
}

// Clear drops the rows and resets the selection to -1 but keeps the columns, so a later AddRow
// does not bring back row 1.
TEST_F(TCatalogueRowsTest, ClearKeepsColumnsAndDropsSelection) {
    for (int i = 0; i < 3; ++i) suitable_.AddRow(CatalogueLine(i));
    suitable_.SelectRow(1);
    suitable_.Clear();
    EXPECT_EQ(suitable_.RowCount(), 0);
    EXPECT_EQ(suitable_.ColumnCount(), 3);
    EXPECT_EQ(suitable_.columns()[1].header, Cp1251("Мощность, кВт"));
    EXPECT_EQ(suitable_.SelectedRow(), -1);
    EXPECT_EQ(suitable_.SelectedRowText(), "");
    suitable_.AddRow(CatalogueLine(5));
    EXPECT_EQ(suitable_.SelectedRow(), -1);  // the old selection does not come back
}

TEST(TableRows, MissingCatalogueGivesColumnsAndNoRows) {
    // A catalogue block with no text still gives three columns, because the columns come from the
    // definition alone.
    const TTableRows rows = TTableRows::Create(CatalogueColumnDefinition(), BlockText(""));
    EXPECT_EQ(rows.ColumnCount(), 3);
    EXPECT_EQ(rows.RowCount(), 0);
}

// A view follows the model through the observer; it relies on the order of the notices and on
// the row count they see.
class TRecordingObserver : public TTableRowsObserver {
  public:
    // The observer keeps a reference to the rows, so the rows must outlive it; each notice is
    // stored with the row count read at that moment.
    explicit TRecordingObserver(const TTableRows& rows) : rows_(rows) {}
    std::vector<std::string> events;

    void RowsAboutToBeCleared() override { Note("about-to-clear"); }
    void RowsCleared() override { Note("cleared"); }
    void RowAboutToBeAppended(std::int32_t row) override {
        Note("about-to-append " + std::to_string(row));
    }
    void RowAppended(std::int32_t row) override { Note("appended " + std::to_string(row)); }
    void CellChanged(std::int32_t c, std::int32_t r) override {
        Note("cell " + std::to_string(c) + "," + std::to_string(r));
    }
    void SelectionChanged(std::int32_t row) override { Note("select " + std::to_string(row)); }

  private:
    void Note(const std::string& what) {
        // The count after @ shows whether the notice came before or after the change took effect.
        events.push_back(what + " @" + std::to_string(rows_.RowCount()));
    }
    const TTableRows& rows_;
};

TEST(TableRows, ObserverSeesChangesInOrder) {
    TTableRows rows = TTableRows::Create(CatalogueColumnDefinition(), "");
    TRecordingObserver observer(rows);
    rows.SetObserver(&observer);
    rows.AddRow("a");
    rows.SelectRow(0);
    rows.AddRow("b");
    rows.Set(1, 1, "x");
    rows.Set(5, 1, "x");  // out of range: no notice
    rows.SelectRow(7);
    rows.Clear();
    // An append is announced at the old count and confirmed at the new one, and appending while
    // row 0 is selected repeats "select 0". Set(1, 1) reports its cell, but Set(5, 1) sends
    // nothing. SelectRow(7) reports -1, and Clear is announced at 2 rows and confirmed at 0.
    const std::vector<std::string> expected = {
        "about-to-append 0 @0", "appended 0 @1", "select 0 @1", "about-to-append 1 @1",
        "appended 1 @2",        "select 0 @2",   "cell 1,1 @2", "select -1 @2",
        "about-to-clear @2",    "cleared @0",
    };
    EXPECT_EQ(observer.events, expected);
}

}  // namespace
}  // namespace varguna
