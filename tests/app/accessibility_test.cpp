// What a screen reader is told: every input and result control by its own label inside its
// group's title, the selection window's lists by their titles, read through Qt's accessibility
// interface of the real windows.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "app/main_window.h"
#include "calc/widgets/input_panel.h"
#include "calc/widgets/results_panel.h"
#include "catalogue/widgets/selection_window.h"
#include "catalogue/widgets/table_view.h"

using namespace varguna;

namespace {

struct TAnnounced {
    QString name;
    QStringList labelled_by;  // the texts of what labels it
    QString group;           // the title of the group around it, if any
    QAccessible::Role group_role = QAccessible::NoRole;
};

TAnnounced AnnouncementOf(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) return {};
    TAnnounced a;
    a.name = iface->text(QAccessible::Name);
    for (const auto& relation : iface->relations(QAccessible::Label)) {
        a.labelled_by << relation.first->text(QAccessible::Name);
    }
    if (QAccessibleInterface* parent = iface->parent()) {
        a.group = parent->text(QAccessible::Name);
        a.group_role = parent->role();
    }
    return a;
}

}  // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void inputsAndResultsByTheirLabels() {
        TMainWindow window;
        window.Run();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TInputPanel* in = window.inputPanel();
        TResultsPanel* out = window.resultsPanel();
        const struct {
            QWidget* control;
            const char* label;
            const char* group;
        } cases[] = {
            {in->regionBox(), "Климатический район", "Исходные данные"},
            {in->consumersEdit(), "Количество потребителей горячей воды, человек",
             "Исходные данные"},
            {in->areaEdit(), "Отапливаемая площадь, м2", "Исходные данные"},
            {in->extraPowerEdit(), "Дополнительная мощность на теплообмен (бассейн,итд), кВт",
             "Исходные данные"},
            {in->insulationBox(), "Теплоизоляция помещения (дома)", "Исходные данные"},
            {out->powerBox(), "Мощность котла, кВт", "Результаты расчета"},
            {out->volumeBox(), "Объем бойлера, литров", "Результаты расчета"},
        };
        in->regionBox()->setCurrentIndex(1);
        for (const auto& c : cases) {
            const TAnnounced a = AnnouncementOf(c.control);
            // Labelled by its own label and by the group box around it.
            QCOMPARE(a.labelled_by,
                     (QStringList{QString::fromUtf8(c.label), QString::fromUtf8(c.group)}));
            // On this desktop a combo box's name is its chosen text; the label comes with the
            // relation above. Every other control carries its label as its name too.
            if (!qobject_cast<QComboBox*>(c.control)) QCOMPARE(a.name, QString::fromUtf8(c.label));
            QCOMPARE(a.group, QString::fromUtf8(c.group));
            QCOMPARE(a.group_role, QAccessible::Grouping);
        }
    }

    void selectionListsByTheirTitles() {
        QWidget owner;
        auto* window = new TSelectionWindow(&owner);
        window->ShowWindow(TData::Integer(1));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const TAnnounced suitable = AnnouncementOf(window->suitableList());
        QCOMPARE(suitable.name, QStringLiteral("Котлы подходящие к установке"));
        QCOMPARE(AnnouncementOf(window->fullList()).name, QStringLiteral("Общий перечень котлов"));
    }
};

QTEST_MAIN(TAccessibilityTest)
#include "accessibility_test.moc"
