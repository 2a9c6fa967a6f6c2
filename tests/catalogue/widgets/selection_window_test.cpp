// The selection window and its table views on the offscreen platform.
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QtTest>
#include <memory>

#include "app/widgets/desktop_services.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "catalogue/catalogue_test_support.h"
#include "catalogue/catalogue_text.h"
#include "catalogue/widgets/selection_window.h"
#include "catalogue/widgets/table_view.h"

using namespace varguna;

namespace {

// True when some pixel of the rectangle is dark enough to be text.
bool HasTextPixels(const QImage& image, const QRect& rect) {
    // Clipping to the image first means a rectangle partly outside it, such as a strip below a
    // cell, never reads out of bounds. A pixel counts as dark only when all three channels are
    // below 110, so a bright coloured face does not count.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 110 && c.green() < 110 && c.blue() < 110) return true;
        }
    }
    return false;
}

}  // namespace

// Each test gets a fresh active owner and a selection window parented to it; resetting owner_ in
// cleanup destroys the window with it, which is why window_ is only set to null there.
class TSelectionWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QWidget> owner_;
    TSelectionWindow* window_ = nullptr;  // owned by owner_

    // Empties the suitable list, searches every integer from from to to inclusive, then shows the
    // window; per the tests below, 20..29 leaves 8 rows and 7..10 leaves 4.
    void Pick(int from, int to) {
        window_->ClearSuitable();
        for (int v = from; v <= to; ++v) window_->Search(TData::Integer(v));
        window_->ShowWindow(TData::Integer(1));
    }

  private slots:
    // The program's fonts, so that texts take the room they take in the program.
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(qApp)); }

    void init() {
        owner_ = std::make_unique<QWidget>();
        owner_->setWindowTitle(QStringLiteral("owner"));
        // The shown window's first position is checked as (35, 105), so this geometry must stay as
        // it is.
        owner_->setGeometry(20, 105, 510, 330);
        owner_->show();
        owner_->activateWindow();
        // The owner must be active before the window is built and shown, because ShowWindow
        // remembers whichever window is active at that moment.
        QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
        window_ = new TSelectionWindow(owner_.get());
    }
    void cleanup() {
        owner_.reset();
        window_ = nullptr;
    }

    // The resource must equal the expected block byte for byte. It holds 45 CR LF pairs and no
    // other LF, so 46 lines. There is no break after the last line and a single NUL ends it.
    void embeddedCatalogueBytes() {
        QFile file(QStringLiteral(":/Str2"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::string expected = test::ExpectedCatalogueBlock();
        QCOMPARE(bytes.size(), qsizetype(expected.size()));
        QVERIFY(bytes == QByteArray(expected.data(), qsizetype(expected.size())));
        QCOMPARE(bytes.count("\r\n"), qsizetype(45));
        QCOMPARE(bytes.count('\n'), qsizetype(45));
        QCOMPARE(bytes.count('\0'), qsizetype(1));
        QCOMPARE(bytes.back(), '\0');
        QVERIFY(!bytes.chopped(1).endsWith("\r\n"));

        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        QCOMPARE(lines.size(), qsizetype(46));
        // Windows-1251 codes: А C0, В C2, Г C3, О CE, С D1, К CA, Е C5, к EA.
        QCOMPARE(lines[0],
                 QByteArray("ATON \xC0\xCE\xC3\xC2 -7,5\xD1=7.5=https://lorventa.example/kotly\r"));
        QVERIFY(lines[1].startsWith("\xEA\xEE\xF2\xE5\xEB ATON \xC0\xCE\xC3\xC2=7.0="));
        QVERIFY(
            lines[27].startsWith("Junkers ZW 23-1 \xC0"
                                 "E=23.0="));
        QVERIFY(lines[44].startsWith("Junkers \xCAN72-9 \xC5=72.0="));
        QCOMPARE(lines[45], QByteArray("Junkers \xCAN 81-9=81.0=https://lorventa.example/kotly"));
        QCOMPARE(lines[26], QByteArray("Junkers ZS 12-1 AE=12.0=https://lorventa.example/kotly\r"));
    }

    // The same resource is checked both as a 32 by 32 image and as the window's icon.
    void icon() {
        const QImage image(QStringLiteral(":/ICON1"));
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // transparent around the sign
        const QColor face = image.pixelColor(9, 25);  // inside the triangle, off the mark
        QVERIFY(face.red() > 200 && face.green() > 150 && face.blue() < 80);
        QVERIFY(HasTextPixels(image, QRect(15, 12, 3, 6)));  // the exclamation mark
        QVERIFY(!window_->windowIcon().isNull());
    }

    // A freshly built window is a hidden, fixed-size (minimum equals maximum) top-level child of
    // the owner, with minimize but no maximize button.
    void builtHiddenWithItsComponents() {
        QVERIFY(!window_->isVisible());
        QVERIFY(window_->isWindow());
        QCOMPARE(window_->parentWidget(), owner_.get());
        QCOMPARE(window_->windowTitle(), QStringLiteral("Подбор котлов"));
        QVERIFY(!(window_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QCOMPARE(window_->size(), QSize(407, 241));
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(Qt::white));

        TTableView* full = window_->fullList();
        TTableView* suitable = window_->suitableList();
        QCOMPARE(full->RowCount(), 46);
        QCOMPARE(suitable->RowCount(), 0);
        QCOMPARE(full->rows().SelectedRow(), -1);
        // The full list starts at x=410, past the 407-pixel width, so it is laid out but out of
        // view, while the suitable list at x=5 fills the visible area.
        QCOMPARE(full->geometry(), QRect(410, 35, 420, 170));
        QCOMPARE(suitable->geometry(), QRect(5, 35, 400, 170));
        // Both views share the catalogue definition, so headers and widths 151, 95 and 150 match
        // ReadColumnDefinition. They are read-only and unsortable and select single whole rows.
        // Their highlight colour stays the same when the view is inactive.
        for (TTableView* view : {full, suitable}) {
            QCOMPARE(view->model()->columnCount(), 3);
            QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(),
                     QStringLiteral("Тип котла"));
            QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(),
                     QStringLiteral("Мощность, кВт"));
            QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(),
                     QStringLiteral("Производитель"));
            QCOMPARE(view->columnWidth(0), 151);
            QCOMPARE(view->columnWidth(1), 95);
            QCOMPARE(view->columnWidth(2), 150);
            QVERIFY(!view->horizontalHeader()->sectionsClickable());
            QVERIFY(!view->isSortingEnabled());
            QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
            QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(view->showGrid());
            QCOMPARE(view->palette().color(QPalette::Inactive, QPalette::Highlight),
                     view->palette().color(QPalette::Active, QPalette::Highlight));
        }
        // The model hands out decoded QString text, while the rows keep the encoded bytes, as the
        // FromCp1251 calls below show.
        QCOMPARE(full->model()->data(full->model()->index(25, 0)).toString(),
                 QStringLiteral("Electrolux GCB 24 Basic X i"));
        QCOMPARE(full->model()->data(full->model()->index(0, 0)).toString(),
                 QStringLiteral("ATON АОГВ -7,5С"));

        // Beyond the right edge: the full list, its title and the edit-list button.
        QVERIFY(full->x() >= window_->width());
        QVERIFY(window_->fullTitle()->x() >= window_->width());
        QVERIFY(window_->editListButton()->x() >= window_->width());
        // The search-value label starts inside and is cut by the bottom edge.
        QLabel* label = window_->searchValueLabel();
        // With y=240 and the window 241 pixels high, only the label's top row falls inside the
        // window.
        QCOMPARE(label->geometry(), QRect(5, 240, 112, 17));
        QVERIFY(label->y() < window_->height() && label->geometry().bottom() >= window_->height());
        QCOMPARE(label->text(), QStringLiteral("Значение для поиска"));
        // Nothing of it shows: below the buttons (rows 235 on) the window is plain white.
        const QImage shot = window_->grab().toImage();
        QCOMPARE(shot.height(), 241);
        // Rows 235 through 240 must be all white, so even that one row of the label paints nothing
        // visible.
        for (int y = 235; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                QVERIFY2(QColor(shot.pixel(x, y)) == QColor(Qt::white),
                         qPrintable(QString::asprintf("%d,%d", x, y)));
            }
        }
        QCOMPARE(window_->suitableTitle()->text(), QStringLiteral("Котлы подходящие к установке"));
        QVERIFY(window_->suitableTitle()->font().bold());

        // The full-list button starts disabled and is neither default nor auto-default.
        QPushButton* full_button = window_->fullListButton();
        QVERIFY(!full_button->isEnabled());
        QCOMPARE(full_button->text(), QStringLiteral("Список всех котлов"));
        QCOMPARE(full_button->geometry(), QRect(5, 210, 160, 25));
        QVERIFY(!full_button->autoDefault() && !full_button->isDefault());
        QCOMPARE(full_button->cursor().shape(), Qt::PointingHandCursor);

        // The site button is a TFlatButton with its own face, frame and text colours.
        TFlatButton* site = window_->siteButton();
        QCOMPARE(site->text(), QStringLiteral("Лорвента"));
        QCOMPARE(site->geometry(), QRect(192, 210, 210, 25));
        QCOMPARE(site->faceColor(), QColor(255, 251, 240));
        QCOMPARE(site->frameColor(), QColor(166, 202, 240));
        QCOMPARE(site->textColor(), QColor(0, 0, 128));
        QCOMPARE(site->toolTip(), QStringLiteral("Нажав на кнопку вы попадете на наш сайт"));
        QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(window_->editListButton()->cursor().shape(), Qt::PointingHandCursor);
    }

    // Searching 20..29 fills 8 suitable rows, and the search mask ends up built from the last
    // value searched, 29.
    void searchShowAndHideWithTheRememberedWindow() {
        Pick(20, 29);
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->pos(), QPoint(35, 105));
        QCOMPARE(window_->rememberedWindow(), owner_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_));

        TTableView* suitable = window_->suitableList();
        QCOMPARE(suitable->RowCount(), 8);
        QCOMPARE(suitable->model()->rowCount(), 8);
        // Get returns the stored encoded bytes, hence the decode before comparing with a QString.
        QCOMPARE(FromCp1251(*suitable->rows().Get(0, 2)), QStringLiteral("Junkers ZW 23-1 АE"));
        QCOMPARE(suitable->model()->data(suitable->model()->index(7, 1)).toString(),
                 QStringLiteral("29.7"));
        QCOMPARE(window_->fullList()->rows().SelectedRow(), 5);
        QCOMPARE(window_->search().mask(), std::string("29.*"));

        // Integer 0 hides the window, forgets the remembered window and makes that window active
        // again; the suitable rows survive hiding.
        window_->ShowWindow(TData::Integer(0));
        QVERIFY(!window_->isVisible());
        QCOMPARE(window_->rememberedWindow(), nullptr);
        QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
        QCOMPARE(suitable->RowCount(), 8);
    }

    // The remembered window is whichever one was active at the first ShowWindow, not the parent,
    // and hiding returns activation to it.
    void hideActivatesTheRememberedWindowNotJustTheOwner() {
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.setGeometry(600, 300, 200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window_->ShowWindow(TData::Null());
        QCOMPARE(window_->rememberedWindow(), &other);
        QVERIFY(QTest::qWaitForWindowActive(window_));
        window_->ShowWindow(TData::Integer(1));  // shown again while active: still remembers
        QCOMPARE(window_->rememberedWindow(), &other);
        window_->ShowWindow(TData::Integer(0));
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(QApplication::activeWindow(), &other);
    }

    // The row's number indexes the values array in the test below.
    void everyValueButIntegerZeroShows_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("integer 1") << 0;
        QTest::newRow("real 0.0") << 1;
        QTest::newRow("text") << 2;
        QTest::newRow("null") << 3;
        QTest::newRow("text 0") << 4;
    }
    // Only integer 0 hides: real 0.0, the text "0", other text and null all show, so the choice
    // depends on the value's type as well as on its number.
    void everyValueButIntegerZeroShows() {
        QFETCH(int, kind);
        const TData values[] = {TData::Integer(1), TData::Real(0.0), TData::String("x"),
                                TData::Null(), TData::String("0")};
        window_->ShowWindow(values[kind]);
        QVERIFY(window_->isVisible());
        window_->ShowWindow(TData::Integer(0));
        QVERIFY(!window_->isVisible());
    }

    // Closing must hide rather than delete. Flushing the posted deferred deletes before checking
    // the QPointer would expose a delete-on-close. The rows, the full list's selection and the
    // moved position all survive the close.
    void closeHidesAndKeepsRows() {
        Pick(7, 10);
        QVERIFY(QTest::qWaitForWindowActive(window_));
        window_->move(200, 150);
        const QPointer<QWidget> alive(window_);
        window_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive.isNull());  // hidden, not destroyed
        QVERIFY(!window_->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
        QCOMPARE(window_->suitableList()->RowCount(), 4);
        QCOMPARE(window_->fullList()->RowCount(), 46);
        QCOMPARE(window_->fullList()->rows().SelectedRow(), 2);

        window_->ShowWindow(TData::Integer(1));
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->pos(), QPoint(200, 150));  // where it was left, not the first place
        QCOMPARE(window_->suitableList()->RowCount(), 4);

        Pick(20, 29);  // pressing the pick button again while it is open refills the list
        QCOMPARE(window_->suitableList()->RowCount(), 8);
    }

    // Both hooks are replaced by recorders, so no address is opened and no modal box appears; each
    // click must call its hook once with the fixed text.
    void siteAndEditListButtons() {
        QStringList opened;
        window_->setAddressOpener([&](const QString& address) { opened << address; });
        struct TBox {
            QString text, caption;
            TBoxButtons buttons;
        };
        QList<TBox> boxes;
        window_->setMessageBoxShower(
            [&](const QString& text, const QString& caption, TBoxButtons buttons) {
                boxes.append({text, caption, buttons});
            });

        window_->ShowWindow(TData::Integer(1));
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QTest::mouseClick(window_->siteButton(), Qt::LeftButton);
        QCOMPARE(opened, QStringList{QStringLiteral("https://lorventa.example/kotly")});

        QTest::mouseClick(window_->editListButton(), Qt::LeftButton);
        QCOMPARE(boxes.size(), qsizetype(1));
        QCOMPARE(boxes[0].text, QStringLiteral("А здесь могла быть Ваша РЕКЛАМА!"));
        QCOMPARE(boxes[0].caption, QStringLiteral("РЕКЛАМА"));
        QVERIFY(boxes[0].buttons == TBoxButtons::Ok);

        // The disabled full-list button does nothing.
        QTest::mouseClick(window_->fullListButton(), Qt::LeftButton);
        // Unchanged size and text plus uncalled hooks show the click on the disabled button had no
        // effect.
        QCOMPARE(window_->size(), QSize(407, 241));
        QCOMPARE(window_->fullListButton()->text(), QStringLiteral("Список всех котлов"));
        QCOMPARE(opened.size(), qsizetype(1));
        QCOMPARE(boxes.size(), qsizetype(1));
    }

    // SelectRow must also scroll row 45 into the viewport and make it current; the text "46" then
    // leaves no selection and empty row text.
    void selectRowScrollsAndClicksSelect() {
        window_->ShowWindow(TData::Integer(1));
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        TTableView* full = window_->fullList();
        full->SelectRow(TData::Integer(45));
        const QModelIndex last = full->model()->index(45, 0);
        QVERIFY(full->viewport()->rect().contains(full->visualRect(last)));
        QVERIFY(full->selectionModel()->isRowSelected(45, QModelIndex()));
        QCOMPARE(full->currentIndex().row(), 45);
        full->SelectRow(TData::String("46"));
        QVERIFY(!full->selectionModel()->hasSelection());
        QCOMPARE(full->SelectedRowText(), std::string());

        TTableView* suitable = window_->suitableList();
        window_->Search(TData::Integer(33));  // five rows
        QCOMPARE(suitable->RowCount(), 5);
        QTest::mouseClick(suitable->viewport(), Qt::LeftButton, {},
                          suitable->visualRect(suitable->model()->index(2, 1)).center());
        QCOMPARE(suitable->rows().SelectedRow(), 2);
        QCOMPARE(suitable->SelectedRowText(), test::CatalogueLine(14));
        // Adding rows keeps the user's selection, in the model and on the screen.
        window_->Search(TData::Integer(7));
        QCOMPARE(suitable->rows().SelectedRow(), 2);
        QVERIFY(suitable->selectionModel()->isRowSelected(2, QModelIndex()));
        // Clearing takes it away.
        window_->ClearSuitable();
        QCOMPARE(suitable->rows().SelectedRow(), -1);
        QVERIFY(!suitable->selectionModel()->hasSelection());
        QCOMPARE(suitable->model()->columnCount(), 3);
    }

    // Cell gives a typed value that is null out of range, and SetCell stores a real as its text
    // form, 8.25. SelectRow accepts a real with an integral value, and 1e300 lies past every row,
    // so it clears the selection.
    void cellAccessWithTypedValues() {
        TTableView* full = window_->fullList();
        QCOMPARE(full->Cell(1, 37).text(), std::string("144.0"));
        QVERIFY(full->Cell(1, 46).IsNull());
        QVERIFY(full->Cell(3, 0).IsNull());
        full->SetCell(1, 0, TData::Real(8.25));
        QCOMPARE(full->model()->data(full->model()->index(0, 1)).toString(),
                 QStringLiteral("8.25"));
        full->SelectRow(TData::Real(3.0));
        QCOMPARE(full->rows().SelectedRow(), 3);
        full->SelectRow(TData::Real(1e300));  // no row has that index
        QCOMPARE(full->rows().SelectedRow(), -1);
    }

    void longTextWrapsInsideItsCell() {
        // A standalone view from the catalogue definition, with no rows and '=' as the cell
        // separator.
        TTableView view(CatalogueColumnDefinition(), {}, '=');
        view.resize(420, 140);
        view.verticalHeader()->setDefaultSectionSize(40);  // room for about two lines
        const std::string long_text =
            "Wide boiler name that runs far past the column, WWWWWWWWWWWW MMMMMMMMMMMM";
        // One row only: below it the view paints nothing that could hide an overflow.
        view.AddRow(TData::String(long_text + "=="));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect cell = view.visualRect(view.model()->index(0, 0));
        // The horizontal margin is the width of one M in the view's font, on each side of the
        // cell.
        const int margin = view.fontMetrics().horizontalAdvance(QLatin1Char('M'));

        // Alignment 0 with text too wide for the cell must wrap, keep the clip inside the cell and
        // inset the text by the margin on both sides.
        const TCellTextLayout layout =
            CellTextLayout(cell, view.fontMetrics(), FromCp1251(long_text), 0);
        QVERIFY(layout.wrapped);
        QVERIFY(cell.contains(layout.clip_rect));
        QCOMPARE(layout.text_rect.left(), cell.left() + margin);
        QCOMPARE(layout.text_rect.right(), cell.right() - margin);

        // Dark pixels must appear in cell 0 but not in cell 1 or in the 60 pixels below the row,
        // so wrapped text spills neither sideways nor downward.
        const QImage image = view.viewport()->grab().toImage();
        QVERIFY(HasTextPixels(image, cell.adjusted(1, 1, -1, -1)));
        QVERIFY(!HasTextPixels(image, view.visualRect(view.model()->index(0, 1))));
        QVERIFY(!HasTextPixels(image, QRect(0, cell.bottom() + 2, cell.width(), 60)));

        // The cell painted alone on a white ground: nothing lands outside it or in its margins.
        QImage alone(400, 200, QImage::Format_RGB32);
        alone.fill(Qt::white);
        QStyleOptionViewItem option;
        // 151 is the first column's width and 40 is the row height set above.
        option.rect = QRect(20, 20, 151, 40);
        option.font = view.font();
        option.fontMetrics = view.fontMetrics();
        option.palette = view.palette();
        option.state = QStyle::State_Enabled;
        {
            QPainter painter(&alone);
            view.itemDelegate()->paint(&painter, option, view.model()->index(0, 0));
        }
        QVERIFY(HasTextPixels(alone, option.rect));
        // Whitening the cell minus its side margins must leave no dark pixel, so the delegate drew
        // nothing outside the cell or inside its margins.
        QImage outside = alone.copy();
        {
            QPainter painter(&outside);
            painter.fillRect(option.rect.adjusted(margin, 0, -margin, 0), Qt::white);
        }
        QVERIFY(!HasTextPixels(outside, outside.rect()));
    }

    void cellTextLayoutRules() {
        // A fixed font makes the line height and margin known; the first cell is one line plus 4
        // pixels high.
        const QFont font(QStringLiteral("MS Sans Serif"), 8);
        const QFontMetrics metrics(font);
        const int line = metrics.height();
        const int margin = metrics.horizontalAdvance(QLatin1Char('M'));
        const QRect cell(10, 20, 151, line + 4);

        // Text that fits stays on one line, inset by the margin only; alignment 1 gives right
        // alignment, centred vertically.
        const TCellTextLayout fits = CellTextLayout(cell, metrics, QStringLiteral("22.1"), 1);
        QVERIFY(!fits.wrapped);
        QCOMPARE(fits.text_rect, cell.adjusted(margin, 0, -margin, 0));
        QCOMPARE(fits.flags, int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine));

        const QString wide(60, QLatin1Char('W'));
        // Too-wide text in a low cell wraps from the top with the same side margins.
        const TCellTextLayout low = CellTextLayout(cell, metrics, wide, 0);
        QVERIFY(low.wrapped);
        QCOMPARE(low.text_rect, cell.adjusted(margin, 0, -margin, 0));
        QVERIFY(low.flags & Qt::TextWordWrap);
        QVERIFY(low.flags & Qt::AlignTop);

        // In a cell two lines high, wrapped text is also inset by half a line top and bottom,
        // while the clip still spans the full cell height; alignment 2 centres horizontally.
        const QRect tall(10, 20, 151, 2 * line);
        const TCellTextLayout high = CellTextLayout(tall, metrics, wide, 2);
        QCOMPARE(high.text_rect, tall.adjusted(margin, line / 2, -margin, -(line / 2)));
        QCOMPARE(high.clip_rect.top(), tall.top());
        QCOMPARE(high.clip_rect.bottom(), tall.bottom());
        QVERIFY(high.flags & Qt::AlignHCenter);
    }
};

// QTEST_MAIN creates the QApplication that initTestCase casts qApp to.
QTEST_MAIN(TSelectionWindowTest)
#include "selection_window_test.moc"
