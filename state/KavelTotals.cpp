/*
 * Computes summary figures for a Kavel result set in two ways. of() walks the rows already
 * fetched, while ofStatement() has the engine aggregate the result's statement as a subquery with
 * the same bound parameters. Both fill the same fields, classify IIP by riskBands with inclusive
 * bounds and pick the container class with the largest total. lines() and share() then turn the
 * figures into the text shown under the grid and in the report.
 */
#include "state/KavelTotals.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/StepError.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

int indexOf(const DataSet &result, const QString &name)
{
    for (int i = 0; i < result.fieldCount(); ++i)
        if (result.field(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString mean(const std::optional<long double> &value)
{
    return value ? NumberText::fixed(*value, 2) : QStringLiteral("—");
}

} // namespace

KavelTotals KavelTotals::of(const DataSet &result)
{
    KavelTotals t;
    // A closed result yields zero counts and empty means.
    if (!result.isActive())
        return t;
    const int iip = indexOf(result, KavelFields::IIP);
    const int ib = indexOf(result, KavelFields::IB);
    // Indexes are looked up once by name, ignoring case. -1 marks a column the result lacks, which
    // is then read as empty.
    std::array<int, containerClasses.size()> containerFields{};
    for (std::size_t c = 0; c < containerClasses.size(); ++c)
        containerFields[c] = indexOf(result, KavelFields::count(containerClasses[c]));
    std::array<long long, containerClasses.size()> containers{};
    long double iipSum = 0, ibSum = 0;
    int iipRows = 0, ibRows = 0;
    t.rows = result.recordCount();
    for (int r = 0; r < t.rows; ++r) {
        const QVariant v = iip >= 0 ? result.valueAt(r, iip) : QVariant();
        // A null IIP is left out of the mean and counts as unclassified, as does a value outside
        // every band.
        const int band = v.isNull() ? -1 : riskIndex(v.toDouble());
        if (!v.isNull()) {
            iipSum += v.toDouble();
            ++iipRows;
        }
        if (band >= 0)
            ++t.perRisk[band];
        else
            ++t.unclassified;
        const QVariant w = ib >= 0 ? result.valueAt(r, ib) : QVariant();
        if (!w.isNull()) {
            ibSum += w.toDouble();
            ++ibRows;
        }
        for (std::size_t c = 0; c < containerClasses.size(); ++c)
            if (containerFields[c] >= 0)
                containers[c] += result.valueAt(r, containerFields[c]).toLongLong();
    }
    if (iipRows > 0)
        t.meanIip = iipSum / iipRows;
    if (ibRows > 0)
        t.meanIb = ibSum / ibRows;
    // The comparison is strict, so ties keep the earlier class. Classes that total zero never win,
    // which leaves topContainer empty.
    for (std::size_t c = 0; c < containerClasses.size(); ++c)
        if (containers[c] > t.topContainerCount) {
            t.topContainerCount = containers[c];
            t.topContainer = containerClasses[c];
        }
    return t;
}

// Returns the first band whose inclusive range holds the value. If one band ends at 0.9 and the
// next starts at 1, then 0.95 gives -1.
int KavelTotals::riskIndex(double iip)
{
    // The stored IIP is a double: the bounds are compared as doubles, as the
    // class statements compare them.
    for (std::size_t b = 0; b < riskBands.size(); ++b)
        if (iip >= double(riskBands[b].low) && iip <= double(riskBands[b].high))
            return int(b);
    return -1;
}

KavelTotals KavelTotals::ofStatement(const DataSet &result, const QSqlDatabase &db)
{
    const QString statement = result.statement();
    // 17 significant digits let the double round-trip exactly, so the engine compares the same
    // bounds that riskIndex uses.
    const auto bound = [](long double value) { return QString::number(double(value), 'g', 17); };
    // Written so that both engines read it alike: bare plain names, counts
    // with a filter. A column the result lacks counts as empty.
    const auto named = [&](const QString &name) {
        // A missing column becomes NULL: its band filters match no row, its avg is NULL and its
        // sum coalesces to 0.
        return indexOf(result, name) >= 0 ? Database::typedName(name) : QStringLiteral("NULL");
    };
    const QString iip = named(KavelFields::IIP);
    QStringList sums{QStringLiteral("count(*)")};
    // A band with an infinite upper bound gets only the lower comparison, since the number text of
    // infinity is not an SQL number.
    for (const RiskBand &band : riskBands)
        sums << (std::isinf(double(band.high))
                     ? QStringLiteral("count(*) FILTER (WHERE %1 >= %2)").arg(iip, bound(band.low))
                     : QStringLiteral("count(*) FILTER (WHERE %1 >= %2 AND %1 <= %3)")
                           .arg(iip, bound(band.low), bound(band.high)));
    sums << QStringLiteral("avg(%1)").arg(iip) << QStringLiteral("avg(%1)").arg(named(KavelFields::IB));
    for (QLatin1String cls : containerClasses)
        sums << QStringLiteral("coalesce(sum(%1), 0)").arg(named(KavelFields::count(cls)));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The result's statement is wrapped as a subquery, so its own Where and Order By apply
    // unchanged.
    if (!query.prepare(
            QStringLiteral("SELECT %1 FROM (%2) AS narrowed").arg(sums.join(QStringLiteral(", ")), statement)))
        throw StepError(query.lastError().text());
    // The statement's `?` marks are bound in order from the result's own parameters.
    for (const QVariant &value : result.parameters())
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        throw StepError(query.lastError().text());
    KavelTotals t;
    // Values are read in the order the select list was built: the count, one per band, the two
    // means, then one sum per class. Changing one order requires changing the other.
    int column = 0;
    t.rows = query.value(column++).toInt();
    int classified = 0;
    for (std::size_t b = 0; b < riskBands.size(); ++b)
        classified += t.perRisk[b] = query.value(column++).toInt();
    // Rows in no band, including those with a null IIP, are the difference between the total and
    // the band counts.
    t.unclassified = t.rows - classified;
    for (std::optional<long double> *mean : {&t.meanIip, &t.meanIb}) {
        const QVariant v = query.value(column++);
        if (!v.isNull())
            *mean = v.toDouble();
    }
    for (QLatin1String cls : containerClasses) {
        const long long n = query.value(column++).toLongLong();
        if (n > t.topContainerCount) {
            t.topContainerCount = n;
            t.topContainer = cls;
        }
    }
    return t;
}

long double KavelTotals::shareOf(int count) const
{
    // Zero rows give 0 instead of dividing; for example, 3 of 12 rows give 25.
    return rows == 0 ? 0.0L : 100.0L * count / rows;
}

QString KavelTotals::share(int count) const
{
    return NumberText::fixed(shareOf(count), 1);
}

QStringList KavelTotals::lines() const
{
    QStringList classes;
    for (std::size_t b = 0; b < riskBands.size(); ++b)
        classes << QStringLiteral("%1: %2 (%3 %)")
                       .arg(QString::fromUtf8(riskBands[b].risk))
                       .arg(perRisk[b])
                       .arg(share(perRisk[b]));
    classes << QStringLiteral("sem classe: %1 (%2 %)").arg(unclassified).arg(share(unclassified));
    // Returns four lines: the row count; each band with its count and share, plus the
    // unclassified; the two means, a dash when empty; and the most frequent container class.
    return {QStringLiteral("Total: %1 municípios").arg(rows), classes.join(QStringLiteral("; ")),
            QStringLiteral("IIP médio: %1; IB médio: %2").arg(mean(meanIip), mean(meanIb)),
            QStringLiteral("Criadouro mais frequente: %1")
                .arg(topContainer.isEmpty()
                         ? QStringLiteral("—")
                         : QStringLiteral("%1 (%2 recipientes)").arg(topContainer).arg(topContainerCount))};
}
