#include "state/KavelNarrowing.h"

#include "common/DataSet.h"
#include "common/Database.h"
#include "common/KavelFields.h"
#include "state/Classification.h"

namespace {

// A text as an SQL string literal; the engine's only escape is a doubled quote.
QString literal(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString anyOf(const QString &field, const QStringList &values)
{
    QStringList literals;
    for (const QString &v : values)
        literals << literal(v);
    return QStringLiteral("%1 in (%2)").arg(field, literals.join(QStringLiteral(", ")));
}

} // namespace

QString KavelNarrowing::statement() const
{
    const QString base =
        Classification::statementFor(classItem.isEmpty() ? Classification::items().first() : classItem);
    QString sql = base.isEmpty() ? Classification::statementFor(Classification::items().first()) : base;
    QStringList conditions;
    if (!ufs.isEmpty())
        conditions << anyOf(KavelFields::UF, ufs);
    if (!periods.isEmpty())
        conditions << anyOf(KavelFields::Periodo, periods);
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
    descending = field == orderField && !descending;
    orderField = field;
}

void KavelNarrowing::apply(DataSet &result) const
{
    result.close();
    result.setStatement(statement());
    result.open();
}
