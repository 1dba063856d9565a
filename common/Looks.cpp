/*
 * Helpers that set fonts, palettes and margins on a widget directly, and three widgets that paint
 * their own background, border or text with QPainter.
 */
#include "common/Looks.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace Looks {

void emphasise(QWidget *widget, Emphasis emphasis, qreal points)
{
    // Only the attributes set here are the widget's own; the rest still follow its parent.
    QFont font;
    // Italic is always cleared, so a widget under an italic parent comes out upright; a size of
    // zero or below leaves the inherited size.
    font.setWeight(emphasis == Emphasis::Bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    if (points > 0)
        font.setPointSizeF(points);
    widget->setFont(font);
}

void colour(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    // An invalid colour, the default QColor(), leaves that role alone; the text colour goes to
    // WindowText for labels and to ButtonText for buttons.
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        // Without auto-fill, the Window colour is not painted behind a child widget.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void pad(QWidget *widget, int horizontal, int vertical)
{
    widget->setContentsMargins(horizontal, vertical, horizontal, vertical);
}

} // namespace Looks

BoxedLabel::BoxedLabel(const QString &text, const QColor &background, const QColor &border, QWidget *parent)
    : QLabel(text, parent), m_background(background), m_border(border)
{
    Looks::pad(this, 9, 3); // the border's pixel and the space inside it
}

void BoxedLabel::paintEvent(QPaintEvent *event)
{
    {
        // The painter lives in its own block, so it ends before the base class opens another
        // painter on the same widget.
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        painter.setPen(m_border);
        // Shrunk by one pixel, so the one-pixel pen's right and bottom edges fall inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QLabel::paintEvent(event);
}

FilledGroupBox::FilledGroupBox(const QString &title, const QColor &background, QWidget *parent)
    : QGroupBox(title, parent), m_background(background)
{}

void FilledGroupBox::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
    }
    QGroupBox::paintEvent(event);
}

DrawnLabel::DrawnLabel(const QString &text, qreal points, qreal slant, QWidget *parent)
    : QLabel(text, parent), m_points(points), m_slant(slant)
{}

qreal DrawnLabel::scale() const
{
    const qreal own = font().pointSizeF();
    // The wanted size over the font's own size in points. For example, a 10 pt font with m_points
    // 14 gives 1.4. A font sized in pixels reports -1, and m_points of 0 means no change; both
    // give 1.
    return m_points > 0 && own > 0 ? m_points / own : 1.0;
}

QSizeF DrawnLabel::textSize() const
{
    const QFontMetricsF metrics(font());
    const qreal s = scale();
    // The shear moves the top right by slant times the ascent and the bottom left by slant times
    // the descent, so the width grows by slant times the height. With an advance of 100, a height
    // of 20, a slant of 0.2 and a scale of 1.4, this gives 145.6 by 28.
    return {(metrics.horizontalAdvance(text()) + m_slant * metrics.height()) * s, metrics.height() * s};
}

QSize DrawnLabel::sizeHint() const
{
    const QSizeF text = textSize();
    const QMargins margins = contentsMargins();
    return {int(std::ceil(text.width())) + margins.left() + margins.right(),
            int(std::ceil(text.height())) + margins.top() + margins.bottom()};
}

QSize DrawnLabel::minimumSizeHint() const
{
    // Never smaller than the drawn text, so a layout cannot clip it.
    return sizeHint();
}

void DrawnLabel::paintEvent(QPaintEvent *)
{
    const QFontMetricsF metrics(font());
    const qreal s = scale();
    const QSizeF text = textSize();
    const QRectF area = contentsRect();
    qreal left = area.left();
    if (alignment() & Qt::AlignHCenter)
        left += (area.width() - text.width()) / 2;
    else if (alignment() & Qt::AlignRight)
        left += area.width() - text.width();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(foregroundRole()));
    // The baseline, the text centred on the height; the slant leans the
    // letters forward about it, so the descents start a little further right.
    painter.translate(left + m_slant * metrics.descent() * s,
                      area.top() + (area.height() - text.height()) / 2 + metrics.ascent() * s);
    painter.scale(s, s);
    painter.shear(-m_slant, 0);
    painter.drawText(QPointF(0, 0), this->text());
}
