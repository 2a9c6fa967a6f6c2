/*
 * Builds the selection window at fixed positions: titled labels, the site button, a full list
 * loaded from the ":/Str2" resource, an empty suitable list and two plain buttons. Both lists
 * share one column definition and the "=" separator, so a row copied from the full list splits
 * into the same cells in the suitable list. The panel's sink drives the window through
 * ClearSuitable, Search and the owned window's ShowWindow. The site and edit buttons act only
 * through the opener and box shower set from outside.
 */
#include "catalogue/widgets/selection_window.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/look/window_frame.h"
#include "app/widgets/bold_label.h"
#include "app/widgets/desktop_services.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "calc/program_texts.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/widgets/table_view.h"
#include "expr/conversions.h"
#include "expr/embedded_text.h"

namespace varguna {

const char* const TSelectionWindow::kSiteAddress = "https://lorventa.example/kotly";

namespace {

// The fixed frame leaves this of the 413 x 273 outer size: the search-value label at row 240
// starts at the bottom edge and is cut off by it.
constexpr QSize kClientSize{kSelectionWindowClient.width, kSelectionWindowClient.height};

// These buttons are neither default nor auto-default, so pressing Enter in the window presses none
// of them.
QPushButton* MakeButton(const QString& caption, const QRect& geometry, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(geometry);
    return button;
}

}  // namespace

TSelectionWindow::TSelectionWindow(QWidget* owner)
    : TOwnedWindow(owner, TFrame::Fixed, kClientSize) {
    setWindowTitle(FromUtf8(text::kSelectionTitle));
    setWindowIcon(QIcon(QStringLiteral(":/ICON1")));
    FillBackground(this, ColorFromStored(stored::kWhite));

    full_title_ = MakeProgramLabel(QStringLiteral("Общий перечень котлов"), QRect(415, 10, 148, 17),
                                   this, true, Qt::AlignVCenter);
    suitable_title_ = MakeProgramLabel(QStringLiteral("Котлы подходящие к установке"),
                                       QRect(5, 10, 193, 17), this, true, Qt::AlignVCenter);
    search_label_ = MakeProgramLabel(QStringLiteral("Значение для поиска"), QRect(5, 240, 112, 17),
                                     this, false, Qt::AlignVCenter);

    site_button_ = MakeSiteButton(QRect(192, 210, 210, 25), this);

    const std::string columns = CatalogueColumnDefinition();
    QFile catalogue(QStringLiteral(":/Str2"));
    QByteArray block;
    // When the resource cannot be opened, the block stays empty and the full list starts from that
    // empty text.
    if (catalogue.open(QIODevice::ReadOnly)) block = catalogue.readAll();
    const std::string_view bytes(block.constData(), static_cast<std::size_t>(block.size()));
    full_ = new TTableView(columns, BlockText(bytes), '=', this);
    full_->setGeometry(410, 35, 420, 170);

    full_button_ = MakeButton(QStringLiteral("Список всех котлов"), QRect(5, 210, 160, 25), this);
    // The full-list button is shown disabled and has no click handler.
    full_button_->setEnabled(false);

    suitable_ = new TTableView(columns, {}, '=', this);
    suitable_->setGeometry(5, 35, 400, 170);

    edit_button_ =
        MakeButton(QStringLiteral("Редактировать список"), QRect(410, 210, 420, 25), this);

    LinkLabel(suitable_title_, suitable_);
    LinkLabel(full_title_, full_);

    // The opener is read at click time, so one set after construction is still used; with none,
    // the click does nothing.
    connect(site_button_, &QAbstractButton::clicked, this, [this] {
        if (opener_) opener_(QString::fromLatin1(kSiteAddress));
    });
    connect(edit_button_, &QAbstractButton::clicked, this, [this] {
        if (show_box_) {
            show_box_(QStringLiteral("А здесь могла быть Ваша РЕКЛАМА!"), QStringLiteral("РЕКЛАМА"),
                      TBoxButtons::Ok);
        }
    });
}

void TSelectionWindow::ClearSuitable() {
    suitable_->rows().Clear();
}

void TSelectionWindow::Search(const TData& value) {
    std::string text;
    try {
        text = ValueAsText(value);
    } catch (const TFloatError&) {
        return;  // a real that is not finite has no text to look for
    }
    // This only appends. Results of earlier searches stay until ClearSuitable runs, and the full
    // list's selection moves to each match in turn.
    search_.Search(text, full_->rows(), suitable_->rows());
}

}  // namespace varguna
