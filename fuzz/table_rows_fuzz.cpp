// Fuzzes the row model of the table views with any sequence of clear, add row, select row, set
// cell, read cell and read the selected row, against a plain model kept beside it. Invariants: the
// cells and row count agree with the model; the selection is a row index or none; the selected row
// text is the selected row's cells joined by the separator and, when no cell holds the separator,
// adding it to another view reproduces the row; the observer hears every change in order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_text.h"
#include "catalogue/table_rows.h"
#include "fuzz_support.h"

using namespace varguna;

namespace {

// Checks that every notification matches the state of the rows at that moment.
class TWatcher : public TTableRowsObserver {
  public:
    // Keeps a reference, not a copy, so each callback reads the rows' state at the very moment it
    // is heard.
    explicit TWatcher(const TTableRows& rows) : rows_(rows) {}
    // Sets clearing_ until the matching RowsCleared arrives, so two announcements without a report
    // between them fail as nested.
    void RowsAboutToBeCleared() override {
        FUZZ_CHECK(!clearing_, "nested clear");
        clearing_ = true;
    }
    // Needs the announcement first, and by now the rows must be empty with no selection (-1).
    void RowsCleared() override {
        FUZZ_CHECK(clearing_ && rows_.RowCount() == 0 && rows_.SelectedRow() == -1,
                   "cleared rows still there");
        clearing_ = false;
    }
    // An append is announced before the row exists, so its index equals the current count (3 rows:
    // row 3), and no other append may still be pending.
    void RowAboutToBeAppended(std::int32_t row) override {
        FUZZ_CHECK(row == rows_.RowCount() && pending_ == -1, "append announced at %d of %d", row,
                   rows_.RowCount());
        pending_ = row;
    }
    // After the append the count has grown by one, so the reported row is the last one (row 3 of
    // 4) and the same one announced.
    void RowAppended(std::int32_t row) override {
        FUZZ_CHECK(row == pending_ && row == rows_.RowCount() - 1, "append reported at %d", row);
        pending_ = -1;
    }
    // Only the cell's position is checked here; its text is compared through Get against the
    // model.
    void CellChanged(std::int32_t column, std::int32_t row) override {
        FUZZ_CHECK(
            column >= 0 && column < rows_.ColumnCount() && row >= 0 && row < rows_.RowCount(),
            "changed cell (%d, %d) out of range", column, row);
    }
    // The selection must already hold its new value when the observer hears it.
    void SelectionChanged(std::int32_t row) override {
        FUZZ_CHECK(row == rows_.SelectedRow(), "selection reported as %d, is %d", row,
                   rows_.SelectedRow());
    }

