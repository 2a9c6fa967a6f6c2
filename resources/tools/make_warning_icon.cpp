// Build step: draws the selection window's icon, a 32 x 32 yellow triangular warning sign with a
// black exclamation mark on a transparent ground, and writes it as PNG.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_warning_icon OUTPUT.png\n";
        return 2;
    }
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);

        // The sign: a triangle with slightly rounded corners, dark edge, yellow face.
        QPainterPath sign;
        sign.moveTo(16.0, 2.0);
        sign.lineTo(30.5, 28.5);
        sign.lineTo(1.5, 28.5);
        sign.closeSubpath();
        QPen edge(QColor(60, 45, 0), 2.0);
        edge.setJoinStyle(Qt::RoundJoin);
        p.setPen(edge);
        p.setBrush(QColor(255, 206, 0));
        p.drawPath(sign);

        // The exclamation mark: a bar narrowing downwards and a dot.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const QPolygonF bar(
            {QPointF(14.2, 10.0), QPointF(17.8, 10.0), QPointF(16.9, 20.5), QPointF(15.1, 20.5)});
        p.drawPolygon(bar);
        p.drawEllipse(QPointF(16.0, 24.0), 1.9, 1.9);
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::cerr << "make_warning_icon: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
