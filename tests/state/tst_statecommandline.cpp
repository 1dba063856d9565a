/*
 * Runs the state program's subcommands as a child process through StateRun::state, then checks the
 * exit code, the printed lines and the rows left in the Kavel table of the folder's database. Each
 * test builds its input files in a fresh folder, runs one or more commands there and reads the
 * database back with f.sql. Imports are checked for one line per file followed by a totals line.
 * They are also checked for all-or-nothing storage when the child is killed or runs out of file
 * space, and for identical rows from files written with different separators and encodings. listar
 * output is read back with parseCsv and exported workbooks with XlsxSheet.
 */
#include "tests/state/StateFixture.h"
#include "tests/state/StateRun.h"
#include "tests/state/XlsxSheet.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <QElapsedTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using StateRun::program;
using StateRun::Run;
using StateRun::state;

// Takes the rows by value, so the caller's list is left as it was; row must be a valid index of
// rows.
QStringList withRow(QStringList rows, int row, const QString &text)
{
    rows[row] = text;
    return rows;
}

// RFC 4180 records: fields split on commas outside quotes, lines on CR LF.
QVector<QStringList> parseCsv(const QString &text)
{
    // A record is added only when CR LF is reached, so text after the last CR LF is not returned;
    // output must end in CR LF for its last row to count.
    QVector<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote, so the field "Vila ""Nova"",
            // Sul" reads as Vila "Nova", Sul, with its comma kept.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            // The quote itself is not stored, and a quote in the middle of an unquoted field also
            // switches to quoted mode.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            // Skips the LF that was checked above.
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

} // namespace

// The state module's subcommands, run as a separate process.
class TestStateCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void importsGoodAndReportsBadFiles();
    void simulationStoresNothing();
    void listsTheResultAsCsv();
    void exportsTheWorkbookAndTheReport();
    void missingDatabaseOrBadUsage();
    void killedImportStoresAllOrNothing();
    void hostileFilesGetTheirOwnLines();
    void fullDiskStoresNothing();
    void sameRowFromAnyMachine();
};

