#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/KavelFields.h"
#include "common/StepError.h"
#include "state/Classification.h"
#include "state/KavelDeletion.h"
#include "state/StateData.h"
#include "state/app/StateApp.h"
#include "state/app/TFormPrincipal.h"
#include "tests/state/StateEngines.h"
#include "tests/state/StateFixture.h"
#include "tests/support/ScriptedQuestions.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados");

// The program run as another user of the server would run it: its own
// process, its own connection.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList &arguments, const QString &folder, const QProcessEnvironment &env = {})
{
    Run r;
    r.status = TestSupport::run(program, arguments, folder, &r.out, &r.err, env, 120000);
    return r;
}

// `count` summary files of municipalities "<prefix> n" in a new folder.
QString summaryFolder(const StateStore &store, const QString &prefix, int count)
{
    const QString folder = store.folder.file(prefix);
    QDir().mkpath(folder);
    QStringList record = summaryRecord();
    for (int i = 1; i <= count; ++i) {
        record[0] = QStringLiteral("%1 %2").arg(prefix).arg(i);
        writeFile(QStringLiteral("%1/%2 %3-RJ.nubrel").arg(folder, prefix).arg(i), summaryBytes(record));
    }
    return folder;
}

// The same database over TCP, where the server asks for a password.
QString tcpUrl(const QString &database)
{
    QUrl u(qEnvironmentVariable("NUBREL_TEST_TCP"));
    u.setPath(QLatin1Char('/') + database);
    return u.toString();
}

// Waits until `ready` holds, polling; false after `ms` milliseconds.
bool waitFor(const std::function<bool()> &ready, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Answers Yes, after letting another user change the table while the question is open.
class MeanwhileQuestions : public ScriptedQuestions
{
public:
    explicit MeanwhileQuestions(std::function<void()> meanwhile) : m_meanwhile(std::move(meanwhile)) {}
    bool question(const QString &title, const QString &text, bool noIsDefault) override
    {
        ScriptedQuestions::question(title, text, noIsDefault);
        m_meanwhile();
        return true;
    }

private:
    std::function<void()> m_meanwhile;
};

} // namespace

// The state module shared by a team on a PostgreSQL server: creating the
// table, reaching the server, several users at once, and imports that end
// half-way.
class TestStateServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void initCreatesTheTableOnce();
    void connectionFailuresAreNamed_data();
    void connectionFailuresAreNamed();
    void passwordFromPgpassOrEnvironment();
    void simultaneousImportsStoreEveryRow();
    void editChangedElsewhereIsRefused_data();
    void editChangedElsewhereIsRefused();
    void windowKeepsTheTypedValues();
    void deletionMeetsRowsChangedElsewhere();
    void interruptedImportStoresNothing_data();
    void interruptedImportStoresNothing();
};

void TestStateServer::init()
{
    if (StateStore::baseUrl().isEmpty())
        QSKIP("No test server: run ./test.sh, which starts one");
}

void TestStateServer::initCreatesTheTableOnce()
{
    TestSupport::WorkFolder folder;
    const QString name = QStringLiteral("nubrel_init_%1").arg(QCoreApplication::applicationPid());
    StateStore::psql(StateStore::baseUrl(), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    StateStore::psql(StateStore::baseUrl(), QStringLiteral("CREATE DATABASE %1").arg(name));
    const QString url = StateStore::urlOf(name);
    Run r = runProgram({QStringLiteral("--init"), QStringLiteral("--servidor"), url}, folder.path());
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("criado")), qPrintable(r.out + r.err));
    QCOMPARE(StateStore::psql(url, QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE "
                                                  "table_name = 'kavel'"))
                 .trimmed(),
             QStringLiteral("28"));
    // No file is made in the folder.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // A database that holds the table is left as it is.
    StateStore::psql(url, QStringLiteral("INSERT INTO Kavel (Municipio) VALUES ('Mantido')"));
    r = runProgram({QStringLiteral("--servidor=") + url, QStringLiteral("--init")}, folder.path());
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("já contém a tabela Kavel")), qPrintable(r.err));
    QCOMPARE(StateStore::psql(url, QStringLiteral("SELECT Municipio FROM Kavel")).trimmed(), QStringLiteral("Mantido"));
    // The environment names the server as well as the option does.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NUBREL_SERVIDOR"), url);
    r = runProgram({QStringLiteral("listar")}, folder.path(), env);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("\r\nMantido,")), qPrintable(r.out + r.err));
    StateStore::psql(StateStore::baseUrl(), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
}

