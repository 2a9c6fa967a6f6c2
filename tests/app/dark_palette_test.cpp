// Under a dark desktop palette the windows look exactly as under the default one: the program sets
// every colour its texts, faces and backgrounds are drawn with.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/main_window.h"
#include "app/widgets/flat_button.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/results_panel.h"
#include "info/help_window.h"

using namespace varguna;

namespace {

// A dark desktop theme's palette, as a dark GTK theme hands it to Qt.
QPalette DarkPalette() {
    QPalette p(QColor(50, 50, 50), QColor(36, 36, 36));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(role, QColor(240, 240, 240));
    }
    p.setColor(QPalette::Highlight, QColor(21, 83, 158));
    p.setColor(QPalette::Light, QColor(75, 75, 75));
    p.setColor(QPalette::Shadow, QColor(25, 25, 25));
    return p;
}

struct TShot {
    const char* name;
    QImage image;
};

int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

}  // namespace

class TDarkPaletteTest : public QObject {
    Q_OBJECT

    // The main window after a calculation with its pick button enabled, its open region list,
    // the selection window with eight boilers, and the help window.
    static QList<TShot> Shots() {
        TMainWindow window;
        window.Run();
        if (!QTest::qWaitForWindowExposed(&window)) return {};
        window.inputPanel()->regionBox()->setCurrentIndex(1);
        window.inputPanel()->insulationBox()->setCurrentIndex(3);
        QTest::mouseClick(window.calculateButton(), Qt::LeftButton);
        TFlatButton* pick = window.resultsPanel()->pickButton();
        if (!QTest::qWaitFor([pick] { return pick->isEnabled(); })) return {};
        QList<TShot> shots{{"main window", window.grab().toImage()}};
        // The region's open list, a window of its own below the box.
        QComboBox* region = window.inputPanel()->regionBox();
        region->showPopup();
        if (!QTest::qWaitForWindowExposed(region->view()->window())) return {};
        shots.append({"open region list", region->view()->grab().toImage()});
        region->hidePopup();
        QTest::mouseClick(pick, Qt::LeftButton);
        QWidget* selection = window.resultsPanel()->selectionWindow();
        if (!selection || !QTest::qWaitForWindowExposed(selection)) return {};
        shots.append({"selection window", selection->grab().toImage()});
        window.OnMenuItem(0);
        if (!QTest::qWaitForWindowExposed(window.helpWindow())) return {};
        shots.append({"help window", window.helpWindow()->grab().toImage()});
        return shots;
    }

  private slots:
    void darkPaletteMovesNoPixel() {
        const QPalette standard = QApplication::palette();
        const QList<TShot> light = Shots();
        QApplication::setPalette(DarkPalette());
        const QList<TShot> dark = Shots();
        // The dark palette does reach a widget that sets no colours of its own.
        auto plain_edit = [] {
            QLineEdit plain(QStringLiteral("12"));
            plain.resize(80, 20);
            return plain.grab().toImage();
        };
        const QImage dark_edit = plain_edit();
        QApplication::setPalette(standard);
        QVERIFY(DifferentPixels(plain_edit(), dark_edit) > 0);

        QCOMPARE(light.size(), 4);
        QCOMPARE(dark.size(), 4);
        for (int i = 0; i < light.size(); ++i) {
            QVERIFY2(DifferentPixels(light[i].image, dark[i].image) == 0,
                     qPrintable(QStringLiteral("%1: %2 pixels differ")
                                    .arg(QLatin1String(light[i].name))
                                    .arg(DifferentPixels(light[i].image, dark[i].image))));
        }
    }
};

QTEST_MAIN(TDarkPaletteTest)
#include "dark_palette_test.moc"
