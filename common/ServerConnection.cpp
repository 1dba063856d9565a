#include "common/Database.h"

#include "common/LibPq.h"
#include "common/SqlEngine.h"

#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace Database {

namespace {

struct ServerAddress
{
    QString host; // a name, an address, or the folder of a Unix socket
    int port = -1;
    QString user;
    QString database;

    QString shown() const
    {
        // With host "db", port 5433 and database "x" this gives 'db:5433/x'; with no host it gives
        // 'local/x', and with no port there is no ":".
        const QString where = host.isEmpty() ? QStringLiteral("local") : host;
        return QStringLiteral("'%1%2/%3'").arg(where, port > 0 ? QStringLiteral(":%1").arg(port) : QString(), database);
    }
};

ServerAddress parsed(const QString &url)
{
    // StrictMode refuses malformed URLs.
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || (u.scheme() != QLatin1String("postgresql") && u.scheme() != QLatin1String("postgres")))
        throw ConnectionError(QStringLiteral("Endereço de servidor inválido: '%1'. Use a forma "
                                             "postgresql://usuario@servidor:porta/banco.")
                                  .arg(url));
    // A password in the URL is refused outright; only ~/.pgpass or PGPASSWORD may supply it.
    if (!u.password().isEmpty())
        throw ConnectionError(QStringLiteral("O endereço do servidor não pode conter a senha: guarde-a em ~/.pgpass "
                                             "ou na variável PGPASSWORD."));
    ServerAddress a;
    a.host = u.host();
    a.port = u.port(-1);
    a.user = u.userName();
    // The path "/banco" gives "banco" once the leading slash is dropped.
    a.database = u.path().mid(1);
    const QUrlQuery query(u);
    // Query items override the host and port from the URL; for example a host item holding a
    // folder points to a Unix socket.
    if (query.hasQueryItem(QStringLiteral("host")))
        a.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("port")))
        a.port = query.queryItemValue(QStringLiteral("port")).toInt();
    if (a.database.isEmpty())
        throw ConnectionError(
            QStringLiteral("O endereço '%1' não indica o banco de dados (postgresql://usuario@servidor/banco).")
                .arg(url));
    return a;
}

// Connects with libpq alone, to tell why the driver could not.
struct Probe
{
    explicit Probe(const ServerAddress &a, const QString &database)
    {
        // Empty parts are passed as null, so libpq uses its own defaults for them.
        const QByteArray host = a.host.toUtf8(), port = a.port > 0 ? QByteArray::number(a.port) : QByteArray(),
                         user = a.user.toUtf8(), db = database.toUtf8();
        // Both arrays end with null, and connect_timeout limits each attempt to 10 seconds.
        const char *keys[] = {"host", "port", "user", "dbname", "connect_timeout", nullptr};
        const char *values[] = {host.isEmpty() ? nullptr : host.constData(),
                                port.isEmpty() ? nullptr : port.constData(),
                                user.isEmpty() ? nullptr : user.constData(),
                                db.constData(),
                                "10",
                                nullptr};
        // Ping reports the server's state without logging in, so an unreachable or starting server
        // can be told apart from a refused login.
        conn = libpq().PQconnectdbParams(keys, values, 0);
        ping = libpq().PQpingParams(keys, values, 0);
    }
    // conn is always set by the constructor, so PQfinish releases it even when connecting failed.
    ~Probe() { libpq().PQfinish(conn); }
    bool ok() const { return libpq().PQstatus(conn) == CONNECTION_OK; }
    QString message() const { return QString::fromUtf8(libpq().PQerrorMessage(conn)).trimmed(); }

    PGconn *conn = nullptr;
    PGPing ping = PQPING_OK;
};

QString whyRefused(const ServerAddress &a, const QString &driverMessage)
{
    const QString server = a.shown();
    const Probe probe(a, a.database);
    // When libpq alone gets in, the cause lies with the driver, so the driver's own message is
    // reported.
    if (probe.ok())
        return QStringLiteral("Não foi possível abrir o banco de dados no servidor %1: %2").arg(server, driverMessage);
    // When the URL names no user, the message names the user that libpq chose.
    const QString user = a.user.isEmpty() ? QString::fromUtf8(libpq().PQuser(probe.conn)) : a.user;
    // The checks run in this order: unreachable, rejecting, password missing, password refused,
    // then a third attempt on the "postgres" database to tell a missing database from a refused
    // user.
    if (probe.ping == PQPING_NO_RESPONSE || probe.ping == PQPING_NO_ATTEMPT)
        return QStringLiteral("O servidor %1 não responde: %2").arg(server, probe.message());
    if (probe.ping == PQPING_REJECT)
        return QStringLiteral("O servidor %1 não está aceitando conexões (iniciando ou parando): %2")
            .arg(server, probe.message());
    if (libpq().PQconnectionNeedsPassword(probe.conn))
        return QStringLiteral("O servidor %1 pede a senha do usuário '%2', e ela não foi encontrada em ~/.pgpass "
                              "nem na variável PGPASSWORD.")
            .arg(server, user);
    if (libpq().PQconnectionUsedPassword(probe.conn))
        return QStringLiteral("O servidor %1 recusou a senha do usuário '%2' (de ~/.pgpass ou PGPASSWORD): %3")
            .arg(server, user, probe.message());
    // The same user reaching the server's own database means this one is missing.
    if (a.database != QLatin1String("postgres") && Probe(a, QStringLiteral("postgres")).ok())
        return QStringLiteral("O banco de dados '%1' não existe no servidor %2, ou o usuário '%3' não pode abri-lo: %4")
            .arg(a.database, server, user, probe.message());
    return QStringLiteral("O servidor %1 recusou a conexão do usuário '%2': %3").arg(server, user, probe.message());
}

} // namespace

QSqlDatabase openServer(const QString &url, const QString &connectionName)
{
    const ServerAddress a = parsed(url);
    // An unavailable driver gives an invalid handle; it is cleared before removeDatabase so that
    // no copy of the connection is still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw ConnectionError(QStringLiteral("O acesso a servidores PostgreSQL não está instalado (pacote "
                                             "libqt6sql6-psql)."));
    }
    db.setHostName(a.host);
    db.setPort(a.port);
    db.setUserName(a.user);
    db.setDatabaseName(a.database);
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Nubrel2012Estados"));
    if (!db.open()) {
        // Read before the connection is closed, which may clear the error.
        const QString driverMessage = db.lastError().databaseText().trimmed();
        closeConnection(db);
        throw ConnectionError(whyRefused(a, driverMessage));
    }
    return db;
}

} // namespace Database
