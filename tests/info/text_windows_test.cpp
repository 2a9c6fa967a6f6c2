// The help and agreement windows: built hidden, shown by the shared show rule at their place and
// size with their texts, hidden on close and found again as the user left them; and the
// structure of the two embedded texts.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "info/agreement_window.h"
#include "info/help_window.h"

using varguna::THelpWindow;
using varguna::TAgreementWindow;
using varguna::TData;
using varguna::TTextWindow;

namespace {

using TFactory = std::function<TTextWindow*(QWidget*)>;

// Rows hold factories rather than windows because owner_ only exists once init() has run for that
// row; each window is parented to owner_ and so is deleted with it in cleanup().
TFactory HelpWindow() {
    return [](QWidget* owner) { return new THelpWindow(owner); };
}
TFactory AgreementWindow() {
    return [](QWidget* owner) { return new TAgreementWindow(owner); };
}

// A window whose text block does not exist.
class TMissingBlockWindow : public TTextWindow {
  public:
    // Points the shared base at a resource path that has no block, to see how an absent text is
    // handled.
    explicit TMissingBlockWindow(QWidget* owner)
        : TTextWindow(owner, QStringLiteral(":/NoSuchBlock"), QSize(200, 100)) {}
};

// The lines of an embedded block, checked for its stored form on the way: Windows-1251 bytes,
// CR LF between lines and nowhere else, one NUL at the very end.
QStringList BlockLines(const QString& resource) {
    // Opens the Qt resource directly, so a block missing from the resource set fails the structure
    // test instead of yielding an empty list silently accepted.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "missing" << resource;
        return {};
    }
    QByteArray bytes = file.readAll();
    // The block must end in NUL and hold no other: "ab\0" has its first NUL at index 2 == size-1
    // and passes, while "a\0b\0" finds a NUL at 1 and is rejected, as is an empty file.
    if (bytes.isEmpty() || bytes.back() != '\0' || bytes.indexOf('\0') != bytes.size() - 1) {
        qWarning() << resource << "is not NUL-terminated exactly once";
        return {};
    }
    // Drops the terminating NUL so that it takes no part in the line split or the encoding check.
    bytes.chop(1);
    // With every CR LF pair removed, any CR or LF left over is a lone break: "a\r\nb" leaves "ab"
    // and passes, "a\nb" leaves an LF and fails; a trailing CR LF is refused too, so the last line
    // has no break after it.
    const QByteArray without_cr_lf = QByteArray(bytes).replace("\r\n", "");
    if (without_cr_lf.contains('\r') || without_cr_lf.contains('\n') || bytes.endsWith("\r\n")) {
        qWarning() << resource << "has a line break that is not CR LF between lines";
        return {};
    }
    QStringList lines;
    // Splitting on LF after the checks above means each piece but the last ends in exactly one CR,
    // which is then cut off.
    for (const QByteArray& line : bytes.split('\n')) {
        QByteArray raw = line;
        if (raw.endsWith('\r')) raw.chop(1);
        // The round trip back to bytes plus the equal length demand one character per stored byte;
        // text stored as UTF-8 would decode to more characters than a multi-byte sequence has
        // bytes' worth of meaning, or fail to re-encode identically.
        const QString text = varguna::FromCp1251(std::string_view(raw.constData(), raw.size()));
        // One byte per character: the text was stored in Windows-1251, not UTF-8.
        if (varguna::ToCp1251(text) != std::string(raw.constData(), raw.size()) ||
            text.size() != raw.size()) {
            qWarning() << resource << "line is not Windows-1251:" << text;
            return {};
        }
        lines << text;
    }
    return lines;
}

}  // namespace

// Every test function gets a freshly built, shown and active owner from init(), and the windows it
// creates are children of that owner.
class TTextWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtHiddenWithTheirLook_data();
    void builtHiddenWithTheirLook();
    void showPlacesTheWindowAndActivatesIt_data();
    void showPlacesTheWindowAndActivatesIt();
    void showAgainOnlyBringsItToTheFront();
    void showRestoresAMinimizedWindow_data();
    void showRestoresAMinimizedWindow();
    void closeHidesAndTheNextShowFindsItAsLeft_data();
    void closeHidesAndTheNextShowFindsItAsLeft();
    void showRuleByValue_data();
    void showRuleByValue();
    void bothWindowsOpenTheLaterOnTop();
    void typingChangesNothingButTextCanBeCopied();
    void viewFollowsTheWindowAndRewraps();
    void selectionStaysVisibleWithoutFocus();
    void missingBlockGivesAnEmptyView();
    void helpTextStructure();
    void agreementTextStructure();

  private:
    // Recreated before and deleted after every test function, so no window state carries over
    // between rows.
    QWidget* owner_ = nullptr;
};

