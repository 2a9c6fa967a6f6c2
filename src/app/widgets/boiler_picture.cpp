#include "app/widgets/boiler_picture.h"

#include <QPainter>
#include <cmath>

#include "expr/float_checks.h"

namespace varguna {

namespace {

int RoundHalfEven(double x) {
    return static_cast<int>(varguna::RoundHalfEven(static_cast<long double>(x)));
}

}  // namespace

TBoilerPicture::TBoilerPicture(QWidget* parent) : QWidget(parent) {}

void TBoilerPicture::setImage(const QImage& image) {
    image_ = image;
    update();
}

void TBoilerPicture::setBackground(const QColor& color) {
    background_ = color;
    update();
}

QRect TBoilerPicture::FitRect(const QSize& view, const QSize& picture) {
    if (picture.isEmpty() || view.isEmpty()) return {};
    // Integer products first, one division: 325 * 140 / 200 is exactly 227.5.
    const bool widthLimits = static_cast<long long>(view.width()) * picture.height() <=
                             static_cast<long long>(view.height()) * picture.width();
    const double width =
        widthLimits ? view.width()
                    : static_cast<double>(picture.width()) * view.height() / picture.height();
    const double height =
        widthLimits ? static_cast<double>(picture.height()) * view.width() / picture.width()
                    : view.height();
    return QRect(RoundHalfEven((view.width() - width) / 2),
                 RoundHalfEven((view.height() - height) / 2), RoundHalfEven(width),
                 RoundHalfEven(height));
}

void TBoilerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (image_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitRect(size(), image_.size()), image_);
}

}  // namespace varguna
