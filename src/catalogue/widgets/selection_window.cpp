#include "catalogue/widgets/selection_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "app/widgets/bold_label.h"
#include "app/widgets/desktop_services.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/program_look.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/widgets/table_view.h"
#include "expr/conversions.h"
#include "expr/embedded_text.h"

namespace varguna {

const char* const TClassChildForm_1C3FE28::kSiteAddress = "https://lorventa.example/kotly";

namespace {

// The window is 413 x 273 with a fixed single frame: 3-pixel borders and a 19-pixel caption
// (an 18-pixel bar and its bottom line) leave this client area.
constexpr int kClientWidth = 413 - 2 * 3;
constexpr int kClientHeight = 273 - 2 * 3 - 19;
constexpr QPoint kFirstPosition(35, 105);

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

TClassChildForm_1C3FE28::TClassChildForm_1C3FE28(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Подбор котлов"));
    setWindowIcon(QIcon(QStringLiteral(":/ICON1")));
    setFixedSize(kClientWidth, kClientHeight);
    FillBackground(this, ColorFromStored(16777215));

    full_title_ = MakeProgramLabel(QStringLiteral("Общий перечень котлов"), QRect(415, 10, 148, 17),
                                   this, true, Qt::AlignVCenter);
    suitable_title_ = MakeProgramLabel(QStringLiteral("Котлы подходящие к установке"),
                                       QRect(5, 10, 193, 17), this, true, Qt::AlignVCenter);
    search_label_ = MakeProgramLabel(QStringLiteral("Значение для поиска"), QRect(5, 240, 112, 17),
                                     this, false, Qt::AlignVCenter);

    site_button_ = new TFlatButton(QStringLiteral("Лорвента"), this);
    site_button_->setFaceColor(ColorFromStored(15793151));
    site_button_->setFrameColor(ColorFromStored(15780518));
    site_button_->setTextColor(ColorFromStored(8388608));
    site_button_->setFont(ProgramFont(QStringLiteral("Palatino Linotype"), 10));
    site_button_->setToolTip(QStringLiteral("Нажав на кнопку вы попадете на наш сайт"));
    site_button_->setToolTipDuration(kTooltipDurationMs);
    site_button_->setCursor(Qt::PointingHandCursor);
    site_button_->setGeometry(192, 210, 210, 25);

    const std::string columns = CatalogueColumnDefinition();
    QFile catalogue(QStringLiteral(":/Str2"));
    QByteArray block;
    if (catalogue.open(QIODevice::ReadOnly)) block = catalogue.readAll();
    const std::string_view bytes(block.constData(), static_cast<std::size_t>(block.size()));
    full_ = new TTableView(columns, BlockText(bytes), '=', this);
    full_->setGeometry(410, 35, 420, 170);

    full_button_ = MakeButton(QStringLiteral("Список всех котлов"), QRect(5, 210, 160, 25), this);
    full_button_->setEnabled(false);

    suitable_ = new TTableView(columns, {}, '=', this);
    suitable_->setGeometry(5, 35, 400, 170);

    edit_button_ =
        MakeButton(QStringLiteral("Редактировать список"), QRect(410, 210, 420, 25), this);

    connect(site_button_, &QAbstractButton::clicked, this,
            [] { OpenAddress(QString::fromLatin1(kSiteAddress)); });
    connect(edit_button_, &QAbstractButton::clicked, this, [] {
        ShowMessageBox(QStringLiteral("А здесь могла быть Ваша РЕКЛАМА!"),
                       QStringLiteral("РЕКЛАМА"), BoxButtons::Ok);
    });
}

void TClassChildForm_1C3FE28::ClearSuitable() {
    suitable_->rows().Clear();
}

void TClassChildForm_1C3FE28::Search(const TData& value) {
    std::string text;
    try {
        text = ValueAsText(value);
    } catch (const FloatError&) {
        return;  // a real that is not finite has no text to look for
    }
    search_.Search(text, full_->rows(), suitable_->rows());
}

void TClassChildForm_1C3FE28::ShowWindow(const TData& value) {
    if (value.kind() == TDataKind::Integer && value.integer() == 0) {
        HideWindow();
        return;
    }
    QWidget* active = QApplication::activeWindow();
    if (active != this) remembered_ = active;
    if (!placed_) {
        move(kFirstPosition);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void TClassChildForm_1C3FE28::HideWindow() {
    hide();
    if (remembered_) {
        remembered_->activateWindow();
        remembered_ = nullptr;
    }
}

void TClassChildForm_1C3FE28::closeEvent(QCloseEvent* event) {
    event->ignore();
    HideWindow();
}

}  // namespace varguna
