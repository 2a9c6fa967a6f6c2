// The program's fonts as they are seen: the bitmap face's strikes at scale 1, the scalable
// stand-in on a scaled screen (this test also runs with QT_SCALE_FACTOR=1.5 and 2).
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app/widgets/bold_label.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/program_look.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/open_list_support.h"
#include "calc/widgets/results_panel.h"
#include "info/help_window.h"

using namespace varguna;

namespace {

// The rows and columns that hold text-dark pixels, in device pixels.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Where a box's text lies: inside its frame.
QRect TextInk(QWidget* box) {
    const QImage image = box->grab().toImage();
    const int inset = static_cast<int>(3 * image.devicePixelRatio());
    return InkBox(image.copy(image.rect().adjusted(inset, inset, -inset, -inset)));
}

// The pointer comes to rest on `widget` with no button held, moved by the window system.
void RestPointerOn(QWidget* widget) {
    QTest::mouseMove(widget, widget->rect().center() - QPoint(5, 0));
    QTest::mouseMove(widget, widget->rect().center());
}

bool HaveWineFonts() {
    return QFile::exists(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")) &&
           QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}

// "Климатический район" as the input panel's first label shows it at scale 1: the 13-pixel
// strike overstruck, from the capitals' top to the descender's end.
constexpr int kLabelInkHeight1x = 11;
constexpr int kLabelInkWidth1x = 112;

// The input panel and the results panel below it, in a window of their own (shown by the test,
// which waits for it).
struct TPanels {
    QWidget host;
    TInputPanel* inputs = new TInputPanel(&host);
    TResultsPanel* results = new TResultsPanel(&host);
    TPanels() {
        host.resize(400, 320);
        results->move(0, 170);
    }
};

}  // namespace

class TProgramLookTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(qApp)); }

    void sizesTakeTheirStrike() {
        if (!HaveWineFonts()) QSKIP("fonts-wine is not installed");
        if (qApp->devicePixelRatio() > 1.0) QSKIP("a scaled screen draws the stand-in");
        const struct {
            int points;
            int strike;
        } cases[] = {{4, 13}, {8, 13}, {10, 16}, {12, 20}};
        for (const auto& c : cases) {
            const QFontInfo info(ProgramFont(QStringLiteral("MS Sans Serif"), c.points));
            QCOMPARE(info.family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(info.pixelSize(), c.strike);
        }
        // The bitmap face has no bold cut: bold is overstruck, in the menu and the labels alike.
        QVERIFY(NeedsOverstrike(ProgramFont(QStringLiteral("MS Sans Serif"), 8, true)));
        QVERIFY(!NeedsOverstrike(ProgramFont(QStringLiteral("MS Sans Serif"), 8)));
    }

    // A face asked for by a stand-in's name is the very face its own name would have drawn, in
    // every style the program asks for; other names are kept.
    void standInsDrawTheFaceTheirNameDraws() {
        for (const bool bold : {false, true}) {
            for (const int points : {8, 10}) {
                QFont named(QStringLiteral("Palatino Linotype"), points);
                named.setBold(bold);
                named.setStyleHint(QFont::SansSerif);
                const QFont asked = ProgramFont(QStringLiteral("Palatino Linotype"), points, bold);
                const QFontInfo drawn(asked), expected(named);
                QCOMPARE(drawn.family(), expected.family());
                QCOMPARE(drawn.styleName(), expected.styleName());
                QCOMPARE(drawn.pixelSize(), expected.pixelSize());
                QCOMPARE(QFontMetrics(asked).horizontalAdvance(QStringLiteral("Лорвента")),
                         QFontMetrics(named).horizontalAdvance(QStringLiteral("Лорвента")));
            }
        }
        QCOMPARE(ProgramFont(QStringLiteral("Arial"), 10).family(), QStringLiteral("Arial"));
    }

    // The site button's tooltip with the main window active, and with its help window (an owned
    // child window) active: in both it appears after 500 ms and goes after 5000 ms.
    void tooltipsShowWhetherTheirWindowIsActiveOrNot_data() {
        QTest::addColumn<bool>("childActive");
        QTest::newRow("main window active") << false;
        QTest::newRow("help window active") << true;
    }
    void tooltipsShowWhetherTheirWindowIsActiveOrNot() {
        QFETCH(bool, childActive);
        // The offscreen platform's synthetic pointer does not reach the inactive main window on
        // a scaled screen; the timing does not depend on the scale.
        if (qApp->devicePixelRatio() > 1.0) QSKIP("checked at scale 1");
        TMainWindow window;
        window.Run();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (childActive) {
            window.OnMenuItem(0);
            QWidget* help = window.helpWindow();
            help->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), help);
            QVERIFY(!window.isActiveWindow());
        }
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::qWait(600);  // past the quick-succession window of an earlier tooltip

        QElapsedTimer clock;
        clock.start();
        RestPointerOn(window.siteButton());
        QTest::qWait(350);
        QVERIFY(!QToolTip::isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 1500);
        const qint64 shown = clock.elapsed();
        QVERIFY2(shown >= 450 && shown < 1000, qPrintable(QString::number(shown)));
        QCOMPARE(QToolTip::text(), QStringLiteral("Нажав на кнопку вы попадете на наш сайт"));
        // Drawn in "Tahoma" 8 pt, whose file is registered only once a tooltip is asked for.
        if (HaveWineFonts()) {
            QWidget* tip = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
            }
            QVERIFY(tip != nullptr);
            QCOMPARE(QFontInfo(tip->font()).family(), QStringLiteral("Tahoma"));
        }
        QTest::qWait(4300);
        QVERIFY(QToolTip::isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);
        // 500 ms to appear and 5000 ms shown, on coarse timers (5 % either way).
        const qint64 gone = clock.elapsed();
        qInfo("appeared after %lld ms, gone after %lld ms", shown, gone);
        QVERIFY2(gone >= 5200 && gone < 6300, qPrintable(QString::number(gone)));
    }

    // The result boxes ("MS Sans Serif" 10 pt bold) show taller digits than the input edits
    // (8 pt), at any scale.
    void resultDigitsAreTallerThanInputDigits() {
        if (!HaveWineFonts()) QSKIP("fonts-wine is not installed");
        TPanels panels;
        QWidget& host = panels.host;
        TInputPanel* const inputs = panels.inputs;
        TResultsPanel* const results = panels.results;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        inputs->consumersEdit()->setText(QStringLiteral("150"));
        results->volumeBox()->setText(QStringLiteral("150"));
        const QRect input = TextInk(inputs->consumersEdit());
        const QRect result = TextInk(results->volumeBox());
        QVERIFY(!input.isEmpty());
        const qreal dpr = qApp->devicePixelRatio();
        QVERIFY2(result.height() >= input.height() + qRound(dpr),
                 qPrintable(QStringLiteral("%1 vs %2").arg(result.height()).arg(input.height())));
    }

    // Letters grow with the screen: a bold label's text is as wide (within a few pixels) and
    // about as tall as the 1x text times the scale; at scale 1 it is the bitmap text itself.
    void labelLettersGrowWithTheScreen() {
        if (!HaveWineFonts()) QSKIP("fonts-wine is not installed");
        QWidget host;
        host.resize(200, 40);
        QLabel* label =
            MakeProgramLabel(QStringLiteral("Климатический район"), QRect(10, 12, 141, 17), &host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect ink = InkBox(label->grab().toImage());
        const qreal dpr = qApp->devicePixelRatio();
        qInfo("scale %g: label ink %d x %d, drawn in %s", dpr, ink.width(), ink.height(),
              qPrintable(QFontInfo(label->font()).family()));
        if (dpr <= 1.0) {
            QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(ink.height(), kLabelInkHeight1x);
            QCOMPARE(ink.width(), kLabelInkWidth1x);
            return;
        }
        QCOMPARE(QFontInfo(label->font()).family(), QStringLiteral("Tahoma"));
        QVERIFY(NeedsOverstrike(label->font()));
        QVERIFY(qAbs(ink.width() - dpr * kLabelInkWidth1x) <= 4 * dpr);
        QVERIFY(ink.height() >= 0.9 * dpr * kLabelInkHeight1x);
        QVERIFY(ink.height() <= 1.15 * dpr * kLabelInkHeight1x);
    }

    // The input edits and the result boxes, focused or not, are framed by the sunken client
    // edge: two lines of one logical pixel each, whatever the scale, in the program's colours.
    void editsHaveTheSunkenClientEdge() {
        TPanels panels;
        QWidget& host = panels.host;
        TInputPanel* const inputs = panels.inputs;
        TResultsPanel* const results = panels.results;
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &host);
        inputs->areaEdit()->setFocus();
        QTRY_VERIFY(inputs->areaEdit()->hasFocus());

        namespace desk = stored::desktop;
        const QColor shadow = ColorFromStored(desk::kDark);
        const QColor dark_shadow = ColorFromStored(desk::kShadow);
        const QColor highlight = ColorFromStored(desk::kLight);
        const QColor light = ColorFromStored(desk::kMidlight);
        const struct {
            const char* name;
            QLineEdit* edit;
        } edits[] = {{"consumers edit", inputs->consumersEdit()},
                     {"focused area edit", inputs->areaEdit()},
                     {"power box", results->powerBox()}};
        for (const auto& e : edits) {
            const QImage image = e.edit->grab().toImage();
            const qreal dpr = image.devicePixelRatio();
            const int w = e.edit->width();
            const int h = e.edit->height();
            const QColor base = e.edit->palette().color(QPalette::Base);
            const struct {
                QPoint at;  // in logical pixels
                QColor color;
            } points[] = {
                {{0, 0}, shadow},
                {{w / 2, 0}, shadow},
                {{0, h / 2}, shadow},
                {{w - 1, 0}, highlight},
                {{0, h - 1}, highlight},
                {{w / 2, h - 1}, highlight},
                {{w - 1, h / 2}, highlight},
                {{1, 1}, dark_shadow},
                {{w / 2, 1}, dark_shadow},
                {{1, h / 2}, dark_shadow},
                {{w - 2, 1}, light},
                {{1, h - 2}, light},
                {{w / 2, h - 2}, light},
                {{w - 2, h / 2}, light},
                {{w - 3, 2}, base},
                {{w - 3, h - 3}, base},
            };
            for (const auto& p : points) {
                // The device pixel under the middle of the logical one.
                const QPointF middle = (QPointF(p.at) + QPointF(0.5, 0.5)) * dpr;
                const QPoint device(static_cast<int>(middle.x()), static_cast<int>(middle.y()));
                const QColor found(image.pixel(device));
                QVERIFY2(found == p.color, qPrintable(QStringLiteral("%1 at %2,%3: %4, not %5")
                                                          .arg(QLatin1String(e.name))
                                                          .arg(p.at.x())
                                                          .arg(p.at.y())
                                                          .arg(found.name(), p.color.name())));
            }
        }
    }

    // Under the program look the input lists keep the application's style, which draws their
    // closed face flat in the input colour; their open list is in the same colour and drops
    // below the box, as wide as it.
    void inputListsDrawnFlatByTheProgramStyle() {
        TInputPanel panel(nullptr);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QColor input = ColorFromStored(stored::kInput);
        for (QComboBox* box : {panel.regionBox(), panel.insulationBox()}) {
            QCOMPARE(box->style(), QApplication::style());
            box->setCurrentIndex(0);
            const QImage closed = box->grab().toImage();
            // Inside the outline, above and left of the text.
            const QPoint face = (QPointF(3, 3) * closed.devicePixelRatio()).toPoint();
            QCOMPARE(QColor(closed.pixel(face)), input);
            QCOMPARE(test::OpenListRowColor(box), input);
            const test::TListPlacement placement = test::OpenListPlacement(box);
            QCOMPARE(placement.list.width(), placement.box.width());
            QVERIFY(placement.list.top() >= placement.box.bottom());
        }
    }
};

QTEST_MAIN(TProgramLookTest)
#include "program_look_test.moc"
