// The results panel with its real 10 ms band timer, on the offscreen platform. The selection
// window is replaced by a sink that writes down the operations it receives.
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/widgets/flat_button.h"
#include "calc/named_values.h"
#include "calc/widgets/results_panel.h"
#include "expr/conversions.h"

namespace varguna {
namespace {

// A run of 130 ticks lasts about 1.3 s; wait far longer before calling it a failure.
constexpr int kRunTimeoutMs = 15000;

// Shared between the factory lambda in init() and every sink it builds, so the test can read what
// was recorded even though the panel owns the sink: the calls in arrival order, how many sinks
// were built and the widget passed to the last build.
struct TSinkLog {
    QStringList calls;
    int built = 0;
    QWidget* owner = nullptr;
};

// Turns each sink operation into one line of text in the shared log, in the format PickCalls
// builds, so a whole pick can be compared as a single list.
class TRecordingSink : public TSelectionSink {
  public:
    explicit TRecordingSink(std::shared_ptr<TSinkLog> log) : log_(std::move(log)) {}
    void ClearSuitable() override { log_->calls << QStringLiteral("clear"); }
    void Search(const TData& value) override {
        log_->calls << QStringLiteral("search %1 (%2)")
                           .arg(QString::fromStdString(ValueAsText(value)))
                           .arg(QString::fromLatin1(KindName(value.kind())));
    }
    void ShowWindow(const TData& value) override {
        log_->calls << QStringLiteral("show %1").arg(QString::fromLatin1(KindName(value.kind())));
    }

  private:
    std::shared_ptr<TSinkLog> log_;
};

// Counts the enabled-state changes of a widget.
class TEnabledChanges : public QObject {
  public:
    explicit TEnabledChanges(QWidget* watched) { watched->installEventFilter(this); }
    // Counts only EnabledChange events and returns false, so every event still reaches the watched
    // widget unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) ++count;
        return false;
    }
    int count = 0;
};

// Expected log of one pick: clear, one search per value in order, then show; for {"7", "8"} that
// is clear, search 7 (String), search 8 (String), show NULL.
QStringList PickCalls(const QStringList& values) {
    QStringList calls{QStringLiteral("clear")};
    for (const QString& v : values) calls << QStringLiteral("search %1 (String)").arg(v);
    calls << QStringLiteral("show NULL");
    return calls;
}

// Decimal strings from `from` to `to` inclusive, so Range(7, 10) gives 7, 8, 9, 10, and the list
// is empty when from exceeds to.
QStringList Range(int from, int to) {
    QStringList out;
    for (int v = from; v <= to; ++v) out << QString::number(v);
    return out;
}

// Copies the band's collected values into a QStringList so they compare directly with Range().
QStringList BandValues(const TSearchBand& band) {
    QStringList out;
    for (const std::string& v : band.values()) out << QString::fromStdString(v);
    return out;
}

}  // namespace

class TResultsPanelTest : public QObject {
    Q_OBJECT

  private:
    // A main-window stand-in holding a fresh panel.
    TNamedValues values_;  // the main window's calculation context
    // Parent of the panel, so resetting it in cleanup() also deletes the panel that panel_ points
    // at.
    std::unique_ptr<QWidget> host_;
    TResultsPanel* panel_ = nullptr;
    // Replaced in each init(); the sinks built during a test hold their own reference to it.
    std::shared_ptr<TSinkLog> log_;

    void WriteResults(const TData& power, const TData& volume) {
        values_.Write(BoilerPowerName(), power);
        values_.Write(TankVolumeName(), volume);
    }
    void ClickPick() { QTest::mouseClick(panel_->pickButton(), Qt::LeftButton); }

  private slots:
    // Runs before each test: a cleared context, a new log, and a new host with a panel whose sink
    // factory counts builds, records the owner and returns a recording sink.
    void init() {
        values_.Clear();
        log_ = std::make_shared<TSinkLog>();
        host_ = std::make_unique<QWidget>();
        host_->resize(400, 320);
        // The lambda captures this copy of the pointer, so the log lives as long as the lambda
        // does.
        auto log = log_;
        panel_ = new TResultsPanel(host_.get(), [log](QWidget* owner) {
            ++log->built;
            log->owner = owner;
            return std::make_unique<TRecordingSink>(log);
        });
        panel_->setNamedValues(values_);
        host_->show();
        QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    }

    void cleanup() {
        host_.reset();
        // panel_ was deleted together with its parent host; nulling it keeps the old pointer from
        // reaching the next test.
        panel_ = nullptr;
    }