void TestStateServer::connectionFailuresAreNamed_data()
{
    QTest::addColumn<QString>("url");      // %1: the store's database
    QTest::addColumn<QString>("password"); // PGPASSWORD; "-" unset
    QTest::addColumn<QString>("message");
    QTest::newRow("no server") << "postgresql://equipe@127.0.0.1:1/%1"
                               << "-"
                               << "O servidor '127.0.0.1:1/%1' não responde";
    QTest::newRow("password refused") << "tcp"
                                      << "errada"
                                      << "recusou a senha do usuário 'equipe'";
    QTest::newRow("no password") << "tcp"
                                 << "-"
                                 << "pede a senha do usuário 'equipe'";
    QTest::newRow("missing database") << "socket:nubrel_ausente"
                                      << "-"
                                      << "O banco de dados 'nubrel_ausente' não existe no servidor";
    QTest::newRow("password in the URL") << "postgresql://equipe:segredo@127.0.0.1/%1"
                                         << "-"
                                         << "não pode conter a senha";
    QTest::newRow("no table") << "empty"
                              << "-"
                              << "não tem a tabela Kavel";
}

void TestStateServer::connectionFailuresAreNamed()
{
    QFETCH(QString, url);
    QFETCH(QString, password);
    QFETCH(QString, message);
    StateStore store(StateStore::Engine::Server);
    const QString database = QUrl(store.url).path().mid(1);
    if (url == QLatin1String("tcp")) {
        url = tcpUrl(database);
    } else if (url == QLatin1String("empty")) {
        StateStore::psql(store.url, QStringLiteral("DROP TABLE Kavel"));
        url = store.url;
    } else if (url.startsWith(QLatin1String("socket:"))) {
        url = StateStore::urlOf(url.mid(7));
    } else {
        url = url.arg(database);
    }
    if (message.contains(QLatin1String("%1")))
        message = message.arg(database);
    const auto home = TestSupport::ownHome(); // no ~/.pgpass
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSFILE"));
    if (password == QLatin1String("-"))
        env.remove(QStringLiteral("PGPASSWORD"));
    else
        env.insert(QStringLiteral("PGPASSWORD"), password);
    for (const QStringList &command :
         {QStringList{QStringLiteral("listar")}, QStringList{QStringLiteral("importar"), store.folder.path()},
          QStringList{QStringLiteral("relatorio"), QStringLiteral("r.pdf")}}) {
        const Run r = runProgram(QStringList{QStringLiteral("--servidor"), url} + command, store.folder.path(), env);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Only a database without the table is the user's to mend with other arguments.
        QCOMPARE(r.err.contains(QStringLiteral("Uso:")), message.contains(QStringLiteral("tabela")));
    }
    QVERIFY(!QFile::exists(store.folder.file(QStringLiteral("r.pdf"))));
}

void TestStateServer::passwordFromPgpassOrEnvironment()
{
    StateStore store(StateStore::Engine::Server);
    store.addRows({QStringLiteral("1")});
    const QString database = QUrl(store.url).path().mid(1);
    const QString url = tcpUrl(database);
    const auto home = TestSupport::ownHome();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSFILE"));
    env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("NUBREL_TEST_SENHA"));
    Run r = runProgram({QStringLiteral("--servidor"), url, QStringLiteral("listar")}, store.folder.path(), env);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out.count(QStringLiteral("\r\n")), 2);
    env.remove(QStringLiteral("PGPASSWORD"));
    QFile pgpass(home->filePath(QStringLiteral(".pgpass")));
    QVERIFY(pgpass.open(QIODevice::WriteOnly));
    pgpass.write(QStringLiteral("127.0.0.1:%1:%2:equipe:%3\n")
                     .arg(QUrl(url).port())
                     .arg(database, qEnvironmentVariable("NUBREL_TEST_SENHA"))
                     .toUtf8());
    pgpass.close();
    pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    r = runProgram({QStringLiteral("--servidor"), url, QStringLiteral("listar")}, store.folder.path(), env);
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains(QStringLiteral("\r\nM1,")), qPrintable(r.out + r.err));
}

