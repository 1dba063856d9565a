/*
 * Opens the work window on its "Consolidado" tab over a seeded database and checks the data-entry
 * grid, the computed indices, the chooser filters, the report and the buttons that open other
 * windows, all by typing and clicking. open() builds the fixture with one registration and two
 * strata (200 and 220 dwellings programmed), clicks "Entrar" and brings the tab forward, recording
 * the work window in m_work for the test that follows. type() sends each character to whatever
 * widget has focus, so grid editors opened by the keys receive the text that comes after them.
 * Results are read back both from the tables through f->sql and from the widgets, and they must
 * agree.
 */
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/results/ConsolidadoDelegate.h"
#include "municipal/results/EntradaDeDadosPage.h"
#include "municipal/results/IndicesPage.h"
#include "municipal/results/TFormEstatistica.h"
#include "municipal/sampling/TFormVisualizarBairros.h"
#include "tests/gui/AppFixture.h"
#include "tests/support/ReportAnswers.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>

using namespace MunicipalWindows;

using TestSupport::findByCaption;
using TestSupport::local;

// The tab "Consolidado" of the work window, typed into and clicked as a user does.
class TestConsolidado : public QObject
{
    Q_OBJECT

private slots:
    void typedCountsGiveTheIndices();
    void refusedCountIsReported();
    void choosersFilterAndCount();
    void statisticsButtonOpensTheStatistics();
    void reportOfTheTypedCounts();

private:
    std::unique_ptr<AppFixture> open();
    static void type(const QString &keys);
    static QString lineText(QWidget *root, const QString &caption);

    // Set by open() and used for the rest of that test; it belongs to the fixture open() returns,
    // so it is only valid while that fixture is alive.
    TFormDadosGerais *m_work = nullptr;
};

std::unique_ptr<AppFixture> TestConsolidado::open()
{
    // The Consolidado and Indices rows give strata 1 and 2 with 200 and 220 dwellings programmed,
    // the figures every later total and loss is worked out from.
    auto f = std::make_unique<AppFixture>(
        QStringLiteral("insert into Cadastro values (2611606, 'Recife', 'PE', 520000, 'Jan/2026', '2026');"
                       "insert into Consolidado (Estrato, ImoveisProgramados) values (1, 200), (2, 220);"
                       "insert into Indices (Estrato, ImoveisProgramados) values (1, 200), (2, 220);"));
    f->app->FormPrincipal()->show();
    clickCaption(f->app->FormPrincipal(), QStringLiteral("Entrar"));
    m_work = f->app->FormDadosGerais();
    auto *outer = m_work->findChild<QTabWidget *>();
    for (int i = 0; i < outer->count(); ++i)
        if (outer->tabText(i).remove(QLatin1Char('&')) == QLatin1String("Consolidado"))
            outer->setCurrentIndex(i);
    // A null return makes the caller's QVERIFY(f) fail instead of the test working on a window
    // that was never exposed.
    if (!QTest::qWaitForWindowExposed(m_work))
        return nullptr;
    return f;
}

void TestConsolidado::type(const QString &keys)
{
    // Each key goes to the current focus widget because the grid opens and closes cell editors as
    // keys arrive, so the target changes while the text is being typed.
    for (const QChar c : keys) {
        // Tab and newline become real Tab and Return keys, since keyClicks would send them as
        // text.
        if (c == QLatin1Char('\t'))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (c == QLatin1Char('\n')) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents(); // the editor stores its text once the key is handled
        } else
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
}

QString TestConsolidado::lineText(QWidget *root, const QString &caption)
{
    auto *box = qobject_cast<QLineEdit *>(findByCaption(root, caption));
    // A missing box gives a text naming the caption, so a failed comparison shows which box was
    // not found.
    return box ? box->text() : QStringLiteral("<no box '%1'>").arg(caption);
}

