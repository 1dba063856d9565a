#pragma once

#include "common/SqlEngine.h"

// A PostgreSQL server reached through Qt's driver, whose libpq connection
// runs the statements. Rows are told apart by their place (ctid) and their
// version (xmin); a user's query runs where it cannot write.
class PgEngine : public SqlEngine
{
public:
    bool server() const override { return true; }
    std::unique_ptr<EngineStatement> prepare(const QSqlDatabase &db, const QString &sql,
                                             StatementOrigin origin) const override;
    QString quoted(const QString &identifier) const override;
    QString columnType(const FieldDef &def) const override;
    QVector<FieldDef> tableColumns(const QSqlDatabase &db, const QString &table) const override;
    QString rowIdentity() const override { return QStringLiteral("ctid"); }
    QString rowVersion() const override { return QStringLiteral("xmin"); }
    QString rowCondition() const override;
    QVector<QVariant> rowParameters(qint64 identity, const QVariant &version) const override;
    QVariant identityParameter(qint64 identity) const override;
    QString returning() const override;
    qint64 lastInsertId(const QSqlDatabase &db) const override;
    QString conflictMessage() const override;
    QString storedOrder() const override { return QStringLiteral("ctid"); }
    bool changesData(const QSqlDatabase &db, const QString &statement) const override;
    qint64 runChange(const QSqlDatabase &db, const QString &statement) const override;
    void refuseWrites(const QSqlDatabase &db) const override;
    bool inTransaction(const QSqlDatabase &db) const override;
    [[noreturn]] void fail(const QSqlDatabase &db, const QString &message) const override;

    // "host:port/database" of the open connection, as messages name it.
    static QString serverOf(const QSqlDatabase &db);
};
