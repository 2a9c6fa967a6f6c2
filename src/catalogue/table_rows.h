// The row model of a report-style table view: columns read from a column definition text, rows
// of text cells split from row texts at a cell separator, at most one selected row, and cell
// access by (column, row). Widgets show it and follow it through an observer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varguna {

// A line ends at CR; an LF right after the CR is skipped, a lone LF stays in the line. A break at
// the very end starts no empty line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The cells of a row text: the text is cut at every separator; a text with n separators gives
// n + 1 cells (an empty text gives one empty cell).
std::vector<std::string> SplitCells(std::string_view text, char separator);

struct TTableColumn {
    std::string header;
    std::int32_t width = 80;
    std::int32_t alignment = 0;  // 0 left, 1 right, 2 centred
};

// Column definition text: one column per line, fields "name=width=image=alignment" (always split
// at "="). A line with an empty name makes no column; an empty width is 80, an empty alignment 0;
// other width and alignment fields are read as integers. The image field is ignored.
std::vector<TTableColumn> ReadColumnDefinition(std::string_view text);

// Told about every change of a TTableRows, before and after it happens where a view needs both.
class TTableRowsObserver {
  public:
    virtual ~TTableRowsObserver() = default;
    virtual void RowsAboutToBeCleared() = 0;
    virtual void RowsCleared() = 0;
    virtual void RowAboutToBeAppended(std::int32_t row) = 0;
    virtual void RowAppended(std::int32_t row) = 0;
    virtual void CellChanged(std::int32_t column, std::int32_t row) = 0;
    // `row` is -1 when no row is selected any more.
    virtual void SelectionChanged(std::int32_t row) = 0;
};

class TTableRows {
  public:
    explicit TTableRows(std::vector<TTableColumn> columns, char separator = '=');
    // Reads the column definition, then adds every line of the initial rows text as a row.
    static TTableRows Create(std::string_view column_definition, std::string_view initial_rows,
                             char separator = '=');

    void SetObserver(TTableRowsObserver* observer) { observer_ = observer; }

    const std::vector<TTableColumn>& columns() const { return columns_; }
    char separator() const { return separator_; }

    // Removes every row; the columns stay.
    void Clear();
    // Appends a row filled from the text (cells beyond the last column are dropped); the selected
    // row stays selected.
    void AddRow(std::string_view text);
    // Selects row k alone; an index out of range leaves no row selected.
    void SelectRow(std::int32_t k);
    std::int32_t RowCount() const { return static_cast<std::int32_t>(rows_.size()); }
    std::int32_t ColumnCount() const { return static_cast<std::int32_t>(columns_.size()); }
    // The selected row, or -1.
    std::int32_t SelectedRow() const { return selected_; }
    // The selected row's cells joined by the separator; empty when no row is selected.
    std::string SelectedRowText() const;

    // Cell access: nothing when (column, row) is out of range.
    std::optional<std::string> Get(std::int32_t column, std::int32_t row) const;
    // Changes the cell when (column, row) is in range, else does nothing.
    void Set(std::int32_t column, std::int32_t row, std::string_view text);

  private:
    std::vector<TTableColumn> columns_;
    char separator_;
    std::vector<std::vector<std::string>> rows_;
    std::int32_t selected_ = -1;
    TTableRowsObserver* observer_ = nullptr;
};

}  // namespace varguna
