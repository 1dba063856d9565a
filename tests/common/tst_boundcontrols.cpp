/*
 * GUI tests of two bound edit boxes, a NavigatorBar and a DataGrid that share one DataSource over
 * a three-row SQLite table. Before each test, init builds a fresh database in a work folder and
 * shows the window; cleanup destroys the window, source, data set and connection in that order.
 * Dialogs run scripted, so messages are recorded for the tests to read, and questions take the
 * answers queued with answerNext. Results are checked on screen and, through the sqlite helper, in
 * the file itself.
 */
#include "common/BoundLineEdit.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/NavigatorBar.h"
#include "common/Translations.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using TestSupport::findByCaption;
using TestSupport::sqlite;

// One window with an edit box, a navigator and a grid over the same table.
class TestBoundControls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Scripted dialogs are recorded rather than waiting for a click. Clearing the record lets
        // each test count only its own messages.
        Dialogs::setScripted(true);
        Dialogs::clearShownAndAnswers();
        m_folder = std::make_unique<TestSupport::WorkFolder>();
        {
            // The inner block ends this handle before removeDatabase drops the "create" connection
            // name.
            QSqlDatabase db = Database::createNew(QStringLiteral("b.db"), QStringLiteral("create"));
            // Nome is 10 characters wide, which gridSelectsAndEditsRows exceeds with eleven. Row c
            // has a NULL Valor.
            Database::exec(db, QStringLiteral("CREATE TABLE T (\"Nome\" TEXT(10), \"Valor\" FLOAT)"));
            Database::exec(db, QStringLiteral("INSERT INTO T VALUES ('a', 1.5), ('b', 2), ('c', NULL)"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("create"));
        m_db = Database::openExisting(QStringLiteral("b.db"), QStringLiteral("bound"));
        m_ds = new DataSet(m_db);
        m_ds->setTable(QStringLiteral("T"));
        m_ds->open();
        m_source = new DataSource(m_ds);
        m_window = new QWidget;
        auto *layout = new QVBoxLayout(m_window);
        m_name = new BoundLineEdit(m_window);
        m_name->bind(m_source, QStringLiteral("Nome"));
        m_name->setAccessibleName(QStringLiteral("Nome"));
        m_value = new BoundLineEdit(m_window);
        m_value->bind(m_source, QStringLiteral("Valor"));
        m_value->setAccessibleName(QStringLiteral("Valor"));
        m_nav = new NavigatorBar(m_window);
        m_nav->bind(m_source);
        m_grid = new DataGrid(m_window);
        m_grid->bind(m_source, {{QStringLiteral("Nome"), QStringLiteral("Nome"), false},
                                {QStringLiteral("Valor"), QStringLiteral("Valor"), false}});
        for (QWidget *w : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_value),
                           static_cast<QWidget *>(m_nav), static_cast<QWidget *>(m_grid)})
            layout->addWidget(w);
        m_window->show();
        // The window must be exposed before clicks and focus changes reach its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        // Widgets go first, while the source and data set they are bound to still exist.
        delete m_window;
        delete m_source;
        delete m_ds;
        m_db.close();
        // The handle is cleared before removeDatabase, so no copy of the connection is still in
        // use when its name is removed.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bound"));
        m_folder.reset();
    }

    void boxesShowAndWriteTheCurrentRow()
    {
        QCOMPARE(m_name->text(), QStringLiteral("a"));
        // Opening shows the first row, 'a' with 1.5.
        QCOMPARE(m_value->text(), TestSupport::local(QStringLiteral("1.5")));
        m_value->setFocus();
        m_value->selectAll();
        QTest::keyClicks(m_value, TestSupport::local(QStringLiteral("7.25")));
        // Typing alone puts the data set in edit without writing anything.
        QVERIFY(m_ds->isEditing());
        // still only typed: the move posts it
        clickHint(QStringLiteral("Próximo registro"));
        QCOMPARE(m_name->text(), QStringLiteral("b"));
        // The file holds the typed value only after the move, so the move posted it.
        QCOMPARE(sqlite(m_folder->file(QStringLiteral("b.db")), QStringLiteral("select Valor from T where Nome = 'a'")),
                 QStringLiteral("7.25"));
    }

    void refusedTextKeepsTheRowInEdit()
    {
        m_value->setFocus();
        m_value->selectAll();
        QTest::keyClicks(m_value, QStringLiteral("x1"));
        clickHint(QStringLiteral("Gravar registro"));
        // Exactly one message is shown, and it quotes the refused text.
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY(Dialogs::shown().first().text.contains(QStringLiteral("'x1'")));
        QVERIFY(m_ds->isEditing());
        QCOMPARE(m_value->text(), QStringLiteral("x1")); // what the user typed is not lost
        clickHint(QStringLiteral("Cancelar edição"));
        QCOMPARE(m_value->text(), TestSupport::local(QStringLiteral("1.5")));
    }

    void navigatorEnablesItsMoves()
    {
        // On the first row, First is disabled and Last is enabled.
        QVERIFY(!button(QStringLiteral("Primeiro registro"))->isEnabled());
        QVERIFY(button(QStringLiteral("Último registro"))->isEnabled());
        clickHint(QStringLiteral("Último registro"));
        // recNo counts from 1 and the grid's row from 0, so both point at the third row.
        QCOMPARE(m_ds->recNo(), 3);
        QVERIFY(!button(QStringLiteral("Próximo registro"))->isEnabled());
        QVERIFY(button(QStringLiteral("Registro anterior"))->isEnabled());
        QCOMPARE(m_grid->currentIndex().row(), 2); // the grid follows

        // The queued true confirms the delete question; the later false refuses it, and the count
        // stays 2.
        Dialogs::answerNext(true);
        clickHint(QStringLiteral("Excluir registro"));
        QCOMPARE(Dialogs::shown().first().text, QStringLiteral("Deletar este registro?"));
        QCOMPARE(sqlite(m_folder->file(QStringLiteral("b.db")), QStringLiteral("select count(*) from T")),
                 QStringLiteral("2"));
        Dialogs::answerNext(false);
        clickHint(QStringLiteral("Excluir registro"));
        QCOMPARE(sqlite(m_folder->file(QStringLiteral("b.db")), QStringLiteral("select count(*) from T")),
                 QStringLiteral("2"));
        // Every control in the window must carry an accessible name.
        QCOMPARE(TestSupport::unnamedControls(m_window), QStringList());
    }

    void gridSelectsAndEditsRows()
    {
        QCOMPARE(m_grid->model()->rowCount(), 3);
        QCOMPARE(m_grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Valor"));
        // Grid row 1 (0-based) is record 2, and the bound box follows it.
        m_grid->setCurrentIndex(m_grid->model()->index(1, 0));
        QCOMPARE(m_ds->recNo(), 2);
        QCOMPARE(m_name->text(), QStringLiteral("b"));
        // Writing a cell of another row moves the data set to that row and leaves it in edit until
        // post.
        QVERIFY(m_grid->model()->setData(m_grid->model()->index(2, 0), QStringLiteral("z"), Qt::EditRole));
        QCOMPARE(m_ds->recNo(), 3);
        m_ds->post();
        QCOMPARE(sqlite(m_folder->file(QStringLiteral("b.db")), QStringLiteral("select Nome from T where rowid = 3")),
                 QStringLiteral("z"));
        // a text wider than the column is refused: the model says why, the grid shows it
        QVERIFY(!m_grid->model()->setData(m_grid->model()->index(2, 0), QStringLiteral("onze letras"), Qt::EditRole));
        // The model keeps the refusal's reason instead of showing it, so no dialog appears on this
        // path.
        QVERIFY(m_grid->dataModel()->takeRefusal().contains(QStringLiteral("'onze letras'")));
        QCOMPARE(Dialogs::shown().size(), 0);
        m_grid->setFocus();
        m_grid->edit(m_grid->model()->index(2, 0));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("onze letras"));
        // Tab leaves the editor and commits its text; the refusal is then shown as one dialog.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(Dialogs::shown().size(), 1);
    }

    void standardDialogsSpeakPortuguese()
    {
        QVERIFY(Translations::installPortuguese(*qApp));
        // The ampersand marks the accelerator and is removed before comparing.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes").remove(QLatin1Char('&')), QStringLiteral("Sim"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No").remove(QLatin1Char('&')), QStringLiteral("Não"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }

private:
    // Navigator buttons are found by their caption, the hint text.
    QToolButton *button(const QString &hint) { return qobject_cast<QToolButton *>(findByCaption(m_window, hint)); }
    void clickHint(const QString &hint)
    {
        QToolButton *b = button(hint);
        // Fails naming the hint when the button is missing or disabled.
        QVERIFY2(b && b->isEnabled(), qPrintable(hint));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Released last in cleanup, after the connection is gone.
    std::unique_ptr<TestSupport::WorkFolder> m_folder;
    QSqlDatabase m_db;
    DataSet *m_ds = nullptr;
    DataSource *m_source = nullptr;
    QWidget *m_window = nullptr;
    BoundLineEdit *m_name = nullptr;
    BoundLineEdit *m_value = nullptr;
    NavigatorBar *m_nav = nullptr;
    DataGrid *m_grid = nullptr;
};

QTEST_MAIN(TestBoundControls)
#include "tst_boundcontrols.moc"
