#include "app/widgets/desktop_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "app/widgets/program_palette.h"

namespace varguna {

TAddressOpener DesktopAddressOpener() {
    return [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
}

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, const QString& caption,
                                            TBoxButtons buttons, QWidget* owner) {
    const auto standard =
        buttons == TBoxButtons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel);
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, text, standard, owner);
    box->setDefaultButton(QMessageBox::Ok);
    // Drawn in the program's colours as its windows are, whatever the desktop's theme.
    ApplyProgramPalette(box.get());
    // A desktop theme may give the standard buttons its icons; the program's buttons carry text.
    for (QAbstractButton* button : box->buttons()) button->setIcon(QIcon());
    return box;
}

TMessageBoxShower DesktopMessageBox() {
    return [](const QString& text, const QString& caption, TBoxButtons buttons) {
        MakeMessageBox(text, caption, buttons, QApplication::activeWindow())->exec();
    };
}

}  // namespace varguna
