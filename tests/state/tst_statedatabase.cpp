/*
 * Tests the state program's SQLite database through real files in temporary folders: the --init
 * run, start-up refusals, the record-position label, classification, free queries and deleting the
 * rows of the current result. Most tests fill a StateFolder with addRows, open a StateData and
 * drive its ADOQueryKavel data set directly, then read the file back with state.sql to check what
 * was really stored. Tests of the executable call TestSupport::run on the built binary and check
 * the exit code and error text. ScriptedQuestions holds queued answers, set with answerNext before
 * the call that asks, and shown() records every question, so a test can check both the answer path
 * and that no question was asked.
 */
#include "common/DataSet.h"
#include "common/StepError.h"
#include "municipal/data/MunicipalSchema.h"
#include "state/Classification.h"
#include "state/KavelDeletion.h"
#include "state/PositionLabel.h"
#include "state/StateData.h"
#include "tests/state/StateFixture.h"
#include "tests/support/ScriptedQuestions.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using TestSupport::run;

// The state database on a real file: creation, start-up, classification,
// free queries and deleting the rows of the current result.
class TestStateDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initWritesTheTableAndNeverOverwrites();
    // Each _data slot fills the table of rows that QTest feeds to the slot of the same name
    // without the suffix.
    void startUpRefusesMissingOrForeignDatabase_data();
    void startUpRefusesMissingOrForeignDatabase();
    void startUpRefusesTheMunicipalityDatabase();
    void positionLabelText();
    void classification_data();
    void classification();
    void freeQuerySelectsOneState();
    void rejectedStatementLeavesTheResultClosed_data();
    void rejectedStatementLeavesTheResultClosed();
    void changingStatementRunsOnceAndOnlyWhenConfirmed_data();
    void changingStatementRunsOnceAndOnlyWhenConfirmed();
    void refusedStatementChangesNothing_data();
    void refusedStatementChangesNothing();
    void withoutConfirmationNothingChanges();
    void deletingAfterAClassificationKeepsTheOtherRows();
    void deletingNeedsConfirmationAndRows();
};

void TestStateDatabase::initWritesTheTableAndNeverOverwrites()
{
    StateFolder state;
    QCOMPARE(state.sql(QStringLiteral("select group_concat(name, ',') from pragma_table_info('Kavel')")),
             QStringLiteral("Municipio,UF,IIP,IB,E<0,9_N°,E<0,9_%,1<E<3,9_N°,1<E<3,9_%,E>4_N°,E>4_%,A1_N°,A1_%,"
                            "A2_N°,A2_%,B_N°,B_%,C_N°,C_%,D1_N°,D1_%,D2_N°,D2_%,E_N°,E_%,Periodo,CodMun,IIPalb,IBalb"));
    // "order by cid" fixes the row order whatever the order of the in-list; the expected value
    // shows state.sql joining result rows with newlines.
    QCOMPARE(state.sql(QStringLiteral("select type from pragma_table_info('Kavel') where name in "
                                      "('Municipio', 'UF', 'IIP', 'E>4_N°', 'Periodo') order by cid")),
             QStringLiteral("TEXT(32)\nTEXT(2)\nFLOAT\nINTEGER\nTEXT(25)"));
    // A row is stored first so that an overwrite would show: the count would fall from 1 to 0.
    state.addRows({QStringLiteral("1")});
    QString err;
    // Runs the binary in the state folder, with its error text collected into err.
    const int code = run(QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados"), {QStringLiteral("--init")},
                         state.folder.path(), nullptr, &err);
    QVERIFY(code != 0);
    QVERIFY2(err.contains(QStringLiteral("já existe")), qPrintable(err));
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("1"));
}

void TestStateDatabase::startUpRefusesMissingOrForeignDatabase_data()
{
    // An empty value means no file is written at all, so this table has no case for a present but
    // zero-byte file.
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "não foi encontrado";
    QTest::newRow("not a database") << QByteArray("isto não é um banco de dados, apenas texto.\n") << "não é um banco";
}

