/*
 * Turns the open result set into plain Row values and answers two questions about them: which
 * periods occur, in PeriodOrder's order, and which rows stand for each municipality in one period.
 * read() comes first; periods() and ofPeriod() work only on its output and never touch the result
 * set again. Columns are found by name, ignoring case, so their order in the result does not
 * matter.
 */
#include "state/SurveyRows.h"

#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/StepError.h"
#include "state/PeriodOrder.h"

#include <QHash>

namespace SurveyRows {

namespace {

// Returns the index of the first field whose name matches `wanted` ignoring case, and throws
// StepError naming `wanted` when none does, so read() fails before reading any row.
int column(const DataSet &result, const QString &wanted)
{
    for (int i = 0; i < result.fieldCount(); ++i)
        if (result.field(i).name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    throw StepError(QStringLiteral("Field '%1' not found").arg(wanted));
}

// Null values and values that do not convert to a number both give no value, so a blank IIP stays
// apart from an IIP of 0.
std::optional<double> number(const DataSet &result, int row, int field)
{
    const QVariant v = result.valueAt(row, field);
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString municipalityKey(const Row &r)
{
    // A nonzero code alone identifies the municipality; without one, the trimmed, case-folded name
    // joined to the UF does, e.g. " Recife " in PE gives "recife|PE".
    return r.code ? QString::number(r.code) : r.name.trimmed().toCaseFolded() + QLatin1Char('|') + r.uf;
}

} // namespace

QVector<Row> read(const DataSet &result)
{
    if (!result.isActive())
        throw StepError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    const int name = column(result, KavelFields::Municipio);
    const int uf = column(result, KavelFields::UF);
    const int iip = column(result, KavelFields::IIP);
    const int ib = column(result, KavelFields::IB);
    const int period = column(result, KavelFields::Periodo);
    const int code = column(result, KavelFields::CodMun);
    QVector<Row> rows;
    rows.reserve(result.recordCount());
    for (int r = 0; r < result.recordCount(); ++r) {
        Row row;
        row.row = r;
        // toLongLong gives 0 for an empty or non-numeric code, which municipalityKey treats as
        // having no code.
        row.code = result.valueAt(r, code).toLongLong();
        row.name = result.textAt(r, name);
        row.uf = result.textAt(r, uf).trimmed().toUpper();
        row.period = result.textAt(r, period);
        row.iip = number(result, r, iip);
        row.ib = number(result, r, ib);
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList periods(const QVector<Row> &rows, const QString &uf)
{
    QStringList texts;
    for (const Row &r : rows)
        if (uf.isEmpty() || r.uf == uf)
            texts << r.period;
    return PeriodOrder::ordered(texts);
}

QVector<Row> ofPeriod(const QVector<Row> &rows, const QString &period, const QString &uf)
{
    QVector<Row> out;
    QHash<QString, int> byMunicipality;
    for (const Row &r : rows) {
        if (r.period != period || (!uf.isEmpty() && r.uf != uf))
            continue;
        const QString key = municipalityKey(r);
        // A later row of the same municipality overwrites the earlier one in place, so the output
        // keeps the position of the municipality's first row but the values of its last.
        if (const auto it = byMunicipality.constFind(key); it != byMunicipality.constEnd()) {
            out[*it] = r;
        } else {
            byMunicipality.insert(key, int(out.size()));
            out.push_back(r);
        }
    }
    return out;
}

} // namespace SurveyRows
