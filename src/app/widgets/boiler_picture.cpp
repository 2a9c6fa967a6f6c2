/*
 * Reads a 32-bit BMP into an image by hand and draws it scaled into the widget. FromBmp32 checks
 * the headers and copies the pixel rows. FitRect works out the centred rectangle that keeps the
 * picture's proportions. paintEvent fills the background and draws the image into that rectangle,
 * and the setters only store a value and schedule a repaint.
 */
#include "app/widgets/boiler_picture.h"

#include <QPainter>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "expr/rounding.h"

namespace varguna {

namespace {

// A pixel coordinate: the program's rounding, as an int.
int RoundToPixel(double x) {
    return static_cast<int>(RoundHalfEven(x));
}

// A little-endian field of a BMP header.
std::uint32_t Field(std::string_view file, std::size_t at, int size) {
    std::uint32_t value = 0;
    // Bytes are taken from the highest down, each shifted in below the last, so the byte at `at`
    // ends lowest: bytes 36 00 00 00 give 54. Every field read lies within the 54 bytes checked
    // first.
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(file[at + static_cast<std::size_t>(i)]);
    }
    return value;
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

QImage TBoilerPicture::FromBmp32(std::string_view file) {
    // The file header (14 bytes), then an info header of at least 40 bytes.
    if (file.size() < 54 || file.substr(0, 2) != "BM") return {};
    const std::uint32_t offset = Field(file, 10, 4);
    const std::uint32_t info_size = Field(file, 14, 4);
    const auto width = static_cast<std::int32_t>(Field(file, 18, 4));
    const auto height = static_cast<std::int32_t>(Field(file, 22, 4));
    const std::uint32_t planes = Field(file, 26, 2);
    const std::uint32_t bits = Field(file, 28, 2);
    const std::uint32_t compression = Field(file, 30, 4);  // 0: uncompressed
    if (info_size < 40 || planes != 1 || bits != 32 || compression != 0) return {};
    // Each side is capped at 16384 pixels, which bounds row_bytes and the image's size; a negative
    // height means rows stored top-down.
    if (width <= 0 || width > 0x4000 || height == 0 || height < -0x4000 || height > 0x4000) {
        return {};
    }
    const int rows = height < 0 ? -height : height;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    // The data must start after both headers and inside the file, and must hold every row.
    // Dividing instead of multiplying rows by row_bytes cannot overflow: width 2 gives 8-byte
    // rows, so 20 bytes after the offset hold 2 rows and a height of 3 is refused. 32-bit rows
    // need no padding.
    if (offset < 14 + info_size || offset > file.size() ||
        (file.size() - offset) / row_bytes < static_cast<std::size_t>(rows)) {
        return {};
    }
    QImage image(width, rows, QImage::Format_RGB32);
    // A null image here means the pixel buffer could not be allocated.
    if (image.isNull()) return {};
    for (int y = 0; y < rows; ++y) {
        // Positive heights store the bottom row first.
        const int stored = height > 0 ? rows - 1 - y : y;
        const char* in = file.data() + offset + static_cast<std::size_t>(stored) * row_bytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if constexpr (std::endian::native == std::endian::little) {
            // Blue, green, red, unused in memory is a little-endian 0xXXRRGGBB: the row as it
            // stands, made opaque.
            std::memcpy(out, in, row_bytes);
            // The stored fourth byte may hold anything, so the alpha byte is forced to 0xFF.
            for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
        } else {
            // On a big-endian host the bytes are read one by one as blue, green, red.
            for (int x = 0; x < width; ++x, in += 4) {
                out[x] = qRgb(static_cast<unsigned char>(in[2]), static_cast<unsigned char>(in[1]),
                              static_cast<unsigned char>(in[0]));
            }
        }
    }
    return image;
}

QRect TBoilerPicture::FitRect(const QSize& view, const QSize& picture) {
    if (picture.isEmpty() || view.isEmpty()) return {};
    // Integer products first, one division: 325 * 140 / 200 is exactly 227.5.
    const bool width_limits = static_cast<long long>(view.width()) * picture.height() <=
                              static_cast<long long>(view.height()) * picture.width();
    const double width =
        width_limits ? view.width()
                     : static_cast<double>(picture.width()) * view.height() / picture.height();
    const double height =
        width_limits ? static_cast<double>(picture.height()) * view.width() / picture.width()
                     : view.height();
    // Each value is rounded on its own. In that example the height 227.5 rounds to 228 and the top
    // offset 36.25 to 36.
    return QRect(RoundToPixel((view.width() - width) / 2),
                 RoundToPixel((view.height() - height) / 2), RoundToPixel(width),
                 RoundToPixel(height));
}

void TBoilerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    if (image_.isNull()) return;
    // The image is nearly always drawn scaled, so it is filtered smoothly rather than by nearest
    // pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitRect(size(), image_.size()), image_);
}

}  // namespace varguna
