// Build step: draws the main window's pictures. BITMAP0 is a 200 x 325 picture of a wall-mounted
// gas boiler on white, written as a 32-bit BMP; ICON0 is the 32 x 32 program icon (a small boiler
// with its flame), written as PNG. Given a third path, it also draws the same icon at each size the
// desktop's icon theme asks for, into DIR/NxN/apps/varguna.png.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

// Appends the low `bytes` bytes of value, least significant first, as BMP header fields are
// stored. For example, 54 in 4 bytes gives 36 00 00 00.
void PutLe(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An uncompressed 32 bits-per-pixel BMP, rows stored bottom-up as B, G, R, 0.
bool WriteBmp32(const QImage& source, const QString& path) {
    // RGB32 makes each scan line an array of QRgb values, which the loop below reads.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // With 4-byte pixels every row is a multiple of four bytes, so no row padding is needed. 200 x
    // 325 gives 260000.
    const std::uint32_t pixels = width * height * 4;
    QByteArray out;
    out.append("BM");
    // File size: a 14-byte file header, a 40-byte info header and the pixels, 260054 for the
    // bitmap.
    PutLe(out, 14 + 40 + pixels, 4);
    // The two reserved 16-bit fields, written as one zero dword.
    PutLe(out, 0, 4);
    // The pixel data starts right after both headers, at byte 54.
    PutLe(out, 14 + 40, 4);
    PutLe(out, 40, 4);
    PutLe(out, width, 4);
    // A positive height marks the rows as stored bottom-up, which the loop below follows.
    PutLe(out, height, 4);
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, 0, 4);  // BI_RGB
    PutLe(out, pixels, 4);
    PutLe(out, 3780, 4);  // 96 dpi
    PutLe(out, 3780, 4);
    // No palette: zero colours used and zero important.
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    // The last scan line is written first.
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            // The fourth byte is always written as zero, dropping the 0xFF alpha that RGB32
            // carries.
            out.append('\0');
        }
    }
    QFile file(path);
    // A short write counts as a failure, as does a file that cannot be opened.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// A closed teardrop with its base at `base` and its tip `height` above it (y grows downward). Two
// mirrored cubic curves bulge sideways near the bottom. With base (100, 158) and height 30, the
// tip is at (100, 128).
QPainterPath Flame(const QPointF& base, double width, double height) {
    QPainterPath flame;
    flame.moveTo(base);
    flame.cubicTo(base + QPointF(-width * 0.9, -height * 0.2),
                  base + QPointF(-width * 0.3, -height * 0.6), base + QPointF(0, -height));
    flame.cubicTo(base + QPointF(width * 0.3, -height * 0.6),
                  base + QPointF(width * 0.9, -height * 0.2), base);
    return flame;
}

