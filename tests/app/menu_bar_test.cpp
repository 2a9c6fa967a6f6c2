// The main menu bar: its items, choosing them by mouse and keyboard, and how each state draws.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include "app/menu_bar.h"
#include "app/widgets/program_look.h"

using varguna::TMenuItemState;
using varguna::TMainMenuBar;

namespace {

// The colours on the screen: the bar's face, and the hot item's gradient from the partner colour
// at the top to the highlight at the bottom.
const QColor kFace(239, 239, 239);
const QColor kPartner(216, 228, 248);

}  // namespace

class TMenuBarTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hasTheTwoItemsInOrder();
    void itemsAreAsWideAsTheirPaddedCaptionsSideBySide();
    void clickingAnItemReportsItsIndex_data();
    void clickingAnItemReportsItsIndex();
    void clickingAgainReportsAgain();
    void hoverDrawsTheHotGradientAndLeavingRestoresTheFace();
    void pressDrawsTheReversedGradient();
    void keyboardHighlightThenEnterReportsTheIndex_data();
    void keyboardHighlightThenEnterReportsTheIndex();
    void escapeLeavesTheBarWithoutChoosing();
    void hoveringReportsNothing();

  private:
    QPoint centerOf(int index) const {
        return bar_->actionGeometry(bar_->actions()[index]).center();
    }
    QImage grab() const { return bar_->grab().toImage(); }
    // The pointer moves over the bar without a button held. (Sent straight to the bar: the
    // offscreen platform's synthetic moves do not reach the bar's hover tracking.)
    void hover(QPoint pos) {
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(bar_->mapToGlobal(pos)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar_, &move);
    }
    // The pointer leaves the bar.
    void leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(bar_, &event);
    }

    QWidget* window_ = nullptr;
    TMainMenuBar* bar_ = nullptr;
};

void TMenuBarTest::initTestCase() {
    varguna::ApplyProgramLook(*qobject_cast<QApplication*>(qApp));
}

void TMenuBarTest::init() {
    window_ = new QWidget;
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    bar_ = new TMainMenuBar(window_);
    layout->setMenuBar(bar_);
    layout->addStretch();
    window_->resize(518, 300);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
}

void TMenuBarTest::cleanup() {
    delete window_;
    window_ = nullptr;
    bar_ = nullptr;
}

void TMenuBarTest::hasTheTwoItemsInOrder() {
    const QList<QAction*> items = bar_->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("О программе"));
    QCOMPARE(items[1]->text(), QStringLiteral("Лицензионное соглашение"));
    for (QAction* item : items) QVERIFY(item->menu() == nullptr);
}

void TMenuBarTest::itemsAreAsWideAsTheirPaddedCaptionsSideBySide() {
    // What the screen shows with the bitmap "MS Sans Serif" at 8 pt, overstruck bold: each caption
    // padded by one "x" (5 pixels) on each side, the items side by side from the left edge, the
    // bar 19 pixels high.
    QVERIFY(bar_->font().bold());
    const QRect first = bar_->actionGeometry(bar_->actions()[0]);
    const QRect second = bar_->actionGeometry(bar_->actions()[1]);
    QCOMPARE(first, QRect(0, 0, 89, 19));
    QCOMPARE(second, QRect(89, 0, 171, 19));
    QCOMPARE(bar_->height(), 19);
}

void TMenuBarTest::clickingAnItemReportsItsIndex_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("О программе") << 0;
    QTest::newRow("Лицензионное соглашение") << 1;
}

void TMenuBarTest::clickingAnItemReportsItsIndex() {
    QFETCH(int, index);
    QSignalSpy chosen(bar_, &TMainMenuBar::itemChosen);
    QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, centerOf(index));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), index);
}

void TMenuBarTest::clickingAgainReportsAgain() {
    QSignalSpy chosen(bar_, &TMainMenuBar::itemChosen);
    QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, centerOf(1));
    QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, centerOf(1));
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(1).at(0).toInt(), 1);
    // A click beside the items chooses nothing.
    QTest::mouseClick(bar_, Qt::LeftButton, Qt::NoModifier, QPoint(bar_->width() - 3, 3));
    QCOMPARE(chosen.count(), 2);
}