    void startsIdleWithItsFixedLook() {
        QCOMPARE(panel_->title(), QStringLiteral("Результаты расчета"));
        QCOMPARE(panel_->geometry(), QRect(5, 200, 372, 99));
        QCOMPARE(panel_->palette().color(QPalette::Window), QColor(255, 255, 255));

        QCOMPARE(panel_->powerLabel()->text(), QStringLiteral("Мощность котла, кВт"));
        QCOMPARE(panel_->powerLabel()->geometry(), QRect(10, 18, 138, 17));
        QVERIFY(panel_->powerLabel()->font().bold());
        QCOMPARE(panel_->volumeLabel()->text(), QStringLiteral("Объем бойлера, литров"));
        QCOMPARE(panel_->volumeLabel()->geometry(), QRect(195, 18, 157, 17));

        QCOMPARE(panel_->powerBox()->geometry(), QRect(10, 40, 165, 20));
        QCOMPARE(panel_->volumeBox()->geometry(), QRect(195, 40, 165, 20));
        for (QLineEdit* box : {panel_->powerBox(), panel_->volumeBox()}) {
            QCOMPARE(box->text(), QStringLiteral("0"));
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->font().pointSize(), 10);
            QVERIFY(box->font().bold());
            QCOMPARE(box->palette().color(QPalette::Base), QColor(166, 202, 240));
            QVERIFY(box->alignment() & Qt::AlignLeft);
        }

        TFlatButton* pick = panel_->pickButton();
        QCOMPARE(pick->text(), QStringLiteral("Подобрать марку котла"));
        QCOMPARE(pick->geometry(), QRect(10, 65, 350, 20));
        QVERIFY(!pick->isEnabled());
        QCOMPARE(pick->drawState(), TFlatButton::TState::Disabled);
        QCOMPARE(pick->textColor(), QColor(255, 0, 0));
        QCOMPARE(pick->frameColor(), QColor(128, 128, 128));
        QCOMPARE(pick->faceColor(), QColor(239, 239, 239));  // the light button face
        QVERIFY(pick->font().bold());
        QCOMPARE(pick->font().pointSize(), 8);
        QCOMPARE(pick->cursor().shape(), Qt::PointingHandCursor);

