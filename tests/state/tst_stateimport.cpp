/*
 * Drives the state application's "Importar dados" action through StateAppFixture, with summary
 * files written byte by byte and dialog answers scripted ahead through Dialogs::answerNext. After
 * each click the tests check the rows stored, read by SQL, the record and table view labels, and
 * whether the Kavel data set is back in Browse or left in Insert with a pending row. They also
 * check the error list and the dialogs shown, above all the import report. The helpers build
 * variant records: withRow replaces one line, saoGoncalo rewrites the decimal separators, and
 * utf8Bytes writes the editor form with an optional byte order mark. goodFiles writes numbered
 * good files, and importReport finds the report with its warning lines stripped.
 */
#include "common/DataSet.h"
#include "common/SummaryFile.h"
#include "state/KavelImport.h"
#include "state/StateData.h"
#include "tests/state/StateAppFixture.h"

#include "common/ReportListDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>

#include <sys/stat.h>

namespace {

// The list is taken by value, so the caller's record is unchanged; row must be a valid index.
QStringList withRow(QStringList rows, int row, const QString &text)
{
    rows[row] = text;
    return rows;
}

// summaryRecord() named São Gonçalo, every decimal written with `separator`.
QStringList saoGoncalo(QChar separator)
{
    // São Gonçalo's own IBGE code, so that the import has nothing to warn about.
    QStringList rows = withRow(withRow(summaryRecord(), 0, QStringLiteral("São Gonçalo")), 25, "3304904");
    // Index 24, the period, is skipped (the empty fields case shows it stored as Periodo). Both
    // '.' and ',' become the separator in every other line from index 2 on.
    for (int i = 2; i < rows.size(); ++i)
        if (i != 24)
            rows[i].replace(QLatin1Char(','), separator).replace(QLatin1Char('.'), separator);
    return rows;
}

// The bytes of a summary file saved as UTF-8 by an editor.
QByteArray utf8Bytes(const QStringList &rows, bool mark)
{
    // The optional prefix is the UTF-8 byte order mark. Then come the two count lines, 1 and 30,
    // which match a table of one column and 30 rows. Missing rows are written as empty lines
    // through value(i).
    QByteArray bytes = mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += "1\r\n30\r\n";
    for (int i = 0; i < 30; ++i)
        bytes += rows.value(i).toUtf8() + "\r\n";
    return bytes;
}

QString storedSaoGoncalo()
{
    // The expected stored text of saoGoncalo(): the name and the code are swapped in.
    return QString(storedSummaryRecord())
        .replace(QStringLiteral("Rio de Janeiro"), QStringLiteral("São Gonçalo"))
        .replace(QStringLiteral("3304557"), QStringLiteral("3304904"));
}

// Files of several municipalities, each a good summary record.
QStringList goodFiles(const StateAppFixture &f, int count, const QString &prefix = QStringLiteral("M"))
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        // The number is zero-padded to four digits, so i = 7 gives "M0007" and the file
        // "M0007-RJ.nubrel".
        const QString name = QStringLiteral("%1%2").arg(prefix).arg(i, 4, 10, QLatin1Char('0'));
        paths << writeFile(f.state.folder.file(name + QStringLiteral("-RJ.nubrel")),
                           summaryBytes(withRow(summaryRecord(), 0, name)), i == 0);
    }
    return paths;
}

// The report of a several-file import, without the warnings under its lines
// (the fixtures share one code and period; the warnings are tested on their own).
Dialogs::Shown importReport()
{
    // The first report among the dialogs shown; with none it returns a default Shown whose empty
    // kind fails the caller's check.
    for (Dialogs::Shown shown : Dialogs::shown())
        if (shown.kind == QLatin1String("report")) {
            QStringList lines = shown.text.split(QLatin1Char('\n'));
            lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("    aviso: ")); });
            shown.text = lines.join(QLatin1Char('\n'));
            return shown;
        }
    return {};
}

} // namespace