void TestStateCommandLine::importsGoodAndReportsBadFiles()
{
    // StateFolder supplies a folder whose database the commands find; missingDatabaseOrBadUsage
    // uses a bare WorkFolder to get the opposite case.
    StateFolder f;
    const QDir dir(f.folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("recebidos")));
    // The folder is passed as one argument below and its entries are read in name order, which is
    // why "a vazio" is reported before "b Niterói-RJ" although it is written second.
    const QString in = f.folder.file(QStringLiteral("recebidos"));
    writeFile(in + QStringLiteral("/b Niterói-RJ.nubrel"),
              summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("Niterói"))));
    writeFile(in + QStringLiteral("/a vazio.nubrel"), QByteArray());
    // The expected message shows that row 2 is read as field IIP, so this value mixes both
    // separators and cannot be parsed.
    writeFile(in + QStringLiteral("/c ruim.nubrel"),
              summaryBytes(withRow(summaryRecord(), 2, QStringLiteral("1,5.0"))));
    // Binary bytes that are not a summary at all.
    writeFile(in + QStringLiteral("/d figura.nubrel"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // Different leading lines from summaryBytes' second argument; the file is still imported.
    writeFile(in + QStringLiteral("/e enorme.nubrel"),
              summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("Enorme")), "1\r\n2000000000\r\n"));
    // Valid content but not named .nubrel, so the folder scan skips it; no line for it appears
    // among the 8.
    writeFile(in + QStringLiteral("/ignorado.txt"), summaryBytes(summaryRecord()));
    const QString single = writeFile(f.folder.file(QStringLiteral("São João del-Rei-MG.nubrel")),
                                     summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("São João del-Rei"))));

    // A file that cannot be opened (a link to nothing; root reads any file).
    const QString broken = f.folder.file(QStringLiteral("quebrado.nubrel"));
    // A link whose target does not exist fails to open even for root, unlike the permission case
    // further down.
    QVERIFY(QFile::link(f.folder.file(QStringLiteral("sumiu")), broken));

    // The folder is named relative to the working folder, so its entries are printed as
    // "recebidos/..."; single and broken are printed exactly as passed.
    const Run r = state(f.folder.path(), {QStringLiteral("importar"), QStringLiteral("recebidos"), single, broken});
    // Exit code 1 whenever at least one file was refused, even though others were stored.
    QCOMPARE(r.code, 1);
    // Each file's line; the warnings printed under the lines of imported files are tested on their own.
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("  aviso: ")); });
    // 8 lines = five .nubrel entries of the folder, the single file, the broken link and the
    // totals line.
    QCOMPARE(lines.size(), 8);
    QVERIFY2(lines[0].startsWith(QStringLiteral("recebidos/a vazio.nubrel: ")) && lines[0].contains("nenhum registro"),
             qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("recebidos/b Niterói-RJ.nubrel: importado"));
    QCOMPARE(lines[2], QStringLiteral("recebidos/c ruim.nubrel: '1,5.0' is not a valid floating point value for field "
                                      "'IIP'"));
    QCOMPARE(lines[3], QStringLiteral("recebidos/d figura.nubrel: Invalid numeric input"));
    QCOMPARE(lines[4], QStringLiteral("recebidos/e enorme.nubrel: importado"));
    QCOMPARE(lines[5], single + QStringLiteral(": importado"));
    QVERIFY2(lines[6].startsWith(broken + QStringLiteral(": Erro de E/S")), qPrintable(lines[6]));
    // Imported: b, e and the single file; refused: a, c, d and the broken link.
    QCOMPARE(lines[7], QStringLiteral("3 importados, 4 recusados"));
    // Rows are stored in the order the files were reported.
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio, ',') from Kavel")),
             QStringLiteral("Niterói,Enorme,São João del-Rei"));
    // Row 1 is b's record, stored exactly like the clean record except for the municipality, so
    // only row 0 of the input changed.
    QCOMPARE(f.sql(QStringLiteral("select * from Kavel where rowid = 1")),
             QString(storedSummaryRecord()).replace(QStringLiteral("Rio de Janeiro"), QStringLiteral("Niterói")));

    // A file nobody may read is refused on its own line.
    if (::geteuid() != 0) {
        // Root reads any file whatever its permissions, so this case runs only for other users.
        const QString locked =
            writeFile(f.folder.file(QStringLiteral("trancado.nubrel")), summaryBytes(summaryRecord()));
        // Owner may write but not read, so opening for reading fails.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        const Run l = state(f.folder.path(), {QStringLiteral("importar"), locked, single});
        QCOMPARE(l.code, 1);
        QVERIFY(l.out.contains(QStringLiteral("trancado.nubrel: Erro de E/S")));
        // The single file is accepted again though already stored; a repeat is not a refusal.
        QVERIFY(l.out.contains(QStringLiteral("1 importados, 1 recusados")));
    }
}

void TestStateCommandLine::simulationStoresNothing()
{
    StateFolder f;
    const QString good = writeFile(f.folder.file(QStringLiteral("a.nubrel")), summaryBytes(summaryRecord()));
    // --simular reports each file as the real import would, and the totals say "importáveis"
    // instead of "importados".
    const Run r = state(f.folder.path(), {QStringLiteral("importar"), QStringLiteral("--simular"), good});
    // Exit 0 because no file was refused.
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.endsWith(QStringLiteral("a.nubrel: importado\n1 importáveis, 0 recusados\n")), qPrintable(r.out));
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("0"));
    // The dry run left nothing that stops the real import of the same file.
    const Run again = state(f.folder.path(), {QStringLiteral("importar"), good});
    QCOMPARE(again.code, 0);
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("1"));
}

