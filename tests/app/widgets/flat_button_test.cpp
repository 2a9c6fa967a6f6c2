// The flat button's edge in each state, read from its pixels: the whole outer ring of the
// rectangle, and nothing but the face just inside it.
#include <QApplication>
#include <QEnterEvent>
#include <QtTest>

#include "app/widgets/flat_button.h"
#include "app/widgets/program_palette.h"

using namespace varguna;

namespace {

enum class TDrive { None, Enter, Press, Disable };

struct TRing {
    QColor top, left, bottom, right;
};

// QColor built from a QRgb is always opaque, so pixels compare equal to the opaque expected
// colours whatever alpha the grab holds.
QColor At(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

}  // namespace

// Lets TDrive serve as a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TDrive)

class TFlatButtonTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row pairs a way of driving the button with the state it must report and its edge
    // colours: raised puts the light colour on the top and left and the shadow on the bottom and
    // right, sunken swaps them, and normal and disabled draw the frame colour on all four sides.
    void edgeCoversTheWholeRectangle_data() {
        QTest::addColumn<TDrive>("drive");
        QTest::addColumn<TFlatButton::TState>("state");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRight");
        const QColor frame(166, 202, 240);
        const QPalette look = ProgramPalette();
        const QColor light = look.color(QPalette::Light);
        const QColor shadow = look.color(QPalette::Mid);
        QTest::newRow("normal: frame")
            << TDrive::None << TFlatButton::TState::Normal << frame << frame;
        QTest::newRow("hot: raised") << TDrive::Enter << TFlatButton::TState::Hot << light << shadow;
        QTest::newRow("pressed: sunken")
            << TDrive::Press << TFlatButton::TState::Pressed << shadow << light;
        QTest::newRow("disabled: frame")
            << TDrive::Disable << TFlatButton::TState::Disabled << frame << frame;
    }

    void edgeCoversTheWholeRectangle() {
        QFETCH(TDrive, drive);
        QFETCH(TFlatButton::TState, state);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRight);
        QWidget window;
        ApplyProgramPalette(&window);
        window.resize(120, 60);
        // No caption: every pixel inside the edge is face.
        auto* button = new TFlatButton(QString(), &window);
        button->setGeometry(10, 10, 60, 25);
        const QColor face(255, 251, 240);
        button->setFaceColor(face);
        button->setFrameColor(QColor(166, 202, 240));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        switch (drive) {
            case TDrive::None:
                break;
            case TDrive::Enter: {
                // The local point (5, 5) lies inside the button; the window and screen points (15,
                // 15) add the button's offset of 10 from setGeometry.
                QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
                QApplication::sendEvent(button, &enter);
                break;
            }
            case TDrive::Press:
                // The button stays held through the grab and is released only at the end of the
                // row.
                QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
                break;
            case TDrive::Disable:
                button->setEnabled(false);
                break;
        }
        QCOMPARE(button->drawState(), state);
        const QImage shot = button->grab().toImage();
        // For the 60×25 button this gives right = 59 and bottom = 24.
        const int right = shot.width() - 1;
        const int bottom = shot.height() - 1;
        // The top row and left column stop one short, so the top-right corner (59, 0) and
        // bottom-left corner (0, 24) are checked only by the right and bottom loops, which expect
        // the bottom-right colour there.
        for (int x = 0; x < right; ++x) QCOMPARE(At(shot, x, 0), topLeft);
        for (int y = 0; y < bottom; ++y) QCOMPARE(At(shot, 0, y), topLeft);
        for (int x = 0; x <= right; ++x) QCOMPARE(At(shot, x, bottom), bottomRight);
        for (int y = 0; y <= bottom; ++y) QCOMPARE(At(shot, right, y), bottomRight);
        // One ring only: the next ring in is face all round.
        for (int x = 1; x < right; ++x) {
            QCOMPARE(At(shot, x, 1), face);
            QCOMPARE(At(shot, x, bottom - 1), face);
        }
        for (int y = 1; y < bottom; ++y) {
            QCOMPARE(At(shot, 1, y), face);
            QCOMPARE(At(shot, right - 1, y), face);
        }
        if (drive == TDrive::Press) QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

QTEST_MAIN(TFlatButtonTest)
#include "flat_button_test.moc"