// "Importar dados" with summary files written byte by byte.
class TestStateImport : public QObject
{
    Q_OBJECT

private slots:
    void importOneFile_data();
    void importOneFile();
    void sameFileTwiceGivesTwoRows();
    void cancelledDialogChangesNothing();
    void severalFilesWithABadOne();
    void importWhileAClassIsChosen();
    void fileWrittenByTheMunicipalityArrivesWhole();
    void sameRowFromAnyMachine_data();
    void sameRowFromAnyMachine();
    void pendingRowBeforeSeveralFiles_data();
    void pendingRowBeforeSeveralFiles();
    void reportOfAThousandFiles();
    void databaseErrorStoresNothing();
    void hostileFilesAmongGoodOnes();
};

void TestStateImport::importOneFile_data()
{
    const QStringList record = summaryRecord();
    // A decimal written with the separator the user's locale does not use.
    const QString foreignDecimal = TestSupport::foreign(QStringLiteral("1.5"));
    const QString localDecimal = TestSupport::local(QStringLiteral("2.5"));
    const QString name32 = QStringLiteral("Vila Bela da Santíssima Trindade");
    const QString longName = name32 + QStringLiteral("X");
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<QString>("query");    // run after a stored import
    QTest::addColumn<QString>("expected"); // what it prints, or a part of the refusal
    QTest::addColumn<bool>("pending");     // the row stays pending after a refusal

    const QString all = QStringLiteral("select * from Kavel");
    QTest::newRow("well-formed") << summaryBytes(record) << all << storedSummaryRecord() << false;
    QTest::newRow("lines ending in LF") << summaryBytes(record).replace("\r\n", "\n") << all << storedSummaryRecord()
                                        << false;
    // Lines beyond the record are ignored, so extra text there stores the same row.
    QTest::newRow("rows 28 and 29 with text")
        << summaryBytes(record + QStringList{QStringLiteral("sobra"), QStringLiteral("mais")}) << all
        << storedSummaryRecord() << false;
    // Emptying IIP (2), the period (24) and A1_N° (10) stores NULLs, not zeros.
    QTest::newRow("empty fields") << summaryBytes(withRow(withRow(withRow(record, 2, {}), 24, {}), 10, {}))
                                  << "select IIP is null, Periodo is null, \"A1_N°\" is null, Municipio from Kavel"
                                  << "1|1|1|Rio de Janeiro" << false;
    // hex(Municipio) checks the stored bytes, not only the text as read back.
    QTest::newRow("accented name") << summaryBytes(withRow(record, 0, QStringLiteral("São Gonçalo")))
                                   << "select Municipio, hex(Municipio) from Kavel"
                                   << "São Gonçalo|53C3A36F20476F6EC3A7616C6F" << false;
    QTest::newRow("decimal with the other separator")
        << summaryBytes(withRow(record, 2, foreignDecimal)) << "select IIP from Kavel"
        << "1.5" << false;
    // Both separators in one value are refused, and the row is left pending in Insert.
    QTest::newRow("decimal with two separators")
        << summaryBytes(withRow(record, 2, QStringLiteral("1.000,5"))) << QString()
        << QStringLiteral("'1.000,5' is not a valid floating point value for field 'IIP'") << true;
    // Index 4 is the count E<0,9_N°; a decimal there is refused as a non-integer.
    QTest::newRow("decimal in a count")
        << summaryBytes(withRow(record, 4, localDecimal)) << QString()
        << QStringLiteral("'%1' is not a valid integer value for field 'E<0,9_N°'").arg(localDecimal) << true;
    // The 32-character name is stored; one more character is refused and left pending.
    QTest::newRow("name of 32") << summaryBytes(withRow(record, 0, name32)) << "select Municipio from Kavel" << name32
                                << false;
    QTest::newRow("name longer than 32") << summaryBytes(withRow(record, 0, longName)) << QString() << longName << true;
    QTest::newRow("UF longer than 2") << summaryBytes(withRow(record, 1, QStringLiteral("RJX"))) << QString() << "RJX"
                                      << true;
    // A missing file, an unreadable count line and a file with nothing to import are refused
    // without leaving a pending row.
    QTest::newRow("missing file") << QByteArray() << QString() << "Erro de E/S" << false;
    QTest::newRow("counts not numbers") << summaryBytes(record, "um\r\n30\r\n") << QString() << "Invalid numeric input"
                                        << false;
    QTest::newRow("empty file") << QByteArray("") << QString() << "nenhum registro" << false;
    QTest::newRow("counts of 0") << summaryBytes(record, "0\r\n0\r\n") << QString() << "nenhum registro" << false;
    QTest::newRow("every cell empty") << summaryBytes({}) << QString() << "nenhum registro" << false;
}

