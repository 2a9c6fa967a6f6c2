#include "app/program_entry.h"

#include <QApplication>
#include <QMessageBox>
#include <cstring>

#include "app/main_window.h"

namespace varguna {

bool IsInfoArgument(int argc, const char* const* argv) {
    return argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "/ih") == 0;
}

std::unique_ptr<QMessageBox> MakeInfoBox() {
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Qt Info"),
                                         QStringLiteral("Сделано на Qt."), QMessageBox::Ok);
}

int RunProgram(QApplication& app) {
    TClassMainForm_1C48030 window;
    window.Run();
    app.exec();
    return 0;
}

}  // namespace varguna