void TestStateServer::simultaneousImportsStoreEveryRow()
{
    StateStore store(StateStore::Engine::Server);
    const QString first = summaryFolder(store, QStringLiteral("Norte"), 400);
    const QString second = summaryFolder(store, QStringLiteral("Sul"), 400);
    QProcess a, b;
    for (auto &[process, folder] : {std::pair<QProcess *, QString>{&a, first}, {&b, second}}) {
        process->setWorkingDirectory(store.folder.path());
        process->start(program, store.programArguments() + QStringList{QStringLiteral("importar"), folder});
    }
    for (QProcess *p : {&a, &b}) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
        QVERIFY(p->readAllStandardOutput().contains("400 importados, 0 recusados"));
    }
    QCOMPARE(store.rows(QStringLiteral("SELECT split_part(Municipio, ' ', 1), count(DISTINCT Municipio), count(*) "
                                       "FROM Kavel GROUP BY 1 ORDER BY 1")),
             (QStringList{QStringLiteral("Norte|400|400"), QStringLiteral("Sul|400|400")}));
}

void TestStateServer::editChangedElsewhereIsRefused_data()
{
    QTest::addColumn<QString>("elsewhere"); // what another user does to M2 meanwhile
    QTest::addColumn<QString>("stored");    // M2's row afterwards
    QTest::newRow("changed") << "UPDATE Kavel SET IIP = 9 WHERE Municipio = 'M2'"
                             << "M2:9";
    QTest::newRow("deleted") << "DELETE FROM Kavel WHERE Municipio = 'M2'"
                             << "";
    QTest::newRow("changed to the same") << "UPDATE Kavel SET IIP = IIP WHERE Municipio = 'M2'"
                                         << "M2:2";
}

void TestStateServer::editChangedElsewhereIsRefused()
{
    QFETCH(QString, elsewhere);
    QFETCH(QString, stored);
    StateStore store(StateStore::Engine::Server);
    store.addRows({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    QVERIFY(kavel.locate(KavelFields::Municipio, QStringLiteral("M2")));
    kavel.edit();
    kavel.setText(KavelFields::IIP, QStringLiteral("5"));
    StateStore::psql(store.url, elsewhere);
    const QString conflict =
        QStringLiteral("O registro foi alterado por outro usuário. Atualize os dados e tente de novo.");
    try {
        kavel.post();
        QFAIL("posted over another user's change");
    } catch (const StepError &e) {
        QCOMPARE(e.message(), conflict);
    }
    // The typed value stays, and nothing of it was stored.
    QCOMPARE(kavel.state(), DataSet::State::Edit);
    QCOMPARE(kavel.asText(KavelFields::IIP), QStringLiteral("5"));
    QCOMPARE(store.rows(QStringLiteral("SELECT Municipio, IIP FROM Kavel WHERE Municipio = 'M2'"))
                 .join(QString())
                 .replace(QLatin1Char('|'), QLatin1Char(':')),
             stored);
    // Deleting what was read is refused too; read again, the row can be changed.
    kavel.cancel();
    QVERIFY_THROWS_EXCEPTION(StepError, kavel.remove());
    kavel.postAndReread();
    if (stored.isEmpty()) {
        QVERIFY(!kavel.locate(KavelFields::Municipio, QStringLiteral("M2")));
        return;
    }
    QVERIFY(kavel.locate(KavelFields::Municipio, QStringLiteral("M2")));
    kavel.edit();
    kavel.setText(KavelFields::IIP, QStringLiteral("5"));
    kavel.post();
    QCOMPARE(store.rows(QStringLiteral("SELECT IIP FROM Kavel WHERE Municipio = 'M2'")), QStringList{"5"});
    kavel.remove();
    QCOMPARE(store.contents(), QStringLiteral("M1:1,M3:3"));
}

void TestStateServer::windowKeepsTheTypedValues()
{
    StateStore store(StateStore::Engine::Server);
    store.addRows({QStringLiteral("1"), QStringLiteral("2")});
    Dialogs::setScripted(true);
    Dialogs::clearShownAndAnswers();
    {
        StateWindows::StateApp app;
        StateWindows::TFormPrincipal *window = app.FormPrincipal();
        window->show();
        auto *tabs = window->findChild<QTabWidget *>();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("Dados consolidados do município"))
                tabs->setCurrentIndex(i);
        auto *name = qobject_cast<QLineEdit *>(TestSupport::findByCaption(window, QStringLiteral("Município :")));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("M1"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Macae"));
        StateStore::psql(store.url, QStringLiteral("UPDATE Kavel SET UF = 'SP' WHERE Municipio = 'M1'"));
        auto *post =
            qobject_cast<QAbstractButton *>(TestSupport::findByCaption(window, QStringLiteral("Gravar registro")));
        QVERIFY(post && post->isEnabled());
        QTest::mouseClick(post, Qt::LeftButton);
        QStringList errors;
        for (const Dialogs::Shown &s : Dialogs::shown())
            if (s.kind == QLatin1String("error"))
                errors << s.text;
        QCOMPARE(errors, QStringList{QStringLiteral(
                             "O registro foi alterado por outro usuário. Atualize os dados e tente de novo.")});
        QCOMPARE(name->text(), QStringLiteral("Macae"));
        QCOMPARE(store.rows(QStringLiteral("SELECT Municipio, UF FROM Kavel WHERE UF = 'SP'")),
                 QStringList{QStringLiteral("M1|SP")});
    }
    Dialogs::clearShownAndAnswers();
}

void TestStateServer::deletionMeetsRowsChangedElsewhere()
{
    StateStore store(StateStore::Engine::Server);
    store.addRows({QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("7")});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    Classification::classify(kavel, QStringLiteral("IIP>=4"));
    // A row of the class deleted by another user while the question is open:
    // nothing is deleted, and the user is told to read the rows again.
    MeanwhileQuestions deleted(
        [&] { StateStore::psql(store.url, QStringLiteral("DELETE FROM Kavel WHERE Municipio = 'M3'")); });
    try {
        KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, deleted);
        QFAIL("deleted");
    } catch (const StepError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("O registro foi alterado por outro usuário. Atualize os dados e tente de novo."));
    }
    QCOMPARE(store.contents(), QStringLiteral("M1:5,M2:1,M4:7"));
    // A row added meanwhile was not listed nor asked about: it stays.
    MeanwhileQuestions added(
        [&] { StateStore::psql(store.url, QStringLiteral("INSERT INTO Kavel (Municipio, IIP) VALUES ('Novo', 8)")); });
    QCOMPARE(KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, added), 2);
    QCOMPARE(added.shown().first().text, QStringLiteral("Apagar os 2 registros da consulta atual?"));
    QCOMPARE(store.contents(), QStringLiteral("M2:1,Novo:8"));
}

