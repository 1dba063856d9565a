#pragma once

#include "common/SqlEngine.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One statement prepared directly on the SQLite connection behind a
// QSqlDatabase: reading many rows without a per-row copy, knowing before a
// statement runs whether it writes, and refusing what a statement typed by
// the user must not do.
class SqliteStatement : public EngineStatement
{
public:
    // A user's statement is checked by the authorizer while it is prepared.
    using Origin = StatementOrigin;

    // Prepares `sql`; throws StepError with the engine's message, or for a user
    // statement a Portuguese message naming what was refused. Nothing runs yet.
    SqliteStatement(const QSqlDatabase &db, const QString &sql, Origin origin = Origin::Program);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // The connection's engine handle; throws StepError when it is not SQLite.
    static sqlite3 *handle(const QSqlDatabase &db);

    // Rows inserted, updated or deleted on the connection since it opened.
    static qint64 totalChanges(const QSqlDatabase &db);
    // A number that changes when another connection commits to the database.
    static qint64 dataVersion(const QSqlDatabase &db);
    // False once the engine has ended the connection's transaction itself,
    // as it does on a full disk.
    static bool inTransaction(const QSqlDatabase &db);
    // Makes the statement running on the connection stop as soon as it can.
    static void interrupt(const QSqlDatabase &db);

    // The type a declared column type stands for; TEXT(n) and CHAR(n) give a width.
    static FieldDef fieldOfDeclared(const QString &name, const QString &declared);

    bool isReadOnly() const override;
    void bind(int index, const QVariant &value) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    QString declaredType(int column) const; // empty for a computed column
    FieldDef column(int column) const override;
    qint64 int64(int column) const override;
    QVariant value(int column) const override;
    qint64 changes() const override;
    bool isNull(int column) const;
    // The column's text in UTF-8 as the engine holds it, without a copy;
    // valid until the next step.
    QByteArrayView textView(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