void TestStateImport::importOneFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QFETCH(bool, pending);
    StateAppFixture f;
    const QString path = f.state.folder.file(QStringLiteral("Rio de Janeiro-RJ.nubrel"));
    // Null bytes mean no file is written, so the dialog returns a path that does not exist.
    if (!bytes.isNull())
        writeFile(path, bytes);
    Dialogs::answerNext(QStringList{path});
    click(f, QStringLiteral("Importar dados"));
    // The open dialog must come first, before any error or report.
    QCOMPARE(Dialogs::shown().first().kind, QStringLiteral("open"));
    const DataSet &kavel = *f.app->Data()->ADOQueryKavel;

    if (!query.isEmpty()) {
        QCOMPARE(f.errors(), QStringList());
        QCOMPARE(f.sql(query), expected);
        QCOMPARE(f.window()->recordViewLabel(), QStringLiteral("1"));
        QCOMPARE(f.window()->tableViewLabel(), QStringLiteral("Registro n°  -1  de  0"));
        QCOMPARE(kavel.state(), DataSet::State::Browse);
        return;
    }
    QCOMPARE(f.errors().size(), 1);
    QVERIFY2(f.errors().first().contains(expected), qPrintable(f.errors().first()));
    // Refusals that quote the value must be the whole message, not just contain it.
    if (expected.startsWith(QLatin1Char('\'')))
        QCOMPARE(f.errors().first(), expected);
    QCOMPARE(f.window()->recordViewLabel(), QStringLiteral("Registro n°  -1  de  0"));
    // Only a refused conversion leaves the record in Insert; every other refusal leaves Browse.
    QCOMPARE(kavel.state() == DataSet::State::Insert, pending);
    if (pending) {
        // Every text stays in its box, the refused one as it was.
        const QStringList texts = KavelImport::readRecord(path).texts;
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Município :"))->text(), texts[0]);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("UF :"))->text(), texts[1]);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("I.I.P. Aedes aegypti"))->text(), texts[2]);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Estratos com I.I.P. <= 0,9 N°"))->text(), texts[4]);
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("I.B. Aedes albopictus"))->text(), texts[27]);
        // Cancelling drops the pending row, and nothing was stored.
        click(f, QStringLiteral("Cancelar edição"));
        QCOMPARE(kavel.state(), DataSet::State::Browse);
    }
    QCOMPARE(kavel.recordCount(), 0);
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("0"));
}

void TestStateImport::sameFileTwiceGivesTwoRows()
{
    // Starts with one row, so the labels after each import read 2 and then 3.
    StateAppFixture f({QStringLiteral("1")});
    const QString path =
        writeFile(f.state.folder.file(QStringLiteral("Rio de Janeiro-RJ.nubrel")), summaryBytes(summaryRecord()));
    for (int i = 0; i < 2; ++i) {
        Dialogs::answerNext(QStringList{path});
        click(f, QStringLiteral("Importar dados"));
        QCOMPARE(f.errors(), QStringList());
        QCOMPARE(f.window()->recordViewLabel(), QString::number(2 + i));
    }
    // Both imports are stored as separate rows with the same name, IIP and period: two rows, one
    // distinct.
    QCOMPARE(f.sql(QStringLiteral("select count(*), count(distinct Municipio || IIP || Periodo) from Kavel where "
                                  "Municipio = 'Rio de Janeiro'")),
             QStringLiteral("2|1"));
    // The current row is the last one imported.
    QCOMPARE(f.app->Data()->ADOQueryKavel->recNo(), 3);
}

