// Bold without a bold cut. The bitmap-strike "MS Sans Serif" has no bold face and cannot be
// emboldened, so the desktop overstrikes it: the regular cut drawn twice, one pixel apart. Every
// bold text of the program (labels, result boxes, the pick button, the menu captions) is decided
// and drawn here, by one rule.
#pragma once

#include <QLabel>

#include "app/widgets/sunken_edit.h"

namespace varguna {

// True when `font` asks for bold and is drawn without a bold cut: its face has no bold style and
// is not an outline face the font engine emboldens, or it is the scalable stand-in for the bitmap
// face on a scaled screen (overstruck as the bitmap face is, so that the text keeps its layout).
bool NeedsOverstrike(const QFont& font);

// How an overstruck text advances: as the regular cut (labels, boxes and buttons, whose fixed
// boxes hold the lines they were made for), or one pixel wider per character for the overstrike
// (the menu bar, as the desktop spaces its captions).
enum class TOverstrikeAdvance { Regular, Widened };

// The font an overstruck text is laid out and drawn in: the regular cut of `font`, widened by one
// pixel per character when asked.
QFont OverstrikeFont(const QFont& font, TOverstrikeAdvance advance = TOverstrikeAdvance::Regular);

// Draws `text` in `font` into `area` with the painter's pen; a bold font that needs it is drawn
// overstruck: in OverstrikeFont at `area` and again one pixel to the right.
void DrawBoldAwareText(QPainter& painter, const QFont& font, const QRect& area, int flags,
                       const QString& text, TOverstrikeAdvance advance = TOverstrikeAdvance::Regular);

// A label whose bold font shows bold the same way (wrapped as the regular cut).
class TBoldLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TBoldLabel(const QString& text, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label of the program's windows: "MS Sans Serif" 8 pt (bold unless asked otherwise), black,
// left-aligned (at the top of its box unless `vertical` says otherwise), wrapped at word
// boundaries within its box. It draws no background of its
// own, so a neighbour it overlaps by a row stays whole on the white panels.
TBoldLabel* MakeProgramLabel(const QString& text, const QRect& geometry, QWidget* parent,
                             bool bold = true, Qt::Alignment vertical = Qt::AlignTop);

// Links a label to the control it names: the label becomes the control's buddy and its text the
// control's accessible name, so that a screen reader announces the control by it (after the
// title of the group the control sits in). Nothing visible changes.
void LinkLabel(QLabel* label, QWidget* control);

// A single-line box whose bold text shows bold the same way (for the read-only result boxes).
class TBoldLineEdit : public TSunkenLineEdit {
    Q_OBJECT
  public:
    explicit TBoldLineEdit(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace varguna
