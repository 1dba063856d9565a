#include "state/StateSchema.h"

#include "common/Database.h"

namespace StateSchema {

void create(const QString &fileName)
{
    Database::createFilled(fileName, QStringLiteral("create-state"), [](QSqlDatabase &db) {
        Database::exec(db, Database::createTable(table, KavelFields::columns()));
    });
}

} // namespace StateSchema
