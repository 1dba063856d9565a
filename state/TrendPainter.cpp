/*
 * Paints the "Evolução" page through a QPainter on a fixed-size page: a title, the state chart on
 * the left, the municipality chart on the right and the table below. paintPage splits the page and
 * hands each part its rectangle. The charts share axisTop for rounded scales, axisLabels and
 * periodLabels for the axes, and line() for the value lines. The state chart passes the rectangles
 * of its bar counts to line() as already taken, so the mean IIP labels avoid them; the
 * municipality chart shares one such list between its IIP and IB lines.
 */
#include "state/TrendPainter.h"

#include "common/KavelFields.h"

#include "common/NumberText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace TrendPainter {

namespace {

// Space in page units between the page edge and every part of the page, and also between the two
// charts.
constexpr qreal margin = 50;
const QColor iipColour(0, 64, 64);
const QColor ibColour(0, 128, 192);

QFont font(qreal pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    // The size is truncated to whole pixels, since setPixelSize takes an int.
    f.setPixelSize(int(pixels));
    f.setBold(bold);
    return f;
}

// A round upper bound for an axis.
double axisTop(double max)
{
    if (max <= 0)
        return 1;
    // The step is the power of ten at or below max, and the top is the first of 1, 2, 5 or 10
    // steps that reaches max: 37 gives step 10 and top 50, 0.42 gives step 0.1 and top 0.5. A max
    // of zero or less, as for a chart without values, gives 1, so dividing by the top elsewhere
    // stays defined.
    const double step = std::pow(10.0, std::floor(std::log10(max)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * step >= max)
            return m * step;
    return 10 * step;
}

void axisLabels(QPainter &painter, const QRectF &plot, double top, bool right)
{
    painter.setFont(font(15));
    // Six labels at equal fifths from 0 to top; below a top of 10 they keep one decimal, so that
    // 0.2 and 0.4 on a top of 1 do not both read 0.
    for (int i = 0; i <= 5; ++i) {
        const double value = top * i / 5;
        const qreal y = plot.bottom() - plot.height() * i / 5;
        const QString text = NumberText::fixed(value, top < 10 ? 1 : 0);
        // Right-hand labels start 6 units past the plot's right edge; left-hand ones end 6 units
        // before its left edge.
        if (right)
            painter.drawText(QRectF(plot.right() + 6, y - 10, 70, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
        else
            painter.drawText(QRectF(plot.left() - 76, y - 10, 70, 20), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

void periodLabels(QPainter &painter, const QRectF &plot, const QStringList &periods)
{
    painter.setFont(font(14));
    // Each period gets an equal slot of the plot's width, the same slots the bars and line() use,
    // so a name sits under its points; the max with 1 keeps an empty list from dividing by zero.
    const qreal slot = plot.width() / std::max<qsizetype>(1, periods.size());
    for (int i = 0; i < periods.size(); ++i)
        painter.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 4, slot, 36),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, periods[i]);
}

// Where the value of a point goes: above it, else below, right or left of it,
// the first place that covers none of `taken`; above when every place does.
QRectF labelPlace(const QPointF &p, const QSizeF &size, const QVector<QRectF> &taken)
{
    const qreal w = size.width(), h = size.height();
    // Candidates in order: centred above the point, centred below, to its right and to its left,
    // each kept 8 or 9 units clear of the point so the 5-unit dot stays visible.
    const QRectF places[] = {QRectF(p.x() - w / 2, p.y() - 8 - h, w, h), QRectF(p.x() - w / 2, p.y() + 8, w, h),
                             QRectF(p.x() + 9, p.y() - h / 2, w, h), QRectF(p.x() - 9 - w, p.y() - h / 2, w, h)};
    for (const QRectF &place : places)
        if (std::none_of(taken.cbegin(), taken.cend(), [&](const QRectF &t) { return t.intersects(place); }))
            return place;
    return places[0];
}

// Draws a line of values with each value beside its point, clear of the
// texts already drawn (`taken`), which it extends with its own.
void line(QPainter &painter, const QRectF &plot, const QVector<std::optional<double>> &values, double top,
          const QColor &colour, QVector<QRectF> &taken)
{
    const qreal slot = plot.width() / std::max<qsizetype>(1, values.size());
    QPainterPath path;
    bool drawing = false;
    painter.setPen(QPen(colour, 3));
    painter.setBrush(colour);
    painter.setFont(font(14, true));
    for (int i = 0; i < values.size(); ++i) {
        // A missing value breaks the line: it gets no dot or label, and the next value starts a
        // new subpath with moveTo instead of joining across the gap.
        if (!values[i]) {
            drawing = false;
            continue;
        }
        // Points sit in the middle of their slot; the height is the value's share of top, so a
        // value equal to top lands on the plot's upper edge.
        const QPointF p(plot.left() + (i + 0.5) * slot, plot.bottom() - plot.height() * (*values[i] / top));
        if (drawing)
            path.lineTo(p);
        else
            path.moveTo(p);
        drawing = true;
        painter.drawEllipse(p, 5, 5);
        const QString text = NumberText::fixed(*values[i], 2);
        // The measured text grows by 6 by 2 units of padding before a place is chosen for it.
        const QRectF place =
            labelPlace(p, QFontMetricsF(painter.font()).boundingRect(text).size() + QSizeF(6, 2), taken);
        painter.drawText(place, Qt::AlignCenter, text);
        // Adding each label to `taken` keeps this line's own labels apart from each other as well
        // as from those drawn before.
        taken << place;
    }
    // The brush is cleared before stroking, since drawPath would otherwise fill the area the path
    // encloses with the dots' colour.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void stateChart(QPainter &painter, const Content &c, const QRectF &area)
{
    painter.setPen(Qt::black);
    painter.setFont(font(20, true));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 30), Qt::AlignLeft,
                     QStringLiteral("Municípios por classe de risco e IIP médio do estado"));
    // The plot leaves 80 units on either side for the two value axes, 70 above for the title and
    // legend and 45 below for the period names.
    const QRectF plot = area.adjusted(80, 70, -80, -45);
    int most = 0;
    double meanTop = 0;
    QStringList names;
    QVector<std::optional<double>> means;
    for (const StateTrend::Period &p : c.periods) {
        most = std::max(most, p.municipalities);
        meanTop = std::max(meanTop, p.meanIip.value_or(0));
        names << p.period;
        means << p.meanIip;
    }
    // Counts and mean IIP get separate scales: the bars follow the left axis, the mean line the
    // right one.
    const double countTop = axisTop(most);
    meanTop = axisTop(meanTop);
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomRight(), plot.topRight());
    axisLabels(painter, plot, countTop, false);
    axisLabels(painter, plot, meanTop, true);
    periodLabels(painter, plot, names);
    const qreal slot = plot.width() / std::max<qsizetype>(1, c.periods.size());
    QVector<QRectF> counts; // where the counts on the bars are written
    for (int i = 0; i < c.periods.size(); ++i) {
        const StateTrend::Period &p = c.periods[i];
        qreal y = plot.bottom();
        // A period's classes are stacked from the bottom in the order of StateTrend::barClasses,
        // each bar starting where the previous one ended; a class with no municipalities takes no
        // space.
        for (int k = 0; k < int(StateTrend::barClasses.size()); ++k) {
            const int n = p.counts[size_t(k)];
            if (!n)
                continue;
            const qreal h = plot.height() * n / countTop;
            const QRectF bar(plot.left() + i * slot + slot * 0.25, y - h, slot * 0.5, h);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(MunicipalRisk::colour(StateTrend::barClasses[size_t(k)]));
            painter.drawRect(bar);
            // A count is written only on a bar at least 16 units high, in a font capped at 15 and
            // at the bar's height less 2.
            if (h >= 16) {
                painter.setFont(font(std::min<qreal>(15, h - 2)));
                const QString text = NumberText::integer(n);
                // The recorded rectangle is the text's own size centred on the bar, not the whole
                // bar, so a mean label may still sit beside a count on a tall bar.
                QRectF written = QFontMetricsF(painter.font()).boundingRect(text);
                written.moveCenter(bar.center());
                painter.drawText(bar, Qt::AlignCenter, text);
                counts << written;
            }
            y -= h;
        }
    }
    line(painter, plot, means, meanTop, iipColour, counts);
    // The legend above the plot.
    painter.setFont(font(15));
    // Each legend entry advances by its label's width plus 48 units for the swatch and gaps; the
    // key of the mean IIP follows the last class.
    qreal x = plot.left();
    for (const auto k : StateTrend::barClasses) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(MunicipalRisk::colour(k));
        painter.drawRect(QRectF(x, area.top() + 38, 22, 16));
        painter.drawText(QPointF(x + 28, area.top() + 52), MunicipalRisk::label(k));
        x += 48 + QFontMetricsF(painter.font()).horizontalAdvance(MunicipalRisk::label(k));
    }
    painter.setPen(QPen(iipColour, 3));
    painter.drawLine(QPointF(x, area.top() + 46), QPointF(x + 30, area.top() + 46));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 36, area.top() + 52), QStringLiteral("IIP médio (eixo à direita)"));
}

