// The main window driven by clicks and keys: its components, the run step, the calculation through
// the real input panel into the shared named values, the error box, the site button, the menu
// routing and the close; and the program entry's "/ih" decision.
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <vector>

#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/program_entry.h"
#include "app/widgets/boiler_picture.h"
#include "app/widgets/desktop_services.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/program_look.h"
#include "calc/named_values.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/results_panel.h"
#include "catalogue/widgets/selection_window.h"
#include "info/agreement_window.h"
#include "info/help_window.h"

using namespace varguna;

// QCOMPARE compares doubles fuzzily, so this uses exact ==. Printing with %.17g shows a last-bit
// difference, such as 7.800000000000001 against 7.8.
#define COMPARE_EXACT(actual, expected) \
    QVERIFY2((actual) == (expected),    \
             qPrintable(QString::asprintf("%.17g != %.17g", double(actual), double(expected))))

namespace {

// One recorded call to the window's message box shower.
struct TBox {
    QString text;
    QString caption;
    TBoxButtons buttons;
};

// Ctrl+A then Delete empties the edit, so an empty text leaves it empty. A failing compare returns
// only from this helper, and the calling test goes on.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QCOMPARE(edit->text(), text);
}

}  // namespace

class TMainWindowTest : public QObject {
    Q_OBJECT

    // What the window's calculation context holds.
    TData Power() { return window_->namedValues().Read(BoilerPowerName()); }
    TData Volume() { return window_->namedValues().Read(TankVolumeName()); }

  private slots:
    // Runs before every test function with a fresh window. Its address opener and box shower only
    // record their arguments, so a test can count and inspect each call.
    void init() {
        boxes_.clear();
        addresses_.clear();
        window_ = new TMainWindow;
        window_->setAddressOpener([this](const QString& address) { addresses_ << address; });
        window_->setMessageBoxShower(
            [this](const QString& text, const QString& caption, TBoxButtons b) {
                boxes_.push_back({text, caption, b});
            });
    }
    void cleanup() { delete window_; }

    void constructionIsHiddenAndQuiet() {
        QVERIFY(!window_->isVisible());
        QVERIFY(!window_->eventsEnabled());
        auto* panel = window_->inputPanel();
        // Nothing reaches another component before the run step.
        panel->regionBox()->setCurrentIndex(1);
        // A selection of -1 shows that the region change did not reach the coefficients before
        // Run.
        QCOMPARE(panel->regionCoefficients().selected(), -1);
        window_->calculateButton()->click();
        QVERIFY(Power().IsNull());
        window_->siteButton()->click();
        QVERIFY(addresses_.isEmpty());
        QVERIFY(Volume().IsNull());

        // Run also makes the window visible and turns events on, as the next checks show.
        window_->Run();
        // The run step hands the window's store to the load calculation, which makes both slots
        // there, without a value.
        QVERIFY(window_->namedValues().Exists(BoilerPowerName()));
        QVERIFY(window_->namedValues().Exists(TankVolumeName()));
        QVERIFY(window_->isVisible());
        QVERIFY(window_->eventsEnabled());
        QCOMPARE(panel->insulationBox()->toolTip(), QString());
        // Start-up does not calculate.
        QVERIFY(Power().IsNull());
        QVERIFY(Volume().IsNull());
    }

