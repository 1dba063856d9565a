/*
 * Tests the grid model over a data set, both driven directly and through a real grid that receives
 * typed keys. Each test gets a fresh SQLite file from init: Contagens holds strata 1 and 2, and
 * Bairros holds two neighbourhoods in stratum 1 and one in stratum 2. Data sets come from open(),
 * and grids come from grid() inside one shown window. What reached the file is read back through
 * sqlite() on m_file, apart from the model's connection. Dialogs are scripted, so errors are
 * recorded in Dialogs::shown() and counted instead of blocking.
 */
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using TestSupport::sqlite;

// The grid model over a data set, checked by Qt's model tester while the data
// set changes, and typed into through a real grid as a user types.
class TestDataSetModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modelFollowsEveryChange();
    void signalsOfEachOperation_data();
    void signalsOfEachOperation();
    void tabStoresEachValueInItsColumn_data();
    void tabStoresEachValueInItsColumn();
    void enterGoesOnToTheNextCell();
    void refusedValueIsReportedByTheGrid();
    void cancelledNewRowIsNeverStored();

private:
    DataSet *open(const QString &table);
    DataGrid *grid(DataSet *ds, const QVector<DataSetModel::Column> &columns = {});
    QLineEdit *editor(DataGrid *grid);
    // Types as a user does: each key goes to whatever has the focus.
    static void type(const QString &text);

    std::unique_ptr<TestSupport::WorkFolder> m_folder;
    QSqlDatabase m_db;
    QString m_file;
    std::unique_ptr<QWidget> m_window;
};

void TestDataSetModel::init()
{
    // Scripting must be on before any grid can raise a dialog, and the recorded list is emptied so
    // each test counts only its own dialogs.
    Dialogs::setScripted(true);
    Dialogs::clearShownAndAnswers();
    m_folder = std::make_unique<TestSupport::WorkFolder>();
    m_file = m_folder->file(QStringLiteral("m.db"));
    {
        // Tables are created on a separate "create" connection. The block ends its QSqlDatabase
        // copy before removeDatabase, because Qt warns when a connection that is still referenced
        // is removed.
        QSqlDatabase db = Database::createNew(QStringLiteral("m.db"), QStringLiteral("create"));
        for (
            const char *sql : {
                R"(CREATE TABLE "Contagens" ("Estrato" INTEGER, "ImoveisProgramados" INTEGER,
                    "ImoveisInspecionados" INTEGER, "ImoveisComAegTB" INTEGER, "ImoveisComAegOutros" INTEGER,
                    "DepositoAegA1" INTEGER))",
                R"(INSERT INTO "Contagens" ("Estrato", "ImoveisProgramados") VALUES (1, 220), (2, 180))",
                R"(CREATE TABLE "Bairros" ("Estrato" INTEGER, "Bairro" TEXT(35), "Quarteirao" TEXT(5),
                    "Total" INTEGER, "Obs" TEXT))",
                R"(INSERT INTO "Bairros" VALUES (1, 'Centro', '1', 10, ''), (1, 'Boa Vista', '2', 8, ''), (2, 'Várzea', '3', 5, ''))",
            })
            Database::exec(db, QString::fromUtf8(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("create"));
    // Every data set in the tests uses this "model" connection.
    m_db = Database::openExisting(QStringLiteral("m.db"), QStringLiteral("model"));
    m_window = std::make_unique<QWidget>();
}

void TestDataSetModel::cleanup()
{
    // The window goes first, taking the grids and data sources that refer to the data sets, before
    // the data sets themselves are deleted.
    m_window.reset();
    // Data sets are parented to the test object, which lives for the whole run, so without this
    // they would pile up across test functions.
    for (DataSet *ds : findChildren<DataSet *>())
        delete ds;
    m_db.close();
    // The handle is dropped before removeDatabase for the same reason as in init.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("model"));
    m_folder.reset();
    Dialogs::clearShownAndAnswers();
}

DataSet *TestDataSetModel::open(const QString &table)
{
    // Parenting to this lets cleanup find and delete the data set.
    auto *ds = new DataSet(m_db, this);
    ds->setTable(table);
    ds->open();
    return ds;
}

