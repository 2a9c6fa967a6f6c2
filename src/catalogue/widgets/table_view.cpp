/*
 * Shows a TTableRows in a QTableView and keeps the two in step in both directions. The view owns
 * the rows. A private model adapts them to Qt and acts as their observer: clears, appends and cell
 * changes become model resets, row inserts and dataChanged signals, and row selections become
 * ShowSelection calls. Clicks come back through the selection model's signal into
 * TakeUserSelection. The syncing_ flag stops each direction from echoing into the other.
 */
#include "catalogue/widgets/table_view.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <algorithm>

#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "expr/conversions.h"

namespace varguna {

namespace {

// Codes 1 and 2 give right and centre; 0 and any other value give left.
Qt::Alignment ColumnAlignment(std::int32_t alignment) {
    switch (alignment) {
        case 1:
            return Qt::AlignRight;
        case 2:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

// A typed value as a cell text; a value that has no text (a real that is not finite) is empty.
std::string TextOf(const TData& value) {
    try {
        return ValueAsText(value);
    } catch (const TFloatError&) {
        return {};
    }
}

}  // namespace

// Insets the cell by one 'M' width on each side. Text that fits the remaining width is one line,
// centred vertically; longer text wraps from the top. For example, a 100 px cell with an 8 px 'M'
// leaves 84 px, so 60 px of text stays on one line and 120 px wraps.
TCellTextLayout CellTextLayout(const QRect& cell, const QFontMetrics& metrics, const QString& text,
                               std::int32_t alignment) {
    const int margin = metrics.horizontalAdvance(QLatin1Char('M'));
    QRect area = cell.adjusted(margin, 0, -margin, 0);
    TCellTextLayout layout;
    const Qt::Alignment horizontal = ColumnAlignment(alignment);
    if (metrics.horizontalAdvance(text) <= area.width()) {
        layout.text_rect = area;
        layout.clip_rect = area;
        layout.flags = horizontal | Qt::AlignVCenter | Qt::TextSingleLine;
        return layout;
    }
    const int line = metrics.height();
    // A cell at least two lines tall gets half a line of top and bottom padding for wrapped text.
    // A shorter cell starts the text at its top edge.
    if (cell.height() >= 2 * line) area.adjust(0, line / 2, 0, -(line / 2));
    layout.text_rect = area;
    // The clip keeps the full cell height, so wrapped lines below the text area still show. A cell
    // narrower than its two margins (10 px with an 8 px margin gives -6) is clamped to zero width.
    layout.clip_rect = QRect(area.left(), cell.top(), std::max(0, area.width()), cell.height());
    layout.flags = horizontal | Qt::AlignTop | Qt::TextWordWrap;
    layout.wrapped = true;
    return layout;
}

void TTableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    painter->save();
    // Active colours are used whatever the focus, matching the constructor's copy into the
    // inactive group.
    painter->fillRect(option.rect, selected ? palette.color(QPalette::Active, QPalette::Highlight)
                                            : palette.color(QPalette::Active, QPalette::Base));
    const QString text = index.data(Qt::DisplayRole).toString();
    const std::int32_t alignment = index.data(Qt::UserRole).toInt();
    const TCellTextLayout layout = CellTextLayout(option.rect, option.fontMetrics, text, alignment);
    painter->setFont(option.font);
    painter->setPen(selected ? palette.color(QPalette::Active, QPalette::HighlightedText)
                             : palette.color(QPalette::Active, QPalette::Text));
    // The text routine does not clip; clipping is limited here to the layout's clip inside this
    // cell, so wrapped text never spills into neighbouring cells.
    painter->setClipRect(layout.clip_rect.intersected(option.rect));
    painter->drawText(layout.text_rect, layout.flags | Qt::TextDontClip, text);
    painter->setClipping(false);
    painter->setPen(palette.color(QPalette::Active, QPalette::Midlight));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

// Shows a TTableRows to the Qt view and passes its changes on.
class TTableRowsModel : public QAbstractTableModel, public TTableRowsObserver {
  public:
    explicit TTableRowsModel(TTableView* view) : QAbstractTableModel(view), view_(view) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : view_->rows().RowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : view_->rows().ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) {
            // Cells are stored in Windows-1251 and converted for display; an index out of range
            // shows as empty.
            return FromCp1251(view_->rows().Get(index.column(), index.row()).value_or(""));
        }
        if (role == Qt::UserRole) return Alignment(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 ||
            section >= view_->rows().ColumnCount()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return FromCp1251(view_->rows().columns()[static_cast<std::size_t>(section)].header);
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(ColumnAlignment(Alignment(section)) | Qt::AlignVCenter);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags;
    }

    // Raising syncing_ across the reset or insert makes TakeUserSelection ignore the selection
    // changes Qt makes meanwhile, so they are not written back into the rows.
    void RowsAboutToBeCleared() override {
        view_->syncing_ = true;
        beginResetModel();
    }
    void RowsCleared() override {
        endResetModel();
        view_->syncing_ = false;
    }
    void RowAboutToBeAppended(std::int32_t row) override {
        view_->syncing_ = true;
        beginInsertRows(QModelIndex(), row, row);
    }
    void RowAppended(std::int32_t) override {
        endInsertRows();
        view_->syncing_ = false;
    }
    void CellChanged(std::int32_t column, std::int32_t row) override {
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    void SelectionChanged(std::int32_t row) override { view_->ShowSelection(row); }

  private:
    // There is no bounds check here; data and headerData only pass columns already within
    // ColumnCount.
    std::int32_t Alignment(int column) const {
        return view_->rows().columns()[static_cast<std::size_t>(column)].alignment;
    }
    TTableView* view_;
};

TTableView::TTableView(std::string_view column_definition, std::string_view initial_rows,
                       char separator, QWidget* parent)
    : QTableView(parent),
      rows_(std::make_unique<TTableRows>(ReadColumnDefinition(column_definition), separator)) {
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    model_ = new TTableRowsModel(this);
    rows_->SetObserver(model_);
    setModel(model_);
    setItemDelegate(new TTableCellDelegate(this));

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setShowGrid(true);
    setTabKeyNavigation(false);
    setWordWrap(true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The selected row keeps its highlight while another control has the focus.
    QPalette look = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        look.setColor(QPalette::Inactive, role, look.color(QPalette::Active, role));
    }
    setPalette(look);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 4 px; wrapped text beyond that is clipped
    // by the cell.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (std::int32_t c = 0; c < rows_->ColumnCount(); ++c) {
        // A negative width from the definition is clamped to zero.
        header->resizeSection(c, std::max(0, rows_->columns()[static_cast<std::size_t>(c)].width));
    }

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TTableView::TakeUserSelection);