    void windowAndComponents() {
        window_->Run();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Варгуна. ВЕРСИЯ 1.3"));
        QVERIFY(!window_->windowIcon().isNull());
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes fix the window size, which matches the missing maximize
        // button.
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QCOMPARE(window_->pos(), QPoint(20, 105));
        QCOMPARE(window_->size(), QSize(512, 323));  // what the frame leaves of 518 x 355

        QWidget* client = window_->clientArea();
        QCOMPARE(client->size(), TMainWindow::kClientSize);
        // The client area starts right under the menu bar.
        QCOMPARE(client->mapTo(window_, QPoint(0, 0)),
                 QPoint(0, TMainWindow::kMenuBarHeight));
        QCOMPARE(client->palette().color(QPalette::Window), QColor(Qt::white));

        QCOMPARE(window_->inputPanel()->parentWidget(), client);
        QCOMPARE(window_->inputPanel()->geometry(), QRect(5, 10, 372, 160));

        QPushButton* calculate = window_->calculateButton();
        QCOMPARE(calculate->text(), QStringLiteral("Выполнить расчет"));
        QCOMPARE(calculate->geometry(), QRect(5, 174, 145, 25));
        // Without default or auto-default, Return and Enter do not press this button, as
        // enterDoesNotPressTheCalculateButton checks.
        QVERIFY(!calculate->isDefault());
        QVERIFY(!calculate->autoDefault());

        TFlatButton* site = window_->siteButton();
        QCOMPARE(site->text(), QStringLiteral("Лорвента"));
        QCOMPARE(site->geometry(), QRect(172, 174, 205, 25));
        QCOMPARE(site->faceColor(), QColor(255, 251, 240));
        QCOMPARE(site->frameColor(), QColor(166, 202, 240));
        QCOMPARE(site->textColor(), QColor(0, 0, 128));
        QCOMPARE(site->font(), ProgramFont(QStringLiteral("Palatino Linotype"), 10));
        QCOMPARE(site->toolTip(), QStringLiteral("Нажав на кнопку вы попадете на наш сайт"));
        QCOMPARE(site->toolTipDuration(), kTooltipDurationMs);

        // Everything placed in the client area fits in it, the picture's top 8 rows aside.
        const QRect area = client->rect();
        for (QWidget* w : {static_cast<QWidget*>(window_->inputPanel()),
                           static_cast<QWidget*>(calculate), static_cast<QWidget*>(site)}) {
            QVERIFY(area.contains(w->geometry()));
        }
        const QRect picture = window_->boilerPicture()->geometry();
        // right() is 375 + 140 - 1 = 514, while the area's right is 512 - 1 = 511.
        QCOMPARE(picture, QRect(375, -8, 140, 325));
        QCOMPARE(picture.right() - area.right(), 3);  // its last 3 columns are cut off
        // The picture starts at y = -8, so clipping to the area starts its visible part at row 0.
        QCOMPARE(area.intersected(picture).top(), 0);
    }

    void boilerPicture() {
        const QImage image = window_->boilerPicture()->image();
        QCOMPARE(image.size(), QSize(200, 325));
        QFile bitmap(QStringLiteral(":/BITMAP0"));
        QVERIFY(bitmap.open(QIODevice::ReadOnly));
        const QByteArray header = bitmap.read(30);
        QVERIFY(header.startsWith("BM"));
        // Byte 28 is the low byte of the bits-per-pixel field.
        QCOMPARE(static_cast<int>(header[28]), 32);  // bits per pixel
        QCOMPARE(QImage(QStringLiteral(":/ICON0")).size(), QSize(32, 32));
        // Copied straight from the file, the picture is the image reader's to the pixel.
        QImageReader reader(QStringLiteral(":/BITMAP0"), "bmp");
        const QImage read = reader.read();
        QCOMPARE(image.format(), read.format());
        QCOMPARE(image, read);

        // 140 wide, rows 49 to 276 of the view, white strips above and below.
        QCOMPARE(TBoilerPicture::FitRect({140, 325}, {200, 325}), QRect(0, 49, 140, 228));
        window_->Run();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        const QImage shot = window_->clientArea()->grab().toImage();
        const int top = 49 - 8;  // the view starts 8 rows above the client area
        QCOMPARE(shot.size(), QSize(512, 304));
        // Rows 0 and 40 lie above the drawn picture. Its last view row is 49 + 228 - 1 = 276,
        // which is client row 268, so row 269 lies below it. Row 303 is the client area's last
        // row.
        for (int y : {0, top - 1, 276 - 8 + 1, 303}) {
            for (int x = 378; x < 512; x += 7) {  // 375 and 376 lie under the panels
                QVERIFY2(QColor(shot.pixel(x, y)) == QColor(Qt::white),
                         qPrintable(QString::asprintf("%d,%d", x, y)));
            }
        }
        // The bottom of the picture (its pipes) is drawn in its last rows.
        int coloured = 0;
        // Client row 265 is three rows above the picture's last drawn row.
        for (int x = 375; x < 512; ++x) coloured += QColor(shot.pixel(x, 276 - 8 - 3)) != Qt::white;
        QVERIFY(coloured > 20);
    }

