// The input panel driven through its real controls: default state, the keystroke checks of the
// three number edits (typed, pasted and dropped text), the choices and the insulation tooltip.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

#include "app/widgets/program_look.h"
#include "app/widgets/qt_text.h"
#include "app/widgets/sunken_edit.h"
#include "calc/named_values.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/open_list_support.h"
#include "expr/cp1251.h"

using namespace varguna;

namespace {

const char* const kInsulationLines[] = {
    "Толщина стен 1,5-2 кирпича с теплоизоляцией или то же из бруса или сруб, площадь окон и "
    "двери не более 15% (хорошо утепленный дом для зимнего проживания)",
    "С улицей граничат две или три стены толщиной не менее, чем в один кирпич с теплоизоляцией "
    "или из бруса, общая площадь окон и дверей до 25% (среднеутепленный дом)",
    "Панельные стены с внутренней облицовкой, изолированная крыша, без сквозняков (утепленный "
    "летний домик)",
    "Тонкие стены из лесоматериалов, панелей из гофрированного металла и т. п. (вагончик, кабина, "
    "караулка) ",
};

// Doubles compared bit for bit (QCOMPARE on doubles is fuzzy).
#define COMPARE_EXACT(actual, expected) \
    QVERIFY2((actual) == (expected),    \
             qPrintable(QString::asprintf("%.17g != %.17g", double(actual), double(expected))))

// Puts the caret at `caret` and types `keys` one key at a time.
void Type(QLineEdit* edit, int caret, const QString& keys) {
    edit->setFocus();
    edit->deselect();
    edit->setCursorPosition(caret);
    for (QChar key : keys) QTest::keyClick(edit, key.toLatin1());
}

void ClearByKeys(QLineEdit* edit) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
}

}  // namespace

class TInputPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        values_ = std::make_unique<TNamedValues>();
        panel_ = new TInputPanel;
        panel_->loadCalculation().SetNamedValues(*values_);
        panel_->EnableEvents();
        panel_->StartUp();
        panel_->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel_));
    }
    void cleanup() { delete panel_; }

    void defaultState() {
        QCOMPARE(panel_->title(), QStringLiteral("Исходные данные"));
        QCOMPARE(panel_->geometry(), QRect(5, 10, 372, 160));
        QCOMPARE(panel_->consumersEdit()->text(), QStringLiteral("3"));
        QCOMPARE(panel_->areaEdit()->text(), QStringLiteral("120"));
        QCOMPARE(panel_->extraPowerEdit()->text(), QStringLiteral("0"));
        QCOMPARE(panel_->regionBox()->currentIndex(), -1);
        QCOMPARE(panel_->regionBox()->currentText(), QString());
        QCOMPARE(panel_->insulationBox()->currentIndex(), -1);
        QCOMPARE(panel_->regionCoefficients().selected(), -1);
        QCOMPARE(panel_->insulationCoefficients().selected(), -1);
        QCOMPARE(panel_->insulationBox()->toolTip(), QString());
        QCOMPARE(panel_->insulationBox()->toolTipDuration(), kTooltipDurationMs);

        const QStringList regions = {QStringLiteral("Северный район"),
                                     QStringLiteral("Центральный район"),
                                     QStringLiteral("Южный район")};
        QCOMPARE(panel_->regionBox()->count(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(panel_->regionBox()->itemText(i), regions[i]);
        QCOMPARE(panel_->insulationBox()->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(panel_->insulationBox()->itemText(i), QString::fromUtf8(kInsulationLines[i]));
        }
        QVERIFY(!panel_->regionBox()->isEditable());
        QVERIFY(!panel_->insulationBox()->isEditable());
    }

    void layout() {
        struct TRow {
            QString text;
            QRect geometry;
        };
        const TRow labels[] = {
            {QStringLiteral("Климатический район"), {10, 12, 141, 17}},
            {QStringLiteral("Количество потребителей горячей воды, человек"), {10, 49, 138, 37}},
            {QStringLiteral("Отапливаемая площадь, м2"), {193, 12, 177, 17}},
            {QStringLiteral("Дополнительная мощность на теплообмен (бассейн,итд), кВт"),
             {193, 50, 171, 37}},
            {QStringLiteral("Теплоизоляция помещения (дома)"), {60, 115, 226, 17}},
        };
        const QList<QLabel*> found = panel_->findChildren<QLabel*>();
        for (const TRow& row : labels) {
            QLabel* label = nullptr;
            for (QLabel* l : found) {
                if (l->text() == row.text) label = l;
            }
            QVERIFY2(label != nullptr, qPrintable(row.text));
            QCOMPARE(label->geometry(), row.geometry);
            QVERIFY(label->font().bold());
            QVERIFY(label->wordWrap());
        }
        QCOMPARE(panel_->regionBox()->geometry(), QRect(10, 29, 165, 21));
        QCOMPARE(panel_->consumersEdit()->geometry(), QRect(10, 91, 165, 20));
        QCOMPARE(panel_->areaEdit()->geometry(), QRect(193, 29, 165, 20));
        QCOMPARE(panel_->extraPowerEdit()->geometry(), QRect(193, 91, 165, 20));
        QCOMPARE(panel_->insulationBox()->geometry(), QRect(10, 132, 350, 21));

        const QColor input(192, 220, 192);
        for (QLineEdit* edit :
             {panel_->consumersEdit(), panel_->areaEdit(), panel_->extraPowerEdit()}) {
            QCOMPARE(edit->palette().color(QPalette::Base), input);
            QVERIFY(!edit->font().bold());
            QVERIFY(qobject_cast<TSunkenLineEdit*>(edit) != nullptr);  // the sunken edge
        }
        QCOMPARE(panel_->regionBox()->palette().color(QPalette::Button), input);
        QCOMPARE(panel_->insulationBox()->palette().color(QPalette::Button), input);
        QCOMPARE(panel_->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // Keys typed at a caret position: what the edit holds afterwards and where the caret is.
    void keystrokes_data() {
        QTest::addColumn<int>("edit");  // 0 consumers, 1 area, 2 extra power
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("finalCaret");

        // The default text is remembered with the caret at the start.
        QTest::newRow("letter undone") << 1 << "" << 3 << "x"
                                       << "120" << 0;
        QTest::newRow("comma undone") << 1 << "" << 3 << ","
                                      << "120" << 0;
        QTest::newRow("e kept") << 1 << "" << 3 << "e"
                                << "120e" << 4;
        QTest::newRow("capital E kept") << 1 << "" << 3 << "E-"
                                        << "120E-" << 5;
        QTest::newRow("blank then e") << 1 << "" << 3 << " e 5"
                                      << "120 e 5" << 7;
        QTest::newRow("blank after exponent") << 1 << "" << 3 << "e5 "
                                              << "120e5" << 5;
        QTest::newRow("typed then refused") << 1 << "" << 3 << "4x"
                                            << "1204" << 4;
        QTest::newRow("refused in the middle") << 1 << "" << 1 << "x"
                                               << "120" << 0;
        QTest::newRow("leading blank") << 2 << "" << 0 << " "
                                       << "0" << 0;
        QTest::newRow("decimal comma") << 2 << "" << 1 << ".5,5"
                                       << "0.55" << 4;
        QTest::newRow("minus in front") << 2 << "" << 0 << "-"
                                        << "-0" << 1;
        QTest::newRow("second minus") << 2 << "-0" << 1 << "-"
                                      << "-0" << 2;
        QTest::newRow("consumers minus") << 0 << "" << 0 << "-"
                                         << "3" << 0;
        QTest::newRow("consumers point") << 0 << "" << 1 << "."
                                         << "3" << 0;
        QTest::newRow("consumers blank") << 0 << "" << 1 << " "
                                         << "3" << 0;
        QTest::newRow("consumers e") << 0 << "" << 1 << "e"
                                     << "3" << 0;
        QTest::newRow("consumers digits") << 0 << "" << 1 << "0x"
                                          << "30" << 2;
        QTest::newRow("empty then 2,5") << 1 << "<empty>" << 0 << "2,5"
                                        << "25" << 2;
        QTest::newRow("empty then 2.5") << 1 << "<empty>" << 0 << "2.5"
                                        << "2.5" << 3;
        QTest::newRow("empty then 1e") << 2 << "<empty>" << 0 << "1e"
                                       << "1e" << 2;
        QTest::newRow("empty then 007") << 0 << "<empty>" << 0 << "007"
                                        << "007" << 3;
        QTest::newRow("empty then point") << 1 << "<empty>" << 0 << "."
                                          << "." << 1;
        QTest::newRow("point point") << 1 << "<empty>" << 0 << "1.."
                                     << "1." << 2;
    }

    void keystrokes() {
        QFETCH(int, edit);
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, finalCaret);
        QLineEdit* edits[] = {panel_->consumersEdit(), panel_->areaEdit(),
                              panel_->extraPowerEdit()};
        QLineEdit* target = edits[edit];
        if (start == QStringLiteral("<empty>")) {
            ClearByKeys(target);
            QCOMPARE(target->text(), QString());
        } else if (!start.isEmpty()) {
            ClearByKeys(target);
            Type(target, 0, start);
            QCOMPARE(target->text(), start);
        }
        Type(target, caret, keys);
        QCOMPARE(target->text(), text);
        QCOMPARE(target->cursorPosition(), finalCaret);
    }

    // An edit nobody has touched yet has its caret at the start, where the check remembers it
    // with the default text; a calculation reads the edit there and remembers the same place. So
    // a refused key, typed where the caret stands, puts the text back with the caret at 0.
    void untouchedEditRefusesAKey_data() {
        QTest::addColumn<int>("edit");  // 0 consumers, 1 area
        QTest::addColumn<bool>("calculateFirst");
        QTest::addColumn<QString>("text");
        QTest::newRow("fresh start") << 1 << false << "120";
        QTest::newRow("after a calculation") << 1 << true << "120";
        QTest::newRow("consumers after a calculation") << 0 << true << "3";
    }

    void untouchedEditRefusesAKey() {
        QFETCH(int, edit);
        QFETCH(bool, calculateFirst);
        QFETCH(QString, text);
        QLineEdit* target = edit == 0 ? panel_->consumersEdit() : panel_->areaEdit();
        QCOMPARE(target->cursorPosition(), 0);
        if (calculateFirst) panel_->Calculate();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_X);
        QCOMPARE(target->text(), text);
        QCOMPARE(target->cursorPosition(), 0);
    }

    // A refused keystroke in the middle of the text puts back the text and the caret as they were
    // when the text last was a complete number.
    void refusedKeystrokeRestoresRememberedCaret() {
        QLineEdit* area = panel_->areaEdit();
        Type(area, 3, QStringLiteral("5"));  // "1205", caret 4 remembered
        Type(area, 1, QStringLiteral("x"));  // "1x205": neither, refused
        QCOMPARE(area->text(), QStringLiteral("1205"));
        QCOMPARE(area->cursorPosition(), 4);
        Type(area, 1, QStringLiteral("."));  // "1.205": accepted, caret 2 remembered
        Type(area, 5, QStringLiteral("q"));
        QCOMPARE(area->text(), QStringLiteral("1.205"));
        QCOMPARE(area->cursorPosition(), 2);
        // Backspace goes through the same check: "1205" is fine, "" too (a beginning).
        Type(area, 2, QString());
        QTest::keyClick(area, Qt::Key_Backspace);
        QCOMPARE(area->text(), QStringLiteral("1205"));
    }

    void pasteGoesThroughTheCheck() {
        QLineEdit* area = panel_->areaEdit();
        QApplication::clipboard()->setText(QStringLiteral("7a"));
        area->setFocus();
        area->setCursorPosition(3);
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(area->text(), QStringLiteral("120"));
        QCOMPARE(area->cursorPosition(), 0);

        QApplication::clipboard()->setText(QStringLiteral("-2.5e-1"));
        QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(area->text(), QStringLiteral("-2.5e-1"));

        QApplication::clipboard()->setText(QStringLiteral("5"));
        QLineEdit* consumers = panel_->consumersEdit();
        consumers->setFocus();
        QTest::keyClick(consumers, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(consumers, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(consumers->text(), QStringLiteral("5"));
        QApplication::clipboard()->setText(QStringLiteral("1,5"));
        QTest::keyClick(consumers, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(consumers->text(), QStringLiteral("5"));
        QCOMPARE(consumers->cursorPosition(), 1);
    }

    void dropGoesThroughTheCheck() {
        QLineEdit* extra = panel_->extraPowerEdit();
        auto drop = [extra](const QString& text) {
            auto* mime = new QMimeData;
            mime->setText(text);
            const QPointF at(extra->width() - 5, extra->height() / 2);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(extra, &enter);
            QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(extra, &dropped);
            delete mime;
        };
        drop(QStringLiteral("x1"));
        QCOMPARE(extra->text(), QStringLiteral("0"));
        drop(QStringLiteral("5"));
        QCOMPARE(extra->text(), QStringLiteral("05"));
    }

    // Choices reach the coefficient lookups; the insulation choice also sets the tooltip.
    // Both combo boxes show 192,220,192 on their closed face (not the style's gradient) and in
    // their open list (not grey).
    void comboFaceAndOpenListColour() {
        const QColor input(192, 220, 192);
        for (QComboBox* box : {panel_->regionBox(), panel_->insulationBox()}) {
            box->setCurrentIndex(0);
            const QImage closed = box->grab().toImage();
            // Down the face: left of the text, and (the region's text being short) between the
            // text and the arrow.
            QList<int> columns{2};
            if (box == panel_->regionBox()) {
                columns << closed.width() - 30;
                QVERIFY(box->fontMetrics().horizontalAdvance(box->currentText()) + 10 <
                        columns.last());
            }
            for (int x : columns) {
                for (int y = 3; y < closed.height() - 3; ++y) {
                    QVERIFY2(QColor(closed.pixel(x, y)) == input,
                             qPrintable(QString::asprintf("%d,%d", x, y)));
                }
            }

            QCOMPARE(test::OpenListRowColor(box), input);
        }
    }

    // A list drops below its box, as wide as the box: the insulation lines, wider than that, are
    // cut at its edge as the closed box cuts them. Near the bottom of the screen the list opens
    // above the box instead.
    void listsDropBelowTheirBoxAsWideAsIt_data() {
        QTest::addColumn<int>("box");  // 0 region, 1 insulation
        QTest::addColumn<bool>("nearTheBottom");
        QTest::newRow("region") << 0 << false;
        QTest::newRow("insulation") << 1 << false;
        QTest::newRow("insulation near the bottom") << 1 << true;
    }

    void listsDropBelowTheirBoxAsWideAsIt() {
        QFETCH(int, box);
        QFETCH(bool, nearTheBottom);
        QComboBox* target = box == 0 ? panel_->regionBox() : panel_->insulationBox();
        const QRect screen = target->screen()->availableGeometry();
        if (nearTheBottom) panel_->move(panel_->x(), screen.bottom() - panel_->height() + 10);
        const test::TListPlacement placement = test::OpenListPlacement(target);
        QVERIFY(!placement.list.isEmpty());
        QVERIFY(screen.contains(placement.list));
        QCOMPARE(placement.list.left(), placement.box.left());
        QCOMPARE(placement.list.width(), placement.box.width());
        // The list and the box meet: they may share their border row, the list covers no more.
        if (nearTheBottom) {
            QVERIFY(placement.list.bottom() <= placement.box.top());
            QVERIFY(placement.list.bottom() >= placement.box.top() - 1);
        } else {
            QVERIFY(placement.list.top() >= placement.box.bottom());
            QVERIFY(placement.list.top() <= placement.box.bottom() + 1);
        }
        // Every line in the list, the longest cut at the edge rather than shortened with "...".
        QAbstractItemView* view = target->view();
        QCOMPARE(view->textElideMode(), Qt::ElideNone);
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view->model()->rowCount(), target->count());
    }

    void choicesAndTooltip() {
        panel_->regionBox()->setFocus();
        QTest::keyClick(panel_->regionBox(), Qt::Key_Down);
        QCOMPARE(panel_->regionBox()->currentIndex(), 0);
        QCOMPARE(panel_->regionCoefficients().selected(), 0);
        QTest::keyClick(panel_->regionBox(), Qt::Key_Down);
        QCOMPARE(panel_->regionCoefficients().selected(), 1);
        QCOMPARE(panel_->regionCoefficients().SelectedText(), std::string("0.13"));

        panel_->insulationBox()->setCurrentIndex(3);
        QCOMPARE(panel_->insulationCoefficients().selected(), 3);
        QCOMPARE(panel_->insulationCoefficients().SelectedText(), std::string("1.43"));
        QCOMPARE(panel_->insulationBox()->toolTip(), QString::fromUtf8(kInsulationLines[3]));
        QVERIFY(panel_->insulationBox()->toolTip().endsWith(QLatin1Char(' ')));

        // Calculate copies the choices again by index; nothing chosen clears the lookup.
        panel_->regionBox()->setCurrentIndex(-1);
        panel_->Calculate();
        QCOMPARE(panel_->regionCoefficients().selected(), -1);
        QCOMPARE(panel_->insulationCoefficients().selected(), 3);
    }

    // The calculation reads the edits through their check: a beginning of a number is no value.
    void readsBeginningsAsNoValue() {
        panel_->regionBox()->setCurrentIndex(1);
        panel_->insulationBox()->setCurrentIndex(1);
        ClearByKeys(panel_->extraPowerEdit());
        Type(panel_->extraPowerEdit(), 0, QStringLiteral("1e"));
        ClearByKeys(panel_->consumersEdit());
        panel_->Calculate();
        COMPARE_EXACT(values_->Read(BoilerPowerName()).real(), 7.800000000000001);
        COMPARE_EXACT(values_->Read(TankVolumeName()).real(), 0.0);
        Type(panel_->extraPowerEdit(), 2, QStringLiteral("2"));
        Type(panel_->consumersEdit(), 0, QStringLiteral("007"));
        panel_->Calculate();
        COMPARE_EXACT(values_->Read(BoilerPowerName()).real(), 107.8);
        COMPARE_EXACT(values_->Read(TankVolumeName()).real(), 350.0);
    }

    // Str1 as embedded: Windows-1251, CR LF between the four lines, a NUL at the end, the
    // trailing blank of line 3 kept.
    void insulationTextBlockBytes() {
        QFile file(QStringLiteral(":/Str1"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        std::string expected;
        for (int i = 0; i < 4; ++i) {
            if (i > 0) expected += "\r\n";
            expected += Utf8ToCp1251(kInsulationLines[i]);
        }
        expected += '\0';
        QCOMPARE(bytes.toStdString(), expected);
        QVERIFY(bytes.endsWith(QByteArray(") \0", 3)));
        QCOMPARE(bytes.count("\r\n"), 3);
        QCOMPARE(bytes.count('\n'), 3);
        // "Т" of the first line in Windows-1251.
        QCOMPARE(static_cast<unsigned char>(bytes[0]), 0xD2);
    }

  private:
    std::unique_ptr<TNamedValues> values_;  // the calculation context's, as the window owns it
    TInputPanel* panel_ = nullptr;
};

QTEST_MAIN(TInputPanelTest)
#include "input_panel_test.moc"
