/*
 * Tests SummaryFile's format: a column-count line, a row-count line, then the cells column by
 * column, one per CR LF line. Files are written in Windows-1252; on reading they are taken as
 * UTF-8 only when the whole file decodes as UTF-8. fullRecord and fullRecordBytes are the same
 * 30-cell record as values and as exact bytes, and oneColumn wraps a list of rows as a one-column
 * table. The read tests cover line endings, Ctrl-Z, bad and huge counts, encodings, refused file
 * kinds, and the 1 MiB limit. The last test covers decimals moving between the file's comma and
 * the user's separator.
 */
#include "common/StepError.h"
#include "common/SummaryFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// An empty array comes back when the file cannot be opened.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// cells holds one inner list per column, so a single list is column 0.
SummaryFile::Table oneColumn(const QStringList &rows)
{
    SummaryFile::Table table;
    table.columns = 1;
    table.rows = rows.size();
    table.cells = {rows};
    return table;
}

// A summary record as the summary window shows it, rows 28 and 29 empty.
QStringList fullRecord()
{
    // 30 values; rows 28 and 29 are empty strings.
    return {"Rio de Janeiro",
            "RJ",
            "2,5",
            "3,1",
            "2",
            "66,67",
            "1",
            "33,33",
            "0",
            "0",
            "4",
            "10,5",
            "1",
            "2,6",
            "7",
            "18,4",
            "3",
            "7,9",
            "9",
            "23,7",
            "2",
            "5,3",
            "12",
            "31,6",
            "Jan/2012",
            "3304557",
            "1,2",
            "1,5",
            "",
            ""};
}

// "1" column and "30" rows come first, then one line per cell. The last filled cell's line end and
// the two empty cells give the three CR LF at the end.
const QByteArray fullRecordBytes = "1\r\n30\r\nRio de Janeiro\r\nRJ\r\n2,5\r\n3,1\r\n2\r\n66,67\r\n1\r\n33,33\r\n"
                                   "0\r\n0\r\n4\r\n10,5\r\n1\r\n2,6\r\n7\r\n18,4\r\n3\r\n7,9\r\n9\r\n23,7\r\n2\r\n"
                                   "5,3\r\n12\r\n31,6\r\nJan/2012\r\n3304557\r\n1,2\r\n1,5\r\n\r\n\r\n";

// "column:row:text" for each expected cell.
QStringList heldCells(const SummaryFile::Table &table)
{
    // Cells are walked column by column, the same order the file lists them.
    QStringList cells;
    for (int column = 0; column < table.cells.size(); ++column) {
        for (int row = 0; row < table.cells[column].size(); ++row)
            cells << QStringLiteral("%1:%2:%3").arg(column).arg(row).arg(table.cells[column][row]);
    }
    return cells;
}

} // namespace

class TestSummaryFile : public QObject
{
    Q_OBJECT

private slots:
    void writesBytes_data();
    void writesBytes();
    void countsWithoutCellsWriteOnlyTheCounts();
    void failedWriteKeepsEarlierFile();
    void missingFileIsAnError();
    void reads_data();
    void reads();
    void everyMunicipalityNameRoundTrips();
    void readsUtf8_data();
    void readsUtf8();
    void readsOnlyRegularFilesOfAtMostOneMebibyte();
    void decimalsWithEitherSeparator_data();
    void decimalsWithEitherSeparator();
};

void TestSummaryFile::writesBytes_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("full record: 32 lines, three CR LF after IBalb") << fullRecord() << fullRecordBytes;
    QStringList withEmpty = fullRecord();
    // Index 3 is "3,1"; emptying it turns its line into a bare CR LF.
    withEmpty[3] = QString();
    QByteArray withEmptyBytes = fullRecordBytes;
    withEmptyBytes.replace("2,5\r\n3,1\r\n", "2,5\r\n\r\n");
    QTest::newRow("empty field gives an empty line") << withEmpty << withEmptyBytes;
    // Each accented letter is written as a single byte, not as a UTF-8 pair.
    QTest::newRow("accents as single bytes") << QStringList{"São Gonçalo", "RJ"}
                                             << QByteArray("1\r\n2\r\nS\xE3o Gon\xE7"
                                                           "alo\r\nRJ\r\n");
    // Each character the code page lacks becomes one "?", the emoji included even though it takes
    // two UTF-16 units; "ó" and "€" keep their single bytes.
    QTest::newRow("outside the code page gives ?") << QStringList{QString::fromUtf8("Łódź €"), QString::fromUtf8("a😀b")}
                                                   << QByteArray("1\r\n2\r\n?\xF3"
                                                                 "d? \x80\r\na?b\r\n");
    // CR LF inside a cell becomes two spaces and Ctrl-Z becomes one. That keeps every cell on its
    // own line, and since Ctrl-Z ends a file when read, it keeps the file from being cut short.
    QTest::newRow("line breaks inside a cell stay on its line") << QStringList{"a\r\nb", QString("c\x1A"
                                                                                                 "d")}
                                                                << QByteArray("1\r\n2\r\na  b\r\nc d\r\n");
    // An empty list writes only the counts: 1 column, 0 rows.
    QTest::newRow("no cells") << QStringList{} << QByteArray("1\r\n0\r\n");
}

