#pragma once

#include <QTransform>
#include <QWidget>

class RiskMap;

// Shows a risk map's areas: the wheel zooms about the pointer, dragging
// pans, pointing at a municipality tells its name, IIP, IB and class, and a
// click on one with a row chooses that row. The keys + and - zoom, the arrows pan.
class RiskMapView : public QWidget
{
    Q_OBJECT

public:
    explicit RiskMapView(QWidget *parent = nullptr);

    void setMap(const RiskMap *map);
    // Back to the whole map in the view.
    void showWhole();
    // The transform from the mesh's plane to the widget.
    QTransform transform() const;
    // What pointing at a widget position tells; empty over no municipality.
    QString tipAt(const QPoint &position) const;

signals:
    void rowChosen(int row); // 0-based row of the result set

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void zoomAbout(const QPointF &position, qreal factor);

    const RiskMap *m_map = nullptr;
    QTransform m_view; // zoom and pan after fitting the map into the widget
    QPointF m_pressed;
    QPointF m_last;
    bool m_dragging = false;
};