void TestStateDatabase::startUpRefusesMissingOrForeignDatabase()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TestSupport::WorkFolder folder;
    const QString db = folder.file(QStringLiteral("Nubrel2012Estados.db"));
    if (!content.isEmpty())
        writeFile(db, content);
    QString err;
    const int code = run(QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados"), {}, folder.path(), nullptr, &err);
    QVERIFY(code != 0);
    QVERIFY2(err.contains(message), qPrintable(err));
    // A refused start-up must not create the missing file, and must leave a foreign file byte for
    // byte as it was.
    QCOMPARE(QFileInfo::exists(db), !content.isEmpty());
    if (!content.isEmpty()) {
        QFile file(db);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
}

void TestStateDatabase::startUpRefusesTheMunicipalityDatabase()
{
    // The municipality's database holds a table Kavel too, among its others.
    TestSupport::WorkFolder folder;
    // The municipal schema is created under its own file name and then renamed, so the state
    // program finds its expected file name holding a foreign schema; if MunicipalSchema::fileName
    // were another name, the rename would fail at the QVERIFY.
    folder.createDatabase(MunicipalSchema::fileName, MunicipalSchema::create);
    QVERIFY(QFile::rename(folder.file(QStringLiteral("Nubrel2012Municipios.db")),
                          folder.file(QStringLiteral("Nubrel2012Estados.db"))));
    // Counting the schema objects before and after shows that the refusal neither adds nor drops
    // any table.
    const QString before = TestSupport::sqlite(folder.file(QStringLiteral("Nubrel2012Estados.db")),
                                               QStringLiteral("select count(*) from sqlite_master"));
    QString err;
    const int code = run(QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados"), {}, folder.path(), nullptr, &err);
    QVERIFY(code != 0);
    QVERIFY2(err.contains(QStringLiteral("não é um banco de dados do módulo do Estado")), qPrintable(err));
    QCOMPARE(TestSupport::sqlite(folder.file(QStringLiteral("Nubrel2012Estados.db")),
                                 QStringLiteral("select count(*) from sqlite_master")),
             before);
}

void TestStateDatabase::positionLabelText()
{
    StateFolder state;
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    // Before any rows exist, the label shows position -1 of 0; the double spaces are part of the
    // format.
    QCOMPARE(PositionLabel::text(kavel), QStringLiteral("Registro n°  -1  de  0"));
    // addRows names the rows M1, M2 and so on, in order, and takes each string as its IIP; here
    // that is twelve rows with IIP 1.
    state.addRows(QStringList(12, QStringLiteral("1")));
    // The data set was opened before the rows were added, so it must be reread to see all 12.
    kavel.postAndReread();
    kavel.moveTo(3);
    QCOMPARE(PositionLabel::text(kavel), QStringLiteral("Registro n°  3  de  12"));
    kavel.append();
    // A pending appended record counts in the total (13) but has no position (-1).
    QCOMPARE(PositionLabel::text(kavel), QStringLiteral("Registro n°  -1  de  13"));
    kavel.cancel();
    kavel.close();
    // A closed data set shows the same text as an empty one.
    QCOMPARE(PositionLabel::text(kavel), QStringLiteral("Registro n°  -1  de  0"));
}

void TestStateDatabase::classification_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("municipalities");
    QTest::newRow("Todos") << "Todos"
                           << "M1,M2,M3,M4,M5";
    QTest::newRow("low") << "IIP<=0,9"
                         << "M1";
    QTest::newRow("medium") << "1<=IIP<=3,9"
                            << "M3";
    QTest::newRow("high") << "IIP>=4"
                          << "M4";
}

void TestStateDatabase::classification()
{
    QFETCH(QString, item);
    QFETCH(QString, municipalities);
    StateFolder state;
    state.addRows({QStringLiteral("0.9"), QStringLiteral("0.95"), QStringLiteral("1"), QStringLiteral("4"), QString()});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    // Classifying a second time with the same item must give the same rows, so repeating a class
    // neither narrows nor accumulates the result.
    for (int twice = 0; twice < 2; ++twice) {
        Classification::classify(kavel, item);
        QStringList names;
        for (int row = 0; row < kavel.recordCount(); ++row)
            names << kavel.textAt(row, kavel.fieldIndex(QStringLiteral("Municipio")));
        QCOMPARE(names.join(QLatin1Char(',')), municipalities);
    }
    // Another text is none of the items and changes nothing.
    Classification::classify(kavel, QStringLiteral("todos"));
    QCOMPARE(kavel.statement(), Classification::statementFor(item));
}

void TestStateDatabase::freeQuerySelectsOneState()
{
    StateFolder state;
    state.addRows({QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("RJ"));
    state.addRows({QStringLiteral("3")}, QStringLiteral("SP"));
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    // A null question object is enough for a plain select, which changes nothing and needs no
    // confirmation; the statement also spans several lines.
    Classification::runQuery(kavel, data.ADOConnection1, QStringLiteral("select *\nfrom Kavel\nwhere UF = 'SP'"),
                             nullptr);
    QCOMPARE(kavel.recordCount(), 1);
    QCOMPARE(kavel.asText(QStringLiteral("UF")), QStringLiteral("SP"));
    // One table's rows can still be corrected.
    kavel.edit();
    kavel.setText(QStringLiteral("Periodo"), QStringLiteral("Fev/2012"));
    kavel.post();
    // Reading the file back shows that post wrote the edit through to the database.
    QCOMPARE(state.sql(QStringLiteral("select Periodo from Kavel where UF = 'SP'")), QStringLiteral("Fev/2012"));
    // A result over two tables is shown but cannot be changed.
    Classification::runQuery(kavel, data.ADOConnection1, QStringLiteral("select * from Kavel a, Kavel b"), nullptr);
    // The cross join of the three rows with themselves gives 3 × 3 = 9 rows.
    QCOMPARE(kavel.recordCount(), 9);
    QVERIFY_THROWS_EXCEPTION(StepError, kavel.edit());
}

void TestStateDatabase::rejectedStatementLeavesTheResultClosed_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    // "syntax error" and "no such table" come from SQLite's own error text, while the last two
    // rows expect the program's own messages.
    QTest::newRow("syntax") << "selec * from Kavel"
                            << "syntax error";
    QTest::newRow("no such table") << "select * from Kavels"
                                   << "no such table";
    // A statement made only of whitespace counts as empty.
    QTest::newRow("empty box") << "\n"
                               << "vazia";
    QTest::newRow("two statements") << "select * from Kavel; delete from Kavel"
                                    << "uma só instrução";
}

void TestStateDatabase::rejectedStatementLeavesTheResultClosed()
{
    QFETCH(QString, statement);
    QFETCH(QString, message);
    StateFolder state;
    state.addRows({QStringLiteral("1"), QStringLiteral("2")});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    try {
        Classification::runQuery(kavel, data.ADOConnection1, statement, nullptr);
        QFAIL("the statement was accepted");
    } catch (const StepError &e) {
        QVERIFY(!e.message().isEmpty());
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // After a rejection, the data set stays closed and the label shows the closed state, whatever
    // rows the table holds.
    QVERIFY(!kavel.isActive());
    QCOMPARE(PositionLabel::text(kavel), QStringLiteral("Registro n°  -1  de  0"));
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("2"));
    // A class brings the rows back.
    Classification::classify(kavel, QStringLiteral("Todos"));
    QCOMPARE(kavel.recordCount(), 2);
}

void TestStateDatabase::changingStatementRunsOnceAndOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("store");
    QTest::addColumn<int>("changed");
    // ifnull turns a missing IIP into an empty text, so the inserted row reads back as "Dup:";
    // stored floats read back as 1.0 and 2.0.
    QTest::addColumn<QString>("stored"); // Municipio:IIP of every row, as sqlite3 reads them back
    // "changed" is the count the question reports: the update touches both rows, the insert one,
    // and the delete only M2 (IIP 2 > 1). With false, the file keeps M1:1.0,M2:2.0.
    QTest::newRow("update returning, Sim")
        << "update Kavel set IIP = IIP + 10 returning *" << true << 2 << "M1:11.0,M2:12.0";
    QTest::newRow("update returning, Não")
        << "update Kavel set IIP = IIP + 10 returning *" << false << 2 << "M1:1.0,M2:2.0";
    QTest::newRow("insert returning, Sim")
        << "insert into Kavel (Municipio, UF) values ('Dup','XX') returning *" << true << 1 << "M1:1.0,M2:2.0,Dup:";
    QTest::newRow("insert returning, Não")
        << "insert into Kavel (Municipio, UF) values ('Dup','XX') returning *" << false << 1 << "M1:1.0,M2:2.0";
    QTest::newRow("delete, Não") << "delete from Kavel where IIP > 1" << false << 1 << "M1:1.0,M2:2.0";
    QTest::newRow("delete, Sim") << "delete from Kavel where IIP > 1" << true << 1 << "M1:1.0";
}