void TTextWindowsTest::initTestCase() {
    // Applied once for the whole run; qApp is only a QCoreApplication pointer, hence the cast.
    varguna::ApplyProgramLook(*qobject_cast<QApplication*>(qApp));
}

void TTextWindowsTest::init() {
    // A red icon gives the owner a distinct icon whose cacheKey the built windows must share.
    owner_ = new QWidget;
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    owner_->setWindowIcon(QIcon(icon));
    // This geometry fixes the expected show position: the windows appear at (35, 105), 15 pixels
    // right of the owner's x of 20 and at its y of 105.
    owner_->setGeometry(20, 105, 510, 320);
    owner_->show();
    owner_->activateWindow();
    // Waiting until the owner is really active lets the later checks on rememberedWindow expect
    // the owner.
    QTRY_COMPARE(QApplication::activeWindow(), owner_);
}

void TTextWindowsTest::cleanup() {
    delete owner_;
    owner_ = nullptr;
}

void TTextWindowsTest::builtHiddenWithTheirLook_data() {
    QTest::addColumn<TFactory>("make");
    QTest::newRow("help") << HelpWindow();
    QTest::newRow("agreement") << AgreementWindow();
}

// Both windows share the same title and the same view setup; only their text and size differ.
void TTextWindowsTest::builtHiddenWithTheirLook() {
    QFETCH(TFactory, make);
    TTextWindow* w = make(owner_);
    QVERIFY(!w->isVisible());
    QVERIFY(w->isWindow());
    // Being a child widget while also a top-level window keeps it tied to the owner.
    QCOMPARE(w->parentWidget(), owner_);  // owned: stays in front of the owner
    QCOMPARE(w->windowTitle(), QStringLiteral("Помощь"));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Without the fixed-size hint the window stays resizable, which the resize and rewrap tests
    // rely on.
    QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
    QCOMPARE(w->windowIcon().cacheKey(), owner_->windowIcon().cacheKey());

    QPlainTextEdit* view = w->textView();
    QVERIFY(view->isReadOnly());
    QVERIFY(view->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(view->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QCOMPARE(view->palette().color(QPalette::Base), QColor(255, 251, 240));
    QCOMPARE(view->palette().color(QPalette::Text), QColor(0, 0, 128));
    QCOMPARE(view->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(view->font(), varguna::ProgramFont(QStringLiteral("MS Sans Serif"), 8));
    QCOMPARE(view->frameShape(), QFrame::Box);
    QCOMPARE(view->frameShadow(), QFrame::Plain);
    QCOMPARE(view->lineWidth(), 1);
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(view->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(view->wordWrapMode(), QTextOption::WordWrap);
}

void TTextWindowsTest::showPlacesTheWindowAndActivatesIt_data() {
    QTest::addColumn<TFactory>("make");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("help") << HelpWindow() << QSize(428, 309)
                          << QStringLiteral("Варгуна. ВЕРСИЯ 1.2");
    QTest::newRow("agreement") << AgreementWindow() << QSize(494, 348)
                               << QStringLiteral(
                                      "ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ С КОНЕЧНЫМ ПОЛЬЗОВАТЕЛЕМ "
                                      "ПРОГРАММЫ \"ВАРГУНА\"");
}

// One show from hidden must do it all at once: make visible, activate, place, size, fill the text
// and remember the previously active window.
void TTextWindowsTest::showPlacesTheWindowAndActivatesIt() {
    QFETCH(TFactory, make);
    QFETCH(QSize, clientSize);
    QFETCH(QString, firstLine);
    TTextWindow* w = make(owner_);
    w->ShowWindow(TData::Null());
    QVERIFY(w->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QCOMPARE(w->pos(), QPoint(35, 105));
    QCOMPARE(w->size(), clientSize);
    // The text view fills the whole client area with no margin: origin (0, 0) and exactly the
    // window's size.
    QCOMPARE(w->textView()->geometry(), QRect(QPoint(0, 0), clientSize));
    QCOMPARE(w->rememberedWindow(), owner_);
    const QString text = w->textView()->toPlainText();
    // Only the first line is compared; section() with index 0 returns the text before the first
    // LF.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), firstLine);
    QVERIFY(!text.contains(QChar(0)));
    // The NUL terminator and the CRs of the stored CR LF breaks must not reach the displayed text.
    QVERIFY(!text.contains(QLatin1Char('\r')));
    QCOMPARE(w->textView()->verticalScrollBar()->value(), 0);  // title line at the top
}

void TTextWindowsTest::showAgainOnlyBringsItToTheFront() {
    auto* help = new THelpWindow(owner_);
    help->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), help);
    help->move(60, 140);
    // The user goes back to the main window; choosing the item again brings the same window
    // to the front where it is, without remembering itself as the window to go back to.
    owner_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), owner_);
    help->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QCOMPARE(help->pos(), QPoint(60, 140));
    // A second show reuses the one existing window instead of building another.
    QCOMPARE(owner_->findChildren<THelpWindow*>().size(), 1);
    // Shown while it is itself active: still the owner is remembered.
    help->ShowWindow(TData::Null());
    QCOMPARE(help->rememberedWindow(), owner_);
    QCOMPARE(QApplication::activeWindow(), help);
}

void TTextWindowsTest::showRestoresAMinimizedWindow_data() {
    QTest::addColumn<TFactory>("make");
    QTest::newRow("help") << HelpWindow();
    QTest::newRow("agreement") << AgreementWindow();
}

// The windows have no taskbar entry: choosing the item again is the way back to a minimized
// one, which comes back where it was, in front and active.
void TTextWindowsTest::showRestoresAMinimizedWindow() {
    QFETCH(TFactory, make);
    TTextWindow* w = make(owner_);
    w->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), w);
    w->move(60, 140);
    w->showMinimized();
    QTRY_VERIFY(w->isMinimized());
    owner_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), owner_);

    w->ShowWindow(TData::Null());
    QVERIFY(w->isVisible());
    QTRY_VERIFY(!w->isMinimized());
    // Checks the native window's state as well, since the widget flag alone could clear before the
    // window is actually restored.
    QVERIFY(!(w->windowHandle()->windowStates() & Qt::WindowMinimized));
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QCOMPARE(w->pos(), QPoint(60, 140));
    QCOMPARE(w->rememberedWindow(), owner_);
}