void TestStateImport::cancelledDialogChangesNothing()
{
    StateAppFixture f({QStringLiteral("1")});
    // An empty answer stands for a cancelled open dialog: nothing else is shown, and the one row
    // stays as it was.
    Dialogs::answerNext(QVariant());
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(f.window()->recordViewLabel(), QStringLiteral("Registro n°  1  de  1"));
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("1"));
}

void TestStateImport::severalFilesWithABadOne()
{
    StateAppFixture f;
    const QString countDecimal = TestSupport::local(QStringLiteral("1.5"));
    const QString a = writeFile(f.state.folder.file(QStringLiteral("Niterói-RJ.nubrel")),
                                summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("Niterói"))));
    const QString b = writeFile(f.state.folder.file(QStringLiteral("Ruim-RJ.nubrel")),
                                summaryBytes(withRow(summaryRecord(), 4, countDecimal)));
    const QString c = writeFile(f.state.folder.file(QStringLiteral("Magé-RJ.nubrel")),
                                summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("Magé"))));
    // The fourth path does not exist, so two of the four are refused.
    Dialogs::answerNext(QStringList{a, b, c, f.state.folder.file(QStringLiteral("Sumiu-RJ.nubrel"))});
    click(f, QStringLiteral("Importar dados"));
    // Failures go into the report, not into the error list.
    QCOMPARE(f.errors(), QStringList());
    // The report of the files, without the warnings under their lines (tested on their own); after it
    // the offer to keep only the newest of the rows with the same code and period.
    const QVector<Dialogs::Shown> shown = Dialogs::shown();
    const auto report = std::find_if(shown.cbegin(), shown.cend(),
                                     [](const Dialogs::Shown &s) { return s.kind == QLatin1String("report"); });
    QVERIFY(report != shown.cend());
    // The report is marked as a warning because some files were refused.
    QVERIFY(report->warning);
    QStringList all = report->text.split(QLatin1Char('\n'));
    all.removeIf([](const QString &line) { return line.startsWith(QLatin1String("    aviso: ")); });
    // A heading plus one line per file, in the order given.
    QCOMPARE(all.size(), 5);
    QCOMPARE(all[0], QStringLiteral("2 importados, 2 recusados"));
    const QStringList lines = all.mid(1);
    QCOMPARE(lines[0], QStringLiteral("Niterói-RJ.nubrel: importado"));
    QCOMPARE(
        lines[1],
        QStringLiteral("Ruim-RJ.nubrel: '%1' is not a valid integer value for field 'E<0,9_N°'").arg(countDecimal));
    QCOMPARE(lines[2], QStringLiteral("Magé-RJ.nubrel: importado"));
    QVERIFY2(lines[3].startsWith(QStringLiteral("Sumiu-RJ.nubrel: Erro de E/S")), qPrintable(lines[3]));
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio, ',') from Kavel")), QStringLiteral("Niterói,Magé"));
    const DataSet &kavel = *f.app->Data()->ADOQueryKavel;
    QCOMPARE(kavel.state(), DataSet::State::Browse);
    QCOMPARE(kavel.recordCount(), 2);
    QCOMPARE(f.window()->recordViewLabel(), QStringLiteral("2"));
}

