#include "common/KavelFields.h"
#include "common/SummaryFile.h"
#include "state/app/HandOver.h"
#include "tests/state/StateFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados");

// A summary file of this municipality, as the municipality module writes it.
// The record of a municipality of Rio de Janeiro under its own IBGE code, so
// that its import draws no warning.
QString summaryFile(const StateFolder &state, const QString &municipio, const QString &codMun)
{
    SummaryFile::Table table;
    table.columns = 1;
    table.rows = 30;
    table.cells = {summaryRecord() + QStringList{QString(), QString()}};
    table.cells[0][0] = municipio;
    table.cells[0][KavelFields::names().indexOf(KavelFields::CodMun)] = codMun;
    const QString path = state.folder.file(municipio + QStringLiteral("-RJ.nubrel"));
    SummaryFile::write(path, table);
    return path;
}

// A state module started in the state folder with "--abrir", as the desktop starts it.
struct Running
{
    explicit Running(const StateFolder &state, const QStringList &files)
        : socketName(HandOver::serverName(state.folder.path()))
    {
        process.setWorkingDirectory(state.folder.path());
        process.start(program, QStringList{QStringLiteral("--abrir")} + files);
    }
    ~Running()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished();
        QFile::remove(QDir::temp().filePath(socketName)); // a terminated program leaves its socket
    }
    QString socketName;
    QProcess process;
};

QString municipios(const StateFolder &state)
{
    return state.sql(QStringLiteral("select group_concat(Municipio, ',') from (select Municipio from Kavel "
                                    "order by rowid)"));
}

} // namespace

// Summary files opened from the desktop while a state module runs on the
// same folder go to that program, which imports them.
class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void filesGoToTheRunningProgram_data();
    void filesGoToTheRunningProgram();
    void nothingRunsThere();
};

void TestHandOver::filesGoToTheRunningProgram_data()
{
    QTest::addColumn<bool>("staleSocket");
    QTest::newRow("fresh") << false;
    // A program killed earlier left its socket behind; the next one takes it over.
    QTest::newRow("left by a killed program") << true;
}

void TestHandOver::filesGoToTheRunningProgram()
{
    QFETCH(bool, staleSocket);
    StateFolder state;
    const QString niteroi = summaryFile(state, QStringLiteral("Niterói"), QStringLiteral("3303302"));
    const QString mage = summaryFile(state, QStringLiteral("Magé"), QStringLiteral("3302502"));
    const QString marica = summaryFile(state, QStringLiteral("Maricá"), QStringLiteral("3302700"));
    if (staleSocket) {
        QFile stale(QDir::temp().filePath(HandOver::serverName(state.folder.path())));
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }

    // Opened from the desktop with one file: the program starts and imports it.
    Running first(state, {niteroi});
    QTRY_COMPARE_WITH_TIMEOUT(municipios(state), QStringLiteral("Niterói"), 30000);

    // Two more files opened while it runs: a second program hands them over
    // and ends at once; the running program imports both and reports them.
    QProcess second;
    second.setWorkingDirectory(state.folder.path());
    second.start(program, {QStringLiteral("--abrir"), mage, marica});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(municipios(state), QStringLiteral("Niterói,Magé,Maricá"), 30000);
    QCOMPARE(first.process.state(), QProcess::Running);

    // The running program now shows its report of the two files. A file
    // handed over meanwhile (here named relative to the folder) is taken,
    // and waits until the report is closed.
    QDir::setCurrent(state.folder.path());
    QVERIFY(HandOver::send({QFileInfo(niteroi).fileName()}));
    QTest::qWait(1500);
    QCOMPARE(municipios(state), QStringLiteral("Niterói,Magé,Maricá"));
    QCOMPARE(first.process.state(), QProcess::Running);
}

void TestHandOver::nothingRunsThere()
{
    // Another folder has no state module: nothing is sent, and quickly.
    StateFolder running;
    Running first(running, {summaryFile(running, QStringLiteral("Niterói"), QStringLiteral("3303302"))});
    QTRY_COMPARE_WITH_TIMEOUT(municipios(running), QStringLiteral("Niterói"), 30000);
    StateFolder other;
    QVERIFY(HandOver::serverName(other.folder.path()) != HandOver::serverName(running.folder.path()));
    QDir::setCurrent(other.folder.path());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!HandOver::send({summaryFile(other, QStringLiteral("Magé"), QStringLiteral("3302502"))}));
    QVERIFY(timer.elapsed() < 3000);
    QCOMPARE(municipios(running), QStringLiteral("Niterói"));
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
