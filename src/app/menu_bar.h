// The main window's menu bar: the help and agreement items, top-level items with
// no drop-down menus, drawn by the program with a gradient highlight. Choosing an item (a click,
// or Enter on the item highlighted from the keyboard) reports its index.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QMenuBar>

class QPainter;

#include "app/look/menu_look.h"

namespace varguna {

class TMainMenuBar : public QMenuBar {
    Q_OBJECT
  public:
    explicit TMainMenuBar(QWidget* parent = nullptr);

    // The state the next paint draws item `index` in.
    TMenuItemState itemState(int index) const;
    // The colours the items are drawn from.
    TMenuColors colors() const;

    // The menu font is asked for at 4 pt; it is drawn at the smallest size the font is made
    // for, as a bitmap font is.
    static constexpr int kRequestedPointSize = 4;
    static constexpr int kSmallestPointSize = 8;
    // Every item is as tall as the bar, which is never lower than a standard menu bar.
    static constexpr int kMinimumBarHeight = 19;
    // True when the menu font is drawn overstruck (see bold_label.h), every character twice,
    // one pixel apart, and advanced by one pixel more, as the desktop spaces its menu captions.
    bool overstrikesBold() const { return overstrike_; }
    // The width of a caption in the menu font, simulated bold included.
    int captionWidth(const QString& caption) const;

    // Room left and right of each caption, so that neighbouring captions do not run together:
    // one average character of the menu font, as the desktop spaces its menu bar items.
    static int ItemPadding(const QFontMetrics& metrics);

  signals:
    // An item was chosen: 0 the help, 1 the agreement.
    void itemChosen(int index);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SyncKeyboardMode();
    void DrawCaption(QPainter& p, const QRect& r, const QString& caption) const;

    bool pressed_ = false;   // the left button went down on an item and is still down
    bool keyboard_ = false;  // an item is highlighted from the keyboard (Alt, F10)
    bool overstrike_ = false;
};

}  // namespace varguna
