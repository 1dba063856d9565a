#pragma once

#include <QHash>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QVector>

// The outlines of the country's municipalities, keyed by their 7-digit IBGE
// code, projected once into painter paths (Albers equal-area conic for
// Brazil, in kilometres, y growing southwards).
class MunicipalMesh
{
public:
    struct Outline
    {
        long long code = 0;
        QString name;
        QString uf;
        QPainterPath path;
        QRectF bounds;
    };

    // The built-in mesh, read on first use.
    static const MunicipalMesh &country();
    // Reads a GeoJSON feature collection of Polygon and MultiPolygon features
    // whose properties hold "id" (the code) and "name". A feature without a
    // shape is left out. Throws StepError for text that is not such a collection.
    static MunicipalMesh fromGeoJson(const QByteArray &json);

    const QVector<Outline> &outlines() const { return m_outlines; }
    // The outline of a code; nullptr when the mesh has no shape for it.
    const Outline *find(long long code) const;
    // The bounds of a state's outlines, or of all when `uf` is empty.
    QRectF bounds(const QString &uf = QString()) const;

    // The UF of an IBGE municipality code (its first two digits); empty when none.
    static QString ufOfCode(long long code);
    // The 27 UFs in alphabetical order.
    static const QStringList &states();
    // Longitude and latitude in degrees to the mesh's plane.
    static QPointF project(double longitude, double latitude);

private:
    QVector<Outline> m_outlines;
    QHash<long long, int> m_byCode;
};
