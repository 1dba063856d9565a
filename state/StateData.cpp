/*
 * Opens the state module's connection, either to the database file in the current folder or to a
 * server URL, and prepares the shared result set over Kavel. Before the result set is used, the
 * constructor checks that the database holds exactly the expected Kavel columns; in the file case
 * it also checks that no other table is present. The server choice is process-wide: setServer
 * overrides the environment variable for every StateData created afterwards. Each instance gets
 * its own connection name, so several can be open at once.
 */
#include "state/StateData.h"

#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"
#include "state/StateSchema.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace {
// This counter is only ever incremented, so the connection names "state-1", "state-2" and so on
// never repeat within one run.
int connectionCount = 0;

std::optional<QString> &chosenServer()
{
    // An empty optional means setServer was never called. Setting it to an empty string still
    // overrides the environment variable and selects the file.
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

StateData::StateData(QObject *parent, Rows rows)
    : QObject(parent), m_connectionName(QStringLiteral("state-%1").arg(++connectionCount)), m_server(server())
{
    // This lambda only builds the error; each check below throws it. The message depends on
    // whether the connection is a server or a file.
    const auto foreign = [&] {
        return StepError(onServer() ? QStringLiteral("O banco de dados do servidor '%1' não tem a tabela %2 do módulo "
                                                     "do Estado (crie-a com --init --servidor).")
                                          .arg(m_server, KavelFields::table)
                                    : QStringLiteral("O arquivo '%1' não é um banco de dados do módulo do Estado.")
                                          .arg(StateSchema::fileName));
    };
    // m_server is fixed in the initializer, so a later setServer call does not change which
    // database this instance uses or how onServer answers.
    ADOConnection1 = onServer() ? Database::openServer(m_server, m_connectionName)
                                : Database::openExisting(StateSchema::fileName, m_connectionName);
    ADOQueryKavel = new DataSet(ADOConnection1, this);
    DataSourceKavel = new DataSource(ADOQueryKavel, this);
    try {
        // The municipality database holds a table `Kavel` too, among others.
        if (!onServer()) {
            // Any table besides Kavel, or a query that fails, marks the file as foreign.
            QSqlQuery others(ADOConnection1);
            others.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> ?"));
            others.addBindValue(KavelFields::table);
            if (!others.exec() || !others.next() || others.value(0).toInt() != 0)
                throw foreign();
        }
        // A database of the other module, or any other, lacks the table or its columns.
        const QVector<FieldDef> columns =
            SqlEngine::of(ADOConnection1).tableColumns(ADOConnection1, KavelFields::table);
        // The column count must match exactly before the names are compared case-insensitively. A
        // table with the right count but a missing name gets the more specific "Campo" error.
        if (columns.size() != KavelFields::columns().size())
            throw foreign();
        for (const FieldDef &def : KavelFields::columns())
            if (std::none_of(columns.cbegin(), columns.cend(),
                             [&def](const FieldDef &c) { return c.name.compare(def.name, Qt::CaseInsensitive) == 0; }))
                throw StepError(QStringLiteral("Campo '%1' não encontrado.").arg(def.name));
        ADOQueryKavel->setStatement(allRows);
        if (rows == Rows::Open)
            ADOQueryKavel->open();
    } catch (const StepError &) {
        // The destructor does not run when the constructor throws, so the result set is deleted
        // and the connection closed here before the error is rethrown.
        delete ADOQueryKavel;
        Database::closeConnection(ADOConnection1);
        throw;
    }
}

StateData::~StateData()
{
    // The result set is deleted before the connection it was created on is closed.
    delete ADOQueryKavel;
    Database::closeConnection(ADOConnection1);
}
