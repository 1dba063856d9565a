#pragma once

#include "state/MunicipalRisk.h"
#include "state/SurveyRows.h"
#include "state/map/MunicipalMesh.h"

#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

// The municipalities of one UF (or of the whole country) coloured by the
// risk class of their row for one period.
class RiskMap
{
public:
    struct Area
    {
        const MunicipalMesh::Outline *outline = nullptr;
        MunicipalRisk::Class risk = MunicipalRisk::Class::NoSurvey;
        int row = -1; // in the result set; -1 without a row
        std::optional<double> iip;
        std::optional<double> ib;
    };

    // `uf` empty for the whole country; `rows` are the result set's rows
    // (SurveyRows::read), of which those of `period` are mapped.
    RiskMap(const MunicipalMesh &mesh, const QVector<SurveyRows::Row> &rows, const QString &uf, const QString &period);

    QString uf() const { return m_uf; }
    QString period() const { return m_period; }
    // "Classificação de risco pelo IIP – <UF> – <Período>", "Brasil" for the whole country.
    QString title() const;

    // Sorted by class, so that painting changes the brush once per class.
    const QVector<Area> &areas() const { return m_areas; }
    int count(MunicipalRisk::Class c) const { return m_counts[size_t(c)]; }
    // Municipalities of the map's rows that have no outline in the mesh, as
    // "Name (code): class"; they are counted in their class.
    const QStringList &withoutOutline() const { return m_withoutOutline; }
    QRectF bounds() const { return m_bounds; }
    // The area under a point of the mesh's plane; nullptr over none.
    const Area *areaAt(const QPointF &point) const;

private:
    void addWithoutOutline(const SurveyRows::Row &r);

    QString m_uf;
    QString m_period;
    QVector<Area> m_areas;
    std::array<int, 5> m_counts{};
    QStringList m_withoutOutline;
    QRectF m_bounds;
};
