/*
 * Tests DataSet, Database and Transaction against a SQLite file built fresh in a work folder
 * before each test. init creates the Strata and Items tables through a throwaway connection, then
 * opens the "test" connection the tests use. Data sets are parented to the test object so cleanup
 * can delete them before the connection closes. Each result is checked both through the data set
 * and by reading the file with the sqlite helper, so the checks see what was really stored. Most
 * tests are data-driven through their _data functions.
 */
#include "common/DataSet.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/StepError.h"
#include "common/Transaction.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::sqlite;

// A small database: a master table of strata and a detail table of items,
// with one column of every type the layer knows.
class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openRefusesWhatIsNotADatabase_data();
    void openRefusesWhatIsNotADatabase();
    void moves_data();
    void moves();
    void readsConvertTypes_data();
    void readsConvertTypes();
    void textIsConvertedOrRefused_data();
    void textIsConvertedOrRefused();
    void refusalsQuoteShortAndRefuseNul_data();
    void refusalsQuoteShortAndRefuseNul();
    void editingIsWrittenToTheFile_data();
    void editingIsWrittenToTheFile();
    void pendingChangeIsPostedBeforeAMove();
    void untouchedNewRowIsDropped();
    void refreshAndReopenReadStoredRows();
    void queryStatementCanBeReplaced();
    void onlyOneTableStatementsAreEditable_data();
    void onlyOneTableStatementsAreEditable();
    void masterAndDetail();
    void detailEditIsPostedBeforeTheMasterMoves();
    void postedRowSurvivesAKilledProcess();
    void transactionStoresAllOrNothing_data();
    void transactionStoresAllOrNothing();
    void failedRollbackAndRereadAreReportedNotThrown();
    void largeTableIsReadByPages();
    void readOnlyResultIsReadAsAsked();
    void editOfARowDeletedElsewhereIsRefused();

private:
    // Creates an open data set over a whole table, parented to the test so cleanup deletes it.
    DataSet *table(const QString &name);

    std::unique_ptr<TestSupport::WorkFolder> m_folder;
    QSqlDatabase m_db;
    // Full path of the database file, for the sqlite helper that reads the file on its own.
    QString m_file;
};

void TestDataSet::init()
{
    m_folder = std::make_unique<TestSupport::WorkFolder>();
    m_file = m_folder->file(QStringLiteral("t.db"));
    {
        // Built through a separate connection that is closed and removed before the tested one
        // opens.
        QSqlDatabase db = Database::createNew(QStringLiteral("t.db"), QStringLiteral("create"));
        // Strata has three rows; the third is all NULL except Code. Name is 5 characters wide and
        // Notes is a memo. Items has two rows for Code 1 and one for Code 2, the master-detail
        // data.
        for (const char *sql : {
                 R"(CREATE TABLE "Strata" ("Code" INTEGER, "Name" TEXT(5), "Share" FLOAT, "Notes" MEMO))",
                 R"(CREATE TABLE "Items" ("Code" INTEGER, "Item" INTEGER, "Bairro" TEXT(35)))",
                 R"(INSERT INTO "Strata" VALUES (1, 'um', 2.5, NULL), (2, 'dois', 3.5, 'x'), (3, NULL, NULL, NULL))",
                 R"(INSERT INTO "Items" VALUES (1, 1, 'Centro'), (1, 2, 'Boa Vista'), (2, 1, 'Várzea'))",
             })
            Database::exec(db, QString::fromUtf8(sql));
        db.close();
    }
    // The block has ended, so no handle of "create" remains when its name is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("create"));
    m_db = Database::openExisting(QStringLiteral("t.db"), QStringLiteral("test"));
}

void TestDataSet::cleanup()
{
    // Deleted before the connection closes: every set made by table() or the tests has this as
    // parent.
    for (DataSet *ds : findChildren<DataSet *>())
        delete ds;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("test"));
    m_folder.reset();
}

DataSet *TestDataSet::table(const QString &name)
{
    auto *ds = new DataSet(m_db, this);
    ds->setTable(name);
    ds->open();
    return ds;
}

void TestDataSet::openRefusesWhatIsNotADatabase_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    // An empty content means no file is written, so openExisting meets a missing file.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("não foi encontrado");
    QTest::newRow("not a database") << QByteArray("just some text, not SQLite\n")
                                    << QStringLiteral("não é um banco de dados");
}

