// A storm of random keystrokes on the real main window: digits, signs, points, exponent letters,
// commas, Latin and Cyrillic letters, blanks, Backspace, Delete, Home, End, arrows, selections,
// cut, undo and pastes of random text through the clipboard, typed into the three number edits
// of the input panel, with the region and insulation chosen and the calculate button pressed
// every few hundred keys. After every key the edit holds a number or the beginning of one; after
// every calculation the power and volume boxes hold texts that read back as finite numbers.
//
// The seed is fixed by default and printed; VARGUNA_STORM_SEED=<number> picks another (a run
// replays with its seed), VARGUNA_STORM_KEYS=<number>
// changes its length.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/widgets/desktop_services.h"
#include "app/widgets/qt_text.h"
#include "calc/edit_check.h"
#include "calc/named_values.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/results_panel.h"
#include "expr/conversions.h"

using namespace varguna;

namespace {

// Characters a user might type: the number characters weigh most, then everything else.
const QString kNumberChars = QStringLiteral("01234567890123456789+-..eE, ");
const QString kOtherChars = QStringLiteral(
    "abcdxyzABCXYZ_%*/()!?;:\"'\\\tабвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЕЁЖЗЙКЛОРСЯ№€");

qulonglong SeedFromEnvironment() {
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("VARGUNA_STORM_SEED").toULongLong(&ok);
    if (ok) return seed;
    // A fixed default, so that a failing run in CI replays as it stands.
    return 20261213;
}

int KeysFromEnvironment() {
    bool ok = false;
    const int keys = qEnvironmentVariableIntValue("VARGUNA_STORM_KEYS", &ok);
    return ok && keys > 0 ? keys : 20000;
}

}  // namespace

class TKeystrokeStormTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        boxes_ = 0;
        window_ = new TMainWindow;
        window_->setMessageBoxShower(
            [this](const QString& text, const QString& caption, TBoxButtons) {
                // Only the calculation's own box may appear, and only after a press of the
                // button.
                QCOMPARE(caption, QStringLiteral("ОШИБКА!!!"));
                QCOMPARE(text, QStringLiteral("Проверьте правильность исходных данных!"));
                QVERIFY(calculating_);
                ++boxes_;
            });
        window_->Run();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanup() {
        delete window_;
        window_ = nullptr;
    }

    // The storm needs a working clipboard paste; make sure the platform gives one.
    void pasteReachesTheEdit() {
        QLineEdit* edit = window_->inputPanel()->areaEdit();
        edit->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("45"));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("12045"));
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("12045"));  // refused as a whole
    }

    void storm() {
        const qulonglong seed = SeedFromEnvironment();
        const int keys = KeysFromEnvironment();
        qInfo("keystroke storm: seed %llu, %d keys (VARGUNA_STORM_SEED=%llu replays it)", seed,
              keys, seed);
        std::mt19937_64 random(seed);
        auto below = [&random](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };

        TInputPanel* panel = window_->inputPanel();
        struct TTarget {
            QLineEdit* edit;
            TNumberForm form;
            const char* name;
        };
        const TTarget targets[] = {
            {panel->consumersEdit(), TNumberForm::Integer, "consumers"},
            {panel->areaEdit(), TNumberForm::Real, "area"},
            {panel->extraPowerEdit(), TNumberForm::Real, "extra power"},
        };
        QComboBox* combos[] = {panel->regionBox(), panel->insulationBox()};

        auto random_char = [&]() -> QChar {
            const QString& set = below(10) < 7 ? kNumberChars : kOtherChars;
            return set[below(static_cast<int>(set.size()))];
        };
        auto random_text = [&]() {
            QString text;
            const int n = below(9);
            for (int i = 0; i < n; ++i) text += below(8) == 0 ? QChar(u'\n') : random_char();
            return text;
        };

        int calculations = 0, pastes = 0;
        int current = 0;
        int next_calculation = 100 + below(400);
        std::string last_key;
        for (int k = 0; k < keys; ++k) {
            if (below(20) == 0) {
                current = below(3);
                targets[current].edit->setFocus();
            }
            QLineEdit* edit = targets[current].edit;
            const int kind = below(100);
            if (kind < 55) {
                const QChar c = random_char();
                last_key = ToCp1251(QString(c));
                if (c.unicode() < 0x80 && c != u'\t') {
                    QTest::keyClick(edit, c.toLatin1());
                } else {
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                }
            } else if (kind < 65) {
                last_key = "Backspace";
                QTest::keyClick(edit, Qt::Key_Backspace);
            } else if (kind < 71) {
                last_key = "Delete";
                QTest::keyClick(edit, Qt::Key_Delete);
            } else if (kind < 74) {
                last_key = "Home";
                QTest::keyClick(edit, Qt::Key_Home,
                                below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            } else if (kind < 77) {
                last_key = "End";
                QTest::keyClick(edit, Qt::Key_End,
                                below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            } else if (kind < 83) {
                last_key = "Left";
                QTest::keyClick(edit, Qt::Key_Left,
                                below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            } else if (kind < 89) {
                last_key = "Right";
                QTest::keyClick(edit, Qt::Key_Right,
                                below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            } else if (kind < 96) {
                const QString text = random_text();
                last_key = "paste " + ToCp1251(text);
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                ++pastes;
            } else if (kind < 97) {
                last_key = "Ctrl+A";
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                if (below(2)) {
                    last_key = "Ctrl+A, Backspace";
                    QTest::keyClick(edit, Qt::Key_Backspace);
                }
            } else if (kind < 98) {
                last_key = "Ctrl+X";
                QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
            } else if (kind < 99) {
                last_key = "Ctrl+Z";
                QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            } else {
                QComboBox* combo = combos[below(2)];
                last_key = "combo";
                QTest::keyClick(combo, below(2) ? Qt::Key_Down : Qt::Key_Up);
            }

            for (const TTarget& t : targets) {
                const std::string text = ToCp1251(t.edit->text());
                if (!PassesForm(t.form, text) && !IsNumberBeginning(t.form, text)) {
                    QFAIL(qPrintable(
                        QStringLiteral("key %1 (%2) left the %3 edit holding '%4'; seed %5")
                            .arg(k)
                            .arg(FromCp1251(last_key))
                            .arg(QLatin1String(t.name))
                            .arg(t.edit->text())
                            .arg(seed)));
                }
            }

            if (k == next_calculation || k == keys - 1) {
                next_calculation = k + 100 + below(400);
                Calculate(seed, k);
                if (QTest::currentTestFailed()) return;
                ++calculations;
            }
        }
        qInfo("keystroke storm: %d keys, %d pastes, %d calculations, %d error boxes", keys, pastes,
              calculations, boxes_);
        QVERIFY(calculations >= keys / 500);
    }

  private:
    void Calculate(qulonglong seed, int key) {
        calculating_ = true;
        QTest::mouseClick(window_->calculateButton(), Qt::LeftButton);
        calculating_ = false;
        TResultsPanel* results = window_->resultsPanel();
        for (QLineEdit* box : {results->powerBox(), results->volumeBox()}) {
            const QString text = box->text();
            const QString where =
                QStringLiteral("box '%1' after key %2; seed %3").arg(text).arg(key).arg(seed);
            QVERIFY2(!text.contains(QLatin1String("inf"), Qt::CaseInsensitive) &&
                         !text.contains(QLatin1String("nan"), Qt::CaseInsensitive),
                     qPrintable(where));
            double value = 0;
            try {
                value = TextToReal(ToCp1251(text));
            } catch (const TFloatError&) {
                QFAIL(qPrintable(QStringLiteral("overflow reading ") + where));
            }
            QVERIFY2(std::isfinite(value), qPrintable(where));
            // The text is the program's number format of a finite value; the lenient reading
            // can be a few units off in the last of its 15 digits for long texts, not more.
            if (!text.isEmpty()) {
                const double shown = TextToReal(RealToText(value));
                QVERIFY2(std::fabs(shown - value) <= 1e-12 * std::fabs(value), qPrintable(where));
            }
        }
        // Let the band timer run a little between bursts of keys.
        QCoreApplication::processEvents();
    }

    TMainWindow* window_ = nullptr;
    int boxes_ = 0;
    bool calculating_ = false;
};

QTEST_MAIN(TKeystrokeStormTest)
#include "keystroke_storm_test.moc"