    // The direct reader takes 32-bit uncompressed files stored either way up and nothing else;
    // each case is a 2 x 2 file (blue, green above red, white) with one header field changed.
    void bmp32Files_data() {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("readable");
        // The signature is rewritten with its own value, so this row leaves the file unchanged.
        QTest::newRow("bottom-up") << 0 << 0 << true;
        // A negative height marks rows stored from the top down.
        QTest::newRow("top-down") << 22 << -2 << true;
        QTest::newRow("24 bits") << 28 << 24 << false;
        QTest::newRow("bit fields") << 30 << 3 << false;
        QTest::newRow("no width") << 18 << 0 << false;
        QTest::newRow("no height") << 22 << 0 << false;
        // The file is 54 + 16 = 70 bytes long, so pixels at offset 60 would need 76.
        QTest::newRow("pixels past the end") << 10 << 60 << false;
        // Written little-endian, this changes only the first signature byte.
        QTest::newRow("not a BMP") << 0 << 0x4d41 << false;
    }
    void bmp32Files() {
        QFETCH(int, at);
        QFETCH(int, value);
        QFETCH(bool, readable);
        // 54 bytes hold the 14-byte file header and the 40-byte info header, all fields
        // little-endian.
        QByteArray file(54, '\0');
        const auto put = [&file](int where, int size, std::int32_t v) {
            for (int i = 0; i < size; ++i)
                file[where + i] = static_cast<char>((v >> (8 * i)) & 0xff);
        };
        put(0, 2, 0x4d42);  // "BM"
        put(10, 4, 54);
        put(14, 4, 40);
        put(18, 4, 2);
        put(22, 4, 2);
        put(26, 2, 1);
        put(28, 2, 32);
        // Stored rows: the bottom row (red, white), then the top row (blue, green).
        file += QByteArray::fromHex("0000ff00ffffff00ff00000000ff0000");
        // The signature and bit count fields are 2 bytes wide, every other changed field 4.
        put(at, at == 0 ? 2 : (at == 28 ? 2 : 4), at == 0 && value == 0 ? 0x4d42 : value);
        const QImage image = TBoilerPicture::FromBmp32(
            std::string_view(file.constData(), static_cast<size_t>(file.size())));
        QCOMPARE(!image.isNull(), readable);
        if (!readable) return;
        const bool top_down = value < 0;
        const QRgb top[2] = {qRgb(0, 0, 255), qRgb(0, 255, 0)};
        const QRgb bottom[2] = {qRgb(255, 0, 0), qRgb(255, 255, 255)};
        QCOMPARE(image.size(), QSize(2, 2));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        for (int x = 0; x < 2; ++x) {
            QCOMPARE(image.pixel(x, 0), top_down ? bottom[x] : top[x]);
            QCOMPARE(image.pixel(x, 1), top_down ? top[x] : bottom[x]);
        }
        // Qt's own reader is compared on the bottom-up file only.
        if (!top_down) {
            QBuffer buffer(&file);
            QImageReader reader(&buffer, "bmp");
            QCOMPARE(image, reader.read());
        }
    }

