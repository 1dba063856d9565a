#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <functional>

struct FieldDef;

// Opening a program's database file: a name without a folder, looked up in
// the current folder. A missing file is an error, never a new database.
namespace Database {

// Throws StepError with the reason when the file is missing or is not a database.
QSqlDatabase openExisting(const QString &fileName, const QString &connectionName);

// Creates a new database file; refuses to touch one that exists.
QSqlDatabase createNew(const QString &fileName, const QString &connectionName);

// Creates a new database file and fills it with `fill` in one transaction.
// On any failure the new file is removed and the StepError passed on.
void createFilled(const QString &fileName, const QString &connectionName,
                  const std::function<void(QSqlDatabase &)> &fill);

// Opens a database on a PostgreSQL server named by a URL,
// "postgresql://user@host:port/database" (also "?host=/socket/folder"). The
// password comes from ~/.pgpass or PGPASSWORD, never from the URL. Throws
// ConnectionError naming the server and what failed: the server does not
// answer, refuses the password, or has no such database.
QSqlDatabase openServer(const QString &url, const QString &connectionName);

// Closes and forgets a connection opened by openExisting or openServer.
void closeConnection(QSqlDatabase &db);

// Runs statements; throws StepError with the engine's message.
void exec(QSqlDatabase &db, const QString &sql);

// Double-quoted SQL identifier.
QString quoted(const QString &identifier);
// A column name as a user types it into a statement that must run on either
// engine: bare when it is a plain name (which a server folds to lower case,
// as it stores such names), double-quoted otherwise.
QString typedName(const QString &identifier);

// "CREATE TABLE" with the columns in their order: INTEGER, FLOAT, TEXT(width),
// and TEXT for a memo.
QString createTable(const QString &table, const QVector<FieldDef> &columns);
// The same in the names and types of the connection's engine.
QString createTable(const QSqlDatabase &db, const QString &table, const QVector<FieldDef> &columns);

} // namespace Database
