#pragma once

#include <QColor>
#include <QGroupBox>
#include <QLabel>

// Fonts and colours set on a widget itself rather than by a style sheet: a
// style sheet puts the widget and every widget inside it through the
// style-sheet engine, which made the first window take milliseconds longer
// to lay out and show.
namespace Looks {

enum class Emphasis { Plain, Bold };

// The widget's own weight, upright, and size in points when `points` is
// above zero; the family comes from its parent as before.
void emphasise(QWidget *widget, Emphasis emphasis, qreal points = 0);

// The colour of the widget's text and of its background, each when valid.
// The widgets inside it take the same colours.
void colour(QWidget *widget, const QColor &text, const QColor &background = QColor());

// Space between the widget's edges and its contents, in pixels.
void pad(QWidget *widget, int horizontal, int vertical);

} // namespace Looks

// A label on a coloured background inside a thin border of another colour.
class BoxedLabel : public QLabel
{
public:
    BoxedLabel(const QString &text, const QColor &background, const QColor &border, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QColor m_border;
};

// A one-line label whose text is drawn from the widget's own font, enlarged
// to `points` (when above zero and the font is sized in points) and slanted
// by `slant` (the horizontal shift per unit of height; 0.2 is about the slope
// of a sans-serif italic), centred on the height and placed left, centred or
// right as its alignment says. No other face or size of the font is loaded
// for it: each one loaded costs the window's first showing a font match and
// a face read.
class DrawnLabel : public QLabel
{
public:
    DrawnLabel(const QString &text, qreal points, qreal slant, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal scale() const;
    QSizeF textSize() const;

    qreal m_points;
    qreal m_slant;
};

// A group box on a background of its own, which the widgets inside it do not take.
class FilledGroupBox : public QGroupBox
{
public:
    FilledGroupBox(const QString &title, const QColor &background, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
};
