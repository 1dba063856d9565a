/*
 * Runs the state module's import, classification, free queries, narrowing, deletion, workbook
 * export and printed report against both storage engines, the SQLite file and the PostgreSQL
 * server. Each test's data function adds an engine column, so every case runs once per engine, and
 * the test passes the engine to SKIP_WITHOUT_SERVER before doing any work. A test seeds rows
 * through a StateStore for its engine, then opens a fresh StateData and hands its Kavel data set
 * and connection to the code under test. Results are checked both through that data set and by
 * querying the store directly. The names and sorted helpers turn a result into a comma list of
 * municipalities, so that engines returning rows in different orders can still be compared.
 */
#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/StepError.h"
#include "common/report/ReportPainting.h"
#include "state/Classification.h"
#include "state/KavelChoices.h"
#include "state/KavelDeletion.h"
#include "state/KavelImport.h"
#include "state/KavelNarrowing.h"
#include "state/KavelReport.h"
#include "state/KavelTotals.h"
#include "state/StateData.h"
#include "state/StateWorkbook.h"
#include "tests/state/StateEngines.h"
#include "tests/state/StateFixture.h"
#include "tests/state/XlsxSheet.h"
#include "tests/support/ScriptedQuestions.h"

#include <QDir>
#include <QPdfWriter>
#include <QTest>

using Engine = StateStore::Engine;

namespace {

// The command-line program is found under the build's binary directory, which the NUBREL_BIN_DIR
// macro gives at compile time; commandLineImportsAndLists runs it as a child process.
const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados");

// The names of the municipalities of a result, in its order.
QString names(const DataSet &result)
{
    QStringList list;
    const int field = result.fieldIndex(KavelFields::Municipio);
    // Rows are walked from 0 until hasRow is false rather than up to a record count, so every row
    // the data set holds is read; an empty result gives an empty string.
    for (int r = 0; result.hasRow(r); ++r)
        list << result.textAt(r, field);
    return list.join(QLatin1Char(','));
}

// The same in name order: a server returns a row it changed at the row's new place.
QString sorted(const QString &list)
{
    // For example "M3,M1,M2" becomes "M1,M2,M3"; an empty list splits into one empty item and
    // comes back as an empty string.
    QStringList items = list.split(QLatin1Char(','));
    items.sort();
    return items.join(QLatin1Char(','));
}

} // namespace

// Import, classification, free queries, deletion, export and report on the
// SQLite file and on a PostgreSQL server: every case runs on both and expects
// the same.
class TestStateEngines : public QObject
{
    Q_OBJECT

private slots:
    // Every data function but two calls engines(), so those tests get exactly the rows "arquivo"
    // and "servidor" and nothing else.
    void importStoresTheRecord_data() { engines(); }
    void importStoresTheRecord();
    void commandLineImportsAndLists_data() { engines(); }
    void commandLineImportsAndLists();
    void classification_data();
    void classification();
    void narrowingAndTotals_data() { engines(); }
    void narrowingAndTotals();
    void freeQueries_data();
    void freeQueries();
    void editAndDeleteTheClassifiedRows_data() { engines(); }
    void editAndDeleteTheClassifiedRows();
    void exportAndReport_data() { engines(); }
    void exportAndReport();

private:
    // Shared by the single-column data functions; classification_data and freeQueries_data add the
    // same engine column themselves and then build their own rows per engine.
    static void engines()
    {
        addEngineColumn();
        QTest::newRow("arquivo") << Engine::File;
        QTest::newRow("servidor") << Engine::Server;
    }
};