void TestDataSet::openRefusesWhatIsNotADatabase()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (!content.isEmpty()) {
        QFile f(QStringLiteral("other.db"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    try {
        Database::openExisting(QStringLiteral("other.db"), QStringLiteral("other"));
        QFAIL("opened");
    } catch (const StepError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // Either way the disk is left as it was: a missing file is not created, and a file that is not
    // a database keeps its bytes.
    QCOMPARE(QFileInfo::exists(QStringLiteral("other.db")), !content.isEmpty());
    if (!content.isEmpty()) {
        QFile f(QStringLiteral("other.db"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
}

void TestDataSet::moves_data()
{
    // A sequence of moves, each letter one call, and the record number and
    // begin / end flags after the last one.
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    // A freshly opened set is on record 1 with bof already set.
    QTest::newRow("opened") << "" << 1 << true << false;
    QTest::newRow("first") << "F" << 1 << true << false;
    QTest::newRow("last") << "L" << 3 << false << true;
    // From record 1, two nexts reach record 3 with eof still clear; a third sets eof and stays on
    // 3.
    QTest::newRow("next onto the last row") << "NN" << 3 << false << false;
    QTest::newRow("next past the end") << "NNN" << 3 << false << true;
    QTest::newRow("prior from the last") << "LP" << 2 << false << false;
    QTest::newRow("prior onto the first") << "LPP" << 1 << false << false;
    // Likewise, a third prior from the last record sets bof and stays on record 1.
    QTest::newRow("prior past the beginning") << "LPPP" << 1 << true << false;
}

void TestDataSet::moves()
{
    QFETCH(QString, moves);
    DataSet *ds = table(QStringLiteral("Strata"));
    QCOMPARE(ds->recordCount(), 3);
    // Letters not in the switch do nothing.
    for (QChar m : moves) {
        switch (m.toLatin1()) {
        case 'F':
            ds->first();
            break;
        case 'L':
            ds->last();
            break;
        case 'N':
            ds->next();
            break;
        case 'P':
            ds->prior();
            break;
        }
    }
    QTEST(ds->recNo(), "recNo");
    QTEST(ds->bof(), "bof");
    QTEST(ds->eof(), "eof");
}

void TestDataSet::readsConvertTypes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qlonglong>("asInteger");
    QTest::addColumn<QString>("asText");
    // asInteger rounds halves to even: 2.5 gives 2, while 3.5 gives 4.
    QTest::newRow("float 2.5 rounds to even") << 1 << "Share" << 2LL << TestSupport::local(QStringLiteral("2.5"));
    QTest::newRow("float 3.5 rounds to even") << 2 << "Share" << 4LL << TestSupport::local(QStringLiteral("3.5"));
    // NULL reads as 0 and as an empty text.
    QTest::newRow("null float") << 3 << "Share" << 0LL << QString();
    QTest::newRow("null text") << 3 << "Name" << 0LL << QString();
    QTest::newRow("integer") << 2 << "Code" << 2LL << QStringLiteral("2");
}

void TestDataSet::readsConvertTypes()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    DataSet *ds = table(QStringLiteral("Strata"));
    // moveTo takes the 1-based record number, so row 1 is the 'um' row with Share 2.5.
    ds->moveTo(row);
    QTEST(qlonglong(ds->asInteger(field)), "asInteger");
    QTEST(ds->asText(field), "asText");
    // by position as by name
    QCOMPARE(ds->asText(ds->fieldIndex(field)), ds->asText(field));
}

void TestDataSet::textIsConvertedOrRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // as sqlite3 prints it; empty when refused
    QTest::newRow("integer") << "Code"
                             << "42"
                             << "42";
    QTest::newRow("integer with blanks") << "Code"
                                         << " 7 "
                                         << "7";
    QTest::newRow("integer refuses a decimal") << "Code" << TestSupport::local(QStringLiteral("1.5")) << "";
    QTest::newRow("integer refuses letters") << "Code"
                                             << "12a"
                                             << "";
    // 3000000000 does not fit in 32 bits, so Code refuses it.
    QTest::newRow("integer beyond 32 bits") << "Code"
                                            << "3000000000"
                                            << "";
    QTest::newRow("float in the user's format") << "Share" << TestSupport::local(QStringLiteral("12.25")) << "12.25";
    QTest::newRow("float refuses the other separator")
        << "Share" << TestSupport::foreign(QStringLiteral("12.25")) << "";
    QTest::newRow("text within its width") << "Name"
                                           << "cinco"
                                           << "cinco";
    // Six characters against a width of 5; "cinco" has exactly five and passes.
    QTest::newRow("text beyond its width") << "Name"
                                           << "seis!!"
                                           << "";
    // A memo takes 500 characters.
    QTest::newRow("memo has no width") << "Notes" << QString(500, QLatin1Char('m')) << QString(500, QLatin1Char('m'));
}

void TestDataSet::textIsConvertedOrRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    DataSet *ds = table(QStringLiteral("Strata"));
    ds->edit();
    try {
        ds->setText(field, text);
        // Reaching this line when stored is empty means a text the row marks as refused was
        // accepted.
        QVERIFY2(!stored.isEmpty(), "a text that does not fit was accepted");
        ds->post();
    } catch (const StepError &e) {
        QVERIFY2(stored.isEmpty(), qPrintable(e.message()));
        QVERIFY2(e.message().contains(text) && e.message().contains(field), qPrintable(e.message()));
        if (field == QLatin1String("Share"))
            QCOMPARE(e.message(),
                     QStringLiteral("'%1' is not a valid floating point value for field 'Share'").arg(text));
        // The 3000000000 row is left out of the exact check; for it, only the text and field in
        // the message are checked.
        if (field == QLatin1String("Code") && !text.startsWith(QLatin1Char('3')))
            QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value for field 'Code'").arg(text));
        QVERIFY(ds->isEditing()); // the row stays in edit
        ds->cancel();
        // nothing reached the file
        QCOMPARE(sqlite(m_file, QStringLiteral("select Code, Name, Share, Notes from Strata where rowid = 1")),
                 QStringLiteral("1|um|2.5|"));
        return;
    }
    // The accepted value is read back from rowid 1, the row edit() started on.
    QCOMPARE(sqlite(m_file, QStringLiteral("select \"%1\" from Strata where rowid = 1").arg(field)), stored);
}

void TestDataSet::refusalsQuoteShortAndRefuseNul_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString huge(10 * 1024 * 1024, QLatin1Char('9'));
    // Refused texts longer than 60 characters are quoted as their first 59 and an ellipsis.
    const QString quoted = QString(59, QLatin1Char('9')) + QChar(0x2026);
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    QTest::newRow("10 MB integer") << "Code" << huge
                                   << QStringLiteral("'%1' is not a valid integer value for field 'Code'").arg(quoted);
    QTest::newRow("10 MB float")
        << "Share" << huge << QStringLiteral("'%1' is not a valid floating point value for field 'Share'").arg(quoted);
    QTest::newRow("10 MB text") << "Name" << huge
                                << QStringLiteral("O texto '%1' é longo demais para o campo 'Name' (no máximo 5 "
                                                  "caracteres).")
                                       .arg(quoted);
    // Exactly 60 characters are still quoted whole.
    QTest::newRow("60 characters whole")
        << "Code" << QString(60, QLatin1Char('x'))
        << QStringLiteral("'%1' is not a valid integer value for field 'Code'").arg(QString(60, QLatin1Char('x')));
    // ESC and CR each show as '?', so "1\x1b[2J\r" is quoted as "1?[2J?".
    QTest::newRow("controls shown as ?") << "Code" << QStringLiteral("1\x1b[2J\r")
                                         << QStringLiteral("'1?[2J?' is not a valid integer value for field 'Code'");
    // A NUL is refused in text and memo fields alike, and the message quotes no text.
    QTest::newRow("NUL in a text") << "Name" << nul
                                   << QStringLiteral("O texto do campo 'Name' contém um caractere nulo (NUL) e não "
                                                     "pode ser gravado.");
    QTest::newRow("NUL in a memo") << "Notes" << nul
                                   << QStringLiteral("O texto do campo 'Notes' contém um caractere nulo (NUL) e não "
                                                     "pode ser gravado.");
}

void TestDataSet::refusalsQuoteShortAndRefuseNul()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    DataSet *ds = table(QStringLiteral("Strata"));
    ds->edit();
    try {
        ds->setText(field, text);
        QFAIL("the text was accepted");
    } catch (const StepError &e) {
        QCOMPARE(e.message(), message);
    }
    // cancel drops the refused edit, and the file still holds row 1 unchanged.
    ds->cancel();
    QCOMPARE(sqlite(m_file, QStringLiteral("select Code, Name, Share, Notes from Strata where rowid = 1")),
             QStringLiteral("1|um|2.5|"));
}

