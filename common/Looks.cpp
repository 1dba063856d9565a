#include "common/Looks.h"

#include <QPainter>

namespace Looks {

void emphasise(QWidget *widget, Emphasis emphasis, qreal points)
{
    // Only the attributes set here are the widget's own; the rest still follow its parent.
    QFont font;
    font.setWeight(emphasis == Emphasis::Bold || emphasis == Emphasis::BoldItalic ? QFont::Bold : QFont::Normal);
    font.setItalic(emphasis == Emphasis::Italic || emphasis == Emphasis::BoldItalic);
    if (points > 0)
        font.setPointSizeF(points);
    widget->setFont(font);
}

void colour(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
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
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        painter.setPen(m_border);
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
