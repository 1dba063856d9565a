/*
 * Paints each navigator and help glyph with QPainter on a transparent square and wraps the result
 * in an icon. The icon function scales the pixmap to the widget's device pixel ratio and sets that
 * ratio on it. The drawing code therefore keeps working in the same 16 by 16 logical coordinates
 * at any screen density.
 */
#include "common/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace Glyphs {

namespace {

constexpr int side = 16;
const QColor ink(48, 48, 48);
const QColor green(0, 128, 0);
const QColor red(192, 0, 0);
const QColor blue(0, 90, 170);

void triangle(QPainter &p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, ink);
}

void stroke(QPainter &p, const QColor &colour, std::initializer_list<QPointF> points)
{
    // The pen is 2.2 units wide with round caps and joins. points must not be empty, since the
    // first point is read unconditionally.
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo(*it);
    p.drawPath(path);
}

void draw(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::First:
        p.fillRect(QRectF(3, 3, 2, 10), ink);
        triangle(p, {12, 3}, {12, 13}, {6, 8});
        break;
    case Glyph::Prior:
        triangle(p, {11, 3}, {11, 13}, {5, 8});
        break;
    case Glyph::Next:
        triangle(p, {5, 3}, {5, 13}, {11, 8});
        break;
    case Glyph::Last:
        triangle(p, {4, 3}, {4, 13}, {10, 8});
        p.fillRect(QRectF(11, 3, 2, 10), ink);
        break;
    case Glyph::Insert:
        p.fillRect(QRectF(7, 3, 2, 10), ink);
        p.fillRect(QRectF(3, 7, 10, 2), ink);
        break;
    case Glyph::Delete:
        p.fillRect(QRectF(3, 7, 10, 2), ink);
        break;
    case Glyph::Edit:
        triangle(p, {3, 12}, {13, 12}, {8, 4});
        break;
    case Glyph::Post:
        stroke(p, green, {{3, 8.5}, {6.5, 12}, {13, 4}});
        break;
    case Glyph::Cancel:
        stroke(p, red, {{4, 4}, {12, 12}});
        stroke(p, red, {{12, 4}, {4, 12}});
        break;
    case Glyph::Refresh: {
        p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::FlatCap));
        // Angles are in sixteenths of a degree, counterclockwise from three o'clock. The arc
        // starts at the top and sweeps 270 degrees, leaving the upper right quarter open for the
        // arrowhead.
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
        QPainterPath head; // the arrow's point at the top of the circle, going right
        head.moveTo(7, 0.5);
        head.lineTo(11.5, 3.8);
        head.lineTo(7, 7);
        head.closeSubpath();
        p.fillPath(head, blue);
        break;
    }
    case Glyph::Help:
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // A negative span runs clockwise, from nine o'clock over the top and round to below the
        // right side. This forms the hook of the question mark above the stem and dot.
        p.drawArc(QRectF(5.2, 3.5, 5.6, 5), 180 * 16, -250 * 16);
        p.drawLine(QPointF(8, 8.3), QPointF(8, 10));
        p.fillRect(QRectF(7, 11.2, 2, 2), Qt::white);
        break;
    }
}

} // namespace

QIcon icon(Glyph glyph, const QWidget *widget)
{
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    // At ratio 1.5 the pixmap is 24 by 24 device pixels, yet still 16 units to the painter.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, glyph);
    painter.end();
    return QIcon(pixmap);
}

} // namespace Glyphs
