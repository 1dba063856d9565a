/*
 * Starts the built municipal and state programs as child processes and checks their startup: the
 * usage text, the refusal to run without a graphical session, the state subcommands, and the guard
 * that keeps two programs off one database. Each test works in its own TestSupport::WorkFolder,
 * which serves as the child's working directory and as the place where the database and its
 * ".lock" file are looked for. lockOwner reads the process id from the lock's first line, and
 * digest hashes the database so a test can show that a refused start left its bytes untouched. The
 * last three tests use InstanceLock and SQLite directly in this process instead of a child.
 */
#include "common/InstanceLock.h"
#include "common/StepError.h"
#include "municipal/data/MunicipalSchema.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// The path is fixed at build time through NUBREL_BIN_DIR. Its file name must match the name the
// programs print, since the tests compare against QFileInfo(program).fileName().
const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Municipios");
// A relative name: each child resolves it against its working directory, and folder.file(database)
// names the same file from the test's side.
const QString database = QStringLiteral("Nubrel2012Municipios.db");

QByteArray digest(const QString &file)
{
    // A missing or unreadable file gives an empty array; otherwise the result is the SHA-256 of
    // the whole content.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The process id that the lock beside the database names, or 0.
qint64 lockOwner(const TestSupport::WorkFolder &folder)
{
    QFile lock(folder.file(database + QStringLiteral(".lock")));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    // Only the first line counts. toLongLong returns 0 for text that is not a number, so an empty
    // or garbled lock reads as 0, the same as a missing one.
    return lock.readLine().trimmed().toLongLong();
}

const QString stateProgram = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados");

// Runs a program in `folder` with no graphical session; its exit code, or -1 when it crashed.
int runWithoutDisplay(const QString &program, const QStringList &arguments, const QString &folder, QString *out,
                      QString *err)
{
    // Removing the platform override and both display variables leaves the child's default
    // platform plugin with no display to connect to, as on a machine without a graphical session.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    return TestSupport::run(program, arguments, folder, out, err, env);
}

} // namespace

