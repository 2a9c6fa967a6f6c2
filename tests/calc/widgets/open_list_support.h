// Shared by the tests that look at an input list while it is open.
#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QtTest>

namespace varguna::test {

// Opens the list of `box`, grabs it and gives the colour in the left margin of its last row (not
// the current one, so neither highlighted nor holding text there); an invalid colour when the
// list does not show. The list is closed again.
inline QColor OpenListRowColor(QComboBox* box) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitForWindowExposed(list->window())) return {};
    const QImage open = list->window()->grab().toImage();
    const QRect row = list->visualRect(list->model()->index(box->count() - 1, 0));
    const QPoint point =
        list->viewport()->mapTo(list->window(), QPoint(row.left() + 2, row.center().y()));
    const QColor color(open.pixel((QPointF(point) * open.devicePixelRatio()).toPoint()));
    box->hidePopup();
    return color;
}

// Where the open list of `box` stands on the screen, in logical pixels, beside the box's own
// place; the list is closed again. An empty list rectangle when the list does not show.
struct TListPlacement {
    QRect box;
    QRect list;
};
inline TListPlacement OpenListPlacement(QComboBox* box) {
    box->showPopup();
    QWidget* list = box->view()->window();
    const bool shown = QTest::qWaitForWindowExposed(list);
    const TListPlacement placement{QRect(box->mapToGlobal(QPoint(0, 0)), box->size()),
                                   shown ? list->geometry() : QRect()};
    box->hidePopup();
    return placement;
}

}  // namespace varguna::test