// Coordinates are pixels of the 200 x 325 bitmap, and later shapes cover earlier ones, so order
// matters: the shadow goes before the casing, the glass before the flames.
void DrawBoiler(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(110, 114, 120);

    // Flue pipe above the casing.
    QLinearGradient flue(84, 0, 116, 0);
    flue.setColorAt(0, QColor(150, 154, 160));
    flue.setColorAt(0.45, QColor(232, 234, 236));
    flue.setColorAt(1, QColor(130, 134, 140));
    p.setPen(QPen(outline, 1));
    p.setBrush(flue);
    p.drawRect(QRectF(86, 2, 28, 44));
    p.drawRect(QRectF(82, 30, 36, 8));

    // Shadow on the wall, then the casing.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    // The shadow sits 7 right and 6 down from the casing and is drawn first, so only its offset
    // edge shows.
    p.drawRoundedRect(QRectF(31, 46, 152, 236), 12, 12);
    QLinearGradient casing(24, 0, 176, 0);
    casing.setColorAt(0, QColor(226, 228, 231));
    casing.setColorAt(0.25, QColor(250, 250, 251));
    casing.setColorAt(1, QColor(204, 207, 212));
    p.setPen(QPen(outline, 1.5));
    p.setBrush(casing);
    p.drawRoundedRect(QRectF(24, 40, 152, 236), 11, 11);

    // Air vents at the top.
    p.setPen(QPen(QColor(150, 154, 160), 2, Qt::SolidLine, Qt::RoundCap));
    // Seven vents 14 apart, from x 58 to 142, centred on 100, the casing's middle (24 + 152 / 2).
    for (int i = 0; i < 7; ++i) p.drawLine(QPointF(58 + i * 14, 54), QPointF(58 + i * 14, 68));

    // The burner window with its gas flame.
    QRadialGradient glass(100, 140, 34);
    glass.setColorAt(0, QColor(70, 60, 66));
    glass.setColorAt(1, QColor(28, 30, 36));
    p.setPen(QPen(QColor(90, 94, 100), 3));
    p.setBrush(glass);
    p.drawEllipse(QPointF(100, 140), 30, 30);
    p.setPen(Qt::NoPen);
    // Five flames 9 apart, at x 82 to 118. Outer ones are shorter (heights 30, 24, 18), and each
    // blue core (12, 10, 8) is drawn after its orange flame so it shows on top.
    for (int i = -2; i <= 2; ++i) {
        p.setBrush(QColor(255, 150, 40));
        p.drawPath(Flame(QPointF(100 + i * 9, 158), 6.5, 30 - std::abs(i) * 6));
        p.setBrush(QColor(60, 130, 255));
        p.drawPath(Flame(QPointF(100 + i * 9, 158), 4.0, 12 - std::abs(i) * 2));
    }

    // Control panel: display, two knobs, lamp.
    QLinearGradient panel(0, 200, 0, 262);
    panel.setColorAt(0, QColor(196, 200, 206));
    panel.setColorAt(1, QColor(164, 168, 176));
    p.setPen(QPen(outline, 1));
    p.setBrush(panel);
    p.drawRoundedRect(QRectF(34, 200, 132, 62), 6, 6);
    p.setBrush(QColor(24, 48, 72));
    p.drawRoundedRect(QRectF(76, 212, 48, 24), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 230, 210));
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(83 + i * 12, 218, 8, 12));
    p.setBrush(QColor(24, 48, 72));
    // Two small dark bars drawn over the cyan segments.
    p.drawRect(QRectF(85, 221, 4, 2));
    p.drawRect(QRectF(97, 226, 4, 2));
    // Two knobs at equal distances either side of x 100. The gradient's centre sits up and left of
    // the knob's centre, and each knob gets a pointer line.
    for (double x : {56.0, 144.0}) {
        QRadialGradient knob(x - 3, 228, 14);
        knob.setColorAt(0, QColor(250, 250, 250));
        knob.setColorAt(1, QColor(120, 124, 130));
        p.setPen(QPen(QColor(80, 84, 90), 1));
        p.setBrush(knob);
        p.drawEllipse(QPointF(x, 231), 11, 11);
        p.setPen(QPen(QColor(50, 50, 50), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, 231), QPointF(x + 5, 223));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 80));
    p.drawEllipse(QPointF(100, 250), 3, 3);

    // Pipes and valves under the casing.
    const QColor pipes[] = {QColor(200, 120, 70), QColor(200, 120, 70), QColor(170, 174, 180),
                            QColor(70, 110, 200), QColor(200, 60, 50)};
    // Five pipes 24 apart, from x 52 to 148. Each runs from the casing's bottom (40 + 236 = 276)
    // to the picture's bottom edge at 325, with a valve drawn over it.
    for (int i = 0; i < 5; ++i) {
        const double x = 52 + i * 24;
        QLinearGradient pipe(x - 5, 0, x + 5, 0);
        pipe.setColorAt(0, pipes[i].darker(140));
        pipe.setColorAt(0.4, pipes[i].lighter(130));
        pipe.setColorAt(1, pipes[i].darker(150));
        p.setPen(Qt::NoPen);
        p.setBrush(pipe);
        p.drawRect(QRectF(x - 5, 276, 10, 49));
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(225, 190, 60));
        p.drawRect(QRectF(x - 7, 292, 14, 10));
    }
}