void TestStateImport::importWhileAClassIsChosen()
{
    // One row with IIP 5. Four Down presses choose a class that keeps M1 but excludes the imported
    // row with IIP 0.5.
    StateAppFixture f({QStringLiteral("5")});
    f.showTab(QStringLiteral("Classificação"));
    auto *combo = f.find<QComboBox>(QStringLiteral("Classificar municípios por faixa de IIP :"));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    const QString path =
        writeFile(f.state.folder.file(QStringLiteral("Baixo-RJ.nubrel")),
                  summaryBytes(withRow(summaryRecord(), 2, TestSupport::local(QStringLiteral("0.5")))));
    Dialogs::answerNext(QStringList{path});
    click(f, QStringLiteral("Importar dados"));
    const DataSet &kavel = *f.app->Data()->ADOQueryKavel;
    // The imported row joins the result even outside the chosen class and becomes the current row.
    QCOMPARE(kavel.recordCount(), 2);
    QCOMPARE(kavel.asText(QStringLiteral("Municipio")), QStringLiteral("Rio de Janeiro"));
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("2"));
    // Leaving the class and choosing it again re-applies it, which drops the imported row.
    QTest::keyClick(combo, Qt::Key_Up);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(kavel.recordCount(), 1);
    QCOMPARE(kavel.asText(QStringLiteral("Municipio")), QStringLiteral("M1"));
}

void TestStateImport::fileWrittenByTheMunicipalityArrivesWhole()
{
    StateFolder state;
    // The file is written with SummaryFile::write: one column and 30 rows, the record followed by
    // two empty lines. It is then read and appended without the window.
    SummaryFile::Table table;
    table.columns = 1;
    table.rows = 30;
    table.cells = {summaryRecord() + QStringList{QString(), QString()}};
    table.cells[0][0] = QStringLiteral("São Gonçalo");
    const QString path = state.folder.file(QStringLiteral("São Gonçalo-RJ.nubrel"));
    SummaryFile::write(path, table);
    StateData data;
    KavelImport::appendRecord(*data.ADOQueryKavel, KavelImport::readRecord(path).texts);
    QCOMPARE(state.sql(QStringLiteral("select * from Kavel")),
             QString(storedSummaryRecord()).replace(QStringLiteral("Rio de Janeiro"), QStringLiteral("São Gonçalo")));
}

void TestStateImport::sameRowFromAnyMachine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    // The first two rows are written by summaryBytes, with a point or a comma; the last two as
    // UTF-8 files, without and with the mark.
    QTest::newRow("point") << summaryBytes(saoGoncalo(QLatin1Char('.'))) << false;
    QTest::newRow("comma") << summaryBytes(saoGoncalo(QLatin1Char(','))) << false;
    QTest::newRow("UTF-8, point") << utf8Bytes(saoGoncalo(QLatin1Char('.')), false) << true;
    QTest::newRow("UTF-8 with its mark, comma") << utf8Bytes(saoGoncalo(QLatin1Char(',')), true) << true;
}

void TestStateImport::sameRowFromAnyMachine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    StateAppFixture f;
    const QString path = writeFile(f.state.folder.file(QStringLiteral("São Gonçalo-RJ.nubrel")), bytes);
    Dialogs::answerNext(QStringList{path});
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(f.errors(), QStringList());
    QCOMPARE(f.sql(QStringLiteral("select * from Kavel")), storedSaoGoncalo());
    // The box shows the number in the user's format.
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("I.I.P. Aedes aegypti"))->text(),
             TestSupport::local(QStringLiteral("2.5")));
    // A UTF-8 file adds a final line saying how it was read; otherwise the open dialog is the last
    // one shown.
    const Dialogs::Shown last = Dialogs::shown().last();
    if (utf8)
        QCOMPARE(last.text, QStringLiteral("São Gonçalo-RJ.nubrel: importado (lido como UTF-8)"));
    else
        QCOMPARE(last.kind, QStringLiteral("open"));
}

