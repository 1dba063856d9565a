/*
 * Computes the statistics window's figures as texts from three data sets. Pooled indices come from
 * the consolidated table over the totals row. The spreads cover one column over the rows the
 * stratum query lists, and the risk class comes from the pooled IIP text. The band counts reopen
 * the stratum query with each band's statement and then with all indices, so compute runs them
 * last, after the spreads have read the query as it was.
 */
#include "municipal/results/MunicipalityStatistics.h"

#include "common/DataSet.h"
#include "common/NumberText.h"
#include "common/RiskBands.h"
#include "common/StepError.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"

#include <cmath>

using NumberText::fixed;
using NumberText::toFloat;

namespace MunicipalityStatistics {

namespace {

const QString zero = QStringLiteral("0");

// The stratum query's statements of the risk bands, in their order.
const QString classQueries[riskBands.size()] = {
    QStringLiteral("Select * from Indices where IIPaeg>=0 and IIPaeg<=0.9"),
    QStringLiteral("Select * from Indices where IIPaeg>=1 and IIPaeg<=3.9"),
    QStringLiteral("Select * from Indices where IIPaeg>=4"),
};

void setStatement(DataSet &query, const QString &statement)
{
    // Browse mode is checked before closing; the query is then reopened so recordCount reflects
    // the new statement.
    query.checkBrowseMode();
    query.close();
    query.setStatement(statement);
    query.open();
}

QString strataIn(DataSet &query, const QString &statement)
{
    setStatement(query, statement);
    return NumberText::integer(query.recordCount());
}

} // namespace

QString municipalityIndex(const DataSet &consolidado, const DataSet &totals, const QString &column)
{
    const int field = consolidado.fieldIndex(column);
    long long sum = 0;
    for (int row = 0; row < consolidado.recordCount(); ++row)
        sum += consolidado.integerAt(row, field);
    const int inspected = totals.fieldIndex(MunicipalFields::TotalImoveisInspecionados);
    const QString text = totals.textAt(0, inspected);
    // An empty or zero count of inspected dwellings gives "0" instead of dividing by zero.
    if (text.isEmpty() || totals.integerAt(0, inspected) == 0)
        return zero;
    // Example: 12 dwellings over 400 inspected gives 12 / 400 × 100 = 3.0.
    return fixed(static_cast<long double>(sum) / NumberText::toInteger(text) * 100, 1);
}

Spread spread(const DataSet &strata, const QString &column)
{
    // Summed and divided in double, not in extended precision: at a rounding
    // boundary the two give different one-decimal figures (29.3 and 14.6
    // average to 21.9 in double, to 22.0 in extended precision).
    const int field = strata.fieldIndex(column);
    const int n = strata.recordCount();
    double sum = 0;
    double squares = 0;
    for (int row = 0; row < n; ++row) {
        const double x = static_cast<double>(strata.floatAt(row, field));
        sum += x;
        squares += x * x;
    }
    Spread s;
    s.mean = n == 0 ? zero : fixed(sum / n, 1);
    // Sample variance from the raw sums. Example: 2, 4, 6 gives sum 12, squares 56, mean 4.0,
    // variance (56 − 144 / 3) / 2 = 4.0.
    s.variance = n <= 1 ? zero : fixed((squares - sum * sum / n) / (n - 1), 1);
    const double v = static_cast<double>(toFloat(s.variance));
    // The root is taken of the variance as rounded to one decimal, and only when positive, since
    // the log of zero or less is undefined; 4.0 gives 2.0, and the coefficient then becomes 2.0 /
    // 4.0 × 100 = 50.0.
    s.deviation = v > 0 ? fixed(std::exp(0.5 * std::log(v)), 1) : zero;
    const double m = static_cast<double>(toFloat(s.mean));
    s.variation = m == 0 ? zero : fixed(static_cast<double>(toFloat(s.deviation)) / m * 100, 1);
    return s;
}

std::optional<Risk> riskSituation(const QString &iip)
{
    // The situation of each risk band, in the bands' order.
    const Risk situations[riskBands.size()] = {
        {QStringLiteral("Baixo Risco"), QColor(0, 128, 0)},
        {QStringLiteral("Médio Risco"), QColor(255, 255, 0)},
        {QStringLiteral("Alto Risco"), QColor(255, 0, 0)},
    };
    const long double v = toFloat(iip);
    // The first band containing the value wins; a value in no band gives no situation.
    for (std::size_t band = 0; band < riskBands.size(); ++band)
        if (riskBands[band].contains(v))
            return situations[band];
    return std::nullopt;
}

Figures compute(TDataModule1 &dm)
{
    const DataSet &consolidado = *dm.ADOTableConsolidado;
    const DataSet &totals = *dm.ADOTableTotalConsolidado;
    DataSet &strata = *dm.ADOQueryIndices;

    Figures f;
    f.iipAegypti = municipalityIndex(consolidado, totals, MunicipalFields::ImoveisComAegTotal);
    f.iipAlbopictus = municipalityIndex(consolidado, totals, MunicipalFields::ImoveisComAlbTotal);
    // Spreads are read before the class queries below change what the stratum query lists.
    f.iip = spread(strata, MunicipalFields::IIPaeg);
    f.risk = riskSituation(f.iipAegypti);
    f.ibAegypti = municipalityIndex(consolidado, totals, MunicipalFields::DepositoAegTotal);
    f.ibAlbopictus = municipalityIndex(consolidado, totals, MunicipalFields::DepositoAlbTotal);
    f.ib = spread(strata, MunicipalFields::IBaeg);
    try {
        f.lowRiskStrata = strataIn(strata, classQueries[0]);
        f.mediumRiskStrata = strataIn(strata, classQueries[1]);
        f.highRiskStrata = strataIn(strata, classQueries[2]);
        setStatement(strata, TDataModule1::allIndices);
    } catch (const StepError &) {
        // The page "Índices" must not be left listing one class.
        try {
            // Restores all strata before rethrowing; a failure of this restore is dropped so the
            // first error is the one thrown.
            setStatement(strata, TDataModule1::allIndices);
        } catch (const StepError &) {}
        throw;
    }
    return f;
}

} // namespace MunicipalityStatistics
