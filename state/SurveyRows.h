#pragma once

#include <QString>
#include <QVector>

#include <optional>

class DataSet;

// The rows of the state's result set as the map and the trend read them.
namespace SurveyRows {

struct Row
{
    int row = 0;        // 0-based position in the result set
    long long code = 0; // CodMun; 0 when empty
    QString name;       // Municipio
    QString uf;         // UF, upper case, without blanks
    QString period;     // Periodo as typed
    std::optional<double> iip;
    std::optional<double> ib;
};

// Every row of the result. Throws StepError for a closed result or one that
// lacks one of the columns read ("Field '<name>' not found").
QVector<Row> read(const DataSet &result);

// The periods of `rows` (of one UF when given), dated first (PeriodOrder).
QStringList periods(const QVector<Row> &rows, const QString &uf = QString());

// The rows of one period (and UF when given), one per municipality: the last
// one in the result's order, since a file imported again replaces the earlier
// survey. A municipality is its code, or its name and UF when it has no code.
QVector<Row> ofPeriod(const QVector<Row> &rows, const QString &period, const QString &uf = QString());

} // namespace SurveyRows
