// Варгуна: boiler power and hot-water tank volume for a small house.
#include <QApplication>
#include <QMessageBox>

#include "app/program_entry.h"
#include "app/start_up_warm_up.h"
#include "app/widgets/program_look.h"

int main(int argc, char** argv) {
    // Only the first argument counts, looked at before Qt takes its own options out of the list.
    const bool info = varguna::IsInfoArgument(argc, argv);
    // The program draws its own menu bar: no asking the desktop for a global one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // The session bus is connected on a second thread while the window is built.
    varguna::TStartUpWarmUp warm_up;
    warm_up.ConnectSessionBus();
    varguna::ApplyProgramLook(app);
    if (info) {
        varguna::MakeInfoBox()->exec();
        return 0;
    }
    return varguna::RunProgram(app);
}
