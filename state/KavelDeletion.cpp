/*
 * Deletes every row of a result set after a confirmation. The result set is reopened first so that
 * the count asked about reflects its statement's current rows. The rows are removed one at a time
 * inside a transaction that also covers the result set.
 */
#include "state/KavelDeletion.h"

#include "common/DataSet.h"
#include "common/StepError.h"
#include "common/Transaction.h"
#include "common/UserQuestions.h"

namespace KavelDeletion {

int deleteResultRows(DataSet &result, const QSqlDatabase &db, UserQuestions &ask)
{
    result.close();
    result.open();
    if (!result.isWritable())
        throw StepError(QStringLiteral("O resultado desta consulta não pode ser alterado."));
    const int rows = result.recordCount();
    if (rows == 0)
        return 0;
    const QString text = rows == 1 ? QStringLiteral("Apagar o registro da consulta atual?")
                                   : QStringLiteral("Apagar os %1 registros da consulta atual?").arg(rows);
    if (!ask.question(QStringLiteral("Atenção!"), text, true))
        return 0;
    Transaction transaction(db, {&result});
    // Loops on the live count rather than on rows, so it ends on whatever is actually present.
    while (result.recordCount() > 0)
        result.remove();
    transaction.commit();
    return rows;
}

} // namespace KavelDeletion
