// The results panel with the real selection window and the built-in catalogue: from the shown
// boiler power to the suitable list, on the offscreen platform with the real band timer.
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/widgets/flat_button.h"
#include "app/widgets/qt_text.h"
#include "calc/named_values.h"
#include "calc/widgets/results_panel.h"
#include "catalogue/widgets/selection_window.h"
#include "catalogue/widgets/table_view.h"

namespace varguna {
namespace {

constexpr int kRunTimeoutMs = 15000;

// The suitable list's rows as "type | power".
QStringList SuitableRows(const TSelectionWindow& window) {
    QStringList rows;
    const TTableView* list = window.suitableList();
    for (std::int32_t r = 0; r < list->RowCount(); ++r) {
        rows << FromCp1251(list->Cell(0, r).text()) + QStringLiteral(" | ") +
                    FromCp1251(list->Cell(1, r).text());
    }
    return rows;
}

const QStringList kRowsForPower7p8 = {
    QStringLiteral("ATON АОГВ -7,5С | 7.5"),
    QStringLiteral("котел ATON АОГВ | 7.0"),
    QStringLiteral("Electrolux GCB 24 Basic X i | 9.3"),
    QStringLiteral("котел ATON | 10.0"),
};

const QStringList kRowsForPower22p308 = {
    QStringLiteral("BAXI SLIM 1.230 iN | 22.1"), QStringLiteral("VITOLA 200 VB2A | 22.0"),
    QStringLiteral("Junkers ZW 23-1 АE | 23.0"), QStringLiteral("Junkers ZS 23-1 АE | 23.0"),
    QStringLiteral("Junkers ZWE24-4MFA | 24.0"), QStringLiteral("VITOLA 200 VB2A | 27.0"),
    QStringLiteral("Junkers ZWE28-4MFA | 28.0"), QStringLiteral("BAXI SLIM 1.300 iN | 29.7"),
};

}  // namespace

class TResultsPanelWindowTest : public QObject {
    Q_OBJECT

  private:
    TNamedValues values_;            // the main window's calculation context
    std::unique_ptr<QWidget> host_;  // the main window's place
    TResultsPanel* panel_ = nullptr;

    // Shows a power as the calculate button would and waits for its band run to end.
    void Calculate(double power) {
        values_.Write(BoilerPowerName(), TData::Real(power));
        values_.Write(TankVolumeName(), TData::Real(150));
        panel_->Update();
        QVERIFY(panel_->bandTimer()->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
    }
    TSelectionWindow* Pick() {
        QTest::mouseClick(panel_->pickButton(), Qt::LeftButton);
        return qobject_cast<TSelectionWindow*>(panel_->selectionWindow());
    }

  private slots:
    void init() {
        values_.Clear();
        host_ = std::make_unique<QWidget>();
        host_->resize(400, 320);
        panel_ = new TResultsPanel(host_.get());
        panel_->setNamedValues(values_);
        host_->show();
        QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    }

    void cleanup() {
        host_.reset();
        panel_ = nullptr;
    }

    void workedExampleShowsFourRows() {
        QVERIFY(panel_->selectionWindow() == nullptr);
        Calculate(7.800000000000001);
        QCOMPARE(panel_->powerBox()->text(), QStringLiteral("7.8"));

        TSelectionWindow* window = Pick();
        QVERIFY(window != nullptr);
        QCOMPARE(window->parentWidget(), host_.get());
        QVERIFY(window->isWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(SuitableRows(*window), kRowsForPower7p8);

        // A second pick clears first: the same four rows, the same window.
        QCOMPARE(Pick(), window);
        QCOMPARE(SuitableRows(*window), kRowsForPower7p8);
    }

    void insulationLine3ShowsEightRows() {
        Calculate(22.308);
        TSelectionWindow* window = Pick();
        QVERIFY(window != nullptr);
        QCOMPARE(SuitableRows(*window), kRowsForPower22p308);
    }

    void newCalculationLeavesTheOpenListUntilTheNextPick() {
        Calculate(7.8);
        TSelectionWindow* window = Pick();
        QVERIFY(window != nullptr);
        QCOMPARE(SuitableRows(*window), kRowsForPower7p8);

        Calculate(22.308);
        QVERIFY(window->isVisible());
        QCOMPARE(SuitableRows(*window), kRowsForPower7p8);

        QCOMPARE(Pick(), window);
        QCOMPARE(SuitableRows(*window), kRowsForPower22p308);
    }

    // Above about 111.67 kW no value can be collected: the pick shows an empty list.
    void bandBeyondTheCounterShowsAnEmptyList() {
        Calculate(7.8);
        TSelectionWindow* window = Pick();
        QVERIFY(window != nullptr);
        QCOMPARE(SuitableRows(*window).size(), 4);
        window->ShowWindow(TData::Integer(0));
        QVERIFY(!window->isVisible());

        Calculate(150);
        QVERIFY(panel_->band().values().empty());
        QVERIFY(panel_->pickButton()->isEnabled());
        QCOMPARE(Pick(), window);
        QVERIFY(window->isVisible());
        QVERIFY(SuitableRows(*window).isEmpty());
    }
};

}  // namespace varguna

QTEST_MAIN(varguna::TResultsPanelWindowTest)
#include "results_panel_window_test.moc"