    void calculatePairs_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("insulation");
        QTest::addColumn<double>("power");
        // Rows are region indices and columns insulation indices. The values keep their last-bit
        // rounding, so they go through COMPARE_EXACT.
        const double powers[3][4] = {
            {8.639999999999999, 10.799999999999999, 14.472, 30.887999999999995},
            {6.24, 7.800000000000001, 10.452000000000002, 22.308},
            {3.3600000000000003, 4.2, 5.628, 12.012},
        };
        for (int r = 0; r < 3; ++r) {
            for (int i = 0; i < 4; ++i) {
                QTest::addRow("%d-%d", r, i) << r << i << powers[r][i];
            }
        }
    }

    void calculatePairs() {
        QFETCH(int, region);
        QFETCH(int, insulation);
        QFETCH(double, power);
        window_->Run();
        auto* panel = window_->inputPanel();
        panel->regionBox()->setCurrentIndex(region);
        panel->insulationBox()->setCurrentIndex(insulation);
        // A second press must give the same values and leave the selector at 0.
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
            QCOMPARE(Power().kind(), TDataKind::Real);
            COMPARE_EXACT(Power().real(), power);
            QCOMPARE(Volume().kind(), TDataKind::Real);
            COMPARE_EXACT(Volume().real(), 150.0);
            QCOMPARE(panel->loadCalculation().selector(), 0);
        }
        QVERIFY(boxes_.empty());
    }

    void missingAndOddInputs() {
        window_->Run();
        auto* panel = window_->inputPanel();
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        // With the inputs as Run leaves them, the power is 0 and the volume 150.
        COMPARE_EXACT(Power().real(), 0.0);
        COMPARE_EXACT(Volume().real(), 150.0);

        Retype(panel->extraPowerEdit(), QStringLiteral("-10"));
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        COMPARE_EXACT(Power().real(), -10.0);

        // An empty consumers edit gives a volume of 0. The power keeps -10, so it does not depend
        // on the consumers.
        Retype(panel->consumersEdit(), QString());
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        COMPARE_EXACT(Volume().real(), 0.0);
        COMPARE_EXACT(Power().real(), -10.0);

        Retype(panel->areaEdit(), QStringLiteral("150.5"));
        Retype(panel->extraPowerEdit(), QStringLiteral("2.5"));
        Retype(panel->consumersEdit(), QStringLiteral("4"));
        panel->regionBox()->setCurrentIndex(1);
        panel->insulationBox()->setCurrentIndex(1);
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        // 12.2825 = 150.5 × 0.065 + 2.5. The same rate gives 120 × 0.065 = 7.8 in the first
        // calculatePairs row. The volume grows by 50 per consumer: 3 give 150, 4 give 200.
        COMPARE_EXACT(Power().real(), 12.2825);
        COMPARE_EXACT(Volume().real(), 200.0);
        QVERIFY(boxes_.empty());
    }

    void overflowShowsTheBoxAndStaysInStep() {
        window_->Run();
        auto* panel = window_->inputPanel();
        panel->regionBox()->setCurrentIndex(1);
        panel->insulationBox()->setCurrentIndex(1);
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        COMPARE_EXACT(Power().real(), 7.800000000000001);

        panel->regionBox()->setCurrentIndex(0);
        panel->insulationBox()->setCurrentIndex(3);
        // For region 0 and insulation 3 the rate is 30.888 / 120 = 0.2574. 1.7e308 × 0.2574 +
        // 1.7e308 is about 2.14e308, which is past the largest double.
        Retype(panel->areaEdit(), QStringLiteral("1.7e308"));
        Retype(panel->extraPowerEdit(), QStringLiteral("1.7e308"));
        Retype(panel->consumersEdit(), QStringLiteral("5"));
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        QCOMPARE(boxes_.size(), size_t{1});
        QCOMPARE(boxes_[0].text, QStringLiteral("Проверьте правильность исходных данных!"));
        QCOMPARE(boxes_[0].caption, QStringLiteral("ОШИБКА!!!"));
        QVERIFY(boxes_[0].buttons == TBoxButtons::OkCancel);
        // The failed power keeps its previous value, while the volume for 5 consumers (5 × 50 =
        // 250) is still written.
        COMPARE_EXACT(Power().real(), 7.800000000000001);
        COMPARE_EXACT(Volume().real(), 250.0);
        QCOMPARE(panel->loadCalculation().selector(), 0);

        Retype(panel->areaEdit(), QStringLiteral("120"));
        Retype(panel->extraPowerEdit(), QStringLiteral("0"));
        Retype(panel->consumersEdit(), QStringLiteral("3"));
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        // A good calculation after the error shows no new box and updates both values.
        QCOMPARE(boxes_.size(), size_t{1});
        COMPARE_EXACT(Power().real(), 30.887999999999995);
        COMPARE_EXACT(Volume().real(), 150.0);
    }

    // A text beyond the double range stays in the edit; reading it is a calculation error.
    void beyondTheDoubleRange() {
        window_->Run();
        auto* panel = window_->inputPanel();
        // 1e400 is larger than any double.
        Retype(panel->areaEdit(), QStringLiteral("1e400"));
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        QCOMPARE(boxes_.size(), size_t{1});
        QVERIFY(boxes_[0].buttons == TBoxButtons::OkCancel);
        // The power stays null because no calculation succeeded before.
        QVERIFY(Power().IsNull());
        COMPARE_EXACT(Volume().real(), 150.0);
        QCOMPARE(panel->areaEdit()->text(), QStringLiteral("1e400"));
        QCOMPARE(panel->loadCalculation().selector(), 0);
    }

    // A consumers count past 32 bits is typed in as any other digits; calculating with it shows
    // the error box instead of a wrapped (negative) volume.
    void consumersPast32Bits() {
        window_->Run();
        auto* panel = window_->inputPanel();
        panel->regionBox()->setCurrentIndex(1);
        panel->insulationBox()->setCurrentIndex(3);
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        COMPARE_EXACT(Volume().real(), 150.0);

        // 2147483648 is 2^31, one past the largest 32-bit signed int.
        Retype(panel->consumersEdit(), QStringLiteral("2147483648"));
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        QCOMPARE(boxes_.size(), size_t{1});
        QCOMPARE(boxes_[0].caption, QStringLiteral("ОШИБКА!!!"));
        QVERIFY(boxes_[0].buttons == TBoxButtons::OkCancel);
        COMPARE_EXACT(Power().real(), 22.308);
        COMPARE_EXACT(Volume().real(), 150.0);
        QCOMPARE(panel->consumersEdit()->text(), QStringLiteral("2147483648"));
        QCOMPARE(panel->loadCalculation().selector(), 0);

        Retype(panel->consumersEdit(), QStringLiteral("2147483647"));
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        QCOMPARE(boxes_.size(), size_t{1});
        // 50 × 2147483647 = 107374182350, exact in a double.
        COMPARE_EXACT(Volume().real(), 107374182350.0);
    }

    void enterDoesNotPressTheCalculateButton() {
        window_->Run();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->calculateButton()->setFocus();
        QTest::keyClick(window_->calculateButton(), Qt::Key_Return);
        QTest::keyClick(window_->calculateButton(), Qt::Key_Enter);
        QTest::keyClick(window_->inputPanel()->areaEdit(), Qt::Key_Return);
        QVERIFY(Power().IsNull());
        // Space clicks the focused push button, which Return and Enter did not.
        QTest::keyClick(window_->calculateButton(), Qt::Key_Space);
        QVERIFY(!Power().IsNull());
    }

    // Both site buttons open through the opener the owner handed to the main window: its own,
    // and the selection window's once the first pick has built it (owned by the main window);
    // the selection window's box shows through the owner's shower as the calculation's does.
    void selectionWindowUsesTheOwnersHooks() {
        window_->Run();
        QTest::mouseClick(window_->siteButton(), Qt::LeftButton);
        QCOMPARE(addresses_, QStringList{QStringLiteral("https://lorventa.example/")});

        window_->inputPanel()->regionBox()->setCurrentIndex(1);
        window_->inputPanel()->insulationBox()->setCurrentIndex(3);
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        TFlatButton* pick = window_->resultsPanel()->pickButton();
        QTRY_VERIFY(pick->isEnabled());
        QTest::mouseClick(pick, Qt::LeftButton);
        auto* selection =
            qobject_cast<TSelectionWindow*>(window_->resultsPanel()->selectionWindow());
        QVERIFY(selection != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(selection));
        // The selection window's desktop parent is the main window.
        QCOMPARE(selection->windowHandle()->transientParent(), window_->windowHandle());
        QTest::mouseClick(selection->siteButton(), Qt::LeftButton);
        QCOMPARE(addresses_, (QStringList{QStringLiteral("https://lorventa.example/"),
                                          QStringLiteral("https://lorventa.example/kotly")}));
        QVERIFY(boxes_.empty());
        // Pressing this button shows a box through the owner's shower.
        QTest::mouseClick(selection->editListButton(), Qt::LeftButton);
        QCOMPARE(boxes_.size(), size_t{1});
        QCOMPARE(boxes_[0].caption, QStringLiteral("РЕКЛАМА"));
    }

    void menuRoutingAndClose() {
        QWidget* help = window_->helpWindow();
        QWidget* agreement = window_->agreementWindow();
        QVERIFY(help->isHidden());
        QVERIFY(agreement->isHidden());
        QCOMPARE(help->parentWidget(), static_cast<QWidget*>(window_));
        window_->Run();
        // Indices 2 and -1 lie outside the two menu items, and neither opens a window.
        window_->OnMenuItem(2);
        window_->OnMenuItem(-1);
        QVERIFY(!help->isVisible());
        QVERIFY(!agreement->isVisible());
        window_->OnMenuItem(0);
        QVERIFY(help->isVisible());
        QVERIFY(!agreement->isVisible());
        // The drawn menu bar reports its second item by index.
        const QList<QAction*> items = window_->mainMenu()->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1]->text(), QStringLiteral("Лицензионное соглашение"));
        const QRect second = window_->mainMenu()->actionGeometry(items[1]);
        // The click goes to the centre of the second item's drawn rectangle.
        QTest::mouseClick(window_->mainMenu(), Qt::LeftButton, {}, second.center());
        QVERIFY(agreement->isVisible());
        // Both are owned: the desktop is told to keep them in front of the main window (on X11
        // Qt writes WM_TRANSIENT_FOR only for windows of the dialog kind).
        for (QWidget* child : {help, agreement}) {
            QCOMPARE(child->windowType(), Qt::Dialog);
            QVERIFY(child->windowHandle() != nullptr);
            QCOMPARE(child->windowHandle()->transientParent(), window_->windowHandle());
        }

        // true means the close was accepted.
        QVERIFY(window_->close());
        QVERIFY(!help->isVisible());
        QVERIFY(!agreement->isVisible());
        QVERIFY(!window_->eventsEnabled());
    }

    // Each window is a calculation context of its own: a calculation in one leaves the other's
    // values and boxes as they were.
    void twoWindowsKeepTheirOwnResults() {
        TMainWindow other;
        other.Run();
        window_->Run();
        window_->inputPanel()->regionBox()->setCurrentIndex(1);
        window_->inputPanel()->insulationBox()->setCurrentIndex(3);
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        COMPARE_EXACT(Power().real(), 22.308);
        QCOMPARE(window_->resultsPanel()->powerBox()->text(), QStringLiteral("22.308"));
        QVERIFY(other.namedValues().Read(BoilerPowerName()).IsNull());
        // The other window's power box still shows its starting "0".
        QCOMPARE(other.resultsPanel()->powerBox()->text(), QStringLiteral("0"));

        other.inputPanel()->regionBox()->setCurrentIndex(1);
        other.inputPanel()->insulationBox()->setCurrentIndex(1);
        QTest::mouseClick(other.calculateButton(), Qt::LeftButton);
        QCOMPARE(other.resultsPanel()->powerBox()->text(), QStringLiteral("7.8"));
        COMPARE_EXACT(Power().real(), 22.308);
    }

    // With every child window open, closing the main window hides them all and ends the
    // message loop with exit code 0.
    void closingTheMainWindowEndsTheProgram() {
        window_->Run();
        window_->OnMenuItem(0);
        window_->OnMenuItem(1);
        // Writing the power directly and calling Update enables the pick button without a
        // calculation.
        window_->namedValues().Write(BoilerPowerName(), TData::Real(7.8));
        window_->resultsPanel()->Update();
        QTRY_VERIFY(window_->resultsPanel()->pickButton()->isEnabled());
        QTest::mouseClick(window_->resultsPanel()->pickButton(), Qt::LeftButton);
        QWidget* selection = window_->resultsPanel()->selectionWindow();
        QVERIFY(selection != nullptr);
        QVERIFY(selection->isVisible());
        QVERIFY(window_->helpWindow()->isVisible());
        QVERIFY(window_->agreementWindow()->isVisible());

        // The close is queued so that it runs inside exec. exec returns 0 only if the close itself
        // ends the loop.
        QTimer::singleShot(0, window_, [this] { window_->close(); });
        // Exit code 99 fails the compare below.
        QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });  // a hang fails
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!selection->isVisible());
        QVERIFY(!window_->helpWindow()->isVisible());
        QVERIFY(!window_->agreementWindow()->isVisible());
    }

    void infoArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("info");
        QTest::newRow("none") << QStringList{} << false;
        // Only a first argument that is exactly "/ih" counts. Case, trailing blanks and position
        // all matter.
        QTest::newRow("/ih") << QStringList{"/ih"} << true;
        QTest::newRow("/ih and more") << QStringList{"/ih", "x"} << true;
        QTest::newRow("capitals") << QStringList{"/IH"} << false;
        QTest::newRow("trailing blank") << QStringList{"/ih "} << false;
        QTest::newRow("second argument") << QStringList{"x", "/ih"} << false;
        QTest::newRow("other") << QStringList{"-ih"} << false;
    }

    void infoArgument() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, info);
        // argv[0] is the program name. Pointers are taken only after storage is complete, and
        // storage outlives the call.
        std::vector<QByteArray> storage{"varguna"};
        for (const QString& a : arguments) storage.push_back(a.toUtf8());
        std::vector<const char*> argv;
        for (const QByteArray& a : storage) argv.push_back(a.constData());
        QCOMPARE(IsInfoArgument(static_cast<int>(argv.size()), argv.data()), info);
    }

    void infoBox() {
        const auto box = MakeInfoBox();
        QCOMPARE(box->text(), QStringLiteral("Сделано на Qt."));
        QCOMPARE(box->windowTitle(), QStringLiteral("Qt Info"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        // The box has no parent window.
        QCOMPARE(box->parentWidget(), nullptr);
    }

  private:
    // Remade by init and deleted by cleanup for each test function.
    TMainWindow* window_ = nullptr;
    // Boxes and addresses recorded by the hooks set in init. Both are cleared there.
    std::vector<TBox> boxes_;
    QStringList addresses_;
};

QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"