void TestStateDatabase::changingStatementRunsOnceAndOnlyWhenConfirmed()
{
    QFETCH(QString, statement);
    QFETCH(bool, store);
    QFETCH(int, changed);
    QFETCH(QString, stored);
    StateFolder state;
    state.addRows({QStringLiteral("1"), QStringLiteral("2")});
    const QString contents = QStringLiteral("select group_concat(Municipio || ':' || ifnull(IIP, ''), ',') from Kavel");
    {
        StateData data;
        DataSet &kavel = *data.ADOQueryKavel;
        ScriptedQuestions questions;
        // The answer must be queued before runQuery, because runQuery asks the question.
        questions.answerNext(store);
        Classification::runQuery(kavel, data.ADOConnection1, statement, &questions);
        QCOMPARE(questions.shown().size(), 1);
        QCOMPARE(questions.shown().first().title, QStringLiteral("Atenção!"));
        QCOMPARE(questions.shown().first().text,
                 QStringLiteral("A consulta alterou %1 registro(s) da tabela. Gravar as alterações?").arg(changed));
        // The default button is No, so a plain Enter does not keep the change.
        QCOMPARE(questions.shown().first().defaultButton, Dialogs::DefaultButton::No);
        QCOMPARE(state.sql(contents), stored);
        // The result shows every row again; reopening it in any way never runs the statement again.
        QCOMPARE(kavel.statement(), QStringLiteral("Select * from Kavel"));
        // The expected row count comes from stored: commas plus one, so "M1:1.0,M2:2.0,Dup:" means
        // 3 rows.
        QCOMPARE(kavel.recordCount(), int(stored.count(QLatin1Char(',')) + 1));
        // Rereading, closing and opening all run the data set's current statement; the unchanged
        // contents at the later check show the update was not applied again (it would give 21.0).
        kavel.postAndReread();
        kavel.close();
        kavel.open();
        questions.answerNext(false);
        // A deletion answered false returns 0 and asks a second question, leaving the contents as
        // they were.
        QCOMPARE(KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, questions), 0);
        QCOMPARE(questions.shown().size(), 2);
        QCOMPARE(state.sql(contents), stored);
    }
    StateData reopened;
    // A fresh StateData reads the file again, so the count reflects what was stored and not what a
    // live connection still held.
    QCOMPARE(reopened.ADOQueryKavel->recordCount(), int(stored.count(QLatin1Char(',')) + 1));
}

