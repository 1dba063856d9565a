#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>

#include <optional>

// A pixel well inside `path` once drawn through `transform`: the centre of
// a square of `margin` pixels each way that lies wholly inside the shape.
inline std::optional<QPoint> interiorPixel(const QPainterPath &path, const QTransform &transform, int margin = 4)
{
    const QPainterPath drawn = transform.map(path);
    const QRect box = drawn.boundingRect().toAlignedRect();
    for (int step : {8, 3, 1})
        for (int y = box.top() + margin; y <= box.bottom() - margin; y += step)
            for (int x = box.left() + margin; x <= box.right() - margin; x += step)
                if (drawn.contains(QRectF(x - margin, y - margin, 2 * margin + 1, 2 * margin + 1)))
                    return QPoint(x, y);
    return std::nullopt;
}

// How many pixels of the image have exactly this colour.
inline int pixelsOf(const QImage &image, const QColor &colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            n += (line[x] | 0xff000000) == (wanted | 0xff000000);
    }
    return n;
}
