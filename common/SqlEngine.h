#pragma once

#include "common/StepError.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

struct FieldDef;

// Who wrote a statement's text.
enum class StatementOrigin {
    Program, // the program's own statement; "?" marks its parameters
    User,    // typed by the user: it may only read, and is checked before it runs
};

// The server could not be reached, refused the connection or dropped it:
// nothing of the action was stored.
class ConnectionError : public StepError
{
public:
    using StepError::StepError;
};

// One statement on the connection, run by stepping through its rows.
class EngineStatement
{
public:
    virtual ~EngineStatement() = default;
    // 1-based, as the engines count parameters.
    virtual void bind(int index, const QVariant &value) = 0;
    // The first step runs the statement; true with a row, false at the end.
    // Throws StepError (ConnectionError when the connection is lost).
    virtual bool step() = 0;
    // Ready to run again with new bindings.
    virtual void reset() = 0;
    // True when running the statement cannot change the database.
    virtual bool isReadOnly() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // The type a data set keeps for the column; a computed column's comes from
    // the current row.
    virtual FieldDef column(int column) const = 0;
    virtual qint64 int64(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    // Rows inserted, updated or deleted by the last run.
    virtual qint64 changes() const = 0;
};

// Where SQLite and a PostgreSQL server differ, for the data sets and the
// actions over them: one engine per connection, told by its driver.
class SqlEngine
{
public:
    virtual ~SqlEngine() = default;
    static const SqlEngine &of(const QSqlDatabase &db);
    static bool isServer(const QSqlDatabase &db) { return of(db).server(); }

    virtual bool server() const = 0;
    // Throws StepError with the engine's message, or for a user statement a
    // Portuguese message naming what was refused.
    virtual std::unique_ptr<EngineStatement> prepare(const QSqlDatabase &db, const QString &sql,
                                                     StatementOrigin origin = StatementOrigin::Program) const = 0;

    // A table or column name as the program's statements write it, so that it
    // names what a user's unquoted name names too.
    virtual QString quoted(const QString &identifier) const = 0;
    virtual QString columnType(const FieldDef &def) const = 0;
    // The columns of a table in their order; empty when there is no such table.
    virtual QVector<FieldDef> tableColumns(const QSqlDatabase &db, const QString &table) const = 0;

    // Rows are told apart, without a column of their own, by an identity read
    // with each row ("rowid"), and on a server a version that changes with
    // every change of the row. `rowCondition` finds a row by both, so that a
    // row changed or deleted since it was read is not found.
    virtual QString rowIdentity() const = 0;
    virtual QString rowVersion() const = 0; // empty when rows have none
    virtual QString rowCondition() const = 0;
    virtual QVector<QVariant> rowParameters(qint64 identity, const QVariant &version) const = 0;
    // An identity as a parameter of a statement that compares `rowIdentity` with it.
    virtual QVariant identityParameter(qint64 identity) const = 0;
    // Appended to an insert or update so that it returns the row's new identity
    // and version; empty when the identity stays and is known otherwise.
    virtual QString returning() const = 0;
    // The identity of the row the last insert on the connection added, when
    // `returning` is empty.
    virtual qint64 lastInsertId(const QSqlDatabase &db) const = 0;
    // Why a row could not be written: changed or deleted since it was read.
    virtual QString conflictMessage() const = 0;
    // The expression that orders rows as they were stored (imported).
    virtual QString storedOrder() const = 0;

    // A user's statement: true when it is meant to change data rather than be
    // shown. Refused statements throw StepError. Nothing runs.
    virtual bool changesData(const QSqlDatabase &db, const QString &statement) const = 0;
    // Runs a user's statement that changes data, inside the transaction open on
    // the connection, and returns the number of rows it changed. A statement
    // that would change anything but rows is refused (StepError) and the
    // transaction must then be rolled back.
    virtual qint64 runChange(const QSqlDatabase &db, const QString &statement) const = 0;
    // From now on the connection refuses every write.
    virtual void refuseWrites(const QSqlDatabase &db) const = 0;

    // True while a transaction is open on the connection; false once the
    // engine ended it by itself (a full disk, a connection to a server lost).
    virtual bool inTransaction(const QSqlDatabase &db) const = 0;
    // Throws the failure of a call on the connection: ConnectionError when
    // the connection itself failed.
    [[noreturn]] virtual void fail(const QSqlDatabase &db, const QString &message) const = 0;
};
