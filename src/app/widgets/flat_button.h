// A button that draws itself flat: face fill, a one-pixel frame at rest, a raised edge while the
// mouse is over it, a sunken edge while pressed, the caption centred on one line (embossed when
// disabled). Used for the site buttons and the pick button.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include "app/widgets/program_look.h"

namespace varguna {

class TFlatButton : public QAbstractButton {
    Q_OBJECT
  public:
    enum class TState { Normal, Hot, Pressed, Disabled };

    explicit TFlatButton(const QString& caption, QWidget* parent = nullptr);

    void setFaceColor(const QColor& c);
    void setFrameColor(const QColor& c);
    void setTextColor(const QColor& c);
    QColor faceColor() const { return face_; }
    QColor frameColor() const { return frame_; }
    QColor textColor() const { return text_; }

    // The state the next paint draws.
    TState drawState() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QColor face_ = ColorFromStored(stored::kSiteFace);
    QColor frame_ = ColorFromStored(stored::kSiteFrame);
    QColor text_ = ColorFromStored(stored::kBlack);
    bool hot_ = false;
};

// The site button of the main window and the selection window: "Лорвента" in "Palatino Linotype"
// 10 pt on the site face, framed in the site frame colour, with its tooltip.
TFlatButton* MakeSiteButton(const QRect& geometry, QWidget* parent);

}  // namespace varguna
