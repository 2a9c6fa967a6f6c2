// The program's message boxes: what the box shows and offers, text-only buttons whatever the
// desktop theme gives them, the program's colours under a dark palette, and the desktop shower
// that shows the box modal to the active window.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/widgets/desktop_services.h"
#include "app/widgets/program_look.h"

using namespace varguna;

Q_DECLARE_METATYPE(varguna::TBoxButtons)

namespace {

// A desktop theme that puts its icons on the standard dialog buttons.
class TIconButtonsStyle : public QProxyStyle {
  public:
    TIconButtonsStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* return_data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, return_data);
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_DialogOkButton || icon == SP_DialogCancelButton) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::red);
            return QIcon(pixmap);
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

class TMessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void theBoxAsShown_data() {
        QTest::addColumn<TBoxButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButtons>("standard");
        QTest::newRow("OK") << TBoxButtons::Ok << QMessageBox::StandardButtons(QMessageBox::Ok);
        QTest::newRow("OK and Cancel")
            << TBoxButtons::OkCancel << (QMessageBox::Ok | QMessageBox::Cancel);
    }

    void theBoxAsShown() {
        QFETCH(TBoxButtons, buttons);
        QFETCH(QMessageBox::StandardButtons, standard);
        QApplication::setStyle(new TIconButtonsStyle);
        QApplication::setPalette(QPalette(QColor(50, 50, 50), QColor(36, 36, 36)));
        QWidget owner;
        const auto box = MakeMessageBox(QStringLiteral("Проверьте правильность исходных данных!"),
                                        QStringLiteral("ОШИБКА!!!"), buttons, &owner);
        QCOMPARE(box->text(), QStringLiteral("Проверьте правильность исходных данных!"));
        QCOMPARE(box->windowTitle(), QStringLiteral("ОШИБКА!!!"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), standard);
        QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Ok));
        QCOMPARE(box->parentWidget(), &owner);
        QVERIFY(box->button(QMessageBox::Ok)->text().contains(QStringLiteral("OK")));
        // The theme's icons stay off the buttons; the box keeps the program's light colours.
        for (QAbstractButton* button : box->buttons()) QVERIFY(button->icon().isNull());
        QCOMPARE(box->palette().color(QPalette::Window), ColorFromStored(stored::desktop::kWindow));
        QCOMPARE(box->palette().color(QPalette::WindowText),
                 ColorFromStored(stored::desktop::kText));
        QApplication::setPalette(QPalette());
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    // The desktop's shower: the box is modal to the window active when it shows, and the call
    // returns once it is closed.
    void desktopShowerIsModalToTheActiveWindow() {
        QWidget active;
        active.show();
        active.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&active));
        QWidget* owner = nullptr;
        QString title;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            owner = modal->parentWidget();
            title = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        QTimer::singleShot(10000, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        DesktopMessageBox()(QStringLiteral("А здесь могла быть Ваша РЕКЛАМА!"),
                            QStringLiteral("РЕКЛАМА"), TBoxButtons::Ok);
        QCOMPARE(owner, &active);
        QCOMPARE(title, QStringLiteral("РЕКЛАМА"));
    }
};

QTEST_MAIN(TMessageBoxTest)
#include "message_box_test.moc"