void TestStateEngines::importStoresTheRecord()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    StateStore store(engine);
    // The good file is listed twice in the import below, so a repeated file must give a second row
    // rather than be skipped.
    const QString good =
        writeFile(store.folder.file(QStringLiteral("Rio de Janeiro-RJ.nubrel")), summaryBytes(summaryRecord()));
    QStringList bad = summaryRecord();
    // Index 2 holds the IIP, as the later asFloat(IIP) check of 2.5 shows; a non-number there must
    // be refused, and the refusal must quote the value.
    bad[2] = QStringLiteral("muito");
    const QString refused = writeFile(store.folder.file(QStringLiteral("Niterói-RJ.nubrel")), summaryBytes(bad));
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    // "Select * from Kavel" shows exactly the table's 28 columns, as the program names them.
    QStringList columns;
    for (int f = 0; f < kavel.fieldCount(); ++f)
        columns << kavel.field(f).name;
    QCOMPARE(columns, KavelFields::names());
    // Outcomes come back in the order of the paths given: good, refused, good.
    const KavelImport::Result result = KavelImport::importFiles(kavel, data.ADOConnection1, {good, refused, good});
    QCOMPARE(result.stoppedBy, QString());
    const QVector<KavelImport::Outcome> &outcomes = result.outcomes;
    QCOMPARE(outcomes.size(), 3);
    QCOMPARE(outcomes[0].reason, QString());
    QVERIFY2(outcomes[1].reason.contains(QStringLiteral("'muito'")), qPrintable(outcomes[1].reason));
    QCOMPARE(outcomes[2].reason, QString());
    // The refused file adds nothing, so the two good imports leave exactly two records.
    QCOMPARE(kavel.recordCount(), 2);
    const QStringList stored = store.rows(QStringLiteral("SELECT * FROM Kavel"));
    QCOMPARE(stored.size(), 2);
    // Every column as the file gave it: text, whole numbers and decimals.
    QStringList record = storedSummaryRecord().split(QLatin1Char('|'));
    // Decimals and "0" in the expected record are rewritten through QString::number with 'g' and
    // 15 digits, the form in which the store's values are compared; a text such as 10.50 would
    // become 10.5.
    for (QString &v : record)
        if (v.contains(QLatin1Char('.')) || v == QLatin1String("0"))
            v = QString::number(v.toDouble(), 'g', 15);
    QCOMPARE(stored[0], record.join(QLatin1Char('|')));
    // Both imports of the same file store identical rows.
    QCOMPARE(stored[1], stored[0]);
    // The rows read back through the data set after opening the database again.
    StateData again;
    QCOMPARE(again.ADOQueryKavel->recordCount(), 2);
    QCOMPARE(again.ADOQueryKavel->asText(KavelFields::Municipio), QStringLiteral("Rio de Janeiro"));
    QCOMPARE(double(again.ADOQueryKavel->asFloat(KavelFields::IIP)), 2.5);
    QCOMPARE(again.ADOQueryKavel->asInteger(KavelFields::count(QStringLiteral("E"))), 12LL);
}