void TestStateDatabase::refusedStatementChangesNothing_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("named"); // what the message names
    // Each row expects the message to name the kind of change and its object, or the refused
    // operation in parentheses.
    QTest::newRow("drop table") << "drop table Kavel"
                                << "apagar a tabela 'Kavel'";
    QTest::newRow("create table") << "create table Extra (a)"
                                  << "criar a tabela 'Extra'";
    QTest::newRow("alter table") << "alter table Kavel add column Extra"
                                 << "alterar a tabela 'Kavel'";
    QTest::newRow("create index") << "create index Ix on Kavel (UF)"
                                  << "criar o índice 'Ix'";
    QTest::newRow("create view") << "create view V as select * from Kavel"
                                 << "criar a visão 'V'";
    QTest::newRow("create trigger") << "create trigger T after insert on Kavel begin delete from Kavel; end"
                                    << "criar o gatilho 'T'";
    QTest::newRow("attach") << "attach database 'outro.db' as m"
                            << "(attach)";
    QTest::newRow("detach") << "detach database main"
                            << "(detach)";
    QTest::newRow("vacuum into") << "vacuum into 'copia.db'"
                                 << "(vacuum)";
    QTest::newRow("writable_schema") << "pragma writable_schema=1"
                                     << "(pragma writable_schema)";
    QTest::newRow("journal_mode") << "pragma journal_mode=off"
                                  << "(pragma journal_mode)";
    QTest::newRow("load_extension") << "select load_extension('x')"
                                    << "(load_extension)";
    // load_extension is refused even inside a where condition, not only in the select list.
    QTest::newRow("load_extension in a condition") << "select * from Kavel where load_extension('x') is null"
                                                   << "(load_extension)";
    QTest::newRow("commit") << "commit"
                            << "transações";
    QTest::newRow("second statement") << "select * from Kavel; drop table Kavel"
                                      << "uma só instrução";
}

