#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

class QPagedPaintDevice;

// Paints a report on pages, in millimetres from the top-left corner of the
// page. A header is painted at the top of every page and a footer at the
// bottom; the body flows onto a new page when it does not fit.
class ReportCanvas
{
public:
    using Band = std::function<void(ReportCanvas &)>;

    // `onPage` is told the number of each page as it starts.
    ReportCanvas(QPagedPaintDevice &device, std::function<void(int)> onPage = {});
    ~ReportCanvas();

    void setHeader(Band header) { m_header = std::move(header); }
    // The footer is painted in the band `height` millimetres above the bottom margin.
    void setFooter(Band footer, qreal height);
    // Starts the first page and paints its header.
    void begin();
    // Paints the last footer and ends the document.
    void finish();

    qreal pageWidth() const { return m_width; }
    qreal margin() const { return m_margin; }
    qreal bodyBottom() const { return m_height - m_margin - m_footerHeight; }
    qreal footerTop() const { return bodyBottom(); }
    int pageNumber() const { return m_page; }

    qreal y() const { return m_y; }
    void setY(qreal y) { m_y = y; }
    void advance(qreal mm) { m_y += mm; }
    // Starts a new page when `mm` more do not fit on this one.
    void ensureSpace(qreal mm);
    void newPage();

    static QFont font(qreal points, bool bold = false, bool underline = false);
    // The smallest share of its size a text is shrunk to before it is cut.
    static constexpr qreal smallestShare = 0.75;

    // Every text stays within the width it is given: a text too wide for it
    // is printed smaller, down to smallestShare of its size, and what then
    // still does not fit is cut with "…".

    // Text with its top-left corner at (x, y), at most `width` mm wide;
    // returns the width it takes in mm.
    qreal text(qreal x, qreal y, qreal width, const QString &text, const QFont &font);
    // Text inside a rectangle with Qt alignment flags, within its width.
    void text(const QRectF &rectMm, const QString &text, const QFont &font, int flags);
    qreal textWidth(const QString &text, const QFont &font);
    qreal lineHeight(const QFont &font);
    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal widthMm = 0.3);
    void frame(const QRectF &rectMm, qreal widthMm = 0.3);
    // A picture of `size` (in its own units) scaled proportionally to fit
    // `rectMm` and centred in it; `paint` draws it from its top-left corner.
    void picture(const QRectF &rectMm, const QSizeF &size, const std::function<void(QPainter &)> &paint);

private:
    QPointF toDevice(qreal x, qreal y) const;
    // The text as it fits into `width` device units, and the font it takes.
    QString fitted(const QString &text, QFont &font, qreal width);
    QRectF toDevice(const QRectF &rectMm) const;
    void startPage();

    QPagedPaintDevice &m_device;
    QPainter m_painter;
    std::function<void(int)> m_onPage;
    Band m_header;
    Band m_footer;
    qreal m_footerHeight = 0;
    qreal m_scale = 1; // device pixels per mm
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_margin = 10;
    qreal m_y = 0;
    int m_page = 0;
    bool m_inHeader = false;
};
