/*
 * Tests how the state window handles a record-view row that is still being edited, driving the
 * window through StateAppFixture. Print and export should store the row before producing output. A
 * row that cannot be stored should stop them with its own error and no file. Leaving should ask a
 * yes/no/cancel question whose answer stores, drops or keeps the row. Dialog answers are queued
 * with Dialogs::answerNext before the click that raises them and read back through Dialogs::shown;
 * f.sql checks what the Kavel table really holds, and isEditing on ADOQueryKavel tells whether the
 * row is still pending.
 */
#include "common/DataSet.h"
#include "state/StateData.h"
#include "tests/state/StateAppFixture.h"
#include "tests/support/ReportAnswers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

// A row typed into the state window's record view and not yet stored:
// printing and exporting store it first, leaving asks what to do with it.
class TestStatePendingRow : public QObject
{
    Q_OBJECT

private slots:
    void printAndExportStoreThePendingRowFirst_data();
    void printAndExportStoreThePendingRowFirst();
    void aRowThatCannotBeStoredStopsPrintAndExport_data();
    void aRowThatCannotBeStoredStopsPrintAndExport();
    void leavingAsksWhatToDoWithThePendingRow_data();
    void leavingAsksWhatToDoWithThePendingRow();
    void leavingWithNothingPendingAsksNothing();
    void aRowThatCannotBeStoredKeepsTheProgramOpen();
};

namespace {

// Types `text` into the record view's box `caption` and leaves it with Tab,
// as a user does: the row is then being edited, not stored.
void typeInto(const StateAppFixture &f, const QString &caption, const QString &text)
{
    // Shows the tab holding the record boxes so the box can take focus and key clicks.
    f.showTab(QStringLiteral("Dados consolidados do município"));
    auto *box = f.find<QLineEdit>(caption);
    // The caption is the failure message, so a missing box names which one.
    QVERIFY2(box, qPrintable(caption));
    box->setFocus();
    // Selecting everything first makes the typed text replace the box's value instead of adding to
    // it.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// True when any dialog recorded since the last clear has this kind; used where only the fact that
// a question was asked matters, not how many dialogs appeared.
bool hasDialog(const QString &kind)
{
    for (const Dialogs::Shown &s : Dialogs::shown())
        if (s.kind == kind)
            return true;
    return false;
}

} // namespace

void TestStatePendingRow::printAndExportStoreThePendingRowFirst_data()
{
    QTest::addColumn<QString>("button");
    // Each row names the caption of the button to click.
    QTest::newRow("print") << QStringLiteral("Imprimir");
    QTest::newRow("export") << QStringLiteral("Exportar para o Excel");
}

void TestStatePendingRow::printAndExportStoreThePendingRowFirst()
{
    QFETCH(QString, button);
    // Two rows: once stored, the first carries the typed name and the second keeps M2, as the
    // group_concat check expects.
    StateAppFixture f({QStringLiteral("1"), QStringLiteral("2")});
    const auto home = TestSupport::ownHome();
    typeInto(f, QStringLiteral("Município :"), QStringLiteral("Novo Nome"));
    QVERIFY(f.app->Data()->ADOQueryKavel->isEditing());
    // The typed name lives only in the edited row, not yet in the table.
    QCOMPARE(f.sql(QStringLiteral("select count(*) from Kavel where Municipio = 'Novo Nome'")), QStringLiteral("0"));

    const QString pdf = f.state.folder.file(QStringLiteral("r.pdf"));
    // Only printing asks for a file name, so the answer is queued only for that button; export
    // writes into the Documents location.
    if (button == QLatin1String("Imprimir"))
        TestSupport::answerPdfFile(pdf);
    f.showTab(QStringLiteral("Classificação"));
    click(f, button);
    QCOMPARE(f.errors(), QStringList());
    QVERIFY(!f.app->Data()->ADOQueryKavel->isEditing());
    QCOMPARE(f.sql(QStringLiteral("select group_concat(Municipio, ',') from Kavel")), QStringLiteral("Novo Nome,M2"));
    if (button == QLatin1String("Imprimir")) {
        QVERIFY(TestSupport::pdfText(pdf).contains(QStringLiteral("Novo Nome")));
    } else {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QFile::exists(QDir(documents).filePath(QStringLiteral("M2-RJ-Consolidado Estados.xlsx"))));
    }
}

void TestStatePendingRow::aRowThatCannotBeStoredStopsPrintAndExport_data()
{
    printAndExportStoreThePendingRowFirst_data();
}