void TestConsolidado::typedCountsGiveTheIndices()
{
    auto f = open();
    QVERIFY(f);
    EntradaDeDadosPage *entry = m_work->entryPage();
    DataGrid *grid = entry->DBGrid1();
    QVERIFY(grid->isVisible());
    QCOMPARE(TestSupport::unnamedControls(m_work), QStringList());
    QStringList headings;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        headings << grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headings, QStringList({"Estrato", "Prog.", "Insp.", "TB", "Outros", "Total", "TB", "Outros", "Total", "A1",
                                    "A2", "B", "C", "D1", "D2", "E", "Total", "Critica", "Total"}));
    QStringList groups;
    for (QLabel *label : entry->findChildren<QLabel *>()) {
        groups << label->text();
        // "Ae. aegypti" stands over its three columns.
        if (label->text() == QLatin1String("Ae. aegypti")) {
            // The label's left and right edges must line up, within one pixel, with the left edge
            // of column 3 and the right edge of column 5 (TB, Outros, Total), and the label must
            // sit above the cells.
            const QRect first = grid->visualRect(grid->model()->index(0, 3));
            const QRect last = grid->visualRect(grid->model()->index(0, 5));
            const QPoint left = grid->viewport()->mapTo(entry, first.topLeft());
            const QPoint right = grid->viewport()->mapTo(entry, last.topRight());
            const QRect span(label->mapTo(entry, QPoint(0, 0)), label->size());
            QVERIFY2(qAbs(span.left() - left.x()) <= 1 && qAbs(span.right() - right.x()) <= 1,
                     qPrintable(QStringLiteral("%1..%2 over %3..%4")
                                    .arg(span.left())
                                    .arg(span.right())
                                    .arg(left.x())
                                    .arg(right.x())));
            QVERIFY(span.bottom() < left.y());
        }
    }
    for (const char *g :
         {"Imóveis", "Ae. aegypti", "Ae. albopictus", "Tipos de recipientes para Ae. aegypti", "A", "D", "Recipientes",
          "Ae. alb.", "Frequência numérica de  criadouros de Ae. aegypti em todos os estratos"})
        QVERIFY2(groups.contains(QString::fromUtf8(g)) || findByCaption(entry, QString::fromUtf8(g)), g);

    // Qt's own checks of both grid models while the user types and calculates.
    QAbstractItemModelTester entryModel(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester indicesModel(m_work->indicesPage()->DBGrid2()->model(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Stratum 1 from "Insp.": 200 inspected, 3 TB and 2 others, containers A1 1, B 3, E 2.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    // Starting at column 2 (Insp.), each Tab moves one column: 200 goes to Insp., 3 to TB, 2 to
    // Outros, five Tabs reach A1 for 1, two reach B for 3 and four reach E for 2.
    type(QStringLiteral("200\t3\t2\t\t\t\t\t1\t\t3\t\t\t\t2\t"));
    // Stratum 2, typed with Enter: the same dwellings with only 4 containers.
    grid->setCurrentIndex(grid->model()->index(1, 2));
    // Moving to the second row has already stored the first row: the table holds 200 inspected and
    // 2 containers in E.
    QCOMPARE(f->sql(QStringLiteral("select ImoveisInspecionados, DepositoAegE from Consolidado where Estrato = 1")),
             QStringLiteral("200|2"));
    // Return moves along the columns just as Tab does, so this row gets the same counts except
    // that E is left empty.
    type(QStringLiteral("200\n3\n2\n\n\n\n\n1\n\n3\n"));
    clickCaption(entry, QStringLiteral("Cálculo"));
    QCOMPARE(Dialogs::shown().size(), 0);

    // The aegypti container total is the sum of its classes: 1+3+2 = 6 for stratum 1 and 1+3 = 4
    // for stratum 2, and the test expects "Verifique !" in the check column for stratum 2.
    QCOMPARE(f->sql(QStringLiteral("select Estrato, ImoveisInspecionados, ImoveisComAegTB, ImoveisComAegOutros, "
                                   "DepositoAegA1, DepositoAegB, DepositoAegE, DepositoAegTotal, trim(Critica) "
                                   "from Consolidado")),
             QStringLiteral("1|200|3|2|1|3|2|6|OK !\n2|200|3|2|1|3||4|Verifique !"));
    // The expected values match these workings: IIP (3+2)/200 = 2.5%; IB 6/200 = 3.0% and 4/200 =
    // 2.0%; loss (220-200)/220 = 9.1% and 0.0% for 200 of 200; class shares A1 1/6 = 16.7, B 3/6 =
    // 50.0, E 2/6 = 33.3 and 1/4 = 25.0, 3/4 = 75.0 for stratum 2.
    QCOMPARE(f->sql(QStringLiteral("select Estrato, IIPaeg, IBaeg, PerdaNaAmostra, A1, B, E from Indices")),
             QStringLiteral("1|2.5|3.0|0.0|16.7|50.0|33.3\n2|2.5|2.0|9.1|25.0|75.0|0.0"));
    QCOMPARE(lineText(entry, QStringLiteral("Total de estratos :")), QStringLiteral("2"));
    // 200 + 220 programmed makes 420, and 200 + 200 inspected makes 400; B is 3 + 3 = 6, and the
    // total of containers is 6 + 4 = 10.
    QCOMPARE(lineText(entry, QStringLiteral("Total de imóveis programados :")), QStringLiteral("420"));
    QCOMPARE(lineText(entry, QStringLiteral("Total de imóveis inspecionados :")), QStringLiteral("400"));
    QCOMPARE(lineText(entry, QStringLiteral("B")), QStringLiteral("6"));
    QCOMPARE(lineText(entry, QStringLiteral("Total")), QStringLiteral("10"));

    // The cells as drawn: totals on teal, the verdict of stratum 2 in bold red.
    auto *delegate = qobject_cast<ConsolidadoDelegate *>(grid->itemDelegate());
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.font = grid->font();
    // Column 17 holds the check text: the delegate must make the "Verifique !" of row 1 bold and
    // pure red, and leave the "OK !" of row 0 not bold.
    delegate->DBGrid1DrawColumnCell(option, grid->model()->index(1, 17));
    QVERIFY(option.font.bold());
    QCOMPARE(option.palette.color(QPalette::Text), QColor(255, 0, 0));
    QStyleOptionViewItem okOption;
    okOption.font = grid->font();
    delegate->DBGrid1DrawColumnCell(okOption, grid->model()->index(0, 17));
    QVERIFY(!okOption.font.bold());
    // The current cell is moved to column 0 so that no selection highlight covers the cells whose
    // colors are read from the grabbed image.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const QImage image = grid->viewport()->grab().toImage();
    const QRect total = grid->visualRect(grid->model()->index(1, 5));
    // The pixel is taken 2 pixels inside the cell's left edge, away from the text; the Total cell
    // of row 1 must be (0,128,128) and the plain TB cell (192,220,192).
    QCOMPARE(QColor(image.pixel(total.left() + 2, total.center().y())), QColor(0, 128, 128));
    const QRect plain = grid->visualRect(grid->model()->index(1, 3));
    QCOMPARE(QColor(image.pixel(plain.left() + 2, plain.center().y())), QColor(192, 220, 192));

    // The page "Índices" shows what was stored, under the shares of the classes.
    auto *inner = qobject_cast<QTabWidget *>(entry->parentWidget()->parentWidget());
    QVERIFY(inner);
    inner->setCurrentWidget(m_work->indicesPage());
    IndicesPage *indices = m_work->indicesPage();
    QCOMPARE(indices->DBGrid2()->model()->rowCount(), 2);
    // Column 7 of stratum 2 shows the 9.1 loss, written in the locale's number format.
    QCOMPARE(indices->DBGrid2()->model()->index(1, 7).data().toString(), local(QStringLiteral("9.1")));
    QCOMPARE(indices->DBGrid2()->model()->index(0, 8).data().toString(), local(QStringLiteral("2.5")));
    // Over both strata B holds 6 of the 10 containers, which gives 60, and A1 holds 2 of the 10,
    // which gives 20.
    QCOMPARE(lineText(indices, QStringLiteral("B")), local(QStringLiteral("60")));
    QCOMPARE(lineText(indices, QStringLiteral("A1")), local(QStringLiteral("20")));
}

void TestConsolidado::refusedCountIsReported()
{
    auto f = open();
    QVERIFY(f);
    DataGrid *grid = m_work->entryPage()->DBGrid1();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    // With a comma, 2,5 is not a whole number and the field refuses it when Tab tries to leave the
    // cell.
    type(QStringLiteral("2,5\t"));
    QCOMPARE(Dialogs::shown().size(), 1);
    QCOMPARE(Dialogs::shown().first().text,
             QStringLiteral("'2,5' is not a valid integer value for field 'ImoveisInspecionados'"));
    // The grid stays on column 2 with its editor open and the refused text kept, so the user can
    // fix it in place.
    QCOMPARE(grid->currentIndex().column(), 2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("2,5"));
    // "Cálculo" with the refused text still in its cell: nothing computed, and
    // the message is not shown twice for one click.
    Dialogs::clearShownAndAnswers();
    clickCaption(m_work->entryPage(), QStringLiteral("Cálculo"));
    // Exactly one message: the refusal raised by "Cálculo" must not also repeat the error already
    // shown for the cell.
    QCOMPARE(Dialogs::shown().size(), 1);
    // An empty TotaisDoConsolidado shows that the calculation did not run while the refused text
    // was in the cell.
    QCOMPARE(f->sql(QStringLiteral("select count(*) from TotaisDoConsolidado")), QStringLiteral("0"));
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("2,5"));
    editor->selectAll();
    type(QStringLiteral("25\t"));
    QCOMPARE(grid->currentIndex().column(), 3);
    clickCaption(m_work->entryPage(), QStringLiteral("Cálculo"));
    QCOMPARE(f->sql(QStringLiteral("select ImoveisInspecionados from Consolidado where Estrato = 1")),
             QStringLiteral("25"));
}

void TestConsolidado::choosersFilterAndCount()
{
    auto f = open();
    QVERIFY(f);
    // The IIP values put 0.9 and 1.0, and also 3.9 and 4.0, on each side of a class boundary; IB
    // does the same with 0 and 2, and 4.
    f->sql(QStringLiteral("delete from Indices; insert into Indices (Estrato, IIPaeg, IBaeg) values (1, 0.0, 5), "
                          "(2, 0.9, 0), (3, 1.0, 2), (4, 3.9, 101), (5, 4.0, 4), (6, 12.5, 9);"));
    // The later counts and row lists expect the six rows written straight into the table here, so
    // the page's query is brought up to date with them before anything is chosen.
    f->app->DataModule1()->ADOQueryIndices->postAndReread();
    auto *inner = qobject_cast<QTabWidget *>(m_work->indicesPage()->parentWidget()->parentWidget());
    inner->setCurrentWidget(m_work->indicesPage());
    IndicesPage *page = m_work->indicesPage();
    auto *iip =
        qobject_cast<QComboBox *>(findByCaption(page, QStringLiteral("N° de estratos para cada faixa de IIP :")));
    auto *ib = qobject_cast<QComboBox *>(findByCaption(page, QStringLiteral("N° de estratos para cada faixa de IB :")));
    QVERIFY(iip && ib);
    QCOMPARE(iip->currentText(), QStringLiteral("Selecionar uma consulta"));
    QCOMPARE(ib->currentText(), QStringLiteral("Selecionar uma consulta"));
    const auto choose = [](QComboBox *combo, const QString &text) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    };
    const auto count = [&](QComboBox *combo) {
        // Reads the "N° de estratos" box sitting next to the given chooser, so each chooser's
        // count is read separately.
        return lineText(combo->parentWidget(), QStringLiteral("N° de estratos"));
    };
    const auto listed = [&] {
        QStringList strata;
        QAbstractItemModel *model = page->DBGrid2()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            strata << model->index(r, 0).data().toString();
        return strata.join(QLatin1Char(' '));
    };
    // IIP 1.0 (stratum 3) and 3.9 (stratum 4) fall in the middle class, and 0.9 does not, giving
    // 2.
    choose(iip, QStringLiteral("1% =< IIP <= 3,9%"));
    QCOMPARE(count(iip), QStringLiteral("2"));
    QCOMPARE(listed(), QStringLiteral("3 4"));
    choose(iip, QStringLiteral("IIP >= 4%"));
    QCOMPARE(count(iip), QStringLiteral("2"));
    QCOMPARE(listed(), QStringLiteral("5 6"));
    // IB 5, 101, 4 and 9 are 4 or more, so strata 1, 4, 5 and 6 are listed; only stratum 3 (IB 2)
    // is between 1 and 3.9, and only stratum 2 (IB 0) is between 0 and 0.9.
    choose(ib, QStringLiteral("IB >= 4%"));
    QCOMPARE(count(ib), QStringLiteral("4"));
    QCOMPARE(listed(), QStringLiteral("1 4 5 6"));
    QCOMPARE(count(iip), QStringLiteral("2")); // the other chooser keeps its number
    choose(ib, QStringLiteral("1% =< IB <= 3,9%"));
    QCOMPARE(count(ib), QStringLiteral("1"));
    choose(ib, QStringLiteral("0% =< IB <= 0,9%"));
    QCOMPARE(listed(), QStringLiteral("2"));
    iip->setCurrentIndex(iip->findText(QStringLiteral("Todos os registros")));
    // setCurrentIndex called from code does not emit activated, so the signal is emitted by hand
    // to run the chooser's handler; all 6 strata are then counted.
    emit iip->activated(iip->currentIndex());
    QCOMPARE(count(iip), QStringLiteral("6"));
    QCOMPARE(Dialogs::shown().size(), 0);
}