// Each slot with a _data companion runs once per row of that table and reads the row's values back
// with QFETCH.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // "--help" prints the usage and opens nothing, also without a database or a display.
    void helpPrintsTheUsage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("municipal") << program;
        QTest::newRow("state") << stateProgram;
    }
    void helpPrintsTheUsage()
    {
        QFETCH(QString, program);
        TestSupport::WorkFolder folder;
        QString out;
        QString err;
        QCOMPARE(runWithoutDisplay(program, {QStringLiteral("--help")}, folder.path(), &out, &err), 0);
        QVERIFY2(out.startsWith(QStringLiteral("Uso: ") + QFileInfo(program).fileName()), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("--init")), qPrintable(out));
        // The folder starts without a database and must still have none, so "--help" exits before
        // opening or creating one.
        QVERIFY(!QFile::exists(folder.file(database)));
    }

    // Without a display the windows cannot open: a Portuguese message and status 1, not a crash.
    void withoutDisplayBothProgramsSaySo_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("municipal") << program;
        QTest::newRow("state") << stateProgram;
    }
    void withoutDisplayBothProgramsSaySo()
    {
        QFETCH(QString, program);
        TestSupport::WorkFolder folder;
        QString out;
        QString err;
        const QString name = QFileInfo(program).fileName();
        // "--init" must also succeed without a display; only the plain run after it is expected to
        // stop with status 1.
        QCOMPARE(runWithoutDisplay(program, {QStringLiteral("--init")}, folder.path(), &out, &err), 0);
        QCOMPARE(runWithoutDisplay(program, {}, folder.path(), &out, &err), 1);
        QVERIFY2(err.contains(name + QStringLiteral(" precisa de uma sessão gráfica")), qPrintable(err));
        // No lock file may remain after the failed start, so a later run on this folder is not
        // refused.
        QVERIFY2(!QFile::exists(folder.file(name + QStringLiteral(".db.lock"))), qPrintable(name));
    }

    // The state module's subcommands need no display.
    void stateCommandsWorkWithoutDisplay()
    {
        TestSupport::WorkFolder folder;
        QString out;
        QString err;
        QCOMPARE(runWithoutDisplay(stateProgram, {QStringLiteral("--init")}, folder.path(), &out, &err), 0);
        QCOMPARE(runWithoutDisplay(stateProgram, {QStringLiteral("listar")}, folder.path(), &out, &err), 0);
        QVERIFY2(out.startsWith(QStringLiteral("Municipio")) || out.contains(QStringLiteral("UF")),
                 qPrintable(out + err));
        // "relatorio" writes a PDF to the path given as its second argument; the check is only
        // that the file exists.
        QCOMPARE(runWithoutDisplay(stateProgram,
                                   {QStringLiteral("relatorio"), folder.file(QStringLiteral("estado.pdf"))},
                                   folder.path(), &out, &err),
                 0);
        QVERIFY2(QFile::exists(folder.file(QStringLiteral("estado.pdf"))), qPrintable(err));
    }

    // Runs the refusal test twice: once ending the first program with terminate, and once with
    // kill, which gives it no chance to remove its lock.
    void secondProgramOnTheSameDatabaseIsRefused_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("first terminated") << false;
        QTest::newRow("first killed") << true;
    }

    void secondProgramOnTheSameDatabaseIsRefused()
    {
        QFETCH(bool, killed);
        TestSupport::WorkFolder folder;
        // The database is created with the municipal schema first, so the first program opens it
        // normally and keeps running.
        folder.createDatabase(MunicipalSchema::fileName, MunicipalSchema::create);
        QProcess first;
        first.setWorkingDirectory(folder.path());
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        // The lock naming the first program's pid shows that it has taken the database. Polling
        // for up to 20000 ms covers a slow startup before the second run is tried.
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(folder), first.processId(), 20000);
        // The hash is taken only after the lock is held, so the comparison below covers only what
        // the refused run could have changed.
        const QByteArray before = digest(folder.file(database));

        QString err;
        // nullptr discards the child's standard output; only the exit status and the error text
        // are checked.
        QCOMPARE(TestSupport::run(program, {}, folder.path(), nullptr, &err), 1);
        QVERIFY2(err.contains(QStringLiteral("O banco de dados 'Nubrel2012Municipios.db' já está aberto por outro "
                                             "programa Nubrel.")),
                 qPrintable(err));
        // It says which program holds it.
        QVERIFY2(err.contains(QStringLiteral("Quem o usa: Nubrel2012Municipios, processo %1").arg(first.processId())),
                 qPrintable(err));
        // The refused run must leave the database bytes unchanged and the first program still
        // running.
        QCOMPARE(digest(folder.file(database)), before);
        QCOMPARE(first.state(), QProcess::Running);

        // once the first is gone, even without a chance to clean up, the next one starts
        if (killed)
            first.kill();
        else
            first.terminate();
        QVERIFY(first.waitForFinished());
        QProcess next;
        next.setWorkingDirectory(folder.path());
        next.start(program, {});
        QVERIFY(next.waitForStarted());
        // After a kill, the old lock still names a dead pid. The next program must take it over
        // and write its own pid.
        QTRY_COMPARE_WITH_TIMEOUT(lockOwner(folder), next.processId(), 20000);
        // The short wait lets a program that would quit right after taking the lock do so before
        // its state is checked.
        QTest::qWait(300);
        QCOMPARE(next.state(), QProcess::Running);
        next.kill();
        next.waitForFinished();
    }

    // lockOwner looks inside folder, so the final comparison holds only if the relative name given
    // to InstanceLock resolves in the work folder.
    void lockIsReleasedWithItsProgram()
    {
        TestSupport::WorkFolder folder;
        {
            InstanceLock held(database);
            // While the first lock lives, a second one on the same name throws StepError. Once the
            // block ends and the first is destroyed, a new lock succeeds.
            QVERIFY_THROWS_EXCEPTION(StepError, InstanceLock second(database));
        }
        InstanceLock again(database);
        QCOMPARE(lockOwner(folder), QCoreApplication::applicationPid());
    }

    // Three lock contents that name no live Nubrel program; each must be overwritten rather than
    // honoured.
    void lockNamingNoNubrelProgramIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content"); // "PID" stands for a running program that is no Nubrel
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x01\xff lixo\n\n");
        QTest::newRow("a running program of another name") << QByteArray("PID\nsleep\n\n");
    }

    void lockNamingNoNubrelProgramIsTakenOver()
    {
        QFETCH(QByteArray, content);
        TestSupport::WorkFolder folder;
        QProcess other;
        // The sleep child is a live process whose name is not a Nubrel program. Its pid replaces
        // the placeholder, so the file reads that pid followed by the line "sleep".
        if (content.contains("PID")) {
            other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(other.waitForStarted());
            content.replace("PID", QByteArray::number(other.processId()));
        }
        {
            // The file is closed at the end of its block, before InstanceLock reads it.
            QFile lock(folder.file(database + QStringLiteral(".lock")));
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(content);
        }
        {
            InstanceLock taken(database);
            QCOMPARE(lockOwner(folder), QCoreApplication::applicationPid());
        }
        // Destroying the lock removes the file, even one that existed before it was taken over.
        QVERIFY(!QFile::exists(folder.file(database + QStringLiteral(".lock"))));
        // "sleep 60" may still be running; it is killed and reaped so the test does not leave it
        // behind.
        if (other.state() == QProcess::Running) {
            other.kill();
            other.waitForFinished();
        }
    }

    // No lock file exists here; the database itself is locked through SQLite by a second
    // connection in this process.
    void databaseLockedByAnotherProgramIsInUse()
    {
        TestSupport::WorkFolder folder;
        folder.createDatabase(MunicipalSchema::fileName, MunicipalSchema::create);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(folder.file(database));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // BEGIN EXCLUSIVE stops other connections from reading or writing until ROLLBACK, so
            // the child cannot use the database.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QString err;
            QCOMPARE(TestSupport::run(program, {}, folder.path(), nullptr, &err), 1);
            QVERIFY2(err.contains(QStringLiteral("O banco de dados 'Nubrel2012Municipios.db' está em uso por outro "
                                                 "programa.")),
                     qPrintable(err));
            // A busy database must not be reported as an invalid one.
            QVERIFY2(!err.contains(QStringLiteral("não é um banco de dados válido")), qPrintable(err));
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            // The query and the connection are released before removeDatabase, which expects no
            // live QSqlDatabase or QSqlQuery on that connection name.
            lock = QSqlQuery();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is enough for child processes and for the
// in-process lock checks.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
