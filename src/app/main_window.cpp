#include "app/main_window.h"
#include "app/widgets/qt_text.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>

#include "app/menu_bar.h"
#include "app/widgets/boiler_picture.h"
#include "app/widgets/desktop_services.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/program_look.h"
#include "app/widgets/program_palette.h"
#include "calc/program_texts.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/results_panel.h"
#include "expr/embedded_text.h"
#include "info/agreement_window.h"
#include "info/help_window.h"

namespace varguna {

// Client size: 512 x 304 below the 19-row menu bar (app/look/window_frame.h). The results panel
// (down to row 299) fits; the boiler picture's view (columns 375 to 514, rows -8 to 317) loses its
// last 3 columns and its top 8 and bottom 13 rows, all outside the drawn picture but for the
// 3 columns.

namespace {

// A picture resource read with its format named: the resource names carry no suffix, and a
// reader left to guess would load and try the other image format plugins first.
QImage ReadPicture(const QString& resource, const char* format) {
    QImageReader reader(resource, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void SetWhiteBackground(QWidget* widget) {
    FillBackground(widget, ColorFromStored(stored::kWhite));
}

}  // namespace

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent) {
    BuildWindow();
    BuildPicture();
    BuildMainMenu();
    BuildSiteButton();
    BuildCalculateButton();
    BuildPanels();
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildWindow() {
    setWindowTitle(FromUtf8(text::kMainWindowTitle));
    setWindowIcon(QIcon(QPixmap::fromImage(ReadPicture(QStringLiteral(":/ICON0"), "png"))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    ApplyProgramPalette(this);
    SetWhiteBackground(this);
    client_ = new QWidget(this);
    SetWhiteBackground(client_);
    client_->setFixedSize(kClientSize);
    setCentralWidget(client_);
    setFixedSize(kClientSize.width(), kClientSize.height() + kMenuBarHeight);
    move(kPosition);
}

// The view starts 8 rows above the client area, so its top 8 rows are cut off.
void TMainWindow::BuildPicture() {
    picture_ = new TBoilerPicture(client_);
    picture_->setGeometry(375, -8, 140, 325);
    picture_->setBackground(ColorFromStored(stored::kWhite));
    // The same bytes are built into the core: copied straight into place, with the image reader
    // only for a file of another kind.
    QImage image = TBoilerPicture::FromBmp32(BoilerPictureBmp());
    if (image.isNull()) image = ReadPicture(QStringLiteral(":/BITMAP0"), "bmp");
    picture_->setImage(image);
}

void TMainWindow::BuildMainMenu() {
    menu_ = new TMainMenuBar(this);
    menu_->setFixedHeight(kMenuBarHeight);
    setMenuBar(menu_);
}

void TMainWindow::BuildSiteButton() {
    site_button_ = MakeSiteButton(QRect(172, 174, 205, 25), client_);
}

// Not a default button: Enter never presses it.
void TMainWindow::BuildCalculateButton() {
    calculate_button_ = new QPushButton(FromUtf8(text::kCalculateCaption), client_);
    calculate_button_->setGeometry(5, 174, 145, 25);
    calculate_button_->setAutoDefault(false);
    calculate_button_->setDefault(false);
    calculate_button_->setCursor(Qt::PointingHandCursor);
}

void TMainWindow::BuildPanels() {
    input_panel_ = new TInputPanel(client_);
    input_panel_->move(5, 10);
    results_panel_ = new TResultsPanel(client_);
    results_panel_->move(5, 200);
}

// Both are built hidden, owned by the main window, and shown from the menu.
THelpWindow* TMainWindow::helpWindow() {
    if (!help_window_) help_window_ = new THelpWindow(this);
    return help_window_;
}

TAgreementWindow* TMainWindow::agreementWindow() {
    if (!agreement_window_) agreement_window_ = new TAgreementWindow(this);
    return agreement_window_;
}

void TMainWindow::Run() {
    EnableEvents();
    input_panel_->StartUp();
    show();
}

void TMainWindow::EnableEvents() {
    if (events_enabled_) return;
    events_enabled_ = true;
    input_panel_->setMessageBoxShower(show_box_);
    input_panel_->EnableEvents();
    input_panel_->loadCalculation().SetNamedValues(named_values_);
    results_panel_->setNamedValues(named_values_);
    results_panel_->setAddressOpener(opener_);
    results_panel_->setMessageBoxShower(show_box_);
    connect(calculate_button_, &QPushButton::clicked, this,
            &TMainWindow::OnCalculateClicked);
    connect(site_button_, &TFlatButton::clicked, this, &TMainWindow::OnSiteClicked);
    ConnectMenu();
}

void TMainWindow::ConnectMenu() {
    connect(menu_, &TMainMenuBar::itemChosen, this, [this](int index) {
        if (events_enabled_) OnMenuItem(index);
    });
}

void TMainWindow::OnCalculateClicked() {
    input_panel_->Calculate();
    results_panel_->Update();
}

void TMainWindow::OnSiteClicked() {
    if (opener_) opener_(FromUtf8(text::kSiteAddress));
}

void TMainWindow::OnMenuItem(int index) {
    switch (index) {
        case 0:
            helpWindow()->ShowWindow(TData());
            break;
        case 1:
            agreementWindow()->ShowWindow(TData());
            break;
        default:
            break;
    }
}

// The help, agreement and selection windows hide first; then no component hears another any more.
void TMainWindow::closeEvent(QCloseEvent* event) {
    if (help_window_) help_window_->close();
    if (agreement_window_) agreement_window_->close();
    if (QWidget* selection = results_panel_->selectionWindow()) selection->close();
    events_enabled_ = false;
    disconnect(calculate_button_, nullptr, this, nullptr);
    disconnect(site_button_, nullptr, this, nullptr);
    event->accept();
}

}  // namespace varguna