void TestDataSet::editingIsWrittenToTheFile_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("rows"); // Code|Name of every row, in rowid order
    QTest::newRow("edit and post") << "edit"
                                   << "9|um\n2|dois\n3|";
    QTest::newRow("edit and cancel") << "edit-cancel"
                                     << "1|um\n2|dois\n3|";
    // Insert at record 2 and append both store the new row last in rowid order, so the file looks
    // the same; only the record number differs.
    QTest::newRow("insert") << "insert"
                            << "1|um\n2|dois\n3|\n9|novo";
    QTest::newRow("append") << "append"
                            << "1|um\n2|dois\n3|\n9|novo";
    QTest::newRow("insert and cancel") << "insert-cancel"
                                       << "1|um\n2|dois\n3|";
    // Deleting record 2 removes the 'dois' row.
    QTest::newRow("delete") << "delete"
                            << "1|um\n3|";
    // edit on a table with no rows starts an insert.
    QTest::newRow("edit on an empty table starts a row") << "empty-edit"
                                                         << "9|novo";
}

void TestDataSet::editingIsWrittenToTheFile()
{
    QFETCH(QString, action);
    DataSet *ds = table(QStringLiteral("Strata"));
    if (action == QLatin1String("edit") || action == QLatin1String("edit-cancel")) {
        ds->edit();
        ds->setInteger(QStringLiteral("Code"), 9);
        if (action == QLatin1String("edit"))
            ds->post();
        else
            ds->cancel();
        // After cancel, the field shows the stored 1 again.
        QCOMPARE(ds->asInteger(QStringLiteral("Code")), action == QLatin1String("edit") ? 9 : 1);
    } else if (action.startsWith(QLatin1String("insert")) || action == QLatin1String("append")) {
        ds->moveTo(2);
        if (action == QLatin1String("append"))
            ds->append();
        else
            ds->insert();
        QCOMPARE(ds->state(), DataSet::State::Insert);
        // insert places the new row at the current record, 2; append places it after the last, 4.
        QCOMPARE(ds->recNo(), action == QLatin1String("append") ? 4 : 2);
        ds->setText(QStringLiteral("Code"), QStringLiteral("9"));
        ds->setText(QStringLiteral("Name"), QStringLiteral("novo"));
        if (action == QLatin1String("insert-cancel")) {
            ds->cancel();
            QCOMPARE(ds->recordCount(), 3);
        } else {
            ds->post();
            QCOMPARE(ds->recordCount(), 4);
        }
    } else if (action == QLatin1String("delete")) {
        ds->moveTo(2);
        ds->remove();
        QCOMPARE(ds->recordCount(), 2);
        // The row after the deleted one becomes current.
        QCOMPARE(ds->asInteger(QStringLiteral("Code")), 3); // the next row became current
    } else if (action == QLatin1String("empty-edit")) {
        // Each remove acts on the current row, until none remain.
        while (ds->recordCount() > 0)
            ds->remove();
        ds->edit();
        QCOMPARE(ds->state(), DataSet::State::Insert);
        ds->setInteger(QStringLiteral("Code"), 9);
        ds->setText(QStringLiteral("Name"), QStringLiteral("novo"));
        ds->post();
    }
    QTEST(sqlite(m_file, QStringLiteral("select Code, Name from Strata order by rowid")), "rows");
}

