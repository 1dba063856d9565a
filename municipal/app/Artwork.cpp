/*
 * Draws the module's pictures with QPainter. paintLogo paints the logo into any painter, scaled to
 * a square of the given size. logo renders that drawing onto a transparent square pixmap. banner
 * fills a pixmap with a diagonal blue-to-green gradient and overlays concentric translucent white
 * rings.
 */
#include "municipal/app/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Artwork {

void paintLogo(QPainter &p, qreal size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 110, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0, 0, size, size));
    // A stylised larva: a curved body with a breathing siphon.
    QPainterPath body;
    body.moveTo(size * 0.25, size * 0.70);
    // Every point is a fraction of size, so the drawing scales: at size 96 the body starts at (24,
    // 67.2) and ends at (69.12, 43.2).
    body.cubicTo(size * 0.30, size * 0.30, size * 0.65, size * 0.25, size * 0.72, size * 0.45);
    p.setPen(QPen(Qt::white, size * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    // The siphon starts where the body curve ends, at (0.72, 0.45) of size, so the two strokes
    // join under the round caps.
    p.drawLine(QPointF(size * 0.72, size * 0.45), QPointF(size * 0.80, size * 0.30));
}

QPixmap logo(int size)
{
    QPixmap pixmap(size, size);
    // Without this fill the corners outside the circle would hold undefined pixels instead of
    // transparency.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintLogo(p, size);
    return pixmap;
}

QPixmap banner(int width, int height)
{
    // No fill is needed here: the gradient covers the whole rect before anything else is drawn.
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0, 90, 140));
    gradient.setColorAt(1, QColor(0, 150, 110));
    p.fillRect(pixmap.rect(), gradient);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    // Six rings centred at 85% of the width, with radii 12, 26, 40, 54, 68 and 82.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(width * 0.85, height * 0.5), 12.0 + i * 14, 12.0 + i * 14);
    return pixmap;
}

} // namespace Artwork
