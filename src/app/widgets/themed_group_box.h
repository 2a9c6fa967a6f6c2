// A group box drawn as the desktop's themed group box: a one-pixel frame whose top line runs
// through the middle of the caption, the caption on one line 8 pixels from the left edge over a
// gap in the frame. Children are placed freely relative to the box's top-left corner.
#pragma once

#include <QGroupBox>

namespace varguna {

class TThemedGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit TThemedGroupBox(const QString& title, QWidget* parent = nullptr);

    static constexpr int kCaptionLeft = 8;

    // The frame's rectangle and the caption's rectangle in the box.
    QRect frameRect() const;
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace varguna