void TestStateEngines::commandLineImportsAndLists()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    StateStore store(engine);
    const QString folder = store.folder.file(QStringLiteral("recebidos"));
    QDir().mkpath(folder);
    // Three files, Cidade 1 to 3, with IIP 1.5, 2.5 and 3.5, written in the user's decimal format
    // through TestSupport::local.
    for (int i = 1; i <= 3; ++i) {
        QStringList record = summaryRecord();
        record[0] = QStringLiteral("Cidade %1").arg(i);
        record[2] = TestSupport::local(QStringLiteral("%1.5").arg(i));
        writeFile(QStringLiteral("%1/Cidade %2-RJ.nubrel").arg(folder).arg(i), summaryBytes(record));
    }
    QString out, err;
    // The store's own arguments come first, so the program works on the same database as the test;
    // exit code 0 means success, and the output must count all three files as imported.
    QCOMPARE(TestSupport::run(program, store.programArguments() + QStringList{QStringLiteral("importar"), folder},
                              store.folder.path(), &out, &err),
             0);
    QVERIFY2(out.contains(QStringLiteral("3 importados, 0 recusados")), qPrintable(out + err));
    QCOMPARE(store.contents(), QStringLiteral("Cidade 1:1.5,Cidade 2:2.5,Cidade 3:3.5"));
    // Of 1.5, 2.5 and 3.5, only 2.5 and 3.5 pass IIP >= 2, and the descending order puts Cidade 3
    // first. The output is comma-separated with CRLF line ends, headed by the column names as
    // written, with the quoted "A1_%" shown without its quotes.
    QCOMPARE(TestSupport::run(program,
                              store.programArguments()
                                  + QStringList{QStringLiteral("listar"), QStringLiteral("--sql"),
                                                QStringLiteral("select Municipio, IIP, \"A1_%\", A1_N° from Kavel "
                                                               "where IIP >= 2 order by IIP desc")},
                              store.folder.path(), &out, &err),
             0);
    QCOMPARE(out, QStringLiteral("Municipio,IIP,A1_%,A1_N°\r\nCidade 3,3.5,10.5,4\r\nCidade 2,2.5,10.5,4\r\n"));
    // The commands only read.
    QCOMPARE(TestSupport::run(program,
                              store.programArguments()
                                  + QStringList{QStringLiteral("listar"), QStringLiteral("--sql"),
                                                QStringLiteral("delete from Kavel")},
                              store.folder.path(), &out, &err),
             2);
    QCOMPARE(store.rows(QStringLiteral("SELECT count(*) FROM Kavel")), QStringList{QStringLiteral("3")});
    // No IIP among 1.5 to 3.5 reaches 4, so the output holds only the heading line: one CRLF.
    QCOMPARE(TestSupport::run(
                 program,
                 store.programArguments()
                     + QStringList{QStringLiteral("listar"), QStringLiteral("--classe"), QStringLiteral("IIP>=4")},
                 store.folder.path(), &out, &err),
             0);
    QCOMPARE(out.count(QStringLiteral("\r\n")), 1);
}

void TestStateEngines::classification_data()
{
    addEngineColumn();
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("names");
    const QPair<const char *, const char *> cases[] = {
        {"Todos", "M1,M2,M3,M4,M5"}, {"IIP<=0,9", "M1"}, {"1<=IIP<=3,9", "M3"}, {"IIP>=4", "M4"}};
    for (const Engine engine : {Engine::File, Engine::Server})
        for (const auto &[item, expected] : cases)
            QTest::addRow("%s %s", engine == Engine::File ? "arquivo" : "servidor", item)
                << engine << QString::fromUtf8(item) << QString::fromLatin1(expected);
}

void TestStateEngines::classification()
{
    QFETCH(Engine, engine);
    QFETCH(QString, item);
    QFETCH(QString, names);
    SKIP_WITHOUT_SERVER(engine);
    StateStore store(engine);
    store.addRows({QStringLiteral("0.9"), QStringLiteral("0.95"), QStringLiteral("1"), QStringLiteral("4"), QString()});
    StateData data;
    Classification::classify(*data.ADOQueryKavel, item);
    QCOMPARE(::names(*data.ADOQueryKavel), names);
    // The same class twice gives the same rows.
    Classification::classify(*data.ADOQueryKavel, item);
    QCOMPARE(::names(*data.ADOQueryKavel), names);
}