void TestDataSet::pendingChangeIsPostedBeforeAMove()
{
    DataSet *ds = table(QStringLiteral("Strata"));
    ds->edit();
    ds->setText(QStringLiteral("Name"), QStringLiteral("mudou"));
    // The move posts the pending change and returns to Browse.
    ds->next();
    QCOMPARE(ds->state(), DataSet::State::Browse);
    QCOMPARE(sqlite(m_file, QStringLiteral("select Name from Strata where rowid = 1")), QStringLiteral("mudou"));
    // and before an insert
    ds->edit();
    ds->setText(QStringLiteral("Name"), QStringLiteral("outro"));
    // insert first posts the pending edit of record 2.
    ds->insert();
    QCOMPARE(sqlite(m_file, QStringLiteral("select Name from Strata where rowid = 2")), QStringLiteral("outro"));
}

void TestDataSet::untouchedNewRowIsDropped()
{
    DataSet *ds = table(QStringLiteral("Strata"));
    // append counts the new row at once. Leaving it untouched with first drops it, and the file
    // never gets it.
    ds->append();
    QCOMPARE(ds->recordCount(), 4);
    ds->first();
    QCOMPARE(ds->recordCount(), 3);
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Strata")), QStringLiteral("3"));
    // a new row somebody changed is kept
    ds->append();
    // One field set is enough for the row to be stored on leaving.
    ds->setInteger(QStringLiteral("Code"), 4);
    ds->first();
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Strata")), QStringLiteral("4"));
}

void TestDataSet::refreshAndReopenReadStoredRows()
{
    DataSet *ds = table(QStringLiteral("Strata"));
    ds->moveTo(2);
    sqlite(m_file,
           QStringLiteral("update Strata set Name = 'fora' where rowid = 2; insert into Strata (Code) values (5)"));
    // A change made by another connection is not seen before a re-read.
    QCOMPARE(ds->asText(QStringLiteral("Name")), QStringLiteral("dois"));
    // postAndReread reads the stored rows again and keeps record 2 current; the outside insert
    // makes four rows.
    ds->postAndReread();
    QCOMPARE(ds->recNo(), 2);
    QCOMPARE(ds->asText(QStringLiteral("Name")), QStringLiteral("fora"));
    QCOMPARE(ds->recordCount(), 4);
    sqlite(m_file, QStringLiteral("delete from Strata where Code = 5"));
    ds->close();
    QVERIFY(!ds->isActive());
    // Reopening reads the three rows again and starts at record 1.
    ds->open();
    QCOMPARE(ds->recordCount(), 3);
    QCOMPARE(ds->recNo(), 1);
}

