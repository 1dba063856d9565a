#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One statement prepared directly on the SQLite connection behind a
// QSqlDatabase: reading many rows without a per-row copy, knowing before a
// statement runs whether it writes, and refusing what a statement typed by
// the user must not do.
class SqliteStatement
{
public:
    enum class Origin {
        Program, // written by the program
        User,    // holds text typed by the user: checked by the authorizer while it is prepared
    };

    // Prepares `sql`; throws StepError with the engine's message, or for a user
    // statement a Portuguese message naming what was refused. Nothing runs yet.
    SqliteStatement(const QSqlDatabase &db, const QString &sql, Origin origin = Origin::Program);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // The connection's engine handle; throws StepError when it is not SQLite.
    static sqlite3 *handle(const QSqlDatabase &db);

    // Rows inserted, updated or deleted on the connection since it opened.
    static qint64 totalChanges(const QSqlDatabase &db);
    // False once the engine has ended the connection's transaction itself,
    // as it does on a full disk.
    static bool inTransaction(const QSqlDatabase &db);
    // Makes the statement running on the connection stop as soon as it can.
    static void interrupt(const QSqlDatabase &db);

    // True when running the statement cannot change the database.
    bool isReadOnly() const;

    // 1-based, as the engine counts parameters.
    void bind(int index, const QVariant &value);
    // Steps once: true with a row, false at the end. Throws StepError.
    bool step();
    // Ready to run again with new bindings.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const; // empty for a computed column
    qint64 int64(int column) const;
    QVariant value(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