void TTextWindowsTest::closeHidesAndTheNextShowFindsItAsLeft_data() {
    QTest::addColumn<TFactory>("make");
    QTest::newRow("help") << HelpWindow();
    QTest::newRow("agreement") << AgreementWindow();
}

// A QPointer is used so that a window destroyed on close would show up as null instead of a
// dangling pointer.
void TTextWindowsTest::closeHidesAndTheNextShowFindsItAsLeft() {
    QFETCH(TFactory, make);
    QPointer<TTextWindow> w = make(owner_);
    w->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), w.data());
    // A small 300 by 200 frame makes the text taller than the view so that a scroll position can
    // be set.
    w->setGeometry(QRect(200, 150, 300, 200));
    QTRY_VERIFY(w->textView()->verticalScrollBar()->maximum() > 0);
    QScrollBar* scroll = w->textView()->verticalScrollBar();
    // Scrolling to half the range gives a nonzero position that a reset to the top would change.
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();
    QVERIFY(scrolled > 0);

    QVERIFY(w->close());
    QVERIFY(!w.isNull());  // hidden, not destroyed
    QVERIFY(!w->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), owner_);  // the remembered window is active again

    w->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), w.data());
    // Both the frame the user set and the scroll offset survive a close and reshow, so the show
    // rule must not re-place an already built window.
    QCOMPARE(w->geometry(), QRect(200, 150, 300, 200));
    QCOMPARE(w->textView()->verticalScrollBar()->value(), scrolled);
}

// Of these rows only Integer 0 hides the window; a zero Real, the string "0", NULL, Break and any
// other integer all show it.
void TTextWindowsTest::showRuleByValue_data() {
    QTest::addColumn<TData>("value");
    QTest::addColumn<bool>("shows");
    QTest::newRow("NULL") << TData::Null() << true;
    QTest::newRow("Integer 0") << TData::Integer(0) << false;
    QTest::newRow("Integer 1") << TData::Integer(1) << true;
    QTest::newRow("Integer -1") << TData::Integer(-1) << true;
    QTest::newRow("Real 0") << TData::Real(0.0) << true;
    QTest::newRow("String 0") << TData::String("0") << true;
    QTest::newRow("Break") << TData::Break() << true;
}

