/*
 * Paints a RiskMap either as areas alone, through the caller's transform, or as a full page.
 * paintPage fills the page white and writes the title. It then fits the map's bounds into the left
 * block with fit and paints the areas there, draws the legend in a 420-wide column on the right
 * and the credit at the bottom. All page coordinates are in pageSize() units.
 */
#include "state/map/RiskMapPainter.h"

#include "common/NumberText.h"
#include "state/map/RiskMap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace RiskMapPainter {

namespace {

constexpr qreal margin = 50;
const QColor outlineColour(90, 90, 90);

// The pixel size is truncated to whole pixels. The style hint lets Qt choose another sans-serif
// font where Arial is absent.
QFont font(qreal pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(pixels));
    f.setBold(bold);
    return f;
}

// The legend in `area`: a swatch and count per class, then the
// municipalities that have no outline; returns nothing.
void paintLegend(QPainter &painter, const RiskMap &map, const QRectF &area)
{
    qreal y = area.top();
    painter.setFont(font(26, true));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(area.left(), y + 26), QStringLiteral("Legenda"));
    y += 50;
    painter.setFont(font(22));
    for (const MunicipalRisk::Class c : MunicipalRisk::all) {
        // The Unclassified line appears only when some municipality has that class; the other
        // classes are listed even with a count of 0.
        if (c == MunicipalRisk::Class::Unclassified && map.count(c) == 0)
            continue;
        painter.setPen(QPen(outlineColour, 1));
        painter.setBrush(MunicipalRisk::colour(c));
        painter.drawRect(QRectF(area.left(), y, 40, 26));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(area.left() + 54, y + 21),
                         QStringLiteral("%1: %2").arg(MunicipalRisk::label(c), NumberText::integer(map.count(c))));
        y += 40;
    }
    const QStringList &missing = map.withoutOutline();
    if (missing.isEmpty())
        return;
    y += 20;
    painter.setFont(font(20, true));
    const QRectF heading(area.left(), y, area.width(), 60);
    QRectF used;
    // used receives the wrapped heading's real rectangle, so the list starts just below it however
    // many lines the heading took.
    painter.drawText(heading, Qt::TextWordWrap, QStringLiteral("Sem contorno na malha (%1):").arg(missing.size()),
                     &used);
    y = used.bottom() + 8;
    const QFont itemFont = font(17);
    painter.setFont(itemFont);
    const qreal line = QFontMetricsF(itemFont).height();
    // The number of whole item lines between here and the bottom of the legend column, never below
    // 0.
    const int fit = std::max(0, int((area.bottom() - y) / line));
    for (int i = 0; i < missing.size(); ++i) {
        // On the last line that fits, when names remain, a summary replaces them. For example,
        // with 10 names and room for 4, three names are drawn, then "… e mais 7".
        if (i + 1 == fit && i + 1 < missing.size()) {
            painter.drawText(QPointF(area.left(), y + line * 0.8),
                             QStringLiteral("… e mais %1").arg(missing.size() - i));
            break;
        }
        painter.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(itemFont).elidedText(missing[i], Qt::ElideRight, area.width()));
        y += line;
    }
}

} // namespace

QTransform fit(const QRectF &bounds, const QRectF &target)
{
    if (bounds.isEmpty() || target.isEmpty())
        return QTransform();
    // The smaller ratio keeps proportions. For example, bounds 100×50 into a 200×200 target give
    // scale 2, and the map fills 200×100, centred vertically.
    const qreal scale = std::min(target.width() / bounds.width(), target.height() / bounds.height());
    QTransform t;
    // QTransform applies the last call first to a point. So the bounds' centre moves to the
    // origin, is scaled, and lands on the target's centre.
    t.translate(target.center().x(), target.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t;
}

void paintAreas(QPainter &painter, const RiskMap &map, const QTransform &transform)
{
    painter.save();
    // Combined with the painter's current transform. save/restore keeps it from reaching the
    // legend painted afterwards.
    painter.setWorldTransform(transform, true);
    QPen pen(outlineColour);
    // A cosmetic pen's width is in device pixels, not mesh kilometres, so it does not grow with
    // the fit's scale. The whole country gets the thinner line.
    pen.setCosmetic(true);
    pen.setWidthF(map.uf().isEmpty() ? 0.3 : 0.8);
    painter.setPen(pen);
    // Relies on areas() being sorted by class, so the brush changes only when the class changes.
    int current = -1;
    for (const RiskMap::Area &a : map.areas()) {
        if (int(a.risk) != current) {
            current = int(a.risk);
            painter.setBrush(MunicipalRisk::colour(a.risk));
        }
        painter.drawPath(a.outline->path);
    }
    painter.restore();
}

QSizeF pageSize()
{
    return {1754, 1240};
}

void paintPage(QPainter &painter, const RiskMap &map)
{
    const QSizeF page = pageSize();
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(font(34, true));
    painter.drawText(QRectF(margin, margin, page.width() - 2 * margin, 50), Qt::AlignCenter, map.title());

    const qreal legendWidth = 420;
    // On the 1754×1240 page the map block is at x 50 and y 130, with width 1754 − 150 − 420 = 1184
    // and height 1240 − 100 − 80 − 50 = 1010. The legend then runs from x 1284 to 1704, 50 from
    // the right edge.
    const QRectF mapArea(margin, margin + 80, page.width() - 3 * margin - legendWidth,
                         page.height() - 2 * margin - 80 - 50);
    paintAreas(painter, map, fit(map.bounds(), mapArea));
    paintLegend(painter, map, QRectF(mapArea.right() + margin, mapArea.top(), legendWidth, mapArea.height()));

    painter.setPen(Qt::black);
    painter.setFont(font(20));
    // The baseline is at y 1190, in the 50 units left below the map block at 1140.
    painter.drawText(QPointF(margin, page.height() - margin), QStringLiteral("Malha municipal: IBGE"));
    painter.restore();
}

} // namespace RiskMapPainter
