/*
 * Draws the module's logo with a painter alone: a teal rounded square, three white dots joined by
 * lines to a larger central disc. logo() renders it into a transparent square pixmap. Every length
 * is a fraction of `size`, so the picture scales to any size.
 */
#include "state/app/StateArtwork.h"

#include <QPainter>
#include <QPainterPath>

namespace StateArtwork {

void paintLogo(QPainter &p, qreal size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 128));
    // The corner radius is 15% of the side; for size 96, that is 14.4 pixels.
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.15, size * 0.15);
    // Three dots for the municipalities, joined to the state.
    p.setBrush(Qt::white);
    const QPointF centre(size * 0.5, size * 0.55);
    p.setPen(QPen(Qt::white, size * 0.04));
    for (const QPointF &dot :
         {QPointF(size * 0.22, size * 0.28), QPointF(size * 0.78, size * 0.28), QPointF(size * 0.5, size * 0.85)}) {
        p.drawLine(centre, dot);
        p.drawEllipse(dot, size * 0.08, size * 0.08);
    }
    p.drawEllipse(centre, size * 0.14, size * 0.14);
}

QPixmap logo(int size)
{
    QPixmap pixmap(size, size);
    // Filling with transparent first keeps the corners outside the rounded square clear, instead
    // of leaving the pixmap's undefined contents there.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintLogo(p, size);
    return pixmap;
}

} // namespace StateArtwork
