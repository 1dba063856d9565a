/*
 * Creates the state database with the columns KavelFields lists, either as a new file through
 * Database::createFilled or as the Kavel table on a server, inside a transaction.
 */
#include "state/StateSchema.h"

#include "common/Database.h"
#include "common/PgEngine.h"
#include "common/Transaction.h"

namespace StateSchema {

void create(const QString &fileName)
{
    Database::createFilled(fileName, QStringLiteral("create-state"), [](QSqlDatabase &db) {
        Database::exec(db, Database::createTable(table, KavelFields::columns()));
    });
}

void createOnServer(const QString &url)
{
    QSqlDatabase db = Database::openServer(url, QStringLiteral("create-state-server"));
    try {
        // A table that already exists, whatever its columns, stops the step before any change is
        // made.
        if (!SqlEngine::of(db).tableColumns(db, table).isEmpty())
            throw StepError(QStringLiteral("O banco de dados %1 já contém a tabela %2; nada foi alterado.")
                                .arg(PgEngine::serverOf(db), table));
        Transaction transaction(db);
        Database::exec(db, Database::createTable(db, table, KavelFields::columns()));
        transaction.commit();
    } catch (...) {
        Database::closeConnection(db);
        throw;
    }
    Database::closeConnection(db);
}

} // namespace StateSchema