void TestStateImport::pendingRowBeforeSeveralFiles_data()
{
    QTest::addColumn<QVariantList>("answers"); // to the questions, in order
    QTest::addColumn<bool>("correct");         // the refused box is corrected first
    QTest::addColumn<QString>("stored");       // Municipio of every stored row
    QTest::addColumn<bool>("pending");         // the row is still pending afterwards
    QTest::addColumn<QString>("shown");        // kind of the last dialog
    // Answers: true stores the pending row before the files. false then true drops it. false then
    // false keeps it and imports nothing.
    QTest::newRow("store it, corrected") << QVariantList{true} << true << "Ruim,A,B" << false << "report";
    // Storing a row that is still wrong repeats the error, stores nothing and keeps the row
    // pending.
    QTest::newRow("store it, still wrong") << QVariantList{true} << false << "" << true << "error";
    QTest::newRow("drop it") << QVariantList{false, true} << false << "A,B" << false << "report";
    QTest::newRow("do not import") << QVariantList{false, false} << false << "" << true << "message";
}

void TestStateImport::pendingRowBeforeSeveralFiles()
{
    QFETCH(QVariantList, answers);
    QFETCH(bool, correct);
    QFETCH(QString, stored);
    QFETCH(bool, pending);
    QFETCH(QString, shown);
    StateAppFixture f;
    const QString bad = writeFile(f.state.folder.file(QStringLiteral("Ruim-RJ.nubrel")),
                                  summaryBytes(withRow(withRow(summaryRecord(), 0, QStringLiteral("Ruim")), 4, "x")));
    const QString a =
        writeFile(f.state.folder.file(QStringLiteral("A-RJ.nubrel")), summaryBytes(withRow(summaryRecord(), 0, "A")));
    const QString b =
        writeFile(f.state.folder.file(QStringLiteral("B-RJ.nubrel")), summaryBytes(withRow(summaryRecord(), 0, "B")));
    Dialogs::answerNext(QStringList{bad});
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(f.errors(), QStringList{QStringLiteral("'x' is not a valid integer value for field 'E<0,9_N°'")});
    const DataSet &kavel = *f.app->Data()->ADOQueryKavel;
    QCOMPARE(kavel.state(), DataSet::State::Insert);
    if (correct) {
        // Typing 2 over the refused count makes the pending row valid.
        auto *box = f.find<QLineEdit>(QStringLiteral("Estratos com I.I.P. <= 0,9 N°"));
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2"));
    }

    Dialogs::clearShownAndAnswers();
    // The open dialog's answer comes first, followed by the answers to the questions, in order.
    Dialogs::answerNext(QStringList{a, b});
    for (const QVariant &answer : answers)
        Dialogs::answerNext(answer);
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio, ',') from Kavel")), stored);
    QCOMPARE(kavel.state() == DataSet::State::Insert, pending);
    const QVector<Dialogs::Shown> dialogs = Dialogs::shown();
    // dialogs[0] is the open dialog, and the question about the pending row follows it.
    QCOMPARE(dialogs[1].kind, QStringLiteral("question"));
    QVERIFY2(dialogs[1].text.contains(QStringLiteral("Gravar este registro")), qPrintable(dialogs[1].text));
    // With two answers, the second question is the one about dropping typed values, and its
    // default is No.
    if (answers.size() == 2)
        QCOMPARE(dialogs[2].defaultButton, Dialogs::DefaultButton::No); // dropping typed values
    // The files repeat one code and period: the offer to keep the newest row may follow the report.
    const Dialogs::Shown last =
        dialogs.last().text.contains(QStringLiteral("repetem o código")) ? dialogs[dialogs.size() - 2] : dialogs.last();
    QCOMPARE(last.kind, shown);
    if (shown == QLatin1String("error"))
        QCOMPARE(last.text, QStringLiteral("'x' is not a valid integer value for field 'E<0,9_N°'"));
    if (shown == QLatin1String("report")) {
        // Each file's line names its own outcome only; its warnings follow it.
        QStringList lines = last.text.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("    aviso: ")); });
        QCOMPARE(lines, (QStringList{"2 importados, 0 recusados", "A-RJ.nubrel: importado", "B-RJ.nubrel: importado"}));
        // No file was refused, so the report is not marked as a warning.
        QVERIFY(!last.warning);
    }
    if (pending) // the typed values are still there
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("Município :"))->text(), QStringLiteral("Ruim"));
}