void TestStateCommandLine::listsTheResultAsCsv()
{
    StateFolder f;
    // Three rows; the empty string leaves the third row's IIP empty, checked below.
    f.addRows({QStringLiteral("0.5"), QStringLiteral("4"), QString()});
    // A name with quotes and a comma, to show that listar quotes fields so they read back intact.
    f.sql(QStringLiteral("update Kavel set Municipio = 'Vila \"Nova\", Sul' where rowid = 2"));
    const Run all = state(f.folder.path(), {QStringLiteral("listar")});
    QCOMPARE(all.code, 0);
    const QVector<QStringList> rows = parseCsv(all.out);
    // The header line plus the three rows.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].size(), 28);
    // Column names are printed as stored, non-ASCII characters included.
    QCOMPARE(rows[0][4], QStringLiteral("E<0,9_N°"));
    QCOMPARE(rows[1][2], QStringLiteral("0.5"));
    QCOMPARE(rows[1][3], QStringLiteral("0.25"));
    QCOMPARE(rows[2][0], QStringLiteral("Vila \"Nova\", Sul"));
    QCOMPARE(rows[3][2], QString()); // an empty IIP

    // The class filter "IIP>=4" keeps only the row with IIP 4, so the output is the header plus
    // one row.
    const Run high = state(f.folder.path(), {QStringLiteral("listar"), QStringLiteral("--classe"), "IIP>=4"});
    QCOMPARE(high.code, 0);
    QCOMPARE(parseCsv(high.out).size(), 2);
    QCOMPARE(parseCsv(high.out)[1][2], QStringLiteral("4"));

    // --sql runs any select; the header comes from the result's column names, aliases included.
    const Run query = state(f.folder.path(), {QStringLiteral("listar"), QStringLiteral("--sql"),
                                              QStringLiteral("select UF, count(*) as n from Kavel group by UF")});
    QCOMPARE(query.code, 0);
    // All three rows have UF RJ, so the grouping gives one line with count 3.
    QCOMPARE(parseCsv(query.out), (QVector<QStringList>{{"UF", "n"}, {"RJ", "3"}}));

    const Run bad = state(f.folder.path(), {QStringLiteral("listar"), QStringLiteral("--sql"), "select * from Nada"});
    // A failing query exits with 1 and the database's error text goes to stderr.
    QCOMPARE(bad.code, 1);
    QVERIFY2(bad.err.contains(QStringLiteral("no such table")), qPrintable(bad.err));
    const Run badClass = state(f.folder.path(), {QStringLiteral("listar"), QStringLiteral("--classe"), "Alto"});
    // An unknown class is a usage error, exit 2, unlike the runtime failure above.
    QCOMPARE(badClass.code, 2);
}

void TestStateCommandLine::exportsTheWorkbookAndTheReport()
{
    StateFolder f;
    f.addRows({QStringLiteral("0.5"), QStringLiteral("4"), QStringLiteral("6")});
    const Run r = state(f.folder.path(), {QStringLiteral("exportar"), QStringLiteral("alto.xlsx"),
                                          QStringLiteral("--classe"), "IIP>=4"});
    QCOMPARE(r.code, 0);
    const QString xlsx = f.folder.file(QStringLiteral("alto.xlsx"));
    {
        const XlsxSheet sheet(xlsx);
        // Data rows start at row 13 of the sheet; with the class filter only the rows with IIP 4
        // and 6 are written, at 13 and 14.
        QCOMPARE(sheet.cells.value(QStringLiteral("B13")).text, QStringLiteral("M2"));
        QCOMPARE(sheet.cells.value(QStringLiteral("E14")).text, QStringLiteral("6"));
        QVERIFY(!sheet.cells.contains(QStringLiteral("B15")));
    }
    // An existing workbook stays unless replacing is asked for.
    const Run again = state(f.folder.path(), {QStringLiteral("exportar"), QStringLiteral("alto.xlsx")});
    QCOMPARE(again.code, 1);
    QVERIFY(again.err.contains(QStringLiteral("--substituir")));
    QVERIFY(!XlsxSheet(xlsx).cells.contains(QStringLiteral("B15")));
    // With --substituir every row is written, so the third one reaches row 15.
    QCOMPARE(state(f.folder.path(), {"exportar", "alto.xlsx", "--substituir"}).code, 0);
    QCOMPARE(XlsxSheet(xlsx).cells.value(QStringLiteral("B15")).text, QStringLiteral("M3"));
    // A result without CodMun cannot be exported; the command fails and no workbook is created.
    const Run missing = state(f.folder.path(), {"exportar", "x.xlsx", "--sql", "select Municipio from Kavel"});
    QCOMPARE(missing.code, 1);
    QCOMPARE(missing.err.trimmed(), QStringLiteral("Field 'CodMun' not found"));
    QVERIFY(!QFile::exists(f.folder.file(QStringLiteral("x.xlsx"))));

    // relatorio writes a PDF of the selected rows; only the row with IIP 0.5 passes "IIP < 1".
    const Run pdf = state(f.folder.path(), {"relatorio", "r.pdf", "--sql", "select * from Kavel where IIP < 1"});
    QCOMPARE(pdf.code, 0);
    const QString text = TestSupport::pdfText(f.folder.file(QStringLiteral("r.pdf")));
    QVERIFY(text.contains(QStringLiteral("Módulo do Estado")));
    QVERIFY(text.contains(QStringLiteral("M1")) && !text.contains(QStringLiteral("M2")));
}

