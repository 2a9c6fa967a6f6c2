/*
 * Detects the info switch, builds the info box, installs Qt's Russian standard texts and runs the
 * main window. RunProgram installs the translation before the window is built, hands the window
 * its address opener and message box shower, calls its run step and then enters the message loop.
 */
#include "app/program_entry.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <cstring>

#include "app/main_window.h"
#include "app/widgets/desktop_services.h"

namespace varguna {

bool IsInfoArgument(int argc, const char* const* argv) {
    return argc > 1 && argv[1] != nullptr && std::strcmp(argv[1], "/ih") == 0;
}

std::unique_ptr<QMessageBox> MakeInfoBox() {
    return MakeMessageBox(QStringLiteral("Сделано на Qt."), QStringLiteral("Qt Info"),
                          TBoxButtons::Ok, nullptr);
}

bool LoadStandardTranslations(QCoreApplication& app, const QString& directory) {
    // Parented to the application, so a released translator is deleted with it; after a failed
    // load the unique_ptr deletes it at once.
    auto translator = std::make_unique<QTranslator>(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), directory)) return false;
    return QCoreApplication::installTranslator(translator.release());
}

bool LoadStandardTranslations(QCoreApplication& app) {
    return LoadStandardTranslations(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

int RunProgram(QApplication& app) {
    LoadStandardTranslations(app);
    TMainWindow window;
    window.setAddressOpener(DesktopAddressOpener());
    window.setMessageBoxShower(DesktopMessageBox());
    window.Run();
    // The loop's own exit code is not passed on: RunProgram returns 0 whatever exec returns.
    app.exec();
    return 0;
}

}  // namespace varguna