void municipalityChart(QPainter &painter, const Content &c, const QRectF &area)
{
    painter.setPen(Qt::black);
    painter.setFont(font(20, true));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 30), Qt::AlignLeft,
                     c.municipality.isEmpty() ? QStringLiteral("Município: nenhum registro atual")
                                              : QStringLiteral("%1: IIP e IB por período").arg(c.municipality));
    // With a single axis, the plot keeps only 20 units free on the right.
    const QRectF plot = area.adjusted(80, 70, -20, -45);
    double top = 0;
    QStringList names;
    QVector<std::optional<double>> iip, ib;
    for (const StateTrend::Point &p : c.points) {
        // IIP and IB share one scale, taken from the largest value of either.
        top = std::max({top, p.iip.value_or(0), p.ib.value_or(0)});
        names << p.period;
        iip << p.iip;
        ib << p.ib;
    }
    top = axisTop(top);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    axisLabels(painter, plot, top, false);
    periodLabels(painter, plot, names);
    QVector<QRectF> taken;
    line(painter, plot, iip, top, iipColour, taken);
    line(painter, plot, ib, top, ibColour, taken);
    painter.setFont(font(15));
    qreal x = plot.left();
    for (const auto &[label, colour] : {std::pair{KavelFields::IIP, iipColour}, {KavelFields::IB, ibColour}}) {
        painter.setPen(QPen(colour, 3));
        painter.drawLine(QPointF(x, area.top() + 46), QPointF(x + 30, area.top() + 46));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 36, area.top() + 52), label);
        // Legend entries here advance by a fixed 100 units, since both labels are short field
        // names.
        x += 100;
    }
}

