// The command-line companion and the window compute the same house: the same power and volume
// texts, the same search values and the same suitable boilers in the same order.
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/main_window.h"
#include "app/widgets/desktop_services.h"
#include "app/widgets/flat_button.h"
#include "app/widgets/qt_text.h"
#include "calc/named_values.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/results_panel.h"
#include "catalogue/table_rows.h"
#include "catalogue/widgets/selection_window.h"
#include "catalogue/widgets/table_view.h"

namespace varguna {

class TCompanionMatchesWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the region and insulation as list indices, the area, extra power and
    // consumers as typed texts, the power text the window must show, and the number of suitable
    // boilers, where -1 checks only that both lists agree.
    void sameHouseSameAnswer_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("insulation");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("consumers");
        QTest::addColumn<QString>("power");
        QTest::addColumn<int>("boilers");
        QTest::newRow("central, line 1") << 1 << 1 << "120"
                                         << "0"
                                         << "3"
                                         << "7.8" << 4;
        QTest::newRow("central, line 3") << 1 << 3 << "120"
                                         << "0"
                                         << "3"
                                         << "22.308" << 8;
        QTest::newRow("north, line 2, own inputs") << 0 << 2 << "150.5"
                                                   << "2.5"
                                                   << "4"
                                                   << "20.6503" << -1;
        QTest::newRow("south, line 0, pool") << 2 << 0 << "95"
                                             << "12"
                                             << "1"
                                             << "14.66" << -1;
    }

    // Runs one house through the window and through the companion process, then compares the two
    // field by field.
    void sameHouseSameAnswer() {
        QFETCH(int, region);
        QFETCH(int, insulation);
        QFETCH(QString, area);
        QFETCH(QString, extra);
        QFETCH(QString, consumers);
        QFETCH(QString, power);
        QFETCH(int, boilers);

        // The window: choose, type, calculate, let the band run finish, pick.
        TMainWindow window;
        // These inputs are expected to calculate cleanly, so any call to the box shower records a
        // failure.
        window.setMessageBoxShower(
            [](const QString&, const QString&, TBoxButtons) { QFAIL("no error box expected"); });
        window.Run();
        TInputPanel* input = window.inputPanel();
        input->regionBox()->setCurrentIndex(region);
        input->insulationBox()->setCurrentIndex(insulation);
        // Selecting all and deleting before typing makes the typed text replace the edit's current
        // text rather than add to it. The compare then shows that the edit kept every character.
        for (auto [edit, text] :
             {std::pair{input->areaEdit(), area}, std::pair{input->extraPowerEdit(), extra},
              std::pair{input->consumersEdit(), consumers}}) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, text);
            QCOMPARE(edit->text(), text);
        }
        QTest::mouseClick(window.calculateButton(), Qt::LeftButton);
        TResultsPanel* results = window.resultsPanel();
        // The power text is checked right after the click, so it must be set when the click
        // returns, while the band timer is still running.
        QCOMPARE(results->powerBox()->text(), power);
        // The pick button is tested only once the band timer has stopped. The wait is capped at
        // ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!results->bandTimer()->isActive(), 10000);
        QVERIFY(results->pickButton()->isEnabled());
        QTest::mouseClick(results->pickButton(), Qt::LeftButton);
        // The pick builds the selection window. qobject_cast gives null if it is not a
        // TSelectionWindow, and the check that follows fails the test.
        auto* selection = qobject_cast<TSelectionWindow*>(results->selectionWindow());
        QVERIFY(selection != nullptr);
        const TTableRows& suitable = selection->suitableList()->rows();

        // The companion on the same inputs.
        QProcess cli;
        // The companion gets the same inputs: the list indices as numbers and the edit texts
        // exactly as they were typed.
        cli.start(QStringLiteral(VARGUNA_CLI_PATH),
                  {"calc", "--region", QString::number(region), "--insulation",
                   QString::number(insulation), "--area", area, "--extra", extra, "--consumers",
                   consumers, "--json"});
        // waitForFinished returns false both on a ten-second timeout and when the process did not
        // start.
        QVERIFY(cli.waitForFinished(10000));
        QCOMPARE(cli.exitCode(), 0);
        const QByteArray out = cli.readAllStandardOutput();
        // Numbers are written as the boxes show them.
        QVERIFY2(out.contains("\"power\":" + results->powerBox()->text().toUtf8() + ","), out);
        QVERIFY2(out.contains("\"volume\":" + results->volumeBox()->text().toUtf8() + ","), out);
        const QJsonObject house = QJsonDocument::fromJson(out).object();

        // Each search value is read as an integer, formatted back to text, and compared with the
        // band's CP1251 text at the same place.
        const QJsonArray values = house["search_values"].toArray();
        QCOMPARE(values.size(), static_cast<qsizetype>(results->band().values().size()));
        for (qsizetype i = 0; i < values.size(); ++i) {
            QCOMPARE(QString::number(values[i].toInt()),
                     FromCp1251(results->band().values()[static_cast<std::size_t>(i)]));
        }

        // Rows are compared in order: column 0 against "model", column 1 against "power", column 2
        // against "address".
        const QJsonArray listed = house["boilers"].toArray();
        if (boilers >= 0) QCOMPARE(listed.size(), boilers);
        QCOMPARE(listed.size(), static_cast<qsizetype>(suitable.RowCount()));
        for (int row = 0; row < suitable.RowCount(); ++row) {
            const QJsonObject b = listed[row].toObject();
            QCOMPARE(b["model"].toString(), FromCp1251(*suitable.Get(0, row)));
            QCOMPARE(b["power"].toString(), FromCp1251(*suitable.Get(1, row)));
            QCOMPARE(b["address"].toString(), FromCp1251(*suitable.Get(2, row)));
        }
    }
};

}  // namespace varguna

QTEST_MAIN(varguna::TCompanionMatchesWindowTest)
#include "companion_matches_window_test.moc"