void TestStateImport::reportOfAThousandFiles()
{
    StateAppFixture f;
    QStringList paths = goodFiles(f, 999);
    // The bad file sits at index 500, so its report line is 501, after the heading line.
    paths.insert(500, writeFile(f.state.folder.file(QStringLiteral("Ruim-RJ.nubrel")),
                                summaryBytes(withRow(summaryRecord(), 2, QStringLiteral("muito")))));
    Dialogs::answerNext(paths);
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(f.errors(), QStringList());
    const Dialogs::Shown report = importReport();
    QCOMPARE(report.kind, QStringLiteral("report"));
    QVERIFY(report.warning);
    const QStringList lines = report.text.split(QLatin1Char('\n'));
    // One heading line and 1000 file lines.
    QCOMPARE(lines.size(), 1001);
    QCOMPARE(lines[0], QStringLiteral("999 importados, 1 recusados"));
    QCOMPARE(lines[501], QStringLiteral("Ruim-RJ.nubrel: 'muito' is not a valid floating point value for field 'IIP'"));
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("999"));

    // The dialog itself: the counts first, a list that scrolls, within the screen.
    ReportListDialog dialog(f.window(), QStringLiteral("Importar dados"), lines[0], lines.mid(1), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect screen = dialog.screen()->availableGeometry();
    // The frame must fit the screen's available area; on failure the message gives both sizes.
    QVERIFY2(dialog.frameGeometry().height() <= screen.height() && dialog.frameGeometry().width() <= screen.width(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QCOMPARE(dialog.heading()->text(), QStringLiteral("999 importados, 1 recusados"));
    QCOMPARE(dialog.list()->count(), 1000);
    // A positive scroll maximum means the list is taller than its view.
    QVERIFY(dialog.list()->verticalScrollBar()->maximum() > 0);
    QCOMPARE(dialog.icon()->accessibleName(), QStringLiteral("Atenção"));
    QVERIFY(!dialog.icon()->pixmap().isNull());
    QCOMPARE(TestSupport::findByCaption(&dialog, QStringLiteral("Arquivos")), dialog.list());
}

void TestStateImport::databaseErrorStoresNothing()
{
    // One existing row, M1, and 200 new files.
    StateAppFixture f({QStringLiteral("1")});
    const QStringList paths = goodFiles(f, 200);
    // The database may not grow: a page of rows, and then it is full.
    QSqlQuery pragma(f.app->Data()->ADOConnection1);
    QVERIFY(pragma.exec(QStringLiteral("PRAGMA page_count")) && pragma.next());
    const int pages = pragma.value(0).toInt();
    // Capping max_page_count at the current page count makes any growth of the SQLite file fail
    // with a "full" error.
    QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    Dialogs::answerNext(paths);
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(f.errors(), QStringList());
    const Dialogs::Shown report = Dialogs::shown().last();
    QCOMPARE(report.kind, QStringLiteral("report"));
    QVERIFY(report.warning);
    const QStringList lines = report.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 201);
    // The heading counts every file as refused, says nothing was stored, and names the database
    // error.
    QVERIFY2(lines[0].startsWith(QStringLiteral("0 importados, 200 recusados; nada foi gravado: a importação parou "
                                                "no erro do banco de dados: ")),
             qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(QStringLiteral("full")), qPrintable(lines[0]));
    for (int i = 1; i < lines.size(); ++i)
        QVERIFY2(lines[i].contains(QStringLiteral(": não importado por causa do erro do banco de dados: ")),
                 qPrintable(lines[i]));
    // The failed run left only the original row.
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio) from Kavel")), QStringLiteral("M1"));
    const DataSet &kavel = *f.app->Data()->ADOQueryKavel;
    QCOMPARE(kavel.state(), DataSet::State::Browse);
    QCOMPARE(kavel.recordCount(), 1);

    // Once there is room, importing again stores each file once.
    QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
    Dialogs::clearShownAndAnswers();
    Dialogs::answerNext(paths);
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(importReport().text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("200 importados, 0 recusados"));
    QCOMPARE(f.sql(QStringLiteral("select count(*), count(distinct Municipio) from Kavel")), QStringLiteral("201|201"));
}