void table(QPainter &painter, const Content &c, const QRectF &area)
{
    const QStringList headings = StateTrend::tableHeadings();
    const qreal first = 220;
    // The first column, 220 units wide, holds the period; the other headings share the remaining
    // width equally.
    const qreal width = (area.width() - first) / (headings.size() - 1);
    const qreal rowHeight = 24;
    // Rows that fit below the heading row, at least 1.
    const int fit = std::max(1, int(area.height() / rowHeight) - 1);
    painter.setPen(Qt::black);
    auto cellRect = [&](int column, int row) {
        const qreal x = column == 0 ? area.left() : area.left() + first + (column - 1) * width;
        return QRectF(x, area.top() + row * rowHeight, column == 0 ? first : width, rowHeight);
    };
    painter.setFont(font(14, true));
    for (int col = 0; col < headings.size(); ++col)
        painter.drawText(cellRect(col, 0), Qt::AlignCenter, headings[col]);
    painter.drawLine(QPointF(area.left(), area.top() + rowHeight), QPointF(area.right(), area.top() + rowHeight));
    painter.setFont(font(14));
    // The latest periods when not all fit.
    const int start = std::max(0, int(c.periods.size()) - fit);
    for (int r = start; r < c.periods.size(); ++r) {
        const QStringList cells = StateTrend::tableRow(c.periods[r]);
        for (int col = 0; col < cells.size(); ++col)
            painter.drawText(cellRect(col, r - start + 1).adjusted(4, 0, -4, 0),
                             (col == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[col]);
    }
}

} // namespace

QSizeF pageSize()
{
    // Every position in this file is laid out for this size; paintPage does no scaling of its own.
    return {1754, 1240};
}

void paintPage(QPainter &painter, const Content &content)
{
    const QSizeF page = pageSize();
    // save and restore leave the caller's pen, brush, font and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(font(32, true));
    painter.drawText(QRectF(margin, margin, page.width() - 2 * margin, 46), Qt::AlignCenter,
                     QStringLiteral("Evolução da classificação de risco pelo IIP – %1")
                         .arg(content.uf.isEmpty() ? QStringLiteral("Brasil") : content.uf));
    const qreal chartsTop = margin + 70;
    const qreal chartsHeight = 560;
    // Two charts of equal width, with one margin on either side and one between them.
    const qreal half = (page.width() - 3 * margin) / 2;
    stateChart(painter, content, QRectF(margin, chartsTop, half, chartsHeight));
    municipalityChart(painter, content, QRectF(2 * margin + half, chartsTop, half, chartsHeight));
    // The table takes what remains below the charts after a 30-unit gap, down to the bottom
    // margin.
    table(painter, content,
          QRectF(margin, chartsTop + chartsHeight + 30, page.width() - 2 * margin,
                 page.height() - chartsTop - chartsHeight - 30 - margin));
    painter.restore();
}

} // namespace TrendPainter