void TestSummaryFile::writesBytes()
{
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, expected);
    TestSupport::WorkFolder folder;
    const QString path = folder.file("Rio de Janeiro-RJ.nubrel");
    SummaryFile::write(path, oneColumn(rows));
    QCOMPARE(fileBytes(path), expected);
    // Writing again replaces the file whole.
    SummaryFile::write(path, oneColumn(rows));
    QCOMPARE(fileBytes(path), expected);
}

void TestSummaryFile::countsWithoutCellsWriteOnlyTheCounts()
{
    SummaryFile::Table table;
    // With no cells, only the counts are written; rows, left unset, is written as 0.
    table.columns = 2000000000;
    QCOMPARE(SummaryFile::serialize(table), QByteArray("2000000000\r\n0\r\n"));
}

void TestSummaryFile::failedWriteKeepsEarlierFile()
{
    TestSupport::WorkFolder folder;
    try {
        SummaryFile::write(folder.file("sem-pasta/Recife-PE.nubrel"), oneColumn(fullRecord()));
        QFAIL("a file in a missing folder was written");
    } catch (const StepError &error) {
        QVERIFY2(error.message().contains("sem-pasta/Recife-PE.nubrel"), qPrintable(error.message()));
    }
    QVERIFY(!QFile::exists(folder.file("sem-pasta/Recife-PE.nubrel")));

    // A folder in the file's place cannot be replaced; it stays as it was.
    QVERIFY(QDir(folder.path()).mkpath("Recife-PE.nubrel/dentro"));
    // A folder that holds something takes the file's name.
    QVERIFY_THROWS_EXCEPTION(StepError, SummaryFile::write(folder.file("Recife-PE.nubrel"), oneColumn(fullRecord())));
    QVERIFY(QDir(folder.file("Recife-PE.nubrel/dentro")).exists());
    // Nothing else was created beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Recife-PE.nubrel"});
}

void TestSummaryFile::missingFileIsAnError()
{
    TestSupport::WorkFolder folder;
    try {
        SummaryFile::read(folder.file("Nada-XX.nubrel"));
        QFAIL("a missing file was read");
    } catch (const StepError &error) {
        QVERIFY2(error.message().contains("Nada-XX.nubrel"), qPrintable(error.message()));
    }
}

