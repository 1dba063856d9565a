#include "state/StateData.h"

#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"
#include "state/StateSchema.h"

#include <QSqlQuery>

#include <optional>

namespace {
int connectionCount = 0;

std::optional<QString> &chosenServer()
{
    static std::optional<QString> url;
    return url;
}
} // namespace

QString StateData::server()
{
    return chosenServer().value_or(qEnvironmentVariable("NUBREL_SERVIDOR"));
}

void StateData::setServer(const QString &url)
{
    chosenServer() = url;
}

StateData::StateData(QObject *parent)
    : QObject(parent), m_connectionName(QStringLiteral("state-%1").arg(++connectionCount)), m_server(server())
{
    const auto foreign = [&] {
        return StepError(onServer() ? QStringLiteral("O banco de dados do servidor '%1' não tem a tabela %2 do módulo "
                                                     "do Estado (crie-a com --init --servidor).")
                                          .arg(m_server, KavelFields::table)
                                    : QStringLiteral("O arquivo '%1' não é um banco de dados do módulo do Estado.")
                                          .arg(StateSchema::fileName));
    };
    ADOConnection1 = onServer() ? Database::openServer(m_server, m_connectionName)
                                : Database::openExisting(StateSchema::fileName, m_connectionName);
    ADOQueryKavel = new DataSet(ADOConnection1, this);
    DataSourceKavel = new DataSource(ADOQueryKavel, this);
    try {
        // The municipality database holds a table `Kavel` too, among others.
        if (!onServer()) {
            QSqlQuery others(ADOConnection1);
            others.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> ?"));
            others.addBindValue(KavelFields::table);
            if (!others.exec() || !others.next() || others.value(0).toInt() != 0)
                throw foreign();
        }
        ADOQueryKavel->setStatement(allRows);
        try {
            ADOQueryKavel->open();
        } catch (const ConnectionError &) {
            throw;
        } catch (const StepError &) {
            if (onServer())
                throw foreign();
            throw;
        }
        // A database of the other module, or any other, lacks the table or its columns.
        if (ADOQueryKavel->fieldCount() != KavelFields::columns().size())
            throw foreign();
        for (const FieldDef &def : KavelFields::columns())
            ADOQueryKavel->fieldIndex(def.name);
    } catch (const StepError &) {
        delete ADOQueryKavel;
        Database::closeConnection(ADOConnection1);
        throw;
    }
}

StateData::~StateData()
{
    delete ADOQueryKavel;
    Database::closeConnection(ADOConnection1);
}