    // The initial rows are added only now, once the model observes the rows, so each one arrives
    // as an insert.
    for (const std::string& line : SplitLines(initial_rows)) rows_->AddRow(line);
}

TTableView::~TTableView() {
    // Detaches the model before the members and child objects are destroyed, so no later change of
    // the rows reaches it.
    rows_->SetObserver(nullptr);
}

void TTableView::AddRow(const TData& text) {
    // A value with no text adds a row of empty cells.
    rows_->AddRow(TextOf(text));
}

void TTableView::SelectRow(const TData& index) {
    std::int32_t k = -1;
    try {
        k = ValueAsInteger(index);
    } catch (const TFloatError&) {
        // A real beyond the integer range names no row.
    }
    // k stays -1 when the conversion fails, which leaves no row selected.
    rows_->SelectRow(k);
}

TData TTableView::Cell(std::int32_t column, std::int32_t row) const {
    const auto text = rows_->Get(column, row);
    // Out of range gives Null rather than an empty string, so callers can tell a missing cell from
    // an empty one.
    return text ? TData::String(*text) : TData::Null();
}

void TTableView::SetCell(std::int32_t column, std::int32_t row, const TData& text) {
    rows_->Set(column, row, TextOf(text));
}

void TTableView::ShowSelection(std::int32_t row) {
    // The previous flag is restored rather than cleared, because this also runs from inside
    // TakeUserSelection, where the flag must stay raised until it returns.
    const bool was_syncing = syncing_;
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex first = model_->index(row, 0);
        selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Brings the selected row into view, so each match the search selects in the full list is
        // scrolled into sight.
        scrollTo(first, QAbstractItemView::EnsureVisible);
    }
    syncing_ = was_syncing;
}

void TTableView::TakeUserSelection() {
    if (syncing_) return;
    const QModelIndexList selected = selectionModel()->selectedRows();
    // The flag covers the echo: SelectRow notifies the model, which calls ShowSelection and
    // changes the selection model again.
    syncing_ = true;
    rows_->SelectRow(selected.isEmpty() ? -1 : selected.first().row());
    syncing_ = false;
}

}  // namespace varguna