void TestStateServer::interruptedImportStoresNothing_data()
{
    QTest::addColumn<bool>("kill"); // the process killed; otherwise its connection ended by the server
    QTest::newRow("process killed") << true;
    QTest::newRow("connection lost") << false;
}

void TestStateServer::interruptedImportStoresNothing()
{
    QFETCH(bool, kill);
    StateStore store(StateStore::Engine::Server);
    store.addRows({QStringLiteral("1")});
    const QString folder = summaryFolder(store, QStringLiteral("Lote"), 8000);
    QProcess import;
    import.setWorkingDirectory(store.folder.path());
    import.start(program, store.programArguments() + QStringList{QStringLiteral("importar"), folder});
    QVERIFY(import.waitForStarted());
    // The import's transaction has written rows when it holds a transaction id.
    const QString writing =
        QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND application_name = "
                       "'Nubrel2012Estados' AND backend_xid IS NOT NULL");
    QString pid;
    QVERIFY(waitFor(
        [&] {
            pid = StateStore::psql(store.url, writing).trimmed();
            return !pid.isEmpty() || import.state() == QProcess::NotRunning;
        },
        60000));
    QVERIFY2(!pid.isEmpty(), "the import ended before it could be interrupted");
    if (kill) {
        import.kill();
        QVERIFY(import.waitForFinished());
    } else {
        StateStore::psql(store.url, QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        QVERIFY(import.waitForFinished(60000));
        QCOMPARE(import.exitCode(), 2);
        const QString err = QString::fromUtf8(import.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("A conexão com o servidor")) && err.contains(QStringLiteral("perdida")),
                 qPrintable(err));
    }
    QVERIFY(waitFor(
        [&] {
            return StateStore::psql(store.url,
                                    QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid))
                       .trimmed()
                   == QLatin1String("0");
        },
        30000));
    QCOMPARE(store.contents(), QStringLiteral("M1:1"));
}

QTEST_MAIN(TestStateServer)
#include "tst_stateserver.moc"