void TestStateCommandLine::missingDatabaseOrBadUsage()
{
    // A work folder without the state database, so every command that needs it must fail.
    TestSupport::WorkFolder folder;
    const QString good = writeFile(folder.file(QStringLiteral("a.nubrel")), summaryBytes(summaryRecord()));
    // Both commands exit with 2 and a message on stderr when the database is absent.
    for (const QStringList &args : {QStringList{"importar", good}, QStringList{"listar"}}) {
        const Run r = state(folder.path(), args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("não foi encontrado")), qPrintable(r.err));
    }
    // The failed commands do not create the database file either.
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Nubrel2012Estados.db"))));
    // importar with no files, and an unknown option, are both usage errors.
    QCOMPARE(state(folder.path(), {"importar"}).code, 2);
    QCOMPARE(state(folder.path(), {"importar", "--depressa", good}).code, 2);
    // A mistyped command is refused with the usage, not taken for a start of the window.
    const Run typo = state(folder.path(), {"listr"});
    QCOMPARE(typo.code, 2);
    QVERIFY2(typo.err.startsWith(QStringLiteral("Comando desconhecido: listr\n")), qPrintable(typo.err));
    QVERIFY(typo.err.contains(QStringLiteral("Uso: Nubrel2012Estados")));
    // --help succeeds and prints the usage on stdout, naming each subcommand.
    const Run help = state(folder.path(), {"--help"});
    QCOMPARE(help.code, 0);
    for (const char *command : {"importar", "listar", "exportar", "relatorio"})
        QVERIFY(help.out.contains(QString::fromLatin1(command)));
}

void TestStateCommandLine::killedImportStoresAllOrNothing()
{
    StateFolder f;
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("muitos")));
    // Many files make the import last long enough for at least one of the kills below to land
    // while it runs.
    const int files = 3000;
    const QByteArray bytes = summaryBytes(summaryRecord());
    for (int i = 0; i < files; ++i)
        writeFile(f.folder.file(QStringLiteral("muitos/%1.nubrel").arg(i, 5, 10, QLatin1Char('0'))), bytes);
    // One row before the import, so an undone import leaves 1 row rather than an empty table.
    f.addRows({QStringLiteral("1")});
    int killed = 0;
    // Three delays, so a kill falls at a different point of the import each time.
    for (const int delay : {20, 60, 150}) {
        QProcess process;
        process.setWorkingDirectory(f.folder.path());
        // Started directly rather than through state, so the test holds the process and can signal
        // it.
        process.start(program, {QStringLiteral("importar"), QStringLiteral("muitos")});
        QVERIFY(process.waitForStarted());
        QTest::qWait(delay);
        // Only a running child: a finished one has no id, and kill(0) would
        // reach this whole process group.
        const qint64 pid = process.processId();
        if (process.state() == QProcess::Running && pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        process.waitForFinished();
        // CrashExit counts only the runs that the kill actually ended.
        killed += process.exitStatus() == QProcess::CrashExit ? 1 : 0;
        const int rows = f.sql(QStringLiteral("select count(*) from Kavel")).toInt();
        // Either the import was undone (1 row) or it completed (1 + 3000 rows); any count in
        // between fails.
        QVERIFY2(rows == 1 || rows == 1 + files, qPrintable(QString::number(rows)));
        // Back to the single row before the next delay.
        f.sql(QStringLiteral("delete from Kavel where rowid > 1"));
    }
    QVERIFY(killed > 0); // at least one import was cut short
}

