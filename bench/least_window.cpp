// The least Qt window of the program's kind, the yardstick of start-up: the bitmap face
// registered, a menu bar, a group box with a label, an edit, a combo box and a button. Nothing
// of the program's own.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString face = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    if (QFile::exists(face)) QFontDatabase::addApplicationFont(face);
    app.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Least window"));
    window.menuBar()->addMenu(QStringLiteral("Помощь"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* box = new QGroupBox(QStringLiteral("Исходные данные"), client);
    box->setGeometry(5, 10, 360, 160);
    auto* label = new QLabel(QStringLiteral("Площадь дома, кв.м"), box);
    label->setGeometry(10, 20, 200, 20);
    auto* edit = new QLineEdit(QStringLiteral("120"), box);
    edit->setGeometry(220, 20, 120, 20);
    auto* combo = new QComboBox(box);
    combo->addItem(QStringLiteral("Центральный"));
    combo->setGeometry(220, 50, 120, 20);
    auto* button = new QPushButton(QStringLiteral("Выполнить расчет"), client);
    button->setGeometry(5, 174, 145, 25);
    window.resize(520, 420);
    window.show();
    return app.exec();
}
