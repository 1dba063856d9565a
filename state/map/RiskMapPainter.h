#pragma once

#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QPainter;
class RiskMap;

// Paints a risk map: its areas alone for the screen, or the whole page with
// title, legend, the municipalities without outline and the credit.
namespace RiskMapPainter {

// The transform that fits `bounds` of the mesh's plane into `target`, centred, keeping proportions.
QTransform fit(const QRectF &bounds, const QRectF &target);

// Fills every area with its class's colour and draws the outlines, thin,
// through `transform` from the mesh's plane to the painter's coordinates.
void paintAreas(QPainter &painter, const RiskMap &map, const QTransform &transform);

// The page picture's size, in its own units (A4 landscape at 150 dots per inch).
QSizeF pageSize();
// The whole page from the painter's origin, in pageSize() units.
void paintPage(QPainter &painter, const RiskMap &map);

} // namespace RiskMapPainter