        // The initial "0" was the swallowed first notice: no run, and nothing happens later.
        QVERIFY(!panel_->bandTimer()->isActive());
        // A 100 ms wait spans ten intervals of the 10 ms timer, so a run that started late would
        // show up here.
        QVERIFY(!panel_->band().running());
        QTest::qWait(100);
        QVERIFY(!panel_->bandTimer()->isActive());
        QCOMPARE(panel_->band().counter(), 0);
        // No pick has happened yet, so the factory has not run and no selection window exists.
        QCOMPARE(log_->built, 0);
        QVERIFY(panel_->selectionWindow() == nullptr);
    }

    // The default inputs with the central region: 7.8 kW and 150 litres.
    void workedExampleCollectsAndPicks() {
        QCOMPARE(panel_->bandTimer()->interval(), 10);
        // The written power is slightly off 7.8; the box shows it as "7.8".
        WriteResults(TData::Real(7.800000000000001), TData::Real(150));
        panel_->Update();
        QCOMPARE(panel_->powerBox()->text(), QStringLiteral("7.8"));
        QCOMPARE(panel_->volumeBox()->text(), QStringLiteral("150"));
        // The run has started before Update() returned; the first tick comes later.
        QVERIFY(panel_->bandTimer()->isActive());
        QCOMPARE(panel_->band().remainingTicks(), 10);
        QVERIFY(panel_->band().values().empty());

        // The timer stops when the run ends; for 7.8 kW the band then holds 7 to 10, and the pick
        // button is enabled with its normal look.
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        QCOMPARE(BandValues(panel_->band()), Range(7, 10));
        QVERIFY(panel_->pickButton()->isEnabled());
        QCOMPARE(panel_->pickButton()->drawState(), TFlatButton::TState::Normal);

        // The first pick builds the sink once, with the host as its owner, and sends the four
        // values.
        ClickPick();
        QCOMPARE(log_->calls, PickCalls(Range(7, 10)));
        QCOMPARE(log_->built, 1);
        QCOMPARE(log_->owner, host_.get());

        // A second pick sends the same sequence to the same window, clear first.
        log_->calls.clear();
        ClickPick();
        QCOMPARE(log_->calls, PickCalls(Range(7, 10)));
        QCOMPARE(log_->built, 1);
    }

    void insulationLine3CollectsTwentyToTwentyNine() {
        WriteResults(TData::Real(22.308), TData::Real(150));
        panel_->Update();
        QCOMPARE(panel_->powerBox()->text(), QStringLiteral("22.308"));
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        QCOMPARE(BandValues(panel_->band()), Range(20, 29));
        ClickPick();
        QCOMPARE(log_->calls, PickCalls(Range(20, 29)));
    }

    // No region or insulation chosen gives 0; a power never written shows as an empty box.
    void zeroPowerRunsEndlesslyWithTheButtonDisabled_data() {
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("shown");
        QTest::newRow("power 0") << true << QStringLiteral("0");
        QTest::newRow("never written") << false << QString();
    }
    void zeroPowerRunsEndlesslyWithTheButtonDisabled() {
        QFETCH(bool, written);
        QFETCH(QString, shown);
        // In the never-written row the context stays as cleared by init().
        if (written) WriteResults(TData::Real(0), TData::Real(0));
        // The box already shows "0": the first update starts a run all the same.
        panel_->Update();
        QCOMPARE(panel_->powerBox()->text(), shown);
        QVERIFY(panel_->bandTimer()->isActive());
        // A zero power gives a run length of 0, yet the timer keeps running.
        QCOMPARE(panel_->band().runLength(), 0);

        // Past the counter's first wrap: one "0" collected, still running, never enabled.
        TEnabledChanges changes(panel_->pickButton());
        QTRY_VERIFY_WITH_TIMEOUT(panel_->band().values().size() >= 1, kRunTimeoutMs);
        QCOMPARE(BandValues(panel_->band()).first(), QStringLiteral("0"));
        QVERIFY(panel_->bandTimer()->isActive());
        QVERIFY(!panel_->pickButton()->isEnabled());
        QCOMPARE(changes.count, 0);

        // An enabled button is disabled again by the next zero run.
        WriteResults(TData::Real(7.8), TData::Real(150));
        panel_->Update();
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        QVERIFY(panel_->pickButton()->isEnabled());
        // After a 7.8 kW run has enabled the button, a zero run disables it again while its timer
        // stays active.
        WriteResults(TData::Real(0), TData::Real(0));
        panel_->Update();
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->pickButton()->isEnabled(), kRunTimeoutMs);
        QVERIFY(panel_->bandTimer()->isActive());
    }

    void updateRestartsTheRunAndKeepsTheTimer() {
        WriteResults(TData::Real(100), TData::Real(150));
        panel_->Update();
        // Power 100 gives a run long enough to be caught midway, after at least 20 ticks.
        QTRY_VERIFY_WITH_TIMEOUT(panel_->band().counter() >= 20, kRunTimeoutMs);
        // Kept to show, after the restart below, that the timer still has this id.
        const int timer_id = panel_->bandTimer()->timerId();
        QVERIFY(timer_id > 0);

        // A restart during a run: same timer, counter and list reset.
        WriteResults(TData::Real(7.8), TData::Real(150));
        panel_->Update();
        QCOMPARE(panel_->bandTimer()->timerId(), timer_id);
        // The restart resets the counter and clears the values at once, before any tick of the new
        // run.
        QCOMPARE(panel_->band().counter(), 0);
        QVERIFY(panel_->band().values().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        QCOMPARE(BandValues(panel_->band()), Range(7, 10));

        // The same power shown again starts the run again.
        panel_->Update();
        QCOMPARE(panel_->powerBox()->text(), QStringLiteral("7.8"));
        QVERIFY(panel_->bandTimer()->isActive());
        QVERIFY(panel_->band().values().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        QCOMPARE(BandValues(panel_->band()), Range(7, 10));
    }

    void pickDuringARunSendsTheValuesSoFar() {
        WriteResults(TData::Real(100), TData::Real(150));
        panel_->Update();
        QTRY_VERIFY_WITH_TIMEOUT(panel_->band().values().size() >= 2, kRunTimeoutMs);
        // so_far is read just before the click: the pick sends only what has been collected by
        // then, while the run itself goes on to its full band of 90 to 100.
        const QStringList so_far = BandValues(panel_->band());
        ClickPick();
        QCOMPARE(log_->calls, PickCalls(so_far));
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        QCOMPARE(BandValues(panel_->band()), Range(90, 100));
    }

    void newCalculationSendsNothingUntilTheNextPick() {
        WriteResults(TData::Real(7.8), TData::Real(150));
        panel_->Update();
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        ClickPick();
        const QStringList first_pick = log_->calls;

        // After a pick, a new calculation runs its band without sending anything to the sink: the
        // log stays as the first pick left it, and only the next pick sends 22 to 32 for 25 kW.
        WriteResults(TData::Real(25), TData::Real(200));
        panel_->Update();
        QCOMPARE(panel_->volumeBox()->text(), QStringLiteral("200"));
        QTRY_VERIFY_WITH_TIMEOUT(!panel_->bandTimer()->isActive(), kRunTimeoutMs);
        QCOMPARE(log_->calls, first_pick);

        log_->calls.clear();
        ClickPick();
        QCOMPARE(log_->calls, PickCalls(Range(22, 32)));
    }
};

}  // namespace varguna

// QTEST_MAIN builds the application and runs each private slot as a test, with init() before each
// test and cleanup() after it.
QTEST_MAIN(varguna::TResultsPanelTest)
#include "results_panel_test.moc"