void TestDataSet::queryStatementCanBeReplaced()
{
    auto *q = new DataSet(m_db, this);
    q->setStatement(QStringLiteral("Select * from Strata where Share>=1 and Share<=3.4"));
    q->open();
    // Share 2.5 is in range, 3.5 is above it, and the NULL row fails both tests, so only one row
    // remains.
    QCOMPARE(q->recordCount(), 1);
    QCOMPARE(q->asText(QStringLiteral("Name")), QStringLiteral("um"));
    // rows inserted through "select * from" go to the table
    q->setStatement(QStringLiteral("Select * from Strata;"));
    // Replacing the statement closes the data set.
    QVERIFY(!q->isActive());
    q->open();
    QCOMPARE(q->recordCount(), 3);
    q->append();
    q->setInteger(QStringLiteral("Code"), 8);
    q->post();
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Strata where Code = 8")), QStringLiteral("1"));
    // any other statement is shown as it stands and cannot be changed
    q->setStatement(QStringLiteral("select Code, count(*) as n from Items group by Code"));
    q->open();
    // Items has codes 1 and 2, so there are two groups, and the first counts two rows.
    QCOMPARE(q->recordCount(), 2);
    QCOMPARE(q->asInteger(QStringLiteral("n")), 2);
    // The grouped statement cannot be edited.
    QVERIFY_THROWS_EXCEPTION(StepError, q->edit());
    // a column that does not exist is named
    try {
        q->asText(QStringLiteral("Missing"));
        QFAIL("read a missing column");
    } catch (const StepError &e) {
        // The error names the missing column.
        QVERIFY(e.message().contains(QStringLiteral("Missing")));
    }
}

void TestDataSet::onlyOneTableStatementsAreEditable_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("editable");
    QTest::newRow("one table") << "select * from Strata" << 3 << true;
    QTest::newRow("quoted table, semicolon") << "SELECT * FROM \"Strata\" ;" << 3 << true;
    QTest::newRow("where") << "select * from Strata where Code >= 2" << 2 << true;
    QTest::newRow("order by") << "select * from Strata order by Code desc" << 3 << true;
    QTest::newRow("limit") << "select * from Strata limit 1" << 1 << true;
    QTest::newRow("bracketed, lines, semicolons") << "select *\nfrom [Strata]\norder\n by Code ;; \n" << 3 << true;
    // "whereabouts" stands where WHERE could, but here it is an alias, so the statement is not
    // read as a plain single table.
    QTest::newRow("alias like a keyword") << "select * from Strata whereabouts" << 3 << false;
    // A semicolon inside a quoted value is enough to refuse editing, while "union" inside a quoted
    // word is not.
    QTest::newRow("semicolon in a value") << "select * from Strata where Code <> ';'" << 3 << false;
    QTest::newRow("word with union inside") << "select * from Strata where Code <> 'reunion'" << 3 << true;
    // Three strata by three items give 9 rows.
    QTest::newRow("two tables") << "select * from Strata, Items" << 9 << false;
    QTest::newRow("same table twice") << "select * from Strata a,Strata b" << 9 << false;
    // The join matches items with codes 1, 1 and 2 to their strata: 3 rows.
    QTest::newRow("join") << "select * from Strata join Items using (Code)" << 3 << false;
    QTest::newRow("alias") << "select * from Strata s where s.Code = 1" << 1 << false;
    // union removes duplicates, so the Code = 1 row counts once, giving 3 rows.
    QTest::newRow("union") << "select * from Strata where Code = 1 union select * from Strata" << 3 << false;
    QTest::newRow("columns") << "select Code, Name from Strata" << 3 << false;
    QTest::newRow("computed") << "select count(*) from Strata" << 1 << false;
}

void TestDataSet::onlyOneTableStatementsAreEditable()
{
    QFETCH(QString, statement);
    QFETCH(int, rows);
    QFETCH(bool, editable);
    auto *q = new DataSet(m_db, this);
    q->setStatement(statement);
    q->open();
    QCOMPARE(q->recordCount(), rows);
    // A refused statement throws on both edit and remove, and the three stored rows stay.
    if (!editable) {
        QVERIFY_THROWS_EXCEPTION(StepError, q->edit());
        QVERIFY_THROWS_EXCEPTION(StepError, q->remove());
        QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Strata")), QStringLiteral("3"));
        return;
    }
    // In the editable case the last row is removed and must disappear from the file.
    q->last();
    const QString code = q->asText(QStringLiteral("Code"));
    q->remove();
    QCOMPARE(q->recordCount(), rows - 1);
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Strata where Code = %1").arg(code)),
             QStringLiteral("0"));
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Strata")), QStringLiteral("2"));
}

