/*
 * Builds the SELECT over Kavel from the chosen class, states, periods and sort column, and reopens
 * a DataSet with it. statement() adds the state and period filters and the Order By to the class's
 * own statement. apply() closes the result set before it installs the new statement and its
 * parameters.
 */
#include "state/KavelNarrowing.h"

#include "common/DataSet.h"
#include "common/Database.h"
#include "common/KavelFields.h"
#include "state/Classification.h"

namespace {

// "field in (?, ?)", the values added to `parameters`.
QString anyOf(const QString &field, const QStringList &values, QVector<QVariant> &parameters)
{
    QStringList marks;
    for (const QString &v : values) {
        marks << QStringLiteral("?");
        parameters << v;
    }
    return QStringLiteral("%1 in (%2)").arg(field, marks.join(QStringLiteral(", ")));
}

} // namespace

QString KavelNarrowing::statement(QVector<QVariant> *parameters) const
{
    // Cleared first so that the values line up one for one with the `?` marks added below.
    parameters->clear();
    // An empty class, or a class whose statement comes back empty, falls back to the first item of
    // the class list.
    const QString base =
        Classification::statementFor(classItem.isEmpty() ? Classification::items().first() : classItem);
    QString sql = base.isEmpty() ? Classification::statementFor(Classification::items().first()) : base;
    QStringList conditions;
    if (!ufs.isEmpty())
        conditions << anyOf(KavelFields::UF, ufs, *parameters);
    if (!periods.isEmpty())
        conditions << anyOf(KavelFields::Periodo, periods, *parameters);
    // The conditions are joined with "and" when the class statement already holds " Where " in
    // that exact spelling, since a second Where would not parse.
    if (!conditions.isEmpty())
        sql += (sql.contains(QLatin1String(" Where ")) ? QStringLiteral(" and ") : QStringLiteral(" Where "))
               + conditions.join(QStringLiteral(" and "));
    if (!orderField.isEmpty())
        sql += QStringLiteral(" Order By %1 %2")
                   .arg(Database::typedName(orderField), descending ? QStringLiteral("Desc") : QStringLiteral("Asc"));
    return sql;
}

void KavelNarrowing::sortBy(const QString &field)
{
    // Clicking the current field again flips the direction, while a new field starts ascending:
    // IIP, IIP, IIP gives Asc, Desc, Asc.
    descending = field == orderField && !descending;
    orderField = field;
}

void KavelNarrowing::apply(DataSet &result) const
{
    result.close();
    QVector<QVariant> parameters;
    const QString sql = statement(&parameters);
    result.setStatement(sql, parameters);
    result.open();
}