// The same value is applied once to a hidden window and once to a shown one, and it must give the
// same visibility both times.
void TTextWindowsTest::showRuleByValue() {
    QFETCH(TData, value);
    QFETCH(bool, shows);
    auto* w = new TAgreementWindow(owner_);
    // From hidden.
    w->ShowWindow(value);
    QCOMPARE(w->isVisible(), shows);
    // From shown.
    w->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), w);
    w->ShowWindow(value);
    QCOMPARE(w->isVisible(), shows);
    // Hiding hands activation back to the remembered window, here the owner.
    if (!shows) QTRY_COMPARE(QApplication::activeWindow(), owner_);
}

// The later window covers the earlier one, and each remembers whichever window was active at its
// own show.
void TTextWindowsTest::bothWindowsOpenTheLaterOnTop() {
    auto* help = new THelpWindow(owner_);
    auto* agreement = new TAgreementWindow(owner_);
    help->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), help);
    agreement->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), agreement);
    QVERIFY(help->isVisible());
    // Both open at the same place, since each is positioned from the owner and not from the other.
    QCOMPARE(help->pos(), agreement->pos());
    // Hiding the later one goes back to the window that was active when it was shown.
    QCOMPARE(agreement->rememberedWindow(), help);
    // Integer 0 hides the agreement window, and activation goes back to the help window it
    // remembered.
    agreement->ShowWindow(TData::Integer(0));
    QTRY_COMPARE(QApplication::activeWindow(), help);
}

// Every way of inserting or deleting text is tried: key presses, a key event carrying Cyrillic
// text, an input-method commit, Return, Backspace, Delete, paste and cut.
void TTextWindowsTest::typingChangesNothingButTextCanBeCopied() {
    auto* help = new THelpWindow(owner_);
    help->ShowWindow(TData::Null());
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QPlainTextEdit* view = help->textView();
    const QString before = view->toPlainText();
    QVERIFY(!before.isEmpty());
    view->setFocus();
    // The clipboard is filled first so a paste that went through would visibly change the text.
    QApplication::clipboard()->setText(QStringLiteral("вставка"));
    QTest::keyClicks(view, QStringLiteral("abc 1"));
    QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("э"));
    QApplication::sendEvent(view, &cyrillic);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("юя"));
    QApplication::sendEvent(view, &composed);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(view->toPlainText(), before);

    // Select the title line from the keyboard and copy it.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home puts the cursor at the start and Shift+End extends to the end of the title line,
    // so read-only still allows keyboard selection.
    QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("Варгуна. ВЕРСИЯ 1.2"));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Варгуна. ВЕРСИЯ 1.2"));
    QCOMPARE(view->toPlainText(), before);
}

// The plain-text layout measures document height and the vertical scroll range in lines, so these
// values count wrapped lines.
void TTextWindowsTest::viewFollowsTheWindowAndRewraps() {
    auto* help = new THelpWindow(owner_);
    help->ShowWindow(TData::Null());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QPlainTextEdit* view = help->textView();
    // The scope line is far longer than the view: it wraps, so the document is taller than the
    // number of lines, and no horizontal scrolling exists.
    QTRY_VERIFY(view->document()->documentLayout()->documentSize().height() >
                view->document()->blockCount());
    const int narrow_lines = view->verticalScrollBar()->maximum();
    help->resize(900, 600);
    QTRY_COMPARE(view->size(), QSize(900, 600));
    // A wider view needs fewer wrapped lines, so the scroll range must shrink once the resize
    // reaches the view.
    QTRY_VERIFY(view->verticalScrollBar()->maximum() < narrow_lines);
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    // The scroll bar reaches the last line.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // With the scroll bar at its maximum, the line near the bottom of the viewport must fall
    // within the last two blocks.
    QVERIFY(
        view->cursorForPosition(QPoint(5, view->viewport()->height() - 5)).block().blockNumber() >=
        view->document()->blockCount() - 2);
}