void TMenuBarTest::hoverDrawsTheHotGradientAndLeavingRestoresTheFace() {
    const QRect r = bar_->actionGeometry(bar_->actions()[1]);

    QImage rest = grab();
    QCOMPARE(rest.pixelColor(r.topLeft()), kFace);
    QCOMPARE(rest.pixelColor(r.left() + 1, r.bottom() - 1), kFace);

    hover(r.center());
    QCOMPARE(bar_->itemState(1), TMenuItemState::Hot);
    QCOMPARE(bar_->itemState(0), TMenuItemState::Rest);
    QImage hot = grab();
    // The frame all round, then the gradient: partner colour at the top, highlight at the bottom.
    const QColor frame(16, 52, 90);
    QCOMPARE(hot.pixelColor(r.topLeft()), frame);
    QCOMPARE(hot.pixelColor(r.bottomRight()), frame);
    QCOMPARE(hot.pixelColor(r.left(), r.center().y()), frame);
    QCOMPARE(hot.pixelColor(r.right(), r.center().y()), frame);
    if (qEnvironmentVariableIsSet("MENU_BAR_TEST_DUMP"))
        hot.save(qEnvironmentVariable("MENU_BAR_TEST_DUMP"));
    QCOMPARE(hot.pixelColor(r.left() + 1, r.top() + 1), kPartner);
    QCOMPARE(hot.pixelColor(r.left() + 1, r.bottom() - 1), QColor(166, 202, 240));
    // The other item stays at rest.
    const QRect other = bar_->actionGeometry(bar_->actions()[0]);
    QCOMPARE(hot.pixelColor(other.topLeft()), kFace);
    // The caption's shadow colour appears only while the item is hot.
    auto has_shadow = [&](const QImage& image) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y) == QColor(246, 249, 253)) return true;
        return false;
    };
    QVERIFY(has_shadow(hot));
    QVERIFY(!has_shadow(rest));

    // Moving to the other item moves the highlight; leaving the bar returns to the button face.
    hover(other.center());
    QCOMPARE(bar_->itemState(0), TMenuItemState::Hot);
    QCOMPARE(bar_->itemState(1), TMenuItemState::Rest);
    leave();
    QCOMPARE(bar_->itemState(0), TMenuItemState::Rest);
    QImage after = grab();
    for (const QRect& item : {r, other}) {
        QCOMPARE(after.pixelColor(item.topLeft()), kFace);
        QCOMPARE(after.pixelColor(item.left() + 1, item.top() + 1), kFace);
    }
    QVERIFY(!has_shadow(after));
}

void TMenuBarTest::pressDrawsTheReversedGradient() {
    const QRect r = bar_->actionGeometry(bar_->actions()[0]);
    QSignalSpy chosen(bar_, &TMainMenuBar::itemChosen);
    hover(r.center());
    QTest::mousePress(bar_, Qt::LeftButton, Qt::NoModifier, r.center());
    QCOMPARE(bar_->itemState(0), TMenuItemState::Open);
    QImage open = grab();
    QCOMPARE(open.pixelColor(r.topLeft()), QColor(16, 52, 90));
    QCOMPARE(open.pixelColor(r.left() + 1, r.top() + 1), QColor(166, 202, 240));
    QCOMPARE(open.pixelColor(r.left() + 1, r.bottom() - 1), kPartner);
    QCOMPARE(chosen.count(), 0);  // chosen on release
    QTest::mouseRelease(bar_, Qt::LeftButton, Qt::NoModifier, r.center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 0);
    QCOMPARE(bar_->itemState(0), TMenuItemState::Hot);  // still under the mouse
}

void TMenuBarTest::keyboardHighlightThenEnterReportsTheIndex_data() {
    QTest::addColumn<bool>("useF10");
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("index");
    QTest::newRow("Alt, Enter") << false << 0 << 0;
    QTest::newRow("Alt, Right, Enter") << false << 1 << 1;
    QTest::newRow("Alt, Right, Right wraps, Enter") << false << 2 << 0;
    QTest::newRow("F10, Right, Enter") << true << 1 << 1;
}

void TMenuBarTest::keyboardHighlightThenEnterReportsTheIndex() {
    QFETCH(bool, useF10);
    QFETCH(int, rights);
    QFETCH(int, index);
    QSignalSpy chosen(bar_, &TMainMenuBar::itemChosen);
    if (useF10) {
        QTest::keyClick(window_, Qt::Key_F10);
    } else {
        QTest::keyPress(window_, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(window_, Qt::Key_Alt, Qt::NoModifier);
    }
    QTRY_VERIFY(bar_->hasFocus());
    QCOMPARE(bar_->itemState(0), TMenuItemState::Open);  // highlighted from the keyboard
    for (int i = 0; i < rights; ++i) QTest::keyClick(bar_, Qt::Key_Right);
    QCOMPARE(bar_->itemState(index), TMenuItemState::Open);
    QCOMPARE(bar_->itemState(1 - index), TMenuItemState::Rest);
    QImage open = grab();
    const QRect r = bar_->actionGeometry(bar_->actions()[index]);
    QCOMPARE(open.pixelColor(r.left() + 1, r.top() + 1), QColor(166, 202, 240));
    QCOMPARE(chosen.count(), 0);
    QTest::keyClick(bar_, Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), index);
    QTRY_VERIFY(!bar_->hasFocus());
    QCOMPARE(bar_->itemState(index), TMenuItemState::Rest);
}

void TMenuBarTest::escapeLeavesTheBarWithoutChoosing() {
    QSignalSpy chosen(bar_, &TMainMenuBar::itemChosen);
    QTest::keyClick(window_, Qt::Key_F10);
    QTRY_VERIFY(bar_->hasFocus());
    QTest::keyClick(bar_, Qt::Key_Escape);
    QTRY_VERIFY(!bar_->hasFocus());
    QCOMPARE(bar_->itemState(0), TMenuItemState::Rest);
    QCOMPARE(chosen.count(), 0);
}

void TMenuBarTest::hoveringReportsNothing() {
    QSignalSpy chosen(bar_, &TMainMenuBar::itemChosen);
    hover(centerOf(0));
    hover(centerOf(1));
    QCOMPARE(bar_->itemState(1), TMenuItemState::Hot);
    leave();
    QCOMPARE(chosen.count(), 0);
}

QTEST_MAIN(TMenuBarTest)
#include "menu_bar_test.moc"
