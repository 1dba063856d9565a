#pragma once

#include "state/StateData.h"
#include "state/StateSchema.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// The state database on one engine, fresh for each case: the file in a new
// current folder, or a new database on the test server (NUBREL_TEST_SERVIDOR,
// which ./test.sh starts), with the table made by the schema's own code. The
// state module opens it while the store lives. Rows are read back by the
// engine's own shell, sqlite3 or psql, never through our data sets.
class StateStore
{
public:
    enum class Engine { File, Server };

    explicit StateStore(Engine engine) : m_engine(engine)
    {
        if (engine == Engine::File) {
            StateData::setServer(QString());
            folder.createDatabase(StateSchema::fileName, StateSchema::create);
            return;
        }
        static int created = 0;
        m_database = QStringLiteral("nubrel_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++created);
        psql(baseUrl(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_database));
        psql(baseUrl(), QStringLiteral("CREATE DATABASE %1").arg(m_database));
        url = urlOf(m_database);
        StateSchema::createOnServer(url);
        StateData::setServer(url);
    }
    ~StateStore()
    {
        StateData::setServer(QString());
        if (m_engine == Engine::Server)
            psql(baseUrl(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    }
    StateStore(const StateStore &) = delete;
    StateStore &operator=(const StateStore &) = delete;

    bool onServer() const { return m_engine == Engine::Server; }

    // The test server's URL; empty when no server was started for the tests.
    static QString baseUrl() { return qEnvironmentVariable("NUBREL_TEST_SERVIDOR"); }
    // The URL of another database of the test server.
    static QString urlOf(const QString &database)
    {
        QUrl u(baseUrl());
        u.setPath(QLatin1Char('/') + database);
        return u.toString();
    }

    // Runs statements through the engine's shell; returns its rows, one
    // "a|b|c" line each, every number as QString::number(value, 'g', 15)
    // writes it, so that both shells print alike.
    QStringList rows(const QString &sql) const
    {
        const QString out = onServer() ? psql(url, sql) : TestSupport::sqlite(db(), sql);
        static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?([eE][-+]?\d+)?$)"));
        QStringList lines;
        for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList fields = line.split(QLatin1Char('|'));
            for (QString &f : fields)
                if (number.match(f).hasMatch())
                    f = QString::number(f.toDouble(), 'g', 15);
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    }
    void exec(const QString &sql) const { rows(sql); }

    // Rows of municipalities M1..Mn with the given IIP values (empty text:
    // null), IB n - 0.75, A1_N° n, "A1_%" n + 0.5, UF, period Jan/2012, code 33000nn.
    void addRows(const QStringList &iips, const QString &uf = QStringLiteral("RJ")) const
    {
        QStringList statements;
        for (int i = 0; i < iips.size(); ++i)
            statements << QStringLiteral("INSERT INTO Kavel (Municipio, UF, IIP, IB, A1_N°, \"A1_%\", Periodo, CodMun) "
                                         "VALUES ('M%1', '%2', %3, %4, %1, %1.5, 'Jan/2012', %5);")
                              .arg(i + 1)
                              .arg(uf, iips[i].isEmpty() ? QStringLiteral("NULL") : iips[i])
                              .arg(i + 0.25)
                              .arg(3300000 + i + 1);
        exec(statements.join(QLatin1Char(' ')));
    }
    // Municipio:IIP of every row in the order they were stored.
    QString contents() const
    {
        const QString order = onServer() ? QStringLiteral("ctid") : QStringLiteral("rowid");
        return rows(QStringLiteral("SELECT Municipio, IIP FROM Kavel ORDER BY %1").arg(order))
            .join(QLatin1Char(','))
            .replace(QLatin1Char('|'), QLatin1Char(':'));
    }

    // The arguments that put a command of the program on this database.
    QStringList programArguments() const
    {
        return onServer() ? QStringList{QStringLiteral("--servidor"), url} : QStringList();
    }
    QString db() const { return folder.file(StateSchema::fileName); }

    static QString psql(const QString &url, const QString &sql)
    {
        QProcess p;
        p.start(QStringLiteral("psql"),
                {QStringLiteral("-XAtq"), QStringLiteral("-F|"), QStringLiteral("-v"),
                 QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), url, QStringLiteral("-c"), sql});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            qWarning("psql failed: %s", p.readAllStandardError().constData());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    TestSupport::WorkFolder folder;
    QString url;

private:
    Engine m_engine;
    QString m_database;
};

// Adds the engine column; a row on the server is skipped when no test server was started.
inline void addEngineColumn()
{
    QTest::addColumn<StateStore::Engine>("engine");
}
#define SKIP_WITHOUT_SERVER(engine)                                                                                    \
    if ((engine) == StateStore::Engine::Server && StateStore::baseUrl().isEmpty())                                     \
    QSKIP("No test server: run ./test.sh, which starts one")

Q_DECLARE_METATYPE(StateStore::Engine)