// The icon is drawn on a 32-unit grid; other sizes draw the same shapes on a scaled grid rather
// than resampling the 32-pixel image.
QImage DrawIcon(int size) {
    // Filled transparent, so everything outside the drawn shapes stays see-through.
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are given on the 32-unit grid. At size 48 the scale is 1.5, so the casing's x span
    // 5.5..26.5 becomes 8.25..39.75.
    p.scale(size / 32.0, size / 32.0);
    QLinearGradient casing(4, 0, 28, 0);
    casing.setColorAt(0, QColor(236, 238, 240));
    casing.setColorAt(1, QColor(190, 194, 200));
    p.setPen(QPen(QColor(70, 74, 80), 1.2));
    p.setBrush(casing);
    p.drawRoundedRect(QRectF(5.5, 1.5, 21, 28), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 32, 38));
    p.drawEllipse(QPointF(16, 14), 7.5, 7.5);
    p.setBrush(QColor(255, 140, 30));
    // The flame's base at y 20 and its tip at y 8 keep it almost wholly inside the dark window (y
    // 6.5 to 21.5).
    p.drawPath(Flame(QPointF(16, 20), 4.5, 12));
    p.setBrush(QColor(70, 140, 255));
    p.drawPath(Flame(QPointF(16, 20), 2.6, 5.5));
    p.setBrush(QColor(24, 48, 72));
    p.drawRect(QRectF(11, 24, 10, 3));
    return icon;
}

}  // namespace

// The sizes of the installed theme icons.
constexpr int kThemeIconSizes[] = {16, 32, 48, 64, 128, 256};

int main(int argc, char** argv) {
    // The icon alone at one size (the web edition's 192 and 512 pixels).
    if (argc == 4 && std::string_view(argv[1]) == "--icon") {
        // atoi gives 0 for text that is not a number, which the size < 16 test then rejects; no
        // upper limit is applied.
        const int size = std::atoi(argv[2]);
        if (size < 16 || !DrawIcon(size).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
            std::cerr << "make_boiler_pictures: cannot write " << argv[3] << "\n";
            return 1;
        }
        return 0;
    }
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: make_boiler_pictures BITMAP0.bmp ICON0.png [ICON_THEME_DIR]\n"
                     "       make_boiler_pictures --icon SIZE ICON.png\n";
        return 2;
    }
    // A white ground, since the BMP writer drops alpha.
    QImage bitmap(200, 325, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        // The painter lives in its own scope so it is destroyed, ending its painting, before the
        // bitmap is written.
        QPainter p(&bitmap);
        DrawBoiler(p);
    }
    if (!WriteBmp32(bitmap, QString::fromLocal8Bit(argv[1]))) {
        std::cerr << "make_boiler_pictures: cannot write " << argv[1] << "\n";
        return 1;
    }
    if (!DrawIcon(32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::cerr << "make_boiler_pictures: cannot write " << argv[2] << "\n";
        return 1;
    }
    if (argc == 4) {
        const QString themeDir = QString::fromLocal8Bit(argv[3]);
        for (const int size : kThemeIconSizes) {
            // The second arg replaces both %2 markers, giving for example DIR/48x48/apps.
            const QString dir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(size);
            const QString path = dir + QStringLiteral("/varguna.png");
            // mkpath creates any missing parents. The first size that fails stops the run, leaving
            // the sizes already written in place.
            if (!QDir().mkpath(dir) || !DrawIcon(size).save(path, "PNG")) {
                std::cerr << "make_boiler_pictures: cannot write " << path.toStdString() << "\n";
                return 1;
            }
        }
    }
    return 0;
}
