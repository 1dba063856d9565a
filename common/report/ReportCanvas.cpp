/*
 * Turns millimetre positions into device units and paints text, lines, frames and pictures through
 * one QPainter on a paged device. begin() must come before any painting and finish() after it;
 * between them, newPage() and ensureSpace() close each page with the footer and open the next with
 * the header, counting pages and telling onPage. Text too wide for its room is shrunk by fitted()
 * and then elided.
 */
#include "common/report/ReportCanvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>

ReportCanvas::ReportCanvas(QPagedPaintDevice &device, std::function<void(int)> onPage)
    : m_device(device), m_onPage(std::move(onPage))
{
    const QSizeF size = device.pageLayout().fullRectPoints().size();
    // Points to millimetres at 25.4/72: an A4 page of about 595.3 by 841.9 points gives about 210
    // by 297 mm.
    m_width = size.width() * 25.4 / 72.0;
    m_height = size.height() * 25.4 / 72.0;
}

ReportCanvas::~ReportCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

void ReportCanvas::setFooter(Band footer, qreal height)
{
    m_footer = std::move(footer);
    m_footerHeight = height;
}

void ReportCanvas::begin()
{
    // With zero margins, the painter's origin is the page's top-left corner, which is where the
    // millimetre coordinates count from.
    m_device.setPageMargins(QMarginsF(0, 0, 0, 0));
    m_painter.begin(&m_device);
    // Device units per millimetre: a device at 600 dpi gives about 23.6.
    m_scale = m_device.logicalDpiX() / 25.4;
    m_page = 0;
    startPage();
}

void ReportCanvas::startPage()
{
    ++m_page;
    if (m_onPage)
        m_onPage(m_page);
    m_y = m_margin;
    if (m_header) {
        // While the header paints, ensureSpace() never breaks the page, so a header cannot recurse
        // into a new page of its own.
        m_inHeader = true;
        m_header(*this);
        m_inHeader = false;
    }
}

void ReportCanvas::newPage()
{
    if (m_footer) {
        const qreal keep = m_y;
        m_footer(*this);
        m_y = keep;
    }
    m_device.newPage();
    startPage();
}

void ReportCanvas::finish()
{
    if (m_footer)
        m_footer(*this);
    m_painter.end();
}

void ReportCanvas::ensureSpace(qreal mm)
{
    if (!m_inHeader && m_y + mm > bodyBottom())
        newPage();
}

QFont ReportCanvas::font(qreal points, bool bold, bool underline)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QPointF ReportCanvas::toDevice(qreal x, qreal y) const
{
    return {x * m_scale, y * m_scale};
}

QRectF ReportCanvas::toDevice(const QRectF &r) const
{
    return {r.x() * m_scale, r.y() * m_scale, r.width() * m_scale, r.height() * m_scale};
}

QString ReportCanvas::fitted(const QString &text, QFont &font, qreal width)
{
    // A negative width counts as zero: the first size is then the smallest, nothing fits, and the
    // text is elided.
    width = std::max<qreal>(width, 0);
    const qreal advance = QFontMetricsF(font, &m_device).horizontalAdvance(text);
    if (advance <= width)
        return text;
    const qreal points = font.pointSizeF();
    const qreal smallest = points * smallestShare;
    // Widths grow with the size: start from the size that should just fit and
    // step down in quarter points, since hinting and kerning do not scale exactly.
    qreal size = std::max(smallest, std::floor(points * width / advance * 4) / 4);
    // For a 10 pt text 120 units wide in a room of 100 units, the first try is
    // floor(10*100/120*4)/4 = 8.25 pt; the loop then steps 8.0, 7.75, 7.5, and at 7.5 pt
    // (smallestShare of 10) it elides.
    for (;; size = std::max(smallest, size - 0.25)) {
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font, &m_device);
        if (metrics.horizontalAdvance(text) <= width)
            return text;
        if (size <= smallest)
            return metrics.elidedText(text, Qt::ElideRight, width);
    }
}

qreal ReportCanvas::text(qreal x, qreal y, qreal width, const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    QFont shown = font;
    // fitted() works in device units, hence the width times the scale; `shown` comes back with the
    // size that was printed.
    const QString printed = fitted(text, shown, width * m_scale);
    if (m_painter.font() != shown)
        m_painter.setFont(shown);
    m_painter.setPen(Qt::black);
    // The text keeps its baseline when it is printed smaller.
    m_painter.drawText(toDevice(x, y) + QPointF(0, QFontMetricsF(font, &m_device).ascent()), printed);
    // The width returned is that of the printed, possibly elided text at its printed size,
    // converted back to millimetres.
    return QFontMetricsF(shown, &m_device).horizontalAdvance(printed) / m_scale;
}

void ReportCanvas::text(const QRectF &rectMm, const QString &text, const QFont &font, int flags)
{
    if (text.isEmpty())
        return;
    QFont shown = font;
    const QString printed = fitted(text, shown, rectMm.width() * m_scale);
    m_painter.setFont(shown);
    m_painter.setPen(Qt::black);
    m_painter.drawText(toDevice(rectMm), flags, printed);
}

qreal ReportCanvas::textWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font, &m_device).horizontalAdvance(text) / m_scale;
}

qreal ReportCanvas::lineHeight(const QFont &font)
{
    return QFontMetricsF(font, &m_device).height() / m_scale;
}

void ReportCanvas::line(qreal x1, qreal y1, qreal x2, qreal y2, qreal widthMm)
{
    // The pen width is given in millimetres and is scaled to device units like every coordinate.
    m_painter.setPen(QPen(Qt::black, widthMm * m_scale));
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void ReportCanvas::frame(const QRectF &rectMm, qreal widthMm)
{
    m_painter.setPen(QPen(Qt::black, widthMm * m_scale));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toDevice(rectMm));
}

void ReportCanvas::picture(const QRectF &rectMm, const QSizeF &size, const std::function<void(QPainter &)> &paint)
{
    // An empty size would divide by zero in the scale below, so nothing is drawn.
    if (size.isEmpty())
        return;
    const QRectF target = toDevice(rectMm);
    // The smaller ratio keeps the proportions: a 200 by 100 picture in a 1000 by 1000 target
    // scales by 5 to 1000 by 500, and is moved down 250 to stand centred.
    const qreal scale = std::min(target.width() / size.width(), target.height() / size.height());
    const QSizeF scaled = size * scale;
    m_painter.save();
    m_painter.translate(target.left() + (target.width() - scaled.width()) / 2,
                        target.top() + (target.height() - scaled.height()) / 2);
    m_painter.scale(scale, scale);
    paint(m_painter);
    m_painter.restore();
}