void TestSummaryFile::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("cells"); // "column:row:text" of every cell held
    QTest::addColumn<QString>("error");

    QStringList record;
    // The expected cells are "0:row:text" for all 30 rows.
    for (int row = 0; row < 30; ++row)
        record << QStringLiteral("0:%1:%2").arg(row).arg(fullRecord()[row]);
    QTest::newRow("the writer's file") << fullRecordBytes << 1 << 30 << record << QString();
    QTest::newRow("LF alone") << QByteArray(fullRecordBytes).replace("\r\n", "\n") << 1 << 30 << record << QString();

    // Lines 1 to 10: the counts and rows 0 to 7.
    QByteArray cut = fullRecordBytes;
    qsizetype at = -1;
    for (int line = 0; line < 10; ++line)
        at = cut.indexOf('\n', at + 1);
    cut.truncate(at + 1);
    QTest::newRow("cut after line 10") << cut << 1 << 30 << record.mid(0, 8) << QString();

    // Ctrl-Z ends reading in the middle of a line: "ab" is kept, and "cd" and "ef" are dropped.
    QTest::newRow("Ctrl-Z ends the file") << QByteArray("1\r\n3\r\nab\x1A"
                                                        "cd\r\nef\r\n")
                                          << 1 << 3 << QStringList{"0:0:ab"} << QString();
    // The column count 1 is read before the Ctrl-Z; the file then ends, so the row count is 0 and
    // no error is raised.
    QTest::newRow("Ctrl-Z inside a count")
        << QByteArray("1\x1A\r\n3\r\nab\r\n") << 1 << 0 << QStringList{} << QString();
    QTest::newRow("letters in the column count")
        << QByteArray("1a\r\n30\r\nx\r\n") << 0 << 0 << QStringList{} << "Invalid numeric input";
    QTest::newRow("letters in the row count")
        << QByteArray("1\r\ntrinta\r\nx\r\n") << 0 << 0 << QStringList{} << "Invalid numeric input";
    QTest::newRow("negative count") << QByteArray("1\r\n-30\r\nx\r\n") << 0 << 0 << QStringList{}
                                    << "Invalid numeric input";
    // 4294967297 is 2^32 + 1. It is refused rather than wrapped to 1.
    QTest::newRow("count past 32 bits") << QByteArray("4294967297\r\n1\r\nx\r\n") << 0 << 0 << QStringList{}
                                        << "Invalid numeric input";
    // 2147483648 is one past the largest int.
    QTest::newRow("count one past the largest")
        << QByteArray("1\r\n2147483648\r\nx\r\n") << 0 << 0 << QStringList{} << "Invalid numeric input";
    QTest::newRow("only a sign") << QByteArray("+\r\n1\r\n") << 0 << 0 << QStringList{} << "Invalid numeric input";
    // An empty file gives 0 columns and 0 rows, with no error.
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << QStringList{} << QString();
    // The counts are kept as read, but only the cells the file actually holds are stored, so huge
    // counts allocate nothing.
    QTest::newRow("huge counts hold only the file's lines")
        << QByteArray("2000000000\r\n2000000000\r\nx\r\ny\r\n") << 2000000000 << 2000000000
        << QStringList{"0:0:x", "0:1:y"} << QString();
    // With one row per column, "x" is column 0 and "y" is column 1.
    QTest::newRow("huge column count, one row per column")
        << QByteArray("2147483647\r\n1\r\nx\r\ny\r\n") << 2147483647 << 1 << QStringList{"0:0:x", "1:0:y"} << QString();
    QTest::newRow("huge column count, no rows")
        << QByteArray("2000000000\r\n0\r\nx\r\n") << 2000000000 << 0 << QStringList{} << QString();
    // A fifth line beyond the 2 × 2 cells is ignored.
    QTest::newRow("two columns, column by column") << QByteArray("2\r\n2\r\na\r\nb\r\nc\r\nd\r\ne\r\n") << 2 << 2
                                                   << QStringList{"0:0:a", "0:1:b", "1:0:c", "1:1:d"} << QString();
    // Blanks, tabs, control bytes and whole blank lines before a count are skipped, a "+" sign is
    // accepted, and the rest of the count's line ("resto", " x") is dropped.
    QTest::newRow("counts past blanks, controls and line breaks; rest of line dropped")
        << QByteArray(" \t\x01\r\n  1  resto\r\n\r\n +2 x\r\nA\r\nB\r\n") << 1 << 2 << QStringList{"0:0:A", "0:1:B"}
        << QString();
    // Only the first 32 characters, all zeros, are read, so the column count is 0. The "7" after
    // them is dropped as the rest of the line, and the next line gives the row count 1.
    QTest::newRow("a count is at most 32 characters")
        << (QByteArray(32, '0') + "7\r\n1\r\nx\r\n") << 0 << 1 << QStringList{} << QString();
    // A CR not followed by LF stays in the cell, even at the very end of the file.
    QTest::newRow("CR alone stays in the cell")
        << QByteArray("1\r\n2\r\na\rb\r\nc\r") << 1 << 2 << QStringList{"0:0:a\rb", "0:1:c\r"} << QString();
    // A last line without a line end is still read.
    QTest::newRow("last line without its end")
        << QByteArray("1\r\n2\r\nx") << 1 << 2 << QStringList{"0:0:x"} << QString();
    // Every byte becomes one character; 0x81 is kept as U+0081.
    QTest::newRow("Windows-1252 bytes") << QByteArray("1\r\n2\r\nS\xE3o Gon\xE7"
                                                      "alo\r\n\x80\x81\x9F\xFF\r\n")
                                        << 1 << 2 << QStringList{"0:0:São Gonçalo", QString::fromUtf8("0:1:€\u0081Ÿÿ")}
                                        << QString();
}

