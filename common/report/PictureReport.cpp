/*
 * Fits one picture into the page body, from the current position down to the footer, or draws it
 * alone on a white image at its own size.
 */
#include "common/report/PictureReport.h"

#include "common/report/ReportCanvas.h"

#include <QPainter>

QPageLayout::Orientation PictureReport::orientation() const
{
    // A square picture stays portrait, since only a width strictly greater than the height turns
    // the page.
    return m_size.width() > m_size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void PictureReport::body(ReportCanvas &canvas, const ReportParams &)
{
    const qreal margin = canvas.margin();
    canvas.picture(QRectF(margin, canvas.y(), canvas.pageWidth() - 2 * margin, canvas.bodyBottom() - canvas.y()),
                   m_size, m_paint);
}

QImage PictureReport::image() const
{
    // The fractional size is rounded to whole pixels for the image.
    QImage image(m_size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_paint(painter);
    return image;
}
