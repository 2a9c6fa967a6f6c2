// A label whose bold font shows bold even when the installed face has no bold cut and cannot be
// emboldened (the bitmap-strike "MS Sans Serif"): the text is then drawn twice, one pixel apart,
// and laid out (wrapped) as the regular cut, so that the fixed label boxes hold the lines they
// were made for.
#pragma once

#include <QLabel>
#include <QLineEdit>

namespace varguna {

class TBoldLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TBoldLabel(const QString& text, QWidget* parent = nullptr);

    // True when `font` asks for bold and its face offers no bold cut.
    static bool NeedsOverstrike(const QFont& font);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label of the program's windows: "MS Sans Serif" 8 pt (bold unless asked otherwise), black,
// left-aligned (at the top of its box unless `vertical` says otherwise), wrapped at word
// boundaries within its box. It draws no background of its
// own, so a neighbour it overlaps by a row stays whole on the white panels.
TBoldLabel* MakeProgramLabel(const QString& text, const QRect& geometry, QWidget* parent,
                             bool bold = true, Qt::Alignment vertical = Qt::AlignTop);

// Draws `text` in `font` into `area`; a bold font without a bold cut is overstruck as above.
void DrawBoldAwareText(QPainter& painter, const QFont& font, const QRect& area, int flags,
                       const QString& text);

// A single-line box whose bold text shows bold the same way (for the read-only result boxes).
class TBoldLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TBoldLineEdit(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace varguna
