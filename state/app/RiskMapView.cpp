/*
 * Draws a risk map in a widget and turns pointer and key input into zoom, pan, tooltips and row
 * choices. Every drawing and every hit test goes through transform(): the map's bounds are first
 * fitted into the widget, then m_view is applied on top. The wheel, the +/- keys and the arrow
 * keys change only m_view, and showWhole clears it. Mouse press, move and release together decide
 * whether a left-button gesture is a pan or a click. A click on a municipality that has a result
 * row emits rowChosen with that row.
 */
#include "state/app/RiskMapView.h"

#include "common/NumberText.h"
#include "state/map/RiskMap.h"
#include "state/map/RiskMapPainter.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

RiskMapView::RiskMapView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Mapa"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(400, 300);
    // With a white window colour, the background is filled before paintEvent runs, so the widget
    // stays white even when no map is set and nothing else is drawn.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void RiskMapView::setMap(const RiskMap *map)
{
    // The zoom and pan are kept only when both the old and the new map exist and share a UF. This
    // lets a change of period alone keep the user's view. The old map is read here, so it must
    // still be alive when this is called.
    const bool sameArea = m_map && map && m_map->uf() == map->uf();
    m_map = map;
    if (!sameArea)
        m_view = QTransform();
    update();
}

void RiskMapView::showWhole()
{
    m_view = QTransform();
    update();
}

QTransform RiskMapView::transform() const
{
    if (!m_map)
        return QTransform();
    // The map is fitted into the widget inset by 8 pixels on each side; for a 400×300 widget, the
    // target is the rectangle (8,8) to (392,292). m_view is multiplied on the right, so it acts in
    // widget pixels after the fit.
    return RiskMapPainter::fit(m_map->bounds(), QRectF(rect()).adjusted(8, 8, -8, -8)) * m_view;
}

QString RiskMapView::tipAt(const QPoint &position) const
{
    if (!m_map)
        return QString();
    // Inverting the same transform that paintEvent uses means the tooltip names exactly the area
    // drawn under the pointer, whatever the zoom and pan.
    const RiskMap::Area *a = m_map->areaAt(transform().inverted().map(QPointF(position)));
    if (!a)
        return QString();
    // A missing IIP or IB shows as an empty field; a present value is written with one decimal.
    const auto number = [](const std::optional<double> &v) { return v ? NumberText::fixed(*v, 1) : QString(); };
    return QStringLiteral("%1 (%2)\nIIP: %3\nIB: %4\nClasse: %5")
        .arg(a->outline->name, a->outline->uf, number(a->iip), number(a->ib), MunicipalRisk::label(a->risk));
}

void RiskMapView::paintEvent(QPaintEvent *)
{
    if (!m_map)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    RiskMapPainter::paintAreas(painter, *m_map, transform());
}

void RiskMapView::zoomAbout(const QPointF &position, qreal factor)
{
    QTransform t;
    t.translate(position.x(), position.y());
    t.scale(factor, factor);
    t.translate(-position.x(), -position.y());
    // Translating to the point, scaling, and translating back leaves `position` fixed on screen.
    // Because the step is multiplied after the current view, it scales widget pixels, not mesh
    // units.
    m_view = m_view * t;
    update();
}

void RiskMapView::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units of angle delta: a step up gives 1.25^1 = 1.25, and a step down
    // gives 1.25^-1 = 0.8. Two notches in one event zoom by 1.5625.
    zoomAbout(event->position(), std::pow(1.25, event->angleDelta().y() / 120.0));
    event->accept();
}

void RiskMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = m_last = event->position();
    m_dragging = false;
}

void RiskMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    // Movement of more than 4 pixels (Manhattan distance) from the press point turns the gesture
    // into a pan, and it stays a pan until release. Smaller jitter still counts as a click.
    if ((event->position() - m_pressed).manhattanLength() > 4)
        m_dragging = true;
    if (m_dragging) {
        const QPointF delta = event->position() - m_last;
        // Panning moves the view by the distance since the last move event, not since the press,
        // so the view follows the pointer without jumps.
        m_view = m_view * QTransform::fromTranslate(delta.x(), delta.y());
        update();
    }
    m_last = event->position();
}

void RiskMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (!m_dragging && m_map) {
        const RiskMap::Area *a = m_map->areaAt(transform().inverted().map(event->position()));
        // Only areas with a non-negative row have a result row behind them; clicking any other
        // area emits nothing.
        if (a && a->row >= 0)
            emit rowChosen(a->row);
    }
    m_dragging = false;
}

void RiskMapView::keyPressEvent(QKeyEvent *event)
{
    const QPointF centre = QRectF(rect()).center();
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return zoomAbout(centre, 1.25);
    case Qt::Key_Minus:
        return zoomAbout(centre, 0.8);
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const qreal step = 40;
        // The arrows shift the picture the opposite way: Left adds +40 pixels to x, so the map
        // moves right and more of its west side comes into view.
        const qreal dx = event->key() == Qt::Key_Left ? step : event->key() == Qt::Key_Right ? -step : 0;
        const qreal dy = event->key() == Qt::Key_Up ? step : event->key() == Qt::Key_Down ? -step : 0;
        m_view = m_view * QTransform::fromTranslate(dx, dy);
        update();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

bool RiskMapView::event(QEvent *event)
{
    // Tooltip events are answered from tipAt at the event's position. Returning true stops the
    // base class from showing any tooltip of its own, and an empty text hides one that is already
    // showing.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}
