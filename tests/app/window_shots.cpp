// Takes pictures of the program's windows as a user meets them, for the docs/ screenshots and
// for pixel-for-pixel comparisons before and after a change: the main window at start, after a
// calculation (central region, fourth insulation line, default inputs: 22.308 kW), the selection
// window after the pick, and the help and agreement windows. Run it on the platform to check
// (xcb under xvfb-run, or offscreen); the pictures go to the folder given as the argument.
//   window_shots OUTPUT-DIR
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "app/main_window.h"
#include "info/agreement_window.h"
#include "info/help_window.h"
#include "app/widgets/flat_button.h"
#include "calc/widgets/results_panel.h"
#include "app/widgets/program_look.h"

namespace {

void Settle(int ms = 200) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
}

bool Save(QWidget* window, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool ok = window->grab().save(path);
    std::printf("%s %s %dx%d\n", ok ? "wrote" : "FAILED", qPrintable(path), window->width(),
                window->height());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_shots OUTPUT-DIR\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) return 1;
    varguna::ApplyProgramLook(app);

    varguna::TMainWindow window;
    window.Run();
    Settle();
    bool ok = Save(&window, dir, "main-start");

    const QList<QComboBox*> boxes = window.findChildren<QComboBox*>();
    for (QComboBox* box : boxes) box->setCurrentIndex(box->count() == 3 ? 1 : 3);
    QPushButton* calculate = window.calculateButton();
    QWidget* pick = window.resultsPanel()->pickButton();
    QTest::mouseClick(calculate, Qt::LeftButton);
    Settle(600);  // the band timer collects its values and enables the pick button
    QTest::mouseClick(pick, Qt::LeftButton);
    Settle();
    ok &= Save(&window, dir, "main-calculated");
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != &window) ok &= Save(top, dir, "selection");
    }

    window.OnMenuItem(0);
    Settle();
    window.OnMenuItem(1);
    Settle();
    ok &= Save(window.helpWindow(), dir, "help");
    ok &= Save(window.agreementWindow(), dir, "agreement");
    return ok ? 0 : 1;
}
