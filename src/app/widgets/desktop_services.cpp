#include "app/widgets/desktop_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <utility>

namespace varguna {

namespace {

MessageBoxShower& Shower() {
    static MessageBoxShower shower;
    return shower;
}

}  // namespace

AddressOpener DesktopAddressOpener() {
    return [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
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
