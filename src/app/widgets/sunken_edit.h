// The edits' frame: the classic sunken client edge, two pixels deep, in the program's fixed
// colours (the desktop's themed frame would draw a flat, rounded outline instead).
#pragma once

#include <QLineEdit>

class QPainter;
class QRect;

namespace varguna {

// Draws the edge into the outer two pixels of `rect`: the shadow and, inside it, the dark shadow
// along the top and left; the highlight and, inside it, the light along the bottom and right.
// Each line is one logical pixel, so the edge grows with a scaled screen.
void DrawSunkenClientEdge(QPainter& painter, const QRect& rect);

// A single-line edit framed by the sunken client edge (the input edits and the result boxes).
class TSunkenLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TSunkenLineEdit(QWidget* parent = nullptr);

  protected:
    // The edit draws its background and text as usual, the edge over its outer two pixels.
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace varguna