void TestStateEngines::narrowingAndTotals()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    StateStore store(engine);
    // RJ rows M1 to M4 get IIP 0.5, 4, 2 and 6; two SP rows get 5 and 7.
    store.addRows({QStringLiteral("0.5"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("6")});
    store.addRows({QStringLiteral("5"), QStringLiteral("7")}, QStringLiteral("SP"));
    // M4 moves to another period, so a period filter of Jan/2012 must drop it.
    store.exec(QStringLiteral("UPDATE Kavel SET Periodo = 'Abr/2012' WHERE Municipio = 'M4' AND UF = 'RJ'"));
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    KavelNarrowing narrowing;
    narrowing.classItem = QStringLiteral("IIP>=4");
    // The UF with an apostrophe has no matching rows; it checks that a quote in a chosen value
    // does not break the statement.
    narrowing.ufs = {QStringLiteral("RJ"), QStringLiteral("O'Higgins")};
    narrowing.periods = {QStringLiteral("Jan/2012")};
    // sortBy is called twice with the same column before apply, and the results below are compared
    // in order, so those two calls decide that M4 comes before M2.
    narrowing.sortBy(QStringLiteral("A1_%"));
    narrowing.sortBy(QStringLiteral("A1_%"));
    narrowing.apply(kavel);
    // Of IIP>=4 in RJ, M2 (4) and M4 (6) qualify, and only M2 is still in Jan/2012.
    QCOMPARE(::names(kavel), QStringLiteral("M2"));
    narrowing.periods.clear();
    narrowing.apply(kavel);
    QCOMPARE(::names(kavel), QStringLiteral("M4,M2"));
    // Summed by the engine over the same statement and values, as the window's totals line does.
    const KavelTotals totals = KavelTotals::ofStatement(kavel, data.ADOConnection1);
    QCOMPARE(totals.rows, 2);
    QCOMPARE(double(*totals.meanIip), 5.0);
    QCOMPARE(double(*totals.meanIb), 2.25);
    QCOMPARE(totals.topContainerCount, 6LL); // A1_N° 2 + 4
    QCOMPARE(totals.topContainer, QStringLiteral("A1"));
    // The lists the window narrows by. A row changed on the server comes back last, so only the
    // periods' set is the same on both engines.
    const KavelChoices::Lists choices = KavelChoices::read(data.ADOConnection1);
    // The UFs come back distinct and ordered on both engines; the periods are sorted here before
    // comparing.
    QCOMPARE(choices.ufs, (QStringList{"RJ", "SP"}));
    QStringList periods = choices.periods;
    periods.sort();
    QCOMPARE(periods, (QStringList{"Abr/2012", "Jan/2012"}));
}

void TestStateEngines::freeQueries_data()
{
    addEngineColumn();
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("store");      // the answer to "Gravar as alterações?"
    QTest::addColumn<int>("changed");     // the rows the question counts; -1: no question
    QTest::addColumn<QString>("refused"); // a part of the refusal; empty when none
    QTest::addColumn<QString>("shown");   // the municipalities the result shows afterwards
    QTest::addColumn<QString>("stored");
    // One free-query case, expanded below into one row per engine. Against the seeded rows M1 0.5,
    // M2 2 and M3 4.5, "update, Sim" changes two rows (0.5 and 2 become 1.5 and 3). "update, Não"
    // changes three but stores nothing. The refused and failing statements ask nothing (-1).
    struct Case
    {
        const char *name;
        const char *statement;
        bool store;
        int changed;
        const char *refused;
        const char *shown;
        const char *stored;
    };
    const Case cases[] = {
        {"select", "Select * from Kavel where UF = 'RJ' and IIP > 1 order by IIP desc", false, -1, "", "M3,M2",
         "M1:0.5,M2:2,M3:4.5"},
        {"chosen columns", "select Municipio, IIP * 2 as dobro from Kavel where IIP < 3", false, -1, "", "M1,M2",
         "M1:0.5,M2:2,M3:4.5"},
        {"update, Sim", "update Kavel set IIP = IIP + 1 where IIP < 3", true, 2, "", "M1,M2,M3", "M1:1.5,M2:3,M3:4.5"},
        {"update, Não", "update Kavel set IIP = IIP + 1", false, 3, "", "M1,M2,M3", "M1:0.5,M2:2,M3:4.5"},
        {"delete, Sim", "delete from Kavel where IIP >= 4", true, 1, "", "M1,M2", "M1:0.5,M2:2"},
        {"insert, Sim", "insert into Kavel (Municipio, UF, IIP) values ('Novo', 'SP', 7)", true, 1, "", "M1,M2,M3,Novo",
         "M1:0.5,M2:2,M3:4.5,Novo:7"},
        {"drop table", "drop table Kavel", true, -1, "Instrução recusada", "", "M1:0.5,M2:2,M3:4.5"},
        {"alter table", "alter table Kavel add column extra integer", true, -1, "Instrução recusada", "",
         "M1:0.5,M2:2,M3:4.5"},
        {"two statements", "select 1; delete from Kavel", true, -1, "", "", "M1:0.5,M2:2,M3:4.5"},
        {"error", "select * from Ninguem", true, -1, "Ninguem", "", "M1:0.5,M2:2,M3:4.5"},
    };
    // Row names join the engine and the case name, such as "arquivo drop table".
    for (const Engine engine : {Engine::File, Engine::Server})
        for (const Case &c : cases)
            QTest::addRow("%s %s", engine == Engine::File ? "arquivo" : "servidor", c.name)
                << engine << QString::fromUtf8(c.statement) << c.store << c.changed << QString::fromUtf8(c.refused)
                << QString::fromUtf8(c.shown) << QString::fromUtf8(c.stored);
}

