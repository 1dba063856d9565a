/*
 * Summarises survey rows by state and period: how many municipalities fall in each bar class,
 * their shares, and the mean IIP. It also traces one municipality's indices across periods and
 * formats the period table as text. Periods come from SurveyRows::periods and each period's rows
 * from SurveyRows::ofPeriod, so both the period order and the UF filter come from there.
 */
#include "state/StateTrend.h"

#include "common/NumberText.h"

#include <QSet>

#include <algorithm>

namespace StateTrend {

double Period::share(int classIndex) const
{
    // Zero municipalities gives 0 instead of a division by zero; for example, 3 of 12 gives 25.0.
    return municipalities ? 100.0 * counts[size_t(classIndex)] / municipalities : 0.0;
}

QVector<Period> ofState(const QVector<SurveyRows::Row> &rows, const QString &uf)
{
    QVector<Period> out;
    for (const QString &period : SurveyRows::periods(rows, uf)) {
        Period p;
        p.period = period;
        double sum = 0;
        int withIip = 0;
        for (const SurveyRows::Row &r : SurveyRows::ofPeriod(rows, period, uf)) {
            const auto c = MunicipalRisk::of(r.iip);
            // The class's position in barClasses is its index in counts and in share().
            const auto at = std::find(barClasses.begin(), barClasses.end(), c);
            ++p.counts[size_t(at - barClasses.begin())];
            ++p.municipalities;
            // A row without an IIP still counts in its class and in municipalities but not in the
            // mean. meanIip stays empty when no row has an IIP.
            if (r.iip) {
                sum += *r.iip;
                ++withIip;
            }
        }
        if (withIip)
            p.meanIip = sum / withIip;
        out.push_back(p);
    }
    return out;
}

QStringList states(const QVector<SurveyRows::Row> &rows)
{
    QSet<QString> set;
    for (const SurveyRows::Row &r : rows)
        if (!r.uf.isEmpty())
            set.insert(r.uf);
    // The set has no order, so the sort is what makes the list alphabetical.
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

QVector<Point> ofMunicipality(const QVector<SurveyRows::Row> &rows, int row)
{
    // Looks the municipality up by the rows' own row field; an unknown row gives an empty series.
    const auto current = std::find_if(rows.begin(), rows.end(), [row](const auto &r) { return r.row == row; });
    if (current == rows.end())
        return {};
    QVector<Point> out;
    for (const QString &period : SurveyRows::periods(rows, current->uf)) {
        for (const SurveyRows::Row &r : SurveyRows::ofPeriod(rows, period, current->uf)) {
            // With a code, rows match by code only. Without one, only codeless rows match, by
            // trimmed case-insensitive name, so a coded row and a codeless row of the same name
            // are never joined.
            const bool same =
                current->code ? r.code == current->code
                              : !r.code && r.name.trimmed().compare(current->name.trimmed(), Qt::CaseInsensitive) == 0;
            if (same)
                out.push_back({period, r.iip, r.ib});
        }
    }
    return out;
}

QStringList tableHeadings()
{
    QStringList h{QStringLiteral("Período")};
    for (const auto c : barClasses)
        h << MunicipalRisk::label(c) + QStringLiteral(" N°") << MunicipalRisk::label(c) + QStringLiteral(" %");
    h << QStringLiteral("Municípios") << QStringLiteral("IIP médio");
    return h;
}

QStringList tableRow(const Period &p)
{
    QStringList cells{p.period};
    // Writes two cells per class, then municipalities and the mean, in the same order as
    // tableHeadings; an absent mean gives an empty cell.
    for (int i = 0; i < int(barClasses.size()); ++i)
        cells << NumberText::integer(p.counts[size_t(i)]) << NumberText::fixed(p.share(i), 1);
    cells << NumberText::integer(p.municipalities) << (p.meanIip ? NumberText::fixed(*p.meanIip, 2) : QString());
    return cells;
}

} // namespace StateTrend
