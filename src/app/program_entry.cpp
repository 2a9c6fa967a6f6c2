#include "app/program_entry.h"

#include <QApplication>
#include <QMessageBox>
#include <cstring>

#include "app/widgets/desktop_services.h"
#include "app/main_window.h"
#include "app/widgets/qt_text.h"
#include "expr/t_math_parse.h"

namespace varguna {

bool IsInfoArgument(int argc, const char* const* argv) {
    return argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "/ih") == 0;
}

std::unique_ptr<QMessageBox> MakeInfoBox() {
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Qt Info"),
                                         QStringLiteral("Сделано на Qt."), QMessageBox::Ok);
}

int RunProgram(QApplication& app) {
    // An evaluator without an error consumer reports through a real box ("String-Debug"); the
    // load calculation always connects its consumer, so the program itself never shows it.
    TMathParse::SetMessageBoxHook([](const std::string& text, const std::string& caption) {
        ShowMessageBox(FromCp1251(text), FromCp1251(caption), BoxButtons::Ok);
    });
    TClassMainForm_1C48030 window;
    window.setAddressOpener(DesktopAddressOpener());
    window.Run();
    app.exec();
    return 0;
}

}  // namespace varguna