void TestStateEngines::freeQueries()
{
    QFETCH(Engine, engine);
    QFETCH(QString, statement);
    QFETCH(bool, store);
    QFETCH(int, changed);
    QFETCH(QString, refused);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    SKIP_WITHOUT_SERVER(engine);
    StateStore db(engine);
    db.addRows({QStringLiteral("0.5"), QStringLiteral("2"), QStringLiteral("4.5")});
    StateData data;
    ScriptedQuestions ask;
    // The scripted answer is taken by the first question asked; a statement that asks nothing
    // leaves it unused.
    ask.answerNext(store);
    QString error;
    // A refusal or a database error comes out as a StepError; its message is kept and checked
    // below.
    try {
        Classification::runQuery(*data.ADOQueryKavel, data.ADOConnection1, statement, &ask);
    } catch (const StepError &e) {
        error = e.message();
    }
    const QVector<Dialogs::Shown> asked = ask.shown();
    // Statements that change nothing must ask nothing; a change asks exactly once, with the count
    // of affected rows.
    if (changed < 0) {
        QVERIFY(asked.isEmpty());
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text,
                 QStringLiteral("A consulta alterou %1 registro(s) da tabela. Gravar as alterações?").arg(changed));
    }
    // A refused or failed statement leaves the data set closed, so a closed set is the sign that
    // there is nothing to show.
    if (shown.isEmpty()) {
        // Refused or rejected: a message, and nothing to show.
        QVERIFY2(!error.isEmpty(), qPrintable(statement));
        QVERIFY2(error.contains(refused), qPrintable(error));
        QVERIFY(!data.ADOQueryKavel->isActive());
    } else {
        QCOMPARE(error, QString());
        // A select keeps the statement's own order; after a change the names are sorted, because a
        // changed row may come back at a new place.
        QCOMPARE(changed < 0 ? ::names(*data.ADOQueryKavel) : sorted(::names(*data.ADOQueryKavel)), shown);
    }
    QCOMPARE(sorted(db.contents()), stored);
    // The table keeps its columns.
    QCOMPARE(db.rows(QStringLiteral("SELECT count(*) FROM (SELECT * FROM Kavel LIMIT 0) AS t")).size(), 1);
    StateData again;
    // A freshly opened data set must still see all 28 columns, so alter table must not have added
    // one.
    QCOMPARE(again.ADOQueryKavel->fieldCount(), 28);
}

