/*
 * Opens SQLite files through Qt's SQL module and builds CREATE TABLE statements for them. The
 * helper connect is the common open path: it names the file as an SQLite URI, so SQLite itself
 * enforces the open mode, and on failure it forgets the connection before throwing StepError.
 * openExisting and createNew check the disk first, then call connect with mode rw or rwc.
 * createFilled runs createNew inside one transaction and deletes the file on failure.
 */
#include "common/Database.h"

#include "common/DataSet.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace Database {

namespace {

// The mode is put verbatim into the URI: "rw" fails on a missing file, while "rwc" creates it.
QSqlDatabase connect(const QString &fileName, const QString &connectionName, const char *mode)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // The URI form lets SQLite itself refuse to create a missing file (mode=rw).
    const QString path = QDir::current().absoluteFilePath(fileName);
    // The path is percent-encoded except for slashes, so a space or '?' in a folder name cannot
    // cut the file part short; /home/a b/x.db becomes file:/home/a%20b/x.db?mode=rw.
    db.setDatabaseName(QStringLiteral("file:%1?mode=%2")
                           .arg(QString::fromUtf8(QUrl::toPercentEncoding(path, "/")), QLatin1String(mode)));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open()) {
        const QString reason = db.lastError().text();
        // The local handle is emptied before removeDatabase, which otherwise finds the connection
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw StepError(QStringLiteral("Não foi possível abrir o banco de dados '%1': %2").arg(fileName, reason));
    }
    return db;
}

} // namespace

QSqlDatabase openExisting(const QString &fileName, const QString &connectionName)
{
    // Checked here so that a missing file gets its own message naming the current folder, instead
    // of the engine's open error.
    if (!QFileInfo(fileName).isFile())
        throw StepError(QStringLiteral("O banco de dados '%1' não foi encontrado na pasta '%2'.")
                            .arg(fileName, QDir::currentPath()));
    QSqlDatabase db = connect(fileName, connectionName, "rw");
    // A file that is not an SQLite database fails on its first read.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError failure = probe.lastError();
        // The query and the handle are released in this order, so removeDatabase finds nothing
        // still using the connection.
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        // SQLITE_BUSY and SQLITE_LOCKED: a sound file that another program holds.
        const QString code = failure.nativeErrorCode();
        if (code == QLatin1String("5") || code == QLatin1String("6"))
            throw StepError(
                QStringLiteral("O banco de dados '%1' está em uso por outro programa. Feche-o e tente novamente.")
                    .arg(fileName));
        throw StepError(
            QStringLiteral("O arquivo '%1' não é um banco de dados válido: %2").arg(fileName, failure.text()));
    }
    return db;
}

QSqlDatabase createNew(const QString &fileName, const QString &connectionName)
{
    if (QFileInfo::exists(fileName))
        throw StepError(QStringLiteral("O arquivo '%1' já existe; nada foi alterado.").arg(fileName));
    return connect(fileName, connectionName, "rwc");
}

void createFilled(const QString &fileName, const QString &connectionName,
                  const std::function<void(QSqlDatabase &)> &fill)
{
    {
        // The inner scope ends db's life before the removeDatabase below.
        QSqlDatabase db = createNew(fileName, connectionName);
        try {
            db.transaction();
            fill(db);
            if (!db.commit())
                throw StepError(db.lastError().text());
        } catch (const StepError &) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            // Only a StepError from fill or commit reaches here. The half-written file is deleted
            // after its connection is closed and removed, and then the same exception is rethrown.
            QFile::remove(fileName);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void closeConnection(QSqlDatabase &db)
{
    // Read before the handle is reset, since an empty QSqlDatabase no longer carries the name.
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        const QString error = query.lastError().text();
        // Released before the engine's fail runs, so no statement stays open on db.
        query = QSqlQuery();
        SqlEngine::of(db).fail(db, error);
    }
}

QString quoted(const QString &identifier)
{
    // Each inner double quote is doubled: a"b becomes "a""b".
    QString text = identifier;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString typedName(const QString &identifier)
{
    // Plain means non-empty, not starting with a digit, and made only of letters, digits,
    // underscores or characters above ASCII. Preço stays bare, while 2a or a b come back quoted.
    bool plain = !identifier.isEmpty() && !identifier[0].isDigit();
    for (const QChar c : identifier)
        plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() > 127);
    return plain ? identifier : quoted(identifier);
}

QString createTable(const QString &table, const QVector<FieldDef> &columns)
{
    QStringList defs;
    for (const FieldDef &def : columns) {
        // Any type other than Integer, Float or Text falls to plain TEXT with no width.
        const QString type = def.type == FieldType::Integer ? QStringLiteral("INTEGER")
                             : def.type == FieldType::Float ? QStringLiteral("FLOAT")
                             : def.type == FieldType::Text  ? QStringLiteral("TEXT(%1)").arg(def.width)
                                                            : QStringLiteral("TEXT");
        defs << quoted(def.name) + QLatin1Char(' ') + type;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), defs.join(QLatin1String(", ")));
}

QString createTable(const QSqlDatabase &db, const QString &table, const QVector<FieldDef> &columns)
{
    const SqlEngine &engine = SqlEngine::of(db);
    QStringList defs;
    for (const FieldDef &def : columns)
        defs << engine.quoted(def.name) + QLatin1Char(' ') + engine.columnType(def);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(engine.quoted(table), defs.join(QLatin1String(", ")));
}

} // namespace Database
