#pragma once

#include "state/StateTrend.h"

#include <QSizeF>

class QPainter;

// The page "Evolução": the state's bars of municipalities per risk class and
// its mean IIP per period, one municipality's IIP and IB over its periods,
// and the table of the bars.
namespace TrendPainter {

struct Content
{
    QString uf;
    QVector<StateTrend::Period> periods;
    QString municipality; // empty when there is no current row
    QVector<StateTrend::Point> points;
};

// The page picture's size, in its own units (A4 landscape at 150 dots per inch).
QSizeF pageSize();
void paintPage(QPainter &painter, const Content &content);

} // namespace TrendPainter
