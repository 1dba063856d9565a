/*
 * Builds the coloured map in one pass. The period's rows are matched to mesh outlines by code, and
 * every outline of the chosen UF becomes an Area, marked NoSurvey when no row matched. Rows
 * without a matching outline go to the text list instead. Both kinds are counted per class, and
 * the areas are finally sorted by class for painting and hit-testing.
 */
#include "state/map/RiskMap.h"

#include <QHash>

#include <algorithm>

RiskMap::RiskMap(const MunicipalMesh &mesh, const QVector<SurveyRows::Row> &rows, const QString &uf,
                 const QString &period)
    : m_uf(uf), m_period(period)
{
    // Holds pointers into mapped and is used only inside this constructor. A repeated code
    // replaces the earlier row.
    QHash<long long, const SurveyRows::Row *> byCode;
    const QVector<SurveyRows::Row> mapped = SurveyRows::ofPeriod(rows, period, uf);
    for (const SurveyRows::Row &r : mapped) {
        // Code 0 is never looked up and always goes to the list of rows without outline.
        const MunicipalMesh::Outline *outline = r.code ? mesh.find(r.code) : nullptr;
        if (outline && (uf.isEmpty() || outline->uf == uf))
            byCode.insert(r.code, &r);
        else
            addWithoutOutline(r);
    }
    for (const MunicipalMesh::Outline &o : mesh.outlines()) {
        if (!uf.isEmpty() && o.uf != uf)
            continue;
        Area a;
        a.outline = &o;
        if (const SurveyRows::Row *r = byCode.value(o.code)) {
            a.row = r->row;
            a.iip = r->iip;
            a.ib = r->ib;
            a.risk = MunicipalRisk::of(r->iip);
        }
        ++m_counts[size_t(a.risk)];
        m_bounds = m_bounds.united(o.bounds);
        m_areas.push_back(a);
    }
    // stable_sort keeps the mesh's order within each class.
    std::stable_sort(m_areas.begin(), m_areas.end(), [](const Area &a, const Area &b) { return a.risk < b.risk; });
}

void RiskMap::addWithoutOutline(const SurveyRows::Row &r)
{
    const MunicipalRisk::Class risk = MunicipalRisk::of(r.iip);
    ++m_counts[size_t(risk)];
    // Example: name "X" with code 1234567 gives "X (1234567)"; with code 0 only the name is shown.
    const QString name = r.code ? QStringLiteral("%1 (%2)").arg(r.name).arg(r.code) : r.name;
    m_withoutOutline << QStringLiteral("%1: %2").arg(name, MunicipalRisk::label(risk));
}

QString RiskMap::title() const
{
    return QStringLiteral("Classificação de risco pelo IIP – %1 – %2")
        .arg(m_uf.isEmpty() ? QStringLiteral("Brasil") : m_uf, m_period);
}

const RiskMap::Area *RiskMap::areaAt(const QPointF &point) const
{
    // The cheap bounds test runs before the path test. The first area in class order that holds
    // the point wins.
    for (const Area &a : m_areas)
        if (a.outline->bounds.contains(point) && a.outline->path.contains(point))
            return &a;
    return nullptr;
}
