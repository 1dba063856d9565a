#include "state/Classification.h"

#include "common/DataSet.h"
#include "common/SqlEngine.h"
#include "common/StatementChoice.h"
#include "common/StepError.h"
#include "common/Transaction.h"
#include "common/UserQuestions.h"

namespace Classification {

namespace {

const StatementChoice::Item table[] = {
    {"Todos", "Select * from Kavel"},
    {"IIP<=0,9", "Select * from Kavel Where IIP<=0.9"},
    {"1<=IIP<=3,9", "Select * from Kavel Where IIP>=1 and IIP<=3.9"},
    {"IIP>=4", "Select * from Kavel Where IIP>=4"},
};

} // namespace

const QStringList &items()
{
    // Built once, on first call, from the table's texts.
    static const QStringList list = StatementChoice::texts(table);
    return list;
}

QString statementFor(const QString &item)
{
    return StatementChoice::statementOf(table, item);
}

void classify(DataSet &result, const QString &item)
{
    StatementChoice::reopen(result, table, item);
}

bool changesData(const QSqlDatabase &db, const QString &statement)
{
    return SqlEngine::of(db).changesData(db, statement);
}

void runQuery(DataSet &result, const QSqlDatabase &db, const QString &statement, UserQuestions *confirm)
{
    // Closed first, so a throw from changesData or from the run leaves the result set closed.
    result.close();
    if (!changesData(db, statement)) {
        result.setStatement(statement);
        result.open();
        return;
    }
    if (!confirm)
        throw StepError(QStringLiteral("Instrução recusada: ela altera os dados, e aqui as consultas só leem os "
                                       "registros. Nada foi alterado."));
    // Whatever happens next, reopening the result set never runs the statement again.
    result.setStatement(statementFor(items().first()));
    {
        Transaction transaction(db);
        const qint64 changed = SqlEngine::of(db).runChange(db, statement);
        // Nothing is asked and nothing is committed when no row changed; otherwise only a yes
        // commits.
        if (changed > 0
            && confirm->question(
                QStringLiteral("Atenção!"),
                QStringLiteral("A consulta alterou %1 registro(s) da tabela. Gravar as alterações?").arg(changed),
                true))
            transaction.commit();
    }
    result.open();
}

} // namespace Classification