DataGrid *TestDataSetModel::grid(DataSet *ds, const QVector<DataSetModel::Column> &columns)
{
    // Source and grid are owned by the window, so cleanup's m_window.reset() deletes them. The
    // empty default column list is passed to bind unchanged.
    auto *source = new DataSource(ds, m_window.get());
    auto *g = new DataGrid(m_window.get());
    g->bind(source, columns);
    g->resize(700, 300);
    m_window->resize(720, 320);
    m_window->show();
    // Returns nullptr when the window is never exposed, so callers stop at QVERIFY(g) instead of
    // typing into nothing.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    return g;
}

void TestDataSetModel::type(const QString &text)
{
    // The focus widget is read again for each character. The first key typed over a grid cell
    // opens an editor that takes the focus, and the remaining characters must reach that editor.
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

QLineEdit *TestDataSetModel::editor(DataGrid *grid)
{
    // The open editor has the focus; a closed one may wait for its deletion.
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // Only a line edit inside this grid's viewport counts as the cell editor.
    return edit && grid->viewport()->isAncestorOf(edit) ? edit : nullptr;
}

void TestDataSetModel::modelFollowsEveryChange()
{
    DataSet *master = open(QStringLiteral("Contagens"));
    auto *ds = new DataSet(m_db, this);
    ds->setTable(QStringLiteral("Bairros"));
    // Bairros becomes a detail of Contagens on Estrato. The master starts on stratum 1, so the
    // model starts with 2 rows.
    ds->setMaster(master, QStringLiteral("Estrato"), QStringLiteral("Estrato"));
    ds->open();
    DataSource source(ds);
    DataSetModel model;
    model.bind(&source);
    // Fatal mode aborts the test at the first signal sequence that leaves the model inconsistent
    // with the data set.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.rowCount(), 2);

    ds->append();
    ds->setText(QStringLiteral("Bairro"), QStringLiteral("Novo"));
    QCOMPARE(model.rowCount(), 3);
    ds->post();
    ds->first();
    ds->insert(); // a new row before the first
    QCOMPARE(model.rowCount(), 4);
    // The inserted row sits at row 0, so Centro has moved down to row 1.
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("Centro"));
    ds->cancel();
    QCOMPARE(model.rowCount(), 3);
    ds->edit();
    ds->setText(QStringLiteral("Bairro"), QStringLiteral("Mudado"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Mudado"));
    ds->cancel();
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Centro"));
    ds->moveTo(2);
    // Removes the second of the three stratum-1 rows (the two originals plus the appended one).
    ds->remove();
    QCOMPARE(model.rowCount(), 2);
    master->next(); // the detail follows its master: stratum 2 has one neighbourhood
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Várzea"));
    master->first();
    // Back on stratum 1, the reread gives 3 rows minus the removed one, which is 2.
    ds->postAndReread();
    QCOMPARE(model.rowCount(), 2);
    // Closing empties the columns as well as the rows. Reopening brings back Bairros' 5 columns.
    ds->close();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    ds->open();
    QCOMPARE(model.columnCount(), 5);
    ds->deleteAll();
    QCOMPARE(model.rowCount(), 0);
}

void TestDataSetModel::signalsOfEachOperation_data()
{
    QTest::addColumn<QString>("operation");
    // rowsChanged, recordChanged, stateChanged, rowInserted, rowRemoved, rowsReread
    QTest::addColumn<QVector<int>>("counts");
    QTest::newRow("edit") << "edit" << QVector<int>{0, 0, 1, 0, 0, 0};
    QTest::newRow("edit and post") << "post" << QVector<int>{0, 0, 2, 0, 0, 0};
    // Cancelling an edit reloads the record, hence one recordChanged, plus two state changes (into
    // editing and back).
    QTest::newRow("edit and cancel") << "cancel" << QVector<int>{0, 1, 2, 0, 0, 0};
    QTest::newRow("append") << "append" << QVector<int>{1, 1, 1, 1, 0, 0};
    // An appended row that is cancelled is counted twice: once when it is added and once when it
    // is removed.
    QTest::newRow("append and cancel") << "appendCancel" << QVector<int>{2, 2, 2, 1, 1, 0};
    QTest::newRow("remove") << "remove" << QVector<int>{1, 1, 1, 0, 1, 0};
    QTest::newRow("next") << "next" << QVector<int>{0, 1, 0, 0, 0, 0};
    QTest::newRow("refresh") << "refresh" << QVector<int>{1, 1, 0, 0, 0, 1};
}

void TestDataSetModel::signalsOfEachOperation()
{
    QFETCH(QString, operation);
    QFETCH(QVector<int>, counts);
    DataSet *ds = open(QStringLiteral("Contagens"));
    QSignalSpy rows(ds, &DataSet::rowsChanged);
    QSignalSpy record(ds, &DataSet::recordChanged);
    QSignalSpy state(ds, &DataSet::stateChanged);
    QSignalSpy inserted(ds, &DataSet::rowInserted);
    QSignalSpy removed(ds, &DataSet::rowRemoved);
    QSignalSpy reread(ds, &DataSet::rowsReread);
    // A value is set with a typed setter so that post and cancel have a real change to act on.
    const auto change = [ds] { ds->setInteger(QStringLiteral("ImoveisInspecionados"), 7); };
    if (operation == QLatin1String("edit")) {
        ds->edit();
        change();
    } else if (operation == QLatin1String("post")) {
        ds->edit();
        change();
        ds->post();
    } else if (operation == QLatin1String("cancel")) {
        ds->edit();
        change();
        ds->cancel();
    } else if (operation == QLatin1String("append")) {
        ds->append();
    } else if (operation == QLatin1String("appendCancel")) {
        ds->append();
        ds->cancel();
    } else if (operation == QLatin1String("remove")) {
        ds->remove();
    } else if (operation == QLatin1String("next")) {
        ds->next();
    } else if (operation == QLatin1String("refresh")) {
        ds->postAndReread();
    }
    // Each size is cast to int so the vector matches the int counts in the data.
    const QVector<int> got{int(rows.size()),     int(record.size()),  int(state.size()),
                           int(inserted.size()), int(removed.size()), int(reread.size())};
    QCOMPARE(got, counts);
}

void TestDataSetModel::tabStoresEachValueInItsColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // Starting at column 2, the three values land in columns 2, 3 and 4. Estrato 1 and
    // ImoveisProgramados 220 stay as inserted.
    QTest::newRow("counts from Insp.") << "Contagens" << 2 << QStringList{"500", "10", "3"}
                                       << "select Estrato, ImoveisProgramados, ImoveisInspecionados, "
                                          "ImoveisComAegTB, ImoveisComAegOutros from Contagens where rowid = 1"
                                       << "1|220|500|10|3";
    // Starting at Bairro, "7A" goes into Quarteirao and 12 into Total. The empty Obs column is not
    // checked.
    QTest::newRow("texts and a count") << "Bairros" << 1 << QStringList{"Jardim", "7A", "12"}
                                       << "select Estrato, Bairro, Quarteirao, Total from Bairros where rowid = 1"
                                       << "1|Jardim|7A|12";
}

void TestDataSetModel::tabStoresEachValueInItsColumn()
{
    QFETCH(QString, table);
    QFETCH(int, startColumn);
    QFETCH(QStringList, typed);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    DataSet *ds = open(table);
    DataGrid *g = grid(ds);
    QVERIFY(g);
    QAbstractItemModelTester tester(g->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    g->setFocus();
    // Row 0 is the row the check query reads by rowid 1.
    g->setCurrentIndex(g->model()->index(0, startColumn));
    for (const QString &text : typed) {
        // Typing over a cell opens its editor; Tab stores it and opens the next one.
        type(text);
        QLineEdit *open = editor(g);
        QVERIFY2(open, qPrintable(text));
        QCOMPARE(open->text(), text);
        QTest::keyClick(open, Qt::Key_Tab);
        // Tab moves only across columns, never to another row.
        QCOMPARE(g->currentIndex().row(), 0);
    }
    // For example, three values from column 2 leave the current cell at column 5.
    QCOMPARE(g->currentIndex().column(), startColumn + int(typed.size()));
    QVERIFY(editor(g));       // the next cell is open for typing
    QVERIFY(ds->isEditing()); // the row is stored when it is left
    // While the row is still being edited, nothing of it is in the file yet.
    QVERIFY(sqlite(m_file, check) != expected);
    // Escape closes the untouched editor of the next cell. Down then leaves the row, which stores
    // it and moves the data set to record 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(g, Qt::Key_Down);
    QCOMPARE(ds->recNo(), 2);
    QCOMPARE(sqlite(m_file, check), expected);
    QCOMPARE(Dialogs::shown().size(), 0);
}

void TestDataSetModel::enterGoesOnToTheNextCell()
{
    DataSet *ds = open(QStringLiteral("Contagens"));
    DataGrid *g = grid(ds);
    QVERIFY(g);
    g->setFocus();
    // Row 1 is the second Contagens row, rowid 2 in the final check.
    g->setCurrentIndex(g->model()->index(1, 2));
    type(QStringLiteral("170"));
    // Return here and Enter below both commit and move right. QTRY waits in case the move happens
    // after the key event returns.
    QTest::keyClick(editor(g), Qt::Key_Return);
    QTRY_COMPARE(g->currentIndex().column(), 3);
    QCOMPARE(g->currentIndex().row(), 1);
    type(QStringLiteral("4"));
    QTest::keyClick(editor(g), Qt::Key_Enter);
    QTRY_COMPARE(g->currentIndex().column(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Leaving row 2 upward stores it.
    QTest::keyClick(g, Qt::Key_Up);
    QCOMPARE(
        sqlite(m_file, QStringLiteral("select ImoveisInspecionados, ImoveisComAegTB from Contagens where rowid = 2")),
        QStringLiteral("170|4"));
}

void TestDataSetModel::refusedValueIsReportedByTheGrid()
{
    DataSet *ds = open(QStringLiteral("Contagens"));
    DataGrid *g = grid(ds);
    QVERIFY(g);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 2));
    // "12x" is not an integer, so Tab must be refused with an error instead of moving on.
    type(QStringLiteral("12x"));
    QTest::keyClick(editor(g), Qt::Key_Tab);
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::shown().first().kind, QStringLiteral("error"));
    QCOMPARE(Dialogs::shown().first().text,
             QStringLiteral("'12x' is not a valid integer value for field 'ImoveisInspecionados'"));
    // The typed text waits in its cell to be corrected.
    QCOMPARE(g->currentIndex().column(), 2);
    QVERIFY(editor(g));
    QCOMPARE(editor(g)->text(), QStringLiteral("12x"));
    // selectAll makes the typed "12" replace the refused text instead of appending to it.
    editor(g)->selectAll();
    QTest::keyClicks(editor(g), QStringLiteral("12"));
    QTest::keyClick(editor(g), Qt::Key_Tab);
    QCOMPARE(g->currentIndex().column(), 3);
    // The value is checked in the data set, since the row is still being edited and not yet in the
    // file.
    QCOMPARE(ds->asText(QStringLiteral("ImoveisInspecionados")), QStringLiteral("12"));
}

// QTEST_MAIN defines main. The member defined below is still a declared private slot, so it runs
// like the others.
QTEST_MAIN(TestDataSetModel)
// A new row that the program fills and then drops while a grid shows the
// data set: the grid's current cell moves with the removed row, and that
// move must not store the half-filled row.
void TestDataSetModel::cancelledNewRowIsNeverStored()
{
    DataSet *ds = open(QStringLiteral("Contagens"));
    DataGrid *g = grid(ds);
    QVERIFY(g);
    ds->last();
    // The row is appended after the last record, while the grid shows it.
    ds->append();
    ds->setInteger(QStringLiteral("Estrato"), 3);
    ds->cancel();
    // The file, the data set and the grid model must all still hold just the two original rows.
    QCOMPARE(sqlite(m_file, QStringLiteral("select count(*) from Contagens")), QStringLiteral("2"));
    QCOMPARE(ds->recordCount(), 2);
    QCOMPARE(g->model()->rowCount(), 2);
    // recNo is one-based and grid rows are zero-based, so the grid's current row must follow the
    // data set's record.
    QCOMPARE(g->currentIndex().row(), ds->recNo() - 1);
}

#include "tst_datasetmodel.moc"