// Matching inactive and active highlight colours keep a selection visible after focus leaves the
// view.
void TTextWindowsTest::selectionStaysVisibleWithoutFocus() {
    auto* help = new THelpWindow(owner_);
    const QPalette pal = help->textView()->palette();
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight),
             pal.color(QPalette::Active, QPalette::Highlight));
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::HighlightedText),
             pal.color(QPalette::Active, QPalette::HighlightedText));
    // The highlight must differ from the view's base colour, or a selection would not show at all.
    QVERIFY(pal.color(QPalette::Inactive, QPalette::Highlight) != QColor(255, 251, 240));
}

// A missing block yields an empty text, yet the window is still built and can be shown.
void TTextWindowsTest::missingBlockGivesAnEmptyView() {
    QVERIFY(varguna::LoadTextBlock(QStringLiteral(":/NoSuchBlock")).isEmpty());
    auto* w = new TMissingBlockWindow(owner_);
    QVERIFY(w->textView()->toPlainText().isEmpty());
    w->ShowWindow(TData::Null());
    QVERIFY(w->isVisible());
}

// Expected layout of the 30 lines: title, purpose line, regulation name, 23 excerpt lines at
// indices 3 to 25, an empty line at 26, then three closing lines.
void TTextWindowsTest::helpTextStructure() {
    const QStringList lines = BlockLines(QStringLiteral(":/Str3"));
    QCOMPARE(lines.size(), 30);
    QCOMPARE(lines[0], QStringLiteral("Варгуна. ВЕРСИЯ 1.2"));
    QCOMPARE(lines[1],
             QStringLiteral("     Программа определяет мощность котла и объем бойлера небольших "
                            "зданий (с количеством постоянных потребителей горячей воды до 6 чел "
                            "и обогреваемой площадью до 1000 м2)"));
    // The regulation's name: indented by five blanks, in quotation marks, on one line.
    QVERIFY(lines[2].startsWith(QStringLiteral("     \"")));
    QVERIFY(lines[2].endsWith(QLatin1Char('"')));
    QCOMPARE(lines[2].count(QLatin1Char('"')), 2);
    QVERIFY(lines[2].contains(QStringLiteral("тепловых агрегатов")));
    // The excerpt: 23 lines, its points in order, each at the start of a line.
    int point = 0;
    const QStringList points = {"4.2.", "5.1.", "5.2.", "5.3.", "5.5."};
    // The index advances only when the next expected point appears, so the points must come in the
    // listed order; out of order, the count ends short of five.
    for (int i = 3; i < 26; ++i) {
        // The message gives the 1-based line number of the offending line.
        QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(QString::number(i + 1)));
        QVERIFY2(!lines[i].startsWith(QStringLiteral("     ")), qPrintable(lines[i]));
        if (point < points.size() && lines[i].startsWith(points[point])) ++point;
    }
    QCOMPARE(point, points.size());
    QVERIFY(lines[3].startsWith(QStringLiteral("4.2.")));
    QCOMPARE(lines[26], QString());
    // The closing paragraph: three lines on the donation from 10 roubles.
    for (int i = 27; i < 30; ++i) QVERIFY(!lines[i].trimmed().isEmpty());
    QVERIFY(lines[27].contains(QStringLiteral("от 10 рублей")));
    QVERIFY(lines[27].contains(QStringLiteral("электронную платежную систему")));
    QVERIFY(lines[28].contains(QStringLiteral("терминал")));
    QVERIFY(lines[29].contains(QStringLiteral("новые")));
    // Nothing outside Windows-1251 slipped through as a replacement mark.
    for (const QString& line : lines) QVERIFY(!line.contains(QChar(0xFFFD)));
}

// Only the heading, the program name somewhere in the text and the absence of replacement marks
// are fixed here, plus more than ten lines.
void TTextWindowsTest::agreementTextStructure() {
    const QStringList lines = BlockLines(QStringLiteral(":/Str4"));
    QVERIFY(lines.size() > 10);
    QVERIFY(lines[0].contains(QStringLiteral("ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ")));
    QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Варгуна")));
    for (const QString& line : lines) QVERIFY(!line.contains(QChar(0xFFFD)));
}

// Builds the QApplication the widget tests need and runs each private slot, with init and cleanup
// around every test function; the moc include follows because Q_OBJECT is declared in this file.
QTEST_MAIN(TTextWindowsTest)
#include "text_windows_test.moc"
