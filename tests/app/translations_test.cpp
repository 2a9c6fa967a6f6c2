// The standard dialogs in Russian: Qt's own translation of its standard texts, loaded whatever
// the locale, turns the error box's buttons and the edits' context menus Russian; without the
// translation file the program goes on in English and says nothing.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "app/program_entry.h"
#include "app/widgets/desktop_services.h"

using namespace varguna;

namespace {

// The error box as the calculation shows it: OK and Cancel, OK the default.
QStringList ErrorBoxButtons() {
    const auto box = MakeMessageBox(QStringLiteral("Проверьте правильность исходных данных!"),
                                    QStringLiteral("ОШИБКА!!!"), TBoxButtons::OkCancel, nullptr);
    return {box->button(QMessageBox::Ok)->text(), box->button(QMessageBox::Cancel)->text()};
}

QStringList ContextMenuTexts() {
    QLineEdit edit(QStringLiteral("120"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

}  // namespace

class TTranslationsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs first: nothing is installed yet.
    void withoutTheFileEverythingStaysEnglishAndQuiet() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!LoadStandardTranslations(*qApp, QStringLiteral("/nonexistent/translations")));
        QCOMPARE(ErrorBoxButtons(), (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
        QVERIFY(ContextMenuTexts().contains(QStringLiteral("Copy")));
    }

    void theErrorBoxAndContextMenusReadRussian() {
        const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(dir + QStringLiteral("/qtbase_ru.qm"))) {
            QSKIP("qt6-translations-l10n is not installed");
        }
        // An English locale does not matter.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(LoadStandardTranslations(*qApp));
        QCOMPARE(ErrorBoxButtons(), (QStringList{QStringLiteral("OK"), QStringLiteral("Отмена")}));
        const QStringList menu = ContextMenuTexts();
        QVERIFY2(menu.contains(QStringLiteral("Копировать")), qPrintable(menu.join(u'|')));
        QVERIFY(!menu.contains(QStringLiteral("Copy")));
    }
};

QTEST_MAIN(TTranslationsTest)
#include "translations_test.moc"