void TestStateDatabase::refusedStatementChangesNothing()
{
    QFETCH(QString, statement);
    QFETCH(QString, named);
    StateFolder state;
    state.addRows({QStringLiteral("1"), QStringLiteral("2")});
    // The whole schema text is kept so that any created, dropped or altered object shows up at the
    // later comparison.
    const QString schema = state.sql(QStringLiteral("select group_concat(sql, ';') from sqlite_master"));
    {
        StateData data;
        DataSet &kavel = *data.ADOQueryKavel;
        ScriptedQuestions questions;
        // Had the statement reached the question, this queued true would have let it be stored;
        // the shown().isEmpty check proves no question came.
        questions.answerNext(true); // a "Sim" that must never be asked for
        try {
            Classification::runQuery(kavel, data.ADOConnection1, statement, &questions);
            QFAIL("the statement was not refused");
        } catch (const StepError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Instrução recusada")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        QVERIFY(questions.shown().isEmpty());
        QVERIFY(!kavel.isActive());
    }
    QCOMPARE(state.sql(QStringLiteral("select group_concat(sql, ';') from sqlite_master")), schema);
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("2"));
    // Only the database file may remain, so neither the attach target nor the vacuum copy was
    // written.
    QCOMPARE(QDir(state.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Nubrel2012Estados.db")});
    StateData reopened;
    QCOMPARE(reopened.ADOQueryKavel->recordCount(), 2);
}

void TestStateDatabase::withoutConfirmationNothingChanges()
{
    // The command line has no one to ask: a statement that changes data is refused before it runs.
    StateFolder state;
    state.addRows({QStringLiteral("1"), QStringLiteral("2")});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    for (const QString &statement : {QStringLiteral("update Kavel set IIP = 9 returning *"),
                                     QStringLiteral("insert into Kavel (Municipio) values ('X') returning *"),
                                     QStringLiteral("delete from Kavel")}) {
        // changesData flags each statement, and with no question object runQuery throws instead of
        // running it.
        QVERIFY(Classification::changesData(data.ADOConnection1, statement));
        QVERIFY_THROWS_EXCEPTION(StepError, Classification::runQuery(kavel, data.ADOConnection1, statement, nullptr));
    }
    QVERIFY(!Classification::changesData(data.ADOConnection1, QStringLiteral("select * from Kavel where UF = 'RJ'")));
    // Both IIP values are still 1.0 and 2.0, so neither the update, the insert nor the delete
    // reached the file.
    QCOMPARE(state.sql(QStringLiteral("select group_concat(IIP, ',') from Kavel")), QStringLiteral("1.0,2.0"));
}

void TestStateDatabase::deletingAfterAClassificationKeepsTheOtherRows()
{
    StateFolder state;
    // Four values (4, 5, 6, 7) meet IIP>=4, which leaves 12 − 4 = 8 rows in the file after the
    // deletion.
    state.addRows({"0.5", "0.6", "1", "1.5", "2", "3.9", "4", "5", "6", "7", "0.1", "0.2"});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    Classification::classify(kavel, QStringLiteral("IIP>=4"));
    QCOMPARE(kavel.recordCount(), 4);
    ScriptedQuestions questions;
    questions.answerNext(true);
    // Only the rows of the current result are deleted, after one question that names their count;
    // the return value is that count.
    const int deleted = KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, questions);
    QCOMPARE(questions.shown().size(), 1);
    QCOMPARE(questions.shown().last().text, QStringLiteral("Apagar os 4 registros da consulta atual?"));
    QCOMPARE(questions.shown().last().defaultButton, Dialogs::DefaultButton::No);
    QCOMPARE(deleted, 4);
    QCOMPARE(kavel.recordCount(), 0);
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("8"));
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel where IIP >= 4")), QStringLiteral("0"));
}

void TestStateDatabase::deletingNeedsConfirmationAndRows()
{
    StateFolder state;
    state.addRows({QStringLiteral("1"), QStringLiteral("2")});
    StateData data;
    DataSet &kavel = *data.ADOQueryKavel;
    ScriptedQuestions questions;
    // "Não" keeps every row.
    questions.answerNext(false);
    // StateData opens the whole table, so this result holds both rows, and the false answer keeps
    // them.
    QCOMPARE(KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, questions), 0);
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("2"));
    // An empty result asks nothing and deletes nothing.
    Classification::classify(kavel, QStringLiteral("IIP>=4"));
    // The earlier question must be cleared for the shown().isEmpty check below to hold.
    Dialogs::clearShownAndAnswers();
    questions.answerNext(true);
    // IIP>=4 matches neither row, so the result is empty: the call returns 0 and leaves the queued
    // true unused.
    QCOMPARE(KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, questions), 0);
    QVERIFY(questions.shown().isEmpty());
    // A computed result cannot be deleted: nothing goes.
    Classification::runQuery(kavel, data.ADOConnection1, QStringLiteral("select UF, count(*) from Kavel group by UF"),
                             nullptr);
    // A grouped result does not map onto table rows; the deletion throws, and the file still holds
    // 2 rows.
    QVERIFY_THROWS_EXCEPTION(StepError, KavelDeletion::deleteResultRows(kavel, data.ADOConnection1, questions));
    QCOMPARE(state.sql(QStringLiteral("select count(*) from Kavel")), QStringLiteral("2"));
}

// The test runs without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestStateDatabase)
#include "tst_statedatabase.moc"