void TestStateCommandLine::hostileFilesGetTheirOwnLines()
{
    StateFolder f;
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("recebidos")));
    // Ends in "/", so in + name gives a path inside the folder.
    const QString in = f.folder.file(QStringLiteral("recebidos/"));
    writeFile(in + QStringLiteral("a bom.nubrel"), summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("Bom"))));
    // A link to a device file.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), in + QStringLiteral("b zero.nubrel")));
    // A named pipe; opening it for reading would wait for a writer, and the expected line shows it
    // is refused by its type instead.
    QCOMPARE(::mkfifo(QFile::encodeName(in + QStringLiteral("c fila.nubrel")).constData(), 0600), 0);
    // A link to the pipe gets the same message as the pipe, so links are judged by what they point
    // to.
    QVERIFY(QFile::link(f.folder.file(QStringLiteral("recebidos/c fila.nubrel")), in + QStringLiteral("d elo.nubrel")));
    // A folder whose name ends in .nubrel is refused, not read as a file.
    QVERIFY(QDir(in).mkdir(QStringLiteral("e pasta.nubrel")));
    QVERIFY(QFile::link(in + QStringLiteral("sumiu"), in + QStringLiteral("f quebrado.nubrel")));
    // One byte over 1 MiB, so it is refused by size before any parsing.
    writeFile(in + QStringLiteral("g grande.nubrel"), QByteArray(1024 * 1024 + 1, '1'));
    // Total size stays under 1 MiB, so the file passes the size check and fails on the IIP value
    // instead.
    writeFile(in + QStringLiteral("h longo.nubrel"),
              summaryBytes(withRow(summaryRecord(), 2, QString(1024 * 1024 - 200, QLatin1Char('7')))));
    // The expected line shows row 24 is field Periodo; the NUL inside it cannot be stored.
    writeFile(in + QStringLiteral("i nulo.nubrel"),
              summaryBytes(withRow(summaryRecord(), 24, QStringLiteral("Jan") + QChar(0) + QStringLiteral("2012"))));
    writeFile(in + QStringLiteral("j bom.nubrel"), summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("Bom 2"))));

    QElapsedTimer clock;
    clock.start();
    const Run r = state(f.folder.path(), {QStringLiteral("importar"), QStringLiteral("recebidos")});
    qInfo("importar of 10 hostile and good entries: %lld ms, %lld bytes of output", clock.elapsed(),
          qint64(r.out.toUtf8().size()));
    QCOMPARE(r.code, 1);
    // The whole report stays short: the long value is not echoed in full.
    QVERIFY2(r.out.size() < 2000, qPrintable(r.out.left(3000)));
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("  aviso: ")); });
    // 11 lines = ten entries plus the totals line.
    QCOMPARE(lines.size(), 11);
    const QString notRead = QStringLiteral("recebidos/%1: O arquivo \"recebidos/%1\" não foi lido: %2");
    QCOMPARE(lines[0], QStringLiteral("recebidos/a bom.nubrel: importado"));
    QCOMPARE(lines[1], notRead.arg("b zero.nubrel", "é um dispositivo, não um arquivo de resumo."));
    QCOMPARE(lines[2], notRead.arg("c fila.nubrel", "é um canal de comunicação, não um arquivo de resumo."));
    QCOMPARE(lines[3], notRead.arg("d elo.nubrel", "é um canal de comunicação, não um arquivo de resumo."));
    QCOMPARE(lines[4], notRead.arg("e pasta.nubrel", "é uma pasta, não um arquivo de resumo."));
    QVERIFY2(lines[5].startsWith(QStringLiteral("recebidos/f quebrado.nubrel: Erro de E/S")), qPrintable(lines[5]));
    QCOMPARE(lines[6], notRead.arg("g grande.nubrel", "tem mais de 1048576 bytes (1 MiB), o máximo de um arquivo de "
                                                      "resumo."));
    QCOMPARE(lines[7], QStringLiteral("recebidos/h longo.nubrel: '%1…' is not a valid floating point value for field "
                                      "'IIP'")
                           .arg(QString(59, QLatin1Char('7'))));
    QCOMPARE(lines[8], QStringLiteral("recebidos/i nulo.nubrel: O texto do campo 'Periodo' contém um caractere nulo "
                                      "(NUL) e não pode ser gravado."));
    QCOMPARE(lines[9], QStringLiteral("recebidos/j bom.nubrel: importado"));
    // Only the two good files are stored; each other entry is refused on its own line without
    // stopping the rest.
    QCOMPARE(lines[10], QStringLiteral("2 importados, 8 recusados"));
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio) from Kavel")), QStringLiteral("Bom,Bom 2"));
}

