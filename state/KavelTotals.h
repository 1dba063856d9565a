#pragma once

#include "common/RiskBands.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <optional>

class DataSet;
class QSqlDatabase;

// The totals of a result set of `Kavel`: municipalities per risk class with
// their shares, the mean IIP and IB, and the container class found most often.
struct KavelTotals
{
    int rows = 0;
    std::array<int, riskBands.size()> perRisk{};
    int unclassified = 0; // IIP empty or between two classes
    std::optional<long double> meanIip;
    std::optional<long double> meanIb;
    QString topContainer; // empty when no container was counted
    long long topContainerCount = 0;

    // Reads every row of the result. Columns the result lacks count as empty.
    static KavelTotals of(const DataSet &result);
    // The same, summed by the engine over the rows of the result's statement
    // (with its parameters), without reading them. Throws StepError with the
    // engine's message.
    static KavelTotals ofStatement(const DataSet &result, const QSqlDatabase &db);
    // The index of the risk class of an IIP in riskBands; -1 for none.
    static int riskIndex(double iip);

    // Share of all rows, in percent, and as the text "%.1f".
    long double shareOf(int count) const;
    QString share(int count) const;
    // The lines shown under the grid, written below the workbook's rows and
    // printed after the report's rows.
    QStringList lines() const;
    QString line() const { return lines().join(QStringLiteral(" · ")); }
};
