/*
 * Holds the engine for SQLite files and picks an engine for each connection. SqlEngine::of returns
 * one of two static engines chosen by the driver name. The SQLite engine uses rowid as each row's
 * identity and has no version column, so a row can only be found gone, not changed. It runs
 * statements through SqliteStatement, and a PostgreSQL connection gets PgEngine instead.
 */
#include "common/SqlEngine.h"

#include "common/DataSet.h"
#include "common/Database.h"
#include "common/PgEngine.h"
#include "common/SqliteStatement.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

// The SQLite file of a single program: rows keep their rowid for life.
class SqliteEngine : public SqlEngine
{
public:
    bool server() const override { return false; }

    std::unique_ptr<EngineStatement> prepare(const QSqlDatabase &db, const QString &sql,
                                             StatementOrigin origin) const override
    {
        return std::make_unique<SqliteStatement>(db, sql, origin);
    }

    QString quoted(const QString &identifier) const override { return Database::quoted(identifier); }

    QString columnType(const FieldDef &def) const override
    {
        // A Text field of width 40 becomes "TEXT(40)"; a type outside the three listed becomes
        // plain "TEXT".
        return def.type == FieldType::Integer ? QStringLiteral("INTEGER")
               : def.type == FieldType::Float ? QStringLiteral("FLOAT")
               : def.type == FieldType::Text  ? QStringLiteral("TEXT(%1)").arg(def.width)
                                              : QStringLiteral("TEXT");
    }

    QVector<FieldDef> tableColumns(const QSqlDatabase &db, const QString &table) const override
    {
        QSqlQuery info(db);
        // In table_info, column 1 is the column's name and column 2 is its declared type.
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Database::quoted(table))))
            throw StepError(info.lastError().text());
        QVector<FieldDef> fields;
        while (info.next())
            fields << SqliteStatement::fieldOfDeclared(info.value(1).toString(), info.value(2).toString());
        return fields;
    }

    QString rowIdentity() const override { return QStringLiteral("rowid"); }
    // There is no version column, so rowParameters ignores the version and binds only the rowid to
    // the condition.
    QString rowVersion() const override { return QString(); }
    QString rowCondition() const override { return QStringLiteral("rowid = ?"); }
    QVector<QVariant> rowParameters(qint64 identity, const QVariant &) const override { return {QVariant(identity)}; }
    QVariant identityParameter(qint64 identity) const override { return QVariant(identity); }
    QString returning() const override { return QString(); }
    qint64 lastInsertId(const QSqlDatabase &db) const override
    {
        return sqlite3_last_insert_rowid(SqliteStatement::handle(db));
    }
    QString conflictMessage() const override { return QStringLiteral("O registro foi apagado por outro programa."); }
    QString storedOrder() const override { return QStringLiteral("rowid"); }

    bool changesData(const QSqlDatabase &db, const QString &statement) const override
    {
        if (statement.trimmed().isEmpty())
            throw StepError(QStringLiteral("Não há comando SQL a executar: a caixa está vazia."));
        // The statement is only prepared, not run, and SQLite is asked whether it writes.
        return !SqliteStatement(db, statement, StatementOrigin::User).isReadOnly();
    }

    qint64 runChange(const QSqlDatabase &db, const QString &statement) const override
    {
        // The count is the change in the connection's total: 10 before and 13 after gives 3. The
        // inner scope ends the statement before the second reading.
        const qint64 before = SqliteStatement::totalChanges(db);
        {
            SqliteStatement change(db, statement, StatementOrigin::User);
            // Steps until no rows are left, so the statement runs to the end.
            while (change.step()) {}
        }
        return SqliteStatement::totalChanges(db) - before;
    }

    void refuseWrites(const QSqlDatabase &db) const override
    {
        // A copy, because Database::exec takes a connection that can be changed; query_only makes
        // SQLite refuse writes on this connection.
        QSqlDatabase connection = db;
        Database::exec(connection, QStringLiteral("PRAGMA query_only = ON"));
    }

    bool inTransaction(const QSqlDatabase &db) const override { return SqliteStatement::inTransaction(db); }
    [[noreturn]] void fail(const QSqlDatabase &, const QString &message) const override { throw StepError(message); }
};

} // namespace

const SqlEngine &SqlEngine::of(const QSqlDatabase &db)
{
    // Built once and kept for the life of the program; any driver other than QPSQL gets the SQLite
    // engine.
    static const SqliteEngine sqlite;
    static const PgEngine server;
    if (db.driverName() == QLatin1String("QPSQL"))
        return server;
    return sqlite;
}
