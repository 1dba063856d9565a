#include "state/StateData.h"

#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/SqliteStatement.h"
#include "common/StepError.h"
#include "state/StateSchema.h"

#include <QSqlQuery>

namespace {
int connectionCount = 0;
}

StateData::StateData(QObject *parent, Rows rows)
    : QObject(parent), m_connectionName(QStringLiteral("state-%1").arg(++connectionCount))
{
    ADOConnection1 = Database::openExisting(StateSchema::fileName, m_connectionName);
    ADOQueryKavel = new DataSet(ADOConnection1, this);
    DataSourceKavel = new DataSource(ADOQueryKavel, this);
    try {
        // The municipality database holds a table `Kavel` too, among others.
        QSqlQuery others(ADOConnection1);
        others.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> ?"));
        others.addBindValue(KavelFields::table);
        if (!others.exec() || !others.next() || others.value(0).toInt() != 0)
            throw StepError(QStringLiteral("O arquivo '%1' não é um banco de dados do módulo do Estado.")
                                .arg(StateSchema::fileName));
        others = QSqlQuery();
        // A database of the other module, or any other, lacks the table or its columns.
        {
            const SqliteStatement table(ADOConnection1, allRows);
            QStringList names;
            for (int i = 0; i < table.columnCount(); ++i)
                names << table.columnName(i);
            if (names.size() != KavelFields::columns().size())
                throw StepError(QStringLiteral("O arquivo '%1' não é um banco de dados do módulo do Estado.")
                                    .arg(StateSchema::fileName));
            for (const FieldDef &def : KavelFields::columns())
                if (!names.contains(def.name, Qt::CaseInsensitive))
                    throw StepError(QStringLiteral("Campo '%1' não encontrado.").arg(def.name));
        }
        ADOQueryKavel->setStatement(allRows);
        if (rows == Rows::Open)
            ADOQueryKavel->open();
    } catch (const StepError &) {
        delete ADOQueryKavel;
        ADOConnection1.close();
        ADOConnection1 = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

StateData::~StateData()
{
    delete ADOQueryKavel;
    ADOConnection1.close();
    ADOConnection1 = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}