void TestStatePendingRow::aRowThatCannotBeStoredStopsPrintAndExport()
{
    QFETCH(QString, button);
    StateAppFixture f({QStringLiteral("1")});
    const auto home = TestSupport::ownHome();
    // "abc" is not a number, so the row holding it cannot be stored.
    typeInto(f, QStringLiteral("I.I.P. Aedes aegypti"), QStringLiteral("abc"));
    Dialogs::clearShownAndAnswers(); // the refusal on leaving the box
    f.showTab(QStringLiteral("Classificação"));
    click(f, button);
    // The row's own error, and nothing else: no output asked for, no file written.
    QCOMPARE(f.errors().size(), 1);
    QVERIFY2(f.errors().first().contains(QStringLiteral("abc")), qPrintable(f.errors().first()));
    // The single dialog is the error; a file prompt or any other question would add a second
    // entry.
    QCOMPARE(Dialogs::shown().size(), 1);
    QVERIFY(f.app->Data()->ADOQueryKavel->isEditing());
    // The table still holds the seeded 1.0, so nothing from the failed row was written.
    QCOMPARE(f.sql(QStringLiteral("select IIP from Kavel")), QStringLiteral("1.0"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty Documents folder shows that export wrote no file.
    QCOMPARE(QDir(documents).entryList(QDir::Files), QStringList());
}

void TestStatePendingRow::leavingAsksWhatToDoWithThePendingRow_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("leaves");
    // QVariant(true) answers Sim, QVariant(false) answers Não, and an empty QVariant answers
    // Cancelar.
    QTest::newRow("Sim stores") << QVariant(true) << true << true;
    QTest::newRow("Não drops") << QVariant(false) << false << true;
    QTest::newRow("Cancelar stays") << QVariant() << false << false;
}

void TestStatePendingRow::leavingAsksWhatToDoWithThePendingRow()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, stored);
    QFETCH(bool, leaves);
    StateAppFixture f({QStringLiteral("1")});
    // The box text is compared against the same TestSupport::local form when the window stays.
    typeInto(f, QStringLiteral("I.I.P. Aedes aegypti"), TestSupport::local(QStringLiteral("7.5")));
    QVERIFY(f.app->Data()->ADOQueryKavel->isEditing());

    // Queued before the click, because the question is shown while the click is handled.
    Dialogs::answerNext(answer);
    click(f, QStringLiteral("Sair do Sistema"));
    const QVector<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, QStringLiteral("yesNoCancel"));
    QCOMPARE(shown[0].title, QStringLiteral("Atenção!"));
    QCOMPARE(shown[0].text, QStringLiteral("Deseja gravar o registro ?"));
    // Yes is the default button, so accepting the dialog with Enter stores the row.
    QCOMPARE(shown[0].defaultButton, Dialogs::DefaultButton::Yes);
    QCOMPARE(f.sql(QStringLiteral("select IIP from Kavel")), stored ? QStringLiteral("7.5") : QStringLiteral("1.0"));
    QCOMPARE(f.window()->isVisible(), !leaves);
    // Staying keeps the row as typed, still to be stored or dropped.
    QCOMPARE(f.app->Data()->ADOQueryKavel->isEditing(), !leaves);
    if (!leaves)
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("I.I.P. Aedes aegypti"))->text(),
                 TestSupport::local(QStringLiteral("7.5")));
}

void TestStatePendingRow::leavingWithNothingPendingAsksNothing()
{
    StateAppFixture f({QStringLiteral("1")});
    // Closing with no edit in progress must neither ask anything nor keep the window open.
    f.window()->close();
    QCOMPARE(Dialogs::shown().size(), 0);
    QVERIFY(!f.window()->isVisible());
}

void TestStatePendingRow::aRowThatCannotBeStoredKeepsTheProgramOpen()
{
    StateAppFixture f({QStringLiteral("1")});
    typeInto(f, QStringLiteral("I.I.P. Aedes aegypti"), QStringLiteral("abc"));
    Dialogs::clearShownAndAnswers();
    // Answering Sim makes the window try to store the row, which fails on "abc".
    Dialogs::answerNext(true);
    f.window()->close(); // the window's own close button
    QVERIFY(hasDialog(QStringLiteral("yesNoCancel")));
    // That failed store is the only error, and it keeps the window visible with the row still
    // being edited.
    QCOMPARE(f.errors().size(), 1);
    QVERIFY(f.window()->isVisible());
    QVERIFY(f.app->Data()->ADOQueryKavel->isEditing());
    QCOMPARE(f.sql(QStringLiteral("select IIP from Kavel")), QStringLiteral("1.0"));
}

QTEST_MAIN(TestStatePendingRow)
#include "tst_statependingrow.moc"
