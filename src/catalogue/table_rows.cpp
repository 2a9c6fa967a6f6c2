/*
 * Splits texts into lines and cells, reads column definitions and stores the rows. Every change to
 * the rows or the selection calls the observer, when one is set, so a view's model follows it.
 */
#include "catalogue/table_rows.h"

#include <algorithm>
#include <utility>

#include "expr/conversions.h"

namespace varguna {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;  // a line has started and not yet been closed
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            lines.push_back(std::move(line));
            line.clear();
            pending = false;
            // A CR followed by an LF counts as one break. "a\r\nb" gives "a" and "b", while "a\nb"
            // stays one line.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
            pending = true;
        }
    }
    // Text after the last CR becomes a line only if it is not empty, so a lone "\r" still gives
    // one empty line.
    if (pending) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> SplitCells(std::string_view text, char separator) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            // For example, "a==b" split at "=" gives "a", "" and "b".
            cells.emplace_back(text.substr(start));
            return cells;
        }
        cells.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::vector<TTableColumn> ReadColumnDefinition(std::string_view text) {
    std::vector<TTableColumn> columns;
    for (const std::string& line : SplitLines(text)) {
        std::vector<std::string> fields = SplitCells(line, '=');
        // Padding to four fields lets a short line such as "A=95" be read: width 95, alignment 0.
        fields.resize(std::max<std::size_t>(fields.size(), 4));
        if (fields[0].empty()) continue;
        TTableColumn column;
        column.header = fields[0];
        column.width = fields[1].empty() ? 80 : TextToInteger(fields[1]);
        column.alignment = fields[3].empty() ? 0 : TextToInteger(fields[3]);
        columns.push_back(std::move(column));
    }
    return columns;
}

TTableRows::TTableRows(std::vector<TTableColumn> columns, char separator)
    : columns_(std::move(columns)), separator_(separator) {}

TTableRows TTableRows::Create(std::string_view column_definition, std::string_view initial_rows,
                              char separator) {
    TTableRows rows(ReadColumnDefinition(column_definition), separator);
    for (const std::string& line : SplitLines(initial_rows)) rows.AddRow(line);
    return rows;
}

void TTableRows::Clear() {
    if (observer_) observer_->RowsAboutToBeCleared();
    rows_.clear();
    selected_ = -1;
    if (observer_) observer_->RowsCleared();
}

void TTableRows::AddRow(std::string_view text) {
    // Missing cells stay empty: a two-cell text in a three-column table leaves the third cell
    // empty.
    std::vector<std::string> row(columns_.size());
    std::vector<std::string> cells = SplitCells(text, separator_);
    for (std::size_t i = 0; i < row.size() && i < cells.size(); ++i) row[i] = std::move(cells[i]);
    // The new row's index is taken before the push, so both notices name the same row.
    const std::int32_t index = RowCount();
    if (observer_) observer_->RowAboutToBeAppended(index);
    rows_.push_back(std::move(row));
    if (observer_) observer_->RowAppended(index);
    // Appending moves no row, so the remembered selection is still the same row; a view may have
    // lost it while rows were inserted, so it is announced again.
    if (selected_ >= 0 && observer_) observer_->SelectionChanged(selected_);
}

void TTableRows::SelectRow(std::int32_t k) {
    // The observer is told even when the selection does not change.
    selected_ = (k >= 0 && k < RowCount()) ? k : -1;
    if (observer_) observer_->SelectionChanged(selected_);
}

std::string TTableRows::SelectedRowText() const {
    if (selected_ < 0) return {};
    std::string text;
    const auto& row = rows_[static_cast<std::size_t>(selected_)];
    for (std::size_t i = 0; i < row.size(); ++i) {
        // All cells are joined, empty ones included: cells "A", "24" and "" give "A=24=" with "=".
        // Cells past the last column were dropped by AddRow, so the text can be shorter than the
        // one that was added.
        if (i > 0) text += separator_;
        text += row[i];
    }
    return text;
}

std::optional<std::string> TTableRows::Get(std::int32_t column, std::int32_t row) const {
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount()) return std::nullopt;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void TTableRows::Set(std::int32_t column, std::int32_t row, std::string_view text) {
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount()) return;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::string(text);
    // The observer hears only about changes that were actually made.
    if (observer_) observer_->CellChanged(column, row);
}

}  // namespace varguna
