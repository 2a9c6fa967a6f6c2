// The input panel's drop-down lists: the closed face and the open list in one flat colour, with
// the frame, arrow and text as the desktop's themed combo box draws them. The list drops below
// the box, as wide as it, its long lines cut at its edge as the box cuts its text.
#pragma once

#include <QColor>
#include <QComboBox>

namespace varguna {

class TInputComboBox : public QComboBox {
    Q_OBJECT
  public:
    TInputComboBox(const QColor& face, QWidget* parent);

    QColor faceColor() const { return face_; }

    void showPopup() override;

  private:
    void PrepareList();

    QColor face_;
    bool list_prepared_ = false;
};

}  // namespace varguna
