// The main window's picture of a wall-mounted boiler: the bitmap scaled to fit the view with its
// proportions kept, centred, and the uncovered strips in the view's background colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <string_view>

#include "app/widgets/program_look.h"

namespace varguna {

class TBoilerPicture : public QWidget {
    Q_OBJECT
  public:
    explicit TBoilerPicture(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    void setBackground(const QColor& color);

    // The pixels of an uncompressed 32-bit BMP file (rows bottom-up or top-down, B G R and an
    // unused byte per pixel) as an opaque RGB32 image, copied row by row without an image reader;
    // a null image for anything else.
    static QImage FromBmp32(std::string_view file);

    // Where a picture of `picture` size is drawn in a view of `view` size: scaled to fit with its
    // proportions kept, sizes rounded half to even, centred.
    static QRect FitRect(const QSize& view, const QSize& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    QColor background_ = ColorFromStored(stored::kWhite);
};

}  // namespace varguna