  private:
    const TTableRows& rows_;
    // True only between the two clear callbacks.
    bool clearing_ = false;
    // The row announced but not yet reported, or -1 when none is pending.
    std::int32_t pending_ = -1;
};

// Turns one byte into an index. 0xff and 0xfe give the int32 extremes; otherwise the result runs
// from -2 to count + 1. With count 3, byte 10 gives 10 % 7 - 2 = 1 and byte 6 gives 4. Once count
// + 4 exceeds 256, the top values are no longer reached.
std::int32_t Index(fuzz::TReader& in, std::int32_t count) {
    const std::uint8_t b = in.Byte();
    if (b == 0xff) return INT32_MIN;
    if (b == 0xfe) return INT32_MAX;
    return static_cast<std::int32_t>(b % (count + 4)) - 2;  // a little beyond both ends
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TReader in(data, size);
    const std::uint8_t setup = in.Byte();
    // Bit 0 of the first byte reads the separator from the input; otherwise it is '='. Bit 1
    // likewise chooses between a column definition read from the input and the catalogue's own.
    const char separator = (setup & 1) ? static_cast<char>(in.Byte()) : '=';
    const std::string definition = (setup & 2) ? in.Text(40) : CatalogueColumnDefinition();
    const std::vector<TTableColumn> columns = ReadColumnDefinition(definition);
    const std::size_t column_count = columns.size();

    TTableRows rows(columns, separator);
    TWatcher watcher(rows);
    // Set before any operation, so every change from here on is heard.
    rows.SetObserver(&watcher);
    // One vector per row, each of column_count cells; selected is -1 for no selection.
    std::vector<std::vector<std::string>> model;
    std::int32_t selected = -1;

    // The expected parse of an added text: split on the separator, surplus cells dropped, missing
    // ones left empty. With 3 columns, "a=b" gives {"a", "b", ""} and "a=b=c=d" gives {"a", "b",
    // "c"}.
    auto add_to_model = [&](const std::string& text) {
        std::vector<std::string> row(column_count);
        const std::vector<std::string> cells = SplitCells(text, separator);
        for (std::size_t i = 0; i < row.size() && i < cells.size(); ++i) row[i] = cells[i];
        model.push_back(row);
    };

    int steps = 0;
    while (!in.empty() && steps++ < 300) {
        // Taken before the step, so every index refers to the rows as they were before this
        // operation.
        const auto count = static_cast<std::int32_t>(model.size());
        // 0 clear, 1 add, 2 select, 3 set, 4 read a cell, 5 read the selected row.
        switch (in.Byte() % 6) {
            case 0:
                rows.Clear();
                model.clear();
                selected = -1;
                break;
            case 1: {
                const std::string text = in.Text(24);
                rows.AddRow(text);
                add_to_model(text);
                break;
            }
            case 2: {
                const std::int32_t k = Index(in, count);
                rows.SelectRow(k);
                // A select outside the rows is expected to leave no selection, not the previous
                // one.
                selected = (k >= 0 && k < count) ? k : -1;
                break;
            }
            case 3: {
                const std::int32_t c = Index(in, static_cast<std::int32_t>(column_count));
                const std::int32_t r = Index(in, count);
                const std::string text = in.Text(12);
                rows.Set(c, r, text);
                // An out-of-range Set must change nothing, so the model is written only inside the
                // range.
                if (c >= 0 && static_cast<std::size_t>(c) < column_count && r >= 0 && r < count) {
                    model[r][c] = text;
                }
                break;
            }
            case 4: {
                const std::int32_t c = Index(in, static_cast<std::int32_t>(column_count));
                const std::int32_t r = Index(in, count);
                const std::optional<std::string> got = rows.Get(c, r);
                if (c >= 0 && static_cast<std::size_t>(c) < column_count && r >= 0 && r < count) {
                    FUZZ_CHECK(got && *got == model[r][c], "cell (%d, %d) differs", c, r);
                } else {
                    // Outside the rows or columns, Get must give no text at all, not an empty one.
                    FUZZ_CHECK(!got, "cell (%d, %d) out of range gave a text", c, r);
                }
                break;
            }
            default: {
                // The selected row read back, and added to a second view with the same columns.
                const std::string text = rows.SelectedRowText();
                if (selected < 0) {
                    FUZZ_CHECK(text.empty(), "a text without a selected row");
                    break;
                }
                std::string joined;
                // A cell that contains the separator would split into extra cells when read back
                // and shift every later column, so the round trip is checked only without one.
                bool holds_separator = false;
                for (std::size_t c = 0; c < column_count; ++c) {
                    if (c > 0) joined += separator;
                    joined += model[selected][c];
                    holds_separator |= model[selected][c].find(separator) != std::string::npos;
                }
                FUZZ_CHECK(text == joined, "selected row text '%s', expected '%s'",
                           fuzz::Printable(text).c_str(), fuzz::Printable(joined).c_str());
                // A fresh view with the same columns, so the text's parse is compared with the
                // model, not with rows.
                TTableRows other(columns, separator);
                other.AddRow(text);
                if (!holds_separator) {
                    for (std::size_t c = 0; c < column_count; ++c) {
                        const auto cc = static_cast<std::int32_t>(c);
                        FUZZ_CHECK(other.Get(cc, 0) == model[selected][c],
                                   "row %d does not round-trip in column %d", selected, cc);
                    }
                }
                break;
            }
        }
        // Checked after every step, including reads, which must change nothing.
        FUZZ_CHECK(rows.RowCount() == static_cast<std::int32_t>(model.size()),
                   "row count %d, expected %zu", rows.RowCount(), model.size());
        FUZZ_CHECK(rows.ColumnCount() == static_cast<std::int32_t>(column_count),
                   "column count changed");
        FUZZ_CHECK(rows.SelectedRow() == selected, "selected row %d, expected %d",
                   rows.SelectedRow(), selected);
        FUZZ_CHECK(selected >= -1 && selected < rows.RowCount(), "selection out of range");
    }
    // The watcher, declared after rows, is destroyed first, so the rows are left holding no
    // pointer to it.
    rows.SetObserver(nullptr);
    return 0;
}
