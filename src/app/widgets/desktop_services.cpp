#include "app/widgets/desktop_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <utility>

namespace varguna {

namespace {

AddressOpener& Opener() {
    static AddressOpener opener;
    return opener;
}

MessageBoxShower& Shower() {
    static MessageBoxShower shower;
    return shower;
}

}  // namespace

void OpenAddress(const QString& address) {
    if (Opener()) {
        Opener()(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

AddressOpener SetAddressOpener(AddressOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

void ShowMessageBox(const QString& text, const QString& caption, BoxButtons buttons) {
    if (Shower()) {
        Shower()(text, caption, buttons);
        return;
    }
    const auto standard =
        buttons == BoxButtons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel);
    QMessageBox box(QMessageBox::NoIcon, caption, text, standard, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

MessageBoxShower SetMessageBoxShower(MessageBoxShower shower) {
    return std::exchange(Shower(), std::move(shower));
}

}  // namespace varguna