void TestDataSet::masterAndDetail()
{
    DataSet *master = table(QStringLiteral("Strata"));
    auto *detail = new DataSet(m_db, this);
    detail->setTable(QStringLiteral("Items"));
    detail->setMaster(master, QStringLiteral("Code"), QStringLiteral("Code"));
    detail->open();
    // With the master on Code 1, the detail shows the two Items rows with Code 1.
    QCOMPARE(detail->recordCount(), 2);
    master->next();
    QCOMPARE(detail->recordCount(), 1);
    QCOMPARE(detail->asText(QStringLiteral("Bairro")), QStringLiteral("Várzea"));
    master->next();
    // Master Code 3 has no items.
    QCOMPARE(detail->recordCount(), 0);
    // a new detail row receives the master's value
    detail->append();
    // The appended detail row takes the master's current Code, 3.
    QCOMPARE(detail->asInteger(QStringLiteral("Code")), 3);
    detail->setText(QStringLiteral("Bairro"), QStringLiteral("Novo"));
    detail->post();
    QCOMPARE(sqlite(m_file, QStringLiteral("select Code from Items where Bairro = 'Novo'")), QStringLiteral("3"));
    // a change of the master's key value is followed at once
    master->first();
    master->edit();
    // Before any post, the changed key already filters the detail: Code 2 shows Várzea.
    master->setInteger(QStringLiteral("Code"), 2);
    QCOMPARE(detail->recordCount(), 1);
    QCOMPARE(detail->asText(QStringLiteral("Bairro")), QStringLiteral("Várzea"));
    master->cancel();
    // cancel restores Code 1, so the two original rows show again; the new row has Code 3.
    QCOMPARE(detail->recordCount(), 2);
    // an empty master shows no detail rows
    master->setStatement(QStringLiteral("select * from Strata where Code = 99"));
    // The master has no current row, so the detail shows none.
    master->open();
    QCOMPARE(detail->recordCount(), 0);
}

void TestDataSet::detailEditIsPostedBeforeTheMasterMoves()
{
    DataSet *master = table(QStringLiteral("Strata"));
    auto *detail = new DataSet(m_db, this);
    detail->setTable(QStringLiteral("Items"));
    detail->setMaster(master, QStringLiteral("Code"), QStringLiteral("Code"));
    detail->open();
    detail->edit();
    detail->setText(QStringLiteral("Bairro"), QStringLiteral("Centro Velho"));
    // Moving the master posts the detail's pending edit.
    master->next();
    QCOMPARE(sqlite(m_file, QStringLiteral("select Bairro from Items where rowid = 1")),
             QStringLiteral("Centro Velho"));
    // an untouched new detail row is dropped when the master posts
    detail->append();
    master->edit();
    master->setText(QStringLiteral("Name"), QStringLiteral("novo"));
    // The master's post drops the untouched appended detail, leaving the three stored items.
    master->post();
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Items")), QStringLiteral("3"));
}

void TestDataSet::postedRowSurvivesAKilledProcess()
{
    // The child process opens its own connection under another name rather than using the
    // parent's.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child posts one row through its own connection and dies at once.
        {
            QSqlDatabase db = Database::openExisting(QStringLiteral("t.db"), QStringLiteral("child"));
            DataSet ds(db);
            ds.setTable(QStringLiteral("Strata"));
            ds.open();
            ds.append();
            ds.setInteger(QStringLiteral("Code"), 77);
            ds.post();
            // SIGKILL ends the child with no cleanup and no exit handlers, so only what post had
            // already written to the file can remain.
            raise(SIGKILL);
        }
        // Reached only if raise returns.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child must have died by the signal, not through _exit.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Strata where Code = 77")), QStringLiteral("1"));
}