void TestStateImport::hostileFilesAmongGoodOnes()
{
    StateAppFixture f;
    const QStringList good = goodFiles(f, 2);
    const QString zero = f.state.folder.file(QStringLiteral("zero.nubrel"));
    // A link to a device file; the report must refuse it before reading.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString fifo = f.state.folder.file(QStringLiteral("fila.nubrel"));
    // A FIFO with no writer: a blocking read would hang the test, so the report line shows it was
    // refused as a communication channel instead.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A 10 MiB IIP makes the file larger than the 1 MiB limit.
    const QString big =
        writeFile(f.state.folder.file(QStringLiteral("grande.nubrel")),
                  summaryBytes(withRow(summaryRecord(), 2, QString(10 * 1024 * 1024, QLatin1Char('9')))));
    // A value as long as a file may hold.
    const QString longValue = writeFile(f.state.folder.file(QStringLiteral("longo.nubrel")),
                                        summaryBytes(withRow(summaryRecord(), 2, QString(1000000, QLatin1Char('x')))));
    // A NUL inside the name must be refused rather than stored.
    const QString nul = writeFile(
        f.state.folder.file(QStringLiteral("nulo.nubrel")),
        summaryBytes(withRow(summaryRecord(), 0, QStringLiteral("Rio") + QChar(0) + QStringLiteral("Bonito"))));
    // Good files sit between the bad ones, so each refusal must leave the next file still
    // imported.
    Dialogs::answerNext(QStringList{zero, good[0], fifo, big, longValue, nul, good[1]});
    click(f, QStringLiteral("Importar dados"));
    QCOMPARE(f.errors(), QStringList());
    const QStringList lines = importReport().text.split(QLatin1Char('\n'));
    // The heading plus seven file lines, in the order given.
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines[0], QStringLiteral("2 importados, 5 recusados"));
    QCOMPARE(lines[1], QStringLiteral("zero.nubrel: O arquivo \"%1\" não foi lido: é um dispositivo, não um arquivo "
                                      "de resumo.")
                           .arg(zero));
    QCOMPARE(lines[2], QStringLiteral("M0000-RJ.nubrel: importado"));
    QCOMPARE(lines[3], QStringLiteral("fila.nubrel: O arquivo \"%1\" não foi lido: é um canal de comunicação, não um "
                                      "arquivo de resumo.")
                           .arg(fifo));
    QCOMPARE(lines[4], QStringLiteral("grande.nubrel: O arquivo \"%1\" não foi lido: tem mais de 1048576 bytes (1 "
                                      "MiB), o máximo de um arquivo de resumo.")
                           .arg(big));
    QCOMPARE(lines[5], QStringLiteral("longo.nubrel: '%1…' is not a valid floating point value for field 'IIP'")
                           .arg(QString(59, QLatin1Char('x'))));
    QCOMPARE(lines[6], QStringLiteral("nulo.nubrel: O texto do campo 'Municipio' contém um caractere nulo (NUL) e não "
                                      "pode ser gravado."));
    QCOMPARE(lines[7], QStringLiteral("M0001-RJ.nubrel: importado"));
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio) from Kavel")), QStringLiteral("M0000,M0001"));
}

QTEST_MAIN(TestStateImport)
#include "tst_stateimport.moc"
