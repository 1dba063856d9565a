#pragma once

#include "state/MunicipalRisk.h"
#include "state/SurveyRows.h"

#include <QString>
#include <QVector>

#include <array>
#include <optional>

// The evolution of a state from period to period: how many of its surveyed
// municipalities fell in each risk class, and their mean IIP.
namespace StateTrend {

// The classes a period's bar stacks, bottom to top.
inline constexpr std::array<MunicipalRisk::Class, 4> barClasses = {
    MunicipalRisk::Class::Low, MunicipalRisk::Class::Medium, MunicipalRisk::Class::High,
    MunicipalRisk::Class::Unclassified};

struct Period
{
    QString period;
    std::array<int, 4> counts{};   // by barClasses
    int municipalities = 0;        // surveyed: the sum of the counts
    std::optional<double> meanIip; // over the municipalities with an IIP

    // The share of a class among the surveyed municipalities, in percent.
    double share(int classIndex) const;
};

// One UF (empty: every row), its periods in date order.
QVector<Period> ofState(const QVector<SurveyRows::Row> &rows, const QString &uf);

// The states of the rows, in alphabetical order.
QStringList states(const QVector<SurveyRows::Row> &rows);

struct Point
{
    QString period;
    std::optional<double> iip;
    std::optional<double> ib;
};

// One municipality (the row `row` of the result) over its periods, in date order.
QVector<Point> ofMunicipality(const QVector<SurveyRows::Row> &rows, int row);

// The column headings of the table of ofState(), and its rows as texts in
// the user's number format (shares with one decimal, the mean with two).
QStringList tableHeadings();
QStringList tableRow(const Period &p);

} // namespace StateTrend