void TestSummaryFile::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);

    TestSupport::WorkFolder folder;
    const QString path = folder.file("lido.nubrel");
    TestSupport::offerToCorpus(bytes);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    try {
        const SummaryFile::Table table = SummaryFile::read(path);
        QVERIFY2(error.isEmpty(), "the file was read without the expected error");
        QCOMPARE(table.columns, columns);
        QCOMPARE(table.rows, rows);
        QCOMPARE(heldCells(table), cells);
        // Cells the file does not hold read as empty texts.
        QCOMPARE(table.cell(0, cells.size() + 1), QString());
        QCOMPARE(table.cell(-1, 0), QString());
    } catch (const StepError &e) {
        // When the read throws, the message must equal the row's error; a row expecting no error
        // has an empty string, so an unexpected throw fails here.
        QCOMPARE(e.message(), error);
    }
}

void TestSummaryFile::everyMunicipalityNameRoundTrips()
{
    // NUBREL_SOURCE_DIR must be defined by the build.
    QFile list(QStringLiteral(NUBREL_SOURCE_DIR "/data/municipios.tsv"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList names;
    while (!list.atEnd()) {
        // chopped(1) drops the line end, lines starting with "#" are skipped, and section('\t', 2)
        // takes the third tab-separated field and any after it.
        const QString line = QString::fromUtf8(list.readLine()).chopped(1);
        if (!line.startsWith('#'))
            names << line.section('\t', 2);
    }
    QCOMPARE(names.size(), 5570);
    TestSupport::WorkFolder folder;
    const QString path = folder.file("todos.nubrel");
    SummaryFile::write(path, oneColumn(names));
    const SummaryFile::Table table = SummaryFile::read(path);
    QCOMPARE(table.rows, names.size());
    // Every name comes back unchanged, so every name fits the file's encoding.
    QCOMPARE(table.cells.value(0), names);
}

void TestSummaryFile::readsUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("utf8");
    const QStringList saoGoncalo{"São Gonçalo", "1,5"};
    QTest::newRow("Windows-1252") << QByteArray("1\r\n2\r\nS\xE3o Gon\xE7"
                                                "alo\r\n1,5\r\n")
                                  << saoGoncalo << false;
    QTest::newRow("UTF-8") << QByteArray("1\r\n2\r\nS\xC3\xA3o Gon\xC3\xA7"
                                         "alo\r\n1,5\r\n")
                           << saoGoncalo << true;
    // The byte-order mark is dropped before the column count is read.
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF"
                                                       "1\r\n2\r\nS\xC3\xA3o Gon\xC3\xA7"
                                                       "alo\r\n1,5\r\n")
                                         << saoGoncalo << true;
    // The mark alone makes utf8 true, even when the text is plain ASCII; without a mark, plain
    // letters read as Windows-1252.
    QTest::newRow("the mark before plain letters") << QByteArray("\xEF\xBB\xBF"
                                                                 "1\r\n2\r\nRio\r\n1,5\r\n")
                                                   << QStringList{"Rio", "1,5"} << true;
    QTest::newRow("plain letters") << QByteArray("1\r\n2\r\nRio\r\n1,5\r\n") << QStringList{"Rio", "1,5"} << false;
    // One byte that UTF-8 cannot hold makes the whole file Windows-1252.
    QTest::newRow("UTF-8 then a lone accent") << QByteArray("1\r\n2\r\nS\xC3\xA3o\r\nGon\xE7"
                                                            "alo\r\n")
                                              << QStringList{QString::fromUtf8("SÃ£o"), "Gonçalo"} << false;
}

void TestSummaryFile::readsUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cells);
    QFETCH(bool, utf8);
    // parse works on the bytes directly, with no file involved.
    const SummaryFile::Table table = SummaryFile::parse(bytes);
    QCOMPARE(table.columns, 1);
    QCOMPARE(table.rows, 2);
    QCOMPARE(table.cells.value(0), cells);
    QCOMPARE(table.utf8, utf8);
}

