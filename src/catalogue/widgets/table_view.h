// A report-style table view over a TTableRows model: column headers that do nothing when
// clicked, one whole row selected at a time (visible without focus), grid lines, no editing, and
// cells drawn by the program (margins one "M" wide; one centred line when the text fits, else
// word-wrapped from the top and cut at the cell's edge; a thin frame).
#pragma once

#include <QRect>
#include <QStyledItemDelegate>
#include <QTableView>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/table_rows.h"
#include "expr/t_data.h"

class QFontMetrics;

namespace varguna {

// Where and how a cell's text is drawn.
struct TCellTextLayout {
    QRect text_rect;  // the text area the text is laid out in
    QRect clip_rect;  // nothing of the text is drawn outside this
    int flags = 0;    // Qt::AlignmentFlag | Qt::TextFlag
    bool wrapped = false;
};

// The text area is the cell less one "M" width on each side. Text that fits it is drawn on one
// line, vertically centred, aligned as its column (0 left, 1 right, 2 centred). Wider text is
// word-wrapped from the top; in a cell at least two lines tall the area first loses half a line
// at the top and at the bottom. The text never leaves the text area sideways nor the cell
// downwards.
TCellTextLayout CellTextLayout(const QRect& cell, const QFontMetrics& metrics, const QString& text,
                               std::int32_t alignment);

class TTableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class TTableRowsModel;

class TTableView : public QTableView {
    Q_OBJECT
  public:
    // Reads the column definition, then adds every line of the initial rows text as a row.
    TTableView(std::string_view column_definition, std::string_view initial_rows, char separator,
               QWidget* parent = nullptr);
    ~TTableView() override;

    // The rows the view shows. Changes made through it show at once; select row scrolls the
    // row into view.
    TTableRows& rows() { return *rows_; }
    const TTableRows& rows() const { return *rows_; }

    // The operations with typed arguments: the index read as an integer, texts as texts.
    void Clear() { rows_->Clear(); }
    void AddRow(const TData& text);
    void SelectRow(const TData& index);
    std::int32_t RowCount() const { return rows_->RowCount(); }
    std::string SelectedRowText() const { return rows_->SelectedRowText(); }
    // A cell as a typed value: a text, or NULL when out of range.
    TData Cell(std::int32_t column, std::int32_t row) const;
    void SetCell(std::int32_t column, std::int32_t row, const TData& text);

  private:
    friend class TTableRowsModel;
    void ShowSelection(std::int32_t row);
    void TakeUserSelection();

    std::unique_ptr<TTableRows> rows_;
    TTableRowsModel* model_ = nullptr;
    bool syncing_ = false;
};

}  // namespace varguna
