/*
 * Builds the municipal outlines from GeoJSON text. Each feature's rings are projected through one
 * shared Albers projection into a single QPainterPath. The outline is stored in m_outlines, and
 * its index is stored in m_byCode under the feature's code. fromGeoJson parses the text and throws
 * StepError through refuse for malformed documents or coordinates; country() reads the built-in
 * resource once and keeps the result for the program's life. ufOfCode and states() both read the
 * same table of state prefixes.
 */
#include "state/map/MunicipalMesh.h"

#include "common/StepError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <numbers>

namespace {

// One state: the two-digit prefix its municipality codes start with, and its UF.
struct StateCode
{
    int code;
    const char *uf;
};

// Searched in order by ufOfCode and copied, sorted, by states(); the entries here are ordered by
// code, not by UF.
const StateCode stateCodes[] = {
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"}, {21, "MA"}, {22, "PI"},
    {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
    {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
};

// Albers equal-area conic on the sphere: standard parallels 2° S and 22° S,
// origin 12° S 54° W, the usual choice for maps of the whole of Brazil.
struct Albers
{
    static constexpr double radiusKm = 6371.0;
    // n, c and rho0 depend only on the fixed parallels and origin, so the constructor computes
    // them once and every projected point reuses them.
    double n, c, rho0;
    static constexpr double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }
    Albers()
    {
        const double phi1 = rad(-2), phi2 = rad(-22), phi0 = rad(-12);
        n = (std::sin(phi1) + std::sin(phi2)) / 2;
        c = std::cos(phi1) * std::cos(phi1) + 2 * n * std::sin(phi1);
        rho0 = std::sqrt(c - 2 * n * std::sin(phi0)) / n;
    }
    // Example: the origin, longitude −54 and latitude −12, gives theta 0 and rho equal to rho0, so
    // it maps to (0, 0). The minus sign on y makes y grow southwards.
    QPointF operator()(double longitude, double latitude) const
    {
        const double rho = std::sqrt(c - 2 * n * std::sin(rad(latitude))) / n;
        const double theta = n * rad(longitude + 54);
        return {radiusKm * rho * std::sin(theta), -radiusKm * (rho0 - rho * std::cos(theta))};
    }
};

[[noreturn]] void refuse(const QString &why)
{
    throw StepError(QStringLiteral("Malha municipal inválida: %1").arg(why));
}

// Each ring starts its own subpath with moveTo, so a polygon's holes stay separate subpaths and
// are cut out by the odd-even fill that fromGeoJson sets. An empty ring adds nothing and closes
// nothing.
void addRing(QPainterPath &path, const QJsonArray &ring)
{
    bool first = true;
    for (const QJsonValue &v : ring) {
        const QJsonArray pair = v.toArray();
        // Members after the first two, such as an altitude, are ignored; fewer than two numbers
        // throws.
        if (pair.size() < 2 || !pair[0].isDouble() || !pair[1].isDouble())
            refuse(QStringLiteral("coordenada que não é um par de números"));
        const QPointF p = MunicipalMesh::project(pair[0].toDouble(), pair[1].toDouble());
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    if (!first)
        path.closeSubpath();
}

void addPolygon(QPainterPath &path, const QJsonArray &rings)
{
    for (const QJsonValue &ring : rings)
        addRing(path, ring.toArray());
}

} // namespace

QPointF MunicipalMesh::project(double longitude, double latitude)
{
    // A function-local static, built on the first call; the language makes that first construction
    // thread-safe.
    static const Albers albers;
    return albers(longitude, latitude);
}

QString MunicipalMesh::ufOfCode(long long code)
{
    // Integer division keeps the first two digits of a seven-digit code. For example, 3550308 /
    // 100000 = 35, which the table maps to "SP". A zero, negative or unknown prefix gives an empty
    // string.
    const long long state = code / 100000;
    for (const StateCode &s : stateCodes)
        if (s.code == state)
            return QString::fromLatin1(s.uf);
    return QString();
}

const QStringList &MunicipalMesh::states()
{
    static const QStringList list = [] {
        QStringList l;
        for (const StateCode &s : stateCodes)
            l << QString::fromLatin1(s.uf);
        // Sorted once, on the first call; later calls return the same list.
        l.sort();
        return l;
    }();
    return list;
}

MunicipalMesh MunicipalMesh::fromGeoJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(error.errorString());
    // When the root is not an object, object() is empty, so such text is refused as having no
    // "features".
    const QJsonValue features = doc.object().value(QLatin1String("features"));
    if (!features.isArray())
        refuse(QStringLiteral("sem a lista \"features\""));
    MunicipalMesh mesh;
    for (const QJsonValue &f : features.toArray()) {
        const QJsonObject feature = f.toObject();
        const QJsonObject properties = feature.value(QLatin1String("properties")).toObject();
        const QJsonObject geometry = feature.value(QLatin1String("geometry")).toObject();
        const QString type = geometry.value(QLatin1String("type")).toString();
        const QJsonArray coordinates = geometry.value(QLatin1String("coordinates")).toArray();
        Outline o;
        // toVariant().toLongLong() takes a number or a numeric string; a missing or non-numeric id
        // gives 0, and the feature is skipped below.
        o.code = properties.value(QLatin1String("id")).toVariant().toLongLong();
        o.name = properties.value(QLatin1String("name")).toString();
        o.uf = ufOfCode(o.code);
        // Any geometry type other than these two leaves the path empty, so the feature is dropped.
        if (type == QLatin1String("Polygon")) {
            addPolygon(o.path, coordinates);
        } else if (type == QLatin1String("MultiPolygon")) {
            for (const QJsonValue &polygon : coordinates)
                addPolygon(o.path, polygon.toArray());
        }
        // The path is built before this check, so a bad coordinate throws even in a feature that
        // would be skipped. When a code repeats, the first feature is kept.
        if (o.code <= 0 || o.path.isEmpty() || mesh.m_byCode.contains(o.code))
            continue;
        o.path.setFillRule(Qt::OddEvenFill);
        o.bounds = o.path.boundingRect();
        // The index is taken before push_back, so it is the new outline's position in m_outlines.
        mesh.m_byCode.insert(o.code, int(mesh.m_outlines.size()));
        mesh.m_outlines.push_back(std::move(o));
    }
    return mesh;
}

const MunicipalMesh &MunicipalMesh::country()
{
    // If the lambda throws, the static stays uninitialised and the next call tries to read the
    // resource again.
    static const MunicipalMesh mesh = [] {
        QFile file(QStringLiteral(":/data/municipios-br.geojson"));
        if (!file.open(QIODevice::ReadOnly))
            refuse(file.errorString());
        return fromGeoJson(file.readAll());
    }();
    return mesh;
}

const MunicipalMesh::Outline *MunicipalMesh::find(long long code) const
{
    const auto it = m_byCode.constFind(code);
    // The pointer stays valid while the mesh is neither changed nor destroyed; for country() that
    // is the program's life.
    return it == m_byCode.constEnd() ? nullptr : &m_outlines[*it];
}

QRectF MunicipalMesh::bounds(const QString &uf) const
{
    // A null QRectF united with a rectangle gives that rectangle, so the first match sets r. With
    // no match, for example an unknown UF, the result stays null.
    QRectF r;
    for (const Outline &o : m_outlines)
        if (uf.isEmpty() || o.uf == uf)
            r = r.united(o.bounds);
    return r;
}