void TestDataSet::failedRollbackAndRereadAreReportedNotThrown()
{
    DataSet *strata = table(QStringLiteral("Strata"));
    // Dialogs record messages rather than showing them, so runStep's report can be read back.
    Dialogs::setScripted(true);
    Dialogs::clearShownAndAnswers();
    // The connection is lost halfway through the action: neither the rollback
    // nor the re-read can work, and neither may end the program.
    const bool done = Dialogs::runStep(nullptr, [&] {
        Transaction transaction(m_db, {strata});
        strata->edit();
        strata->setText(QStringLiteral("Name"), QStringLiteral("novo"));
        // Closing the connection inside the transaction makes both the rollback and the re-read
        // fail when the exception unwinds the Transaction.
        m_db.close();
        throw StepError(QStringLiteral("O passo falhou."));
    });
    // runStep returns false when the step threw.
    QVERIFY(!done);
    QStringList errors;
    for (const Dialogs::Shown &shown : Dialogs::shown())
        errors << shown.text;
    // The step's message first; the rollback's and the re-read's after it.
    QVERIFY(errors.size() >= 2);
    QCOMPARE(errors.first(), QStringLiteral("O passo falhou."));
    QVERIFY2(errors.last().startsWith(QStringLiteral("Não foi possível ler os dados novamente")),
             qPrintable(errors.last()));
    // Closed rather than showing rows that may be stale.
    QVERIFY(!strata->isActive());
    QCOMPARE(strata->recordCount(), 0);
    // Nothing was left over for later reporting.
    QVERIFY(LaterFailures::take().isEmpty());
    Dialogs::setScripted(false);
    // The edit was never posted, so the stored name is unchanged.
    QCOMPARE(sqlite(m_file, QStringLiteral("select Name from Strata where Code = 1")), QStringLiteral("um"));
}

void TestDataSet::largeTableIsReadByPages()
{
    // More rows than the data set keeps values of: every row is still reached at once.
    sqlite(m_file, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                                  "INSERT INTO Strata SELECT i, 'r' || (i % 1000), i / 4.0, NULL FROM n"));
    // Codes 4 to 30000 were added, so there are 30000 rows, each Code equal to its 1-based record
    // number. Name is 'r' plus the code modulo 1000, so codes 29000 and 30000 both read "r0".
    DataSet *strata = table(QStringLiteral("Strata"));
    QCOMPARE(strata->recordCount(), 30000);
    const int code = strata->fieldIndex(QStringLiteral("Code"));
    // integerAt and textAt take 0-based rows, so row r holds Code r + 1; the reads jump far apart
    // in both directions.
    for (const int row : {29999, 0, 15000, 29998, 7, 22222})
        QCOMPARE(strata->integerAt(row, code), row + 1);
    strata->last();
    QCOMPARE(strata->recNo(), 30000);
    QCOMPARE(strata->asText(QStringLiteral("Name")), QStringLiteral("r0"));
    // Record 12345 is row 12344 for textAt.
    strata->moveTo(12345);
    strata->edit();
    strata->setText(QStringLiteral("Name"), QStringLiteral("meio"));
    strata->post();
    // Reading far away and back shows the stored value.
    QCOMPARE(strata->textAt(28999, strata->fieldIndex(QStringLiteral("Name"))), QStringLiteral("r0"));
    QCOMPARE(strata->textAt(12344, strata->fieldIndex(QStringLiteral("Name"))), QStringLiteral("meio"));
    QCOMPARE(sqlite(m_file, QStringLiteral("select Name from Strata where Code = 12345")), QStringLiteral("meio"));
    // locate finds Code 29000 and makes it current: record 29000.
    QVERIFY(strata->locate(QStringLiteral("Code"), 29000));
    QCOMPARE(strata->recNo(), 29000);
    strata->remove();
    QCOMPARE(strata->recordCount(), 29999);
    // After remove, the next row, Code 29001, is current.
    QCOMPARE(strata->asInteger(QStringLiteral("Code")), 29001);
}

void TestDataSet::readOnlyResultIsReadAsAsked()
{
    // Runs shows whether a changing statement ran; it starts at 0.
    sqlite(m_file, QStringLiteral("CREATE TABLE Runs (n INTEGER); INSERT INTO Runs VALUES (0)"));
    // Adds codes 4 to 5000, so there are 5000 rows, each with Share equal to Code.
    sqlite(m_file, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                  "INSERT INTO Strata SELECT i, NULL, i, NULL FROM n"));
    DataSet result(m_db);
    // A computed result: its rows come from one run of the statement, read as far as they are asked for.
    result.setStatement(QStringLiteral("select Code, Share * 2 as Twice from Strata"));
    result.open();
    // A computed column makes the result read-only.
    QVERIFY(!result.isWritable());
    QVERIFY(result.canFetchMore());
    // Fewer than all rows were fetched on open, and still after the move to record 300.
    QVERIFY(result.fetchedCount() < 5000);
    QCOMPARE(result.field(1).type, FieldType::Float);
    result.moveTo(300);
    QCOMPARE(result.asInteger(QStringLiteral("Code")), 300);
    QVERIFY(result.fetchedCount() < 5000);
    // recordCount reads the remaining rows, after which nothing is left to fetch.
    QCOMPARE(result.recordCount(), 5000);
    QVERIFY(!result.canFetchMore());
    // Row 4999 is Code 5000, so Twice is 5000 × 2 = 10000.
    QCOMPARE(result.floatAt(4999, 1), 10000.0L);
    result.last();
    QCOMPARE(result.recNo(), 5000);
    // Read forward only: the rows already read are let go.
    DataSet stream(m_db);
    // Forward only: rows already passed are let go as reading goes on.
    stream.setForwardOnly(true);
    stream.setStatement(QStringLiteral("select * from Strata where Code > 10"));
    stream.open();
    QVERIFY(!stream.isWritable());
    int rows = 0;
    // Codes above 10 run from 11 to 5000, which is 4990 rows, row r holding r + 11.
    for (int r = 0; stream.hasRow(r); ++r, ++rows)
        QCOMPARE(stream.integerAt(r, 0), r + 11);
    QCOMPARE(rows, 4990);
    // Row 0 was let go, so reading it again throws.
    QVERIFY_THROWS_EXCEPTION(StepError, stream.integerAt(0, 0));
    // A statement that would change data is not run to show a result.
    DataSet change(m_db);
    change.setStatement(QStringLiteral("update Runs set n = n + 1 returning *"));
    // open refuses the update and Runs stays 0, so the statement never ran.
    QVERIFY_THROWS_EXCEPTION(StepError, change.open());
    QCOMPARE(sqlite(m_file, QStringLiteral("select n from Runs")), QStringLiteral("0"));
}