void TestSummaryFile::readsOnlyRegularFilesOfAtMostOneMebibyte()
{
    TestSupport::WorkFolder folder;
    // The lambda returns the StepError's message, or an empty string when the read succeeds.
    const auto refusal = [](const QString &path) {
        try {
            SummaryFile::read(path);
        } catch (const StepError &e) {
            return e.message();
        }
        return QString();
    };
    const QString zero = folder.file("zero.nubrel");
    // The link is followed, and the device behind it is refused rather than read.
    QVERIFY(QFile::link("/dev/zero", zero));
    QCOMPARE(refusal(zero),
             QStringLiteral("O arquivo \"%1\" não foi lido: é um dispositivo, não um arquivo de resumo.").arg(zero));
    // Opening a FIFO would wait for a writer for ever; it is refused at once.
    const QString fifo = folder.file("fila.nubrel");
    // mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(refusal(fifo),
             QStringLiteral("O arquivo \"%1\" não foi lido: é um canal de comunicação, não um arquivo de resumo.")
                 .arg(fifo));
    QVERIFY(QDir(folder.path()).mkdir("pasta.nubrel"));
    QCOMPARE(refusal(folder.file("pasta.nubrel")),
             QStringLiteral("O arquivo \"%1\" não foi lido: é uma pasta, não um arquivo de resumo.")
                 .arg(folder.file("pasta.nubrel")));
    const QString dangling = folder.file("quebrado.nubrel");
    // A link to a missing file gives an I/O error that names the path.
    QVERIFY(QFile::link(folder.file("sumiu"), dangling));
    QVERIFY2(refusal(dangling).startsWith(QStringLiteral("Erro de E/S ao ler o arquivo \"%1\": ").arg(dangling)),
             qPrintable(refusal(dangling)));

    // 1 MiB is read; one byte more is refused before it is read.
    QByteArray bytes = "1\r\n1\r\n";
    // The file is exactly 1048576 bytes; the cell holds all but the 6 bytes of the two count
    // lines.
    bytes += QByteArray(1024 * 1024 - bytes.size(), 'x');
    const QString largest = folder.file("maior.nubrel");
    QFile file(largest);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QCOMPARE(SummaryFile::read(largest).cell(0, 0).size(), 1024 * 1024 - 6);
    // Appending one byte makes 1048577 bytes, which is refused.
    QVERIFY(file.open(QIODevice::Append) && file.write("x") == 1);
    file.close();
    QCOMPARE(refusal(largest), QStringLiteral("O arquivo \"%1\" não foi lido: tem mais de 1048576 bytes (1 MiB), o "
                                              "máximo de um arquivo de resumo.")
                                   .arg(largest));
    // A link to a good file is read.
    const QString link = folder.file("elo.nubrel");
    // The link is made while its target does not exist yet. The 1 MiB file is then renamed to that
    // target and cut to 1024 bytes, so the link now points to a file within the limit.
    QVERIFY(QFile::link(folder.file("bom.nubrel"), link));
    QVERIFY(file.rename(folder.file("bom.nubrel")));
    QVERIFY(QFile::resize(folder.file("bom.nubrel"), 1024));
    QCOMPARE(SummaryFile::read(link).rows, 1);
}

void TestSummaryFile::decimalsWithEitherSeparator_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("user"); // with "." standing for the user's separator
    QTest::newRow("point") << "2.5"
                           << "2.5";
    QTest::newRow("comma") << "2,5"
                           << "2.5";
    QTest::newRow("no separator") << "25"
                                  << "25";
    QTest::newRow("two separators stay") << "1.000,5"
                                         << "1.000,5";
    QTest::newRow("two points stay") << "1.2.3"
                                     << "1.2.3";
    QTest::newRow("text") << "abc"
                          << "abc";
}

void TestSummaryFile::decimalsWithEitherSeparator()
{
    QFETCH(QString, file);
    QFETCH(QString, user);
    // A value counts as a decimal only with exactly one separator; "1.000,5" has two and is left
    // as it is.
    const bool decimal = file.count(QLatin1Char('.')) + file.count(QLatin1Char(',')) == 1;
    QCOMPARE(SummaryFile::userDecimal(file), decimal ? TestSupport::local(user) : user);
    // Written back, a decimal carries the comma.
    if (decimal)
        QCOMPARE(SummaryFile::fileDecimal(SummaryFile::userDecimal(file)), QString(file).replace('.', ','));
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSummaryFile)
#include "tst_summaryfile.moc"