void TestStateEngines::editAndDeleteTheClassifiedRows()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    StateStore store(engine);
    // M1 to M5 get IIP 0.5, 4, 2, 6 and 1.
    store.addRows(
        {QStringLiteral("0.5"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("1")});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    // An edit through the record view's data set, posted, then the next row edited and moved from.
    kavel.moveTo(3);
    kavel.edit();
    kavel.setText(KavelFields::Municipio, QStringLiteral("Três Rios"));
    kavel.setText(KavelFields::IIP, TestSupport::local(QStringLiteral("2.25")));
    kavel.post();
    kavel.next();
    kavel.edit();
    kavel.setText(KavelFields::IIP, QStringLiteral("7"));
    // Moving on with next() and no post stores M4's pending edit, as the stored M4:7 shows.
    kavel.next();
    QCOMPARE(sorted(store.contents()), QStringLiteral("M1:0.5,M2:4,M4:7,M5:1,Três Rios:2.25"));
    // The same row edited twice in a row: the second post finds it as the first left it.
    kavel.moveTo(3);
    kavel.edit();
    kavel.setText(KavelFields::IB, QStringLiteral("9"));
    kavel.post();
    QCOMPARE(store.rows(QStringLiteral("SELECT IB FROM Kavel WHERE Municipio = 'Três Rios'")),
             QStringList{QStringLiteral("9")});

    // IIP>=4 now selects M2 (4) and M4 (7), the two rows deleted after a yes to the question.
    Classification::classify(kavel, QStringLiteral("IIP>=4"));
    ScriptedQuestions ask;
    ask.answerNext(true);
    QCOMPARE(KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, ask), 2);
    QCOMPARE(ask.shown().first().text, QStringLiteral("Apagar os 2 registros da consulta atual?"));
    QCOMPARE(sorted(store.contents()), QStringLiteral("M1:0.5,M5:1,Três Rios:2.25"));
    // On an empty result nothing is asked or deleted.
    ScriptedQuestions none;
    // The class still selects IIP>=4, and no such rows remain.
    QCOMPARE(KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, none), 0);
    QVERIFY(none.shown().isEmpty());
    // A single delete through the navigator's data set.
    Classification::classify(kavel, QStringLiteral("Todos"));
    // locate moves the current row to M5, so remove deletes that row only and the data set is left
    // with two records.
    QVERIFY(kavel.locate(KavelFields::Municipio, QStringLiteral("M5")));
    kavel.remove();
    QCOMPARE(sorted(store.contents()), QStringLiteral("M1:0.5,Três Rios:2.25"));
    QCOMPARE(kavel.recordCount(), 2);
}

void TestStateEngines::exportAndReport()
{
    QFETCH(Engine, engine);
    SKIP_WITHOUT_SERVER(engine);
    StateStore store(engine);
    // RJ rows M1 to M3 get IIP 0.5, empty and 4; one SP row gets 5.5 and must stay out of the
    // query's result.
    store.addRows({QStringLiteral("0.5"), QString(), QStringLiteral("4")});
    store.addRows({QStringLiteral("5.5")}, QStringLiteral("SP"));
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    // A select changes nothing, so no question is asked and no question object is passed.
    Classification::runQuery(kavel, data.ADOConnection1, QStringLiteral("Select * from Kavel where UF = 'RJ'"),
                             nullptr);
    const QString path = store.folder.file(QStringLiteral("t.xlsx"));
    StateWorkbook::write(kavel, path, QDate(2012, 5, 31));
    const XlsxSheet sheet(path);
    // Rows 13 to 15 hold the three RJ rows; the empty IIP of M2 is written as 0.
    const QStringList expected[] = {
        {"3300001", "M1", "RJ", "Jan/2012", "0.5", "0.25", "1", "1.5"},
        {"3300002", "M2", "RJ", "Jan/2012", "0", "1.25", "2", "2.5"},
        {"3300003", "M3", "RJ", "Jan/2012", "4", "2.25", "3", "3.5"},
    };
    const QStringList columns = {"A", "B", "C", "D", "E", "F", "M", "N"};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < columns.size(); ++c)
            QCOMPARE(sheet.cells.value(columns[c] + QString::number(13 + i)).text, expected[i][c]);
    // Nothing is written under the third row, since the SP row is not in the result.
    QVERIFY(!sheet.cells.contains(QStringLiteral("A16")));
    // The name comes from the result's last row, M3 in RJ.
    QCOMPARE(StateWorkbook::fileName(kavel), QStringLiteral("M3-RJ-Consolidado Estados.xlsx"));

    KavelReport report(kavel);
    const QString pdf = store.folder.file(QStringLiteral("r.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        // Three rows fit on one page, so paint reports a single page.
        QCOMPARE(ReportPainting::paint(report, writer, {}), 1);
    }
    const QString text = TestSupport::pdfText(pdf);
    for (const QString &name : {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")})
        QVERIFY2(text.contains(name), qPrintable(text));
    // The name M4 must not appear, so nothing beyond the query's rows is printed.
    QVERIFY(!text.contains(QStringLiteral("M4")));
}

QTEST_MAIN(TestStateEngines)
#include "tst_stateengines.moc"