void TestConsolidado::statisticsButtonOpensTheStatistics()
{
    auto f = open();
    QVERIFY(f);
    clickCaption(m_work->entryPage(), QStringLiteral("Visualizar Bairros"));
    QVERIFY(f->app->FormVisualizarBairros()->isVisible());
    IndicesPage *page = m_work->indicesPage();
    auto *inner = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    inner->setCurrentWidget(page);
    QVERIFY(findByCaption(page, QStringLiteral("Relatório"))->isEnabled());
    QVERIFY(!f->app->FormEstatistica()->isVisible());
    clickCaption(page, QStringLiteral("Estatística"));
    QVERIFY(f->app->FormEstatistica()->isVisible());
    QCOMPARE(Dialogs::shown().size(), 0);
}

void TestConsolidado::reportOfTheTypedCounts()
{
    auto f = open();
    QVERIFY(f);
    DataGrid *grid = m_work->entryPage()->DBGrid1();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 2));
    type(QStringLiteral("187\t"));
    // The report is written to this file inside the fixture's folder and its text is read back
    // from the same file.
    const QString pdf = f->folder.file(QStringLiteral("consolidado.pdf"));
    // The PDF file is given before the click because the report is produced during the click
    // itself.
    TestSupport::answerPdfFile(pdf);
    clickCaption(m_work->entryPage(), QStringLiteral("Relatório"));
    const QString text = TestSupport::pdfText(pdf);
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral(R"(Recife\s+PE\s+Jan/2026\s+Consolidação\s+de\s+dados)"))),
             qPrintable(text));
    // Stratum 2's line must show its 220 programmed and the 187 just typed, so the report uses the
    // value from the grid and not the empty value seeded in the table.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral(R"(\n\s*2\s+220\s+187\s*\n)"))), qPrintable(text));
}

QTEST_MAIN(TestConsolidado)
#include "tst_consolidado.moc"