void TestStateCommandLine::fullDiskStoresNothing()
{
    StateFolder f;
    // One row before the import, to check that it is the only one left afterwards.
    f.addRows({QStringLiteral("1")});
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("muitos")));
    const int files = 3000;
    for (int i = 0; i < files; ++i)
        writeFile(f.folder.file(QStringLiteral("muitos/%1.nubrel").arg(i, 5, 10, QLatin1Char('0'))),
                  summaryBytes(withRow(summaryRecord(), 0, QString::number(i))), i == 0);
    // Size of the database before the import; the limit below is counted from it.
    const qint64 size = QFileInfo(f.db()).size();
    // The file system is full once the database has grown by 64 KiB: writing
    // more fails as on a full disk (the signal that would end the program is ignored).
    QProcess process;
    process.setWorkingDirectory(f.folder.path());
    // Runs in the child before the program starts, so only the child gets the size limit.
    process.setChildProcessModifier([size] {
        ::signal(SIGXFSZ, SIG_IGN);
        // RLIMIT_FSIZE caps the size of any file the child writes at the current size plus 64 KiB.
        const rlimit limit{rlim_t(size + 64 * 1024), rlim_t(size + 64 * 1024)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(program, {QStringLiteral("importar"), QStringLiteral("muitos")});
    QVERIFY(process.waitForFinished(120000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.exitCode(), 1);
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per file plus the totals line; every file is reported as not imported because of
    // the database error.
    QCOMPARE(lines.size(), files + 1);
    for (int i = 0; i < files; ++i)
        QVERIFY2(lines[i].startsWith(QStringLiteral("muitos/%1.nubrel: não importado por causa do erro do banco de "
                                                    "dados: ")
                                         .arg(i, 5, 10, QLatin1Char('0'))),
                 qPrintable(lines[i]));
    // The totals line says nothing was stored and repeats the database error, which is also
    // printed by qInfo below.
    QVERIFY2(lines.last().startsWith(QStringLiteral("0 importados, %1 recusados; nada foi gravado: a importação parou "
                                                    "no erro do banco de dados: ")
                                         .arg(files)),
             qPrintable(lines.last()));
    qInfo("%s", qPrintable(lines.last()));
    // Only the row from before remains, and the database passes SQLite's integrity check.
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("1"));
    QCOMPARE(f.sql(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
    // With room again, the same import stores every file once.
    const Run again = state(f.folder.path(), {QStringLiteral("importar"), QStringLiteral("muitos")});
    QCOMPARE(again.code, 0);
    // 3001 rows with 3001 distinct names: the earlier row plus each file exactly once.
    QCOMPARE(f.sql(QStringLiteral("select count(*), count(distinct Municipio) from Kavel")),
             QStringLiteral("%1|%1").arg(files + 1));
}

void TestStateCommandLine::sameRowFromAnyMachine()
{
    StateFolder f;
    QStringList rows = withRow(summaryRecord(), 0, QStringLiteral("São Gonçalo"));
    // All three files share the same leading lines; the UTF-8 file also starts with the UTF-8 byte
    // order mark.
    QByteArray point = "1\r\n30\r\n", comma = point, utf8 = "\xEF\xBB\xBF" + point;
    for (int i = 0; i < 30; ++i) {
        // Reads 30 rows; value() gives an empty string for an index past the record's end.
        QString text = rows.value(i);
        // Rows 0, 1 and 24 are text and keep their commas; every other row gets point separators.
        if (i >= 2 && i != 24)
            text.replace(QLatin1Char(','), QLatin1Char('.'));
        point += text.toLatin1() + "\r\n";
        utf8 += text.toUtf8() + "\r\n";
        // replace() changes text itself, so this runs after the point and UTF-8 copies are taken;
        // the comma file gets the same numbers with commas.
        comma += text.replace(QLatin1Char('.'), QLatin1Char(',')).toLatin1() + "\r\n";
    }
    const Run r = state(f.folder.path(), {QStringLiteral("importar"), writeFile(f.folder.file("ponto.nubrel"), point),
                                          writeFile(f.folder.file("virgula.nubrel"), comma),
                                          writeFile(f.folder.file("utf8.nubrel"), utf8)});
    QCOMPARE(r.code, 0);
    // Only the UTF-8 file's line says how it was read; the Latin-1 files get a plain line.
    QVERIFY2(r.out.contains(QStringLiteral("/utf8.nubrel: importado (lido como UTF-8)\n")), qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("/ponto.nubrel: importado\n")), qPrintable(r.out));
    const QString row =
        QString(storedSummaryRecord()).replace(QStringLiteral("Rio de Janeiro"), QStringLiteral("São Gonçalo"));
    // The three files store one identical row each; f.sql returns one line per row.
    const QString stored = QStringList{row, row, row}.join(QLatin1Char('\n'));
    QCOMPARE(f.sql(QStringLiteral("select * from Kavel")), stored);
}

// No GUI application is needed: these tests only start the program as a child process.
QTEST_GUILESS_MAIN(TestStateCommandLine)
#include "tst_statecommandline.moc"
