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
    if (rows == 0
        || !ask.question(QStringLiteral("Atenção!"),
                         QStringLiteral("Apagar os %1 registros da consulta atual?").arg(rows), true))
        return 0;
    Transaction transaction(db, {&result});
    while (result.recordCount() > 0)
        result.remove();
    transaction.commit();
    return rows;
}

} // namespace KavelDeletion