void TestDataSet::editOfARowDeletedElsewhereIsRefused()
{
    DataSet *strata = table(QStringLiteral("Strata"));
    strata->moveTo(2);
    strata->edit();
    strata->setText(QStringLiteral("Name"), QStringLiteral("novo"));
    // Another connection removes the row being edited.
    sqlite(m_file, QStringLiteral("DELETE FROM Strata WHERE Code = 2"));
    try {
        strata->post();
        QFAIL("the post of a deleted row succeeded");
    } catch (const StepError &e) {
        QCOMPARE(e.message(), QStringLiteral("O registro foi apagado por outro programa."));
    }
    // The typed value stays, to be kept elsewhere or cancelled.
    QCOMPARE(strata->state(), DataSet::State::Edit);
    QCOMPARE(strata->asText(QStringLiteral("Name")), QStringLiteral("novo"));
    strata->cancel();
    // After cancel, the re-read drops the deleted row, leaving 2.
    strata->postAndReread();
    QCOMPARE(strata->recordCount(), 2);
}

// The tests run without a window system.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"

void TestDataSet::transactionStoresAllOrNothing_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("stored");
    // Committed: row 2 renamed, row 3 removed and row 4 added; "quatr" fits the 5-character Name.
    QTest::newRow("committed") << false << "1|um\n2|novo\n4|quatr";
    // Failed: all three changes are undone.
    QTest::newRow("failed midway") << true << "1|um\n2|dois\n3|";
}

// Two writes and a delete in one action, the inner action joining the outer one;
// a failure after them leaves the file and the data set as before.
void TestDataSet::transactionStoresAllOrNothing()
{
    QFETCH(bool, fails);
    QFETCH(QString, stored);
    DataSet *strata = table(QStringLiteral("Strata"));
    try {
        Transaction outer(m_db, {strata});
        strata->moveTo(2);
        strata->edit();
        strata->setText(QStringLiteral("Name"), QStringLiteral("novo"));
        strata->post();
        {
            // Its commit does not keep the delete once the outer transaction rolls back, as the
            // failed row shows.
            Transaction inner(m_db);
            strata->last();
            strata->remove();
            inner.commit();
        }
        strata->append();
        strata->setInteger(QStringLiteral("Code"), 4);
        strata->setText(QStringLiteral("Name"), QStringLiteral("quatr"));
        // setText throws here, before the appended row is posted, and outer unwinds without its
        // commit.
        if (fails)
            strata->setText(QStringLiteral("Share"), QStringLiteral("x"));
        strata->post();
        outer.commit();
    } catch (const StepError &) {
        QVERIFY(fails);
    }
    // trimmed drops the whitespace around sqlite's output before comparing.
    QCOMPARE(sqlite(m_file, QStringLiteral("SELECT Code, Name FROM Strata ORDER BY Code")).trimmed(), stored);
    // Either way the set ends in Browse with three rows: codes 1, 2 and 4 after the commit, or the
    // original three after the rollback.
    QCOMPARE(strata->state(), DataSet::State::Browse);
    QCOMPARE(strata->recordCount(), 3);
    // textAt row 1 is the second row: the renamed 'novo' after the commit, or the restored 'dois'
    // after the rollback.
    QCOMPARE(strata->textAt(1, strata->fieldIndex(QStringLiteral("Name"))), fails ? "dois" : "novo");
}
