/*
 * Drives the sampling-plan window through its real widgets and checks both what the boxes show and
 * what lands in the tables (PlanoAmostral, Consolidado, DefinicaoQuart, Indices, Necessidades).
 * Each test builds an AppFixture from the registration row, then opens the plan window. Dialog
 * answers are queued with Dialogs::answerNext before the key or click that raises them, and
 * Dialogs::shown records what appeared. The stratum page fills the plan on Tab out of its count
 * boxes, and the neighbourhood page depends on a stratum already existing. The view window follows
 * the plan's current stratum.
 */
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/sampling/DefinicaoQuartPage.h"
#include "municipal/sampling/NeighbourhoodDelegate.h"
#include "municipal/sampling/PlanoAmostralPage.h"
#include "municipal/sampling/TFormVisualizarBairros.h"
#include "municipal/sampling/WorkingValues.h"
#include "tests/gui/AppFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>

using namespace MunicipalWindows;

using TestSupport::findByCaption;

namespace {

// One municipality row loaded into every fixture; the 'Recife' and 'Jan/2026' in it are what the
// plan report is later checked to contain.
const QString registration =
    QStringLiteral("insert into Cadastro values (2611606, 'Recife', 'PE', 520000, 'Jan/2026', '2026');");

// Reads a captioned box as a line edit or a plain text edit; for any other widget it returns a
// marker naming the caption, so a failing QCOMPARE shows which box was missing instead of an empty
// string.
QString text(QWidget *root, const QString &caption)
{
    QWidget *w = findByCaption(root, caption);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return QStringLiteral("<no box '%1'>").arg(caption);
}

// Replaces a line edit's contents by real key presses, so the widget's own editing signals fire as
// they would for a user. QVERIFY2 returns from this helper only, so the caller goes on after a
// missing box.
void typeInto(QWidget *root, const QString &caption, const QString &typed)
{
    auto *box = qobject_cast<QLineEdit *>(findByCaption(root, caption));
    QVERIFY2(box, qPrintable(caption));
    // Focus and selection first, so the typed text overwrites the old value rather than being
    // appended to it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typed);
}

} // namespace

class TestSampling : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; m_home stays alive for the whole run, and the print checks
    // expect documents under its Documents folder.
    void initTestCase()
    {
        // documents go into a folder of the test's own
        m_home = TestSupport::ownHome();
    }

    // Follows one stratum from plan to neighbourhood document to PDF report. The fixed seed makes
    // the drawn starting block come out as 4, so the block list and stored row can be compared
    // exactly.
    void planAndBlocksThroughThePages()
    {
        AppFixture f(registration);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->planPage()->setSeedSource([] { return 99999u; });
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        // Every control must carry a caption, since all lookups below go by caption.
        QCOMPARE(TestSupport::unnamedControls(work), QStringList());

        // A new stratum gets number 1 and puts focus on the dwelling count, so the keys that
        // follow go straight into that box.
        clickCaption(work, QStringLiteral("Novo Estrato"));
        QCOMPARE(text(work, QStringLiteral("Estrato :")), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), findByCaption(work, QStringLiteral("Número de imóveis no estrato :")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Leaving the dwelling count (10000) fills the sample size at once (431) and moves focus
        // on to the block count.
        QCOMPARE(text(work, QStringLiteral("Tamanho da amostra :")), QStringLiteral("431"));
        QCOMPARE(QApplication::focusWidget(),
                 findByCaption(work, QStringLiteral("Número de quarteirões no estrato :")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        // Queued before the Tab because leaving the block count raises an input dialog during the
        // key press.
        Dialogs::answerNext(QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        // 100 dwellings a block, 431 / (100 / 5) = 21.55 blocks, interval 100 / 22
        QCOMPARE(text(work, QStringLiteral("Estimativa de imóveis por quarteirão :")), QStringLiteral("100"));
        QCOMPARE(text(work, QStringLiteral("Quart. que comporão a amostra :")), QStringLiteral("22"));
        QCOMPARE(text(work, QStringLiteral("Intervalo de quarteirões :")),
                 TestSupport::local(QStringLiteral("4.54545")));
        QCOMPARE(text(work, QStringLiteral("Quarteirão inicial :")), QStringLiteral("4"));
        // After the plan is computed, focus returns to the stratum box.
        QCOMPARE(QApplication::focusWidget(), findByCaption(work, QStringLiteral("Estrato :")));
        // The sample size is stored as a real (431.0) while the starting block is an integer.
        QCOMPARE(f.sql(QStringLiteral(
                     "select Estrato, NumeroDeImoveisNoEstrato, TamanhoDaAmostra, QuartInicial from PlanoAmostral")),
                 QStringLiteral("1|10000|431.0|4"));
        // The consolidated row programmes as many dwellings as the sample size.
        QCOMPARE(f.sql(QStringLiteral("select Estrato, ImoveisProgramados from Consolidado")), QStringLiteral("1|431"));

        // the neighbourhood page
        work->parametersPages()->setCurrentWidget(work->blocksPage());
        // A new item takes the current stratum (1), so a stratum must already exist.
        clickCaption(work, QStringLiteral("Novo item"));
        QCOMPARE(text(work, QStringLiteral("Estrato :")), QStringLiteral("1"));
        typeInto(work, QStringLiteral("Item :"), QStringLiteral("1"));
        typeInto(work, QStringLiteral("Bairro :"), QStringLiteral("Centro"));
        typeInto(work, QStringLiteral("Quarteirões :"), QStringLiteral("10"));
        clickCaption(work, QStringLiteral("Cálculo"));
        // With 10 blocks in the neighbourhood and starting block 4, the list holds the blocks from
        // 4 within those 10, joined by two spaces, a dash and two spaces; that gives two blocks,
        // shown in the totals below.
        QCOMPARE(text(work, QStringLiteral("Quarteirões a serem trabalhados :")), QStringLiteral("4  -  8"));
        QCOMPARE(text(work, QStringLiteral("Total de quarteirões a inspecionar do Bairro :")), QStringLiteral("2"));
        QCOMPARE(text(work, QStringLiteral("Total de quarteirões a inspecionar no estrato :")), QStringLiteral("2"));
        QCOMPARE(text(work, QStringLiteral("Total de quarteirões que comporão a amostra :")), QStringLiteral("22"));
        QCOMPARE(text(work, QStringLiteral("Observação")), QStringLiteral("Quarteirões a trabalhar"));
        QCOMPARE(f.sql(QStringLiteral("select Estrato, Item, Bairro, QuarteiroesATrabalhar from DefinicaoQuart")),
                 QStringLiteral("1|1|Centro|4  -  8"));

        // the document of the current neighbourhood
        auto *print = findByCaption(work, QStringLiteral("Imprimir"));
        // Print stays disabled until a box is ticked, and ticking one box unticks the other, as
        // the next two clicks and the check show.
        QVERIFY(!print->isEnabled());
        clickCaption(work, QStringLiteral("Imprimir todos os bairros do estrato atual"));
        clickCaption(work, QStringLiteral("Imprimir o bairro atual"));
        QVERIFY(!qobject_cast<QCheckBox *>(
                     findByCaption(work, QStringLiteral("Imprimir todos os bairros do estrato atual")))
                     ->isChecked());
        // Cleared so the count below covers only this print.
        Dialogs::clearShownAndAnswers();
        clickCaption(work, QStringLiteral("Imprimir"));
        const auto shown = Dialogs::shown();
        // A successful print shows two entries: the desktop open request carrying the file path,
        // then a message that repeats that path.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].kind, QStringLiteral("desktop"));
        const QString path = shown[0].text;
        QVERIFY2(shown[1].text.contains(path), qPrintable(shown[1].text));
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_home->path()).filePath(QStringLiteral("Documents")));
        QVERIFY(QFileInfo(path).size() > 0);
        // After printing, both the button and the ticked box go back to their idle state.
        QVERIFY(!print->isEnabled());
        QVERIFY(
            !qobject_cast<QCheckBox *>(findByCaption(work, QStringLiteral("Imprimir o bairro atual")))->isChecked());
        // the desktop cannot open the document: one message says where it was written and
        // that no program opened it; the boxes show it was written
        clickCaption(work, QStringLiteral("Imprimir o bairro atual"));
        Dialogs::clearShownAndAnswers();
        Dialogs::answerNext(false); // no application opens it
        clickCaption(work, QStringLiteral("Imprimir"));
        // Even when opening fails, two entries appear and the file still exists with content; the
        // message names the path and says no program opened it.
        QCOMPARE(Dialogs::shown().size(), 2);
        QCOMPARE(Dialogs::shown().last().kind, QStringLiteral("message"));
        QVERIFY(Dialogs::shown().last().text.contains(Dialogs::shown().first().text));
        QVERIFY(Dialogs::shown().last().text.contains(QStringLiteral("Nenhum programa pôde abri-lo")));
        QVERIFY(QFileInfo(Dialogs::shown().first().text).size() > 0);
        QVERIFY(
            !qobject_cast<QCheckBox *>(findByCaption(work, QStringLiteral("Imprimir o bairro atual")))->isChecked());
        QVERIFY(!print->isEnabled());

        // with nothing ticked, no document
        clickCaption(work, QStringLiteral("Imprimir o bairro atual")); // tick
        clickCaption(work, QStringLiteral("Imprimir o bairro atual")); // untick
        Dialogs::clearShownAndAnswers();
        clickCaption(work, QStringLiteral("Imprimir"));
        QVERIFY(Dialogs::shown().isEmpty());
        QVERIFY(!print->isEnabled());

        // the plan report through its button
        work->parametersPages()->setCurrentIndex(0);
        const QString pdf = f.folder.file(QStringLiteral("plano.pdf"));
        Dialogs::answerNext(QStringLiteral("pdf"));
        Dialogs::answerNext(pdf);
        clickCaption(work, QStringLiteral("Relatório"));
        const QString report = TestSupport::pdfText(pdf);
        QVERIFY2(report.contains(QStringLiteral("Recife")) && report.contains(QStringLiteral("Jan/2026")),
                 qPrintable(report));
        // Either decimal separator is accepted, since the PDF text follows the locale.
        QVERIFY(report.contains(QStringLiteral("4,54545")) || report.contains(QStringLiteral("4.54545")));
    }

    // Stratum 1 planned through the page with the seed 99999 (start 4), then results typed.
    static void planStratumWithResults(AppFixture &f)
    {
        TFormDadosGerais *work = f.app->FormDadosGerais();
        // every new draw takes another seed
        work->planPage()->setSeedSource([seed = 99999u]() mutable { return seed++; });
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        clickCaption(work, QStringLiteral("Novo Estrato"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
        Dialogs::answerNext(QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(text(work, QStringLiteral("Quarteirão inicial :")), QStringLiteral("4"));
        // Simulates typed results, so re-planning the stratum has something to erase and the
        // prompt about Consolidado applies.
        f.sql(QStringLiteral("update Consolidado set ImoveisInspecionados = 400"));
        // Leaves the dialog log empty, so the caller sees only the dialogs it raises itself.
        Dialogs::clearShownAndAnswers();
    }

    // Text snapshot of the plan row and of all results tables, compared before and after an action
    // to prove nothing changed.
    static QString planAndResults(const AppFixture &f)
    {
        return f.sql(QStringLiteral(
            "select Estrato, EstimativaDeImoveisPorQuart, QuartQueComporaoAmostra, IntervaloDeQuart, QuartInicial "
            "from PlanoAmostral; select * from Consolidado; select * from Indices; select * from Necessidades"));
    }

    // One row per button. "a move" uses the last-stratum move, which also takes focus away from
    // the edited box.
    void buttonsLeaveTheBlockPlanAlone_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Novo Estrato") << "Novo Estrato";
        QTest::newRow("Relatório") << "Relatório";
        QTest::newRow("a move") << "Último estrato";
        QTest::newRow("Excluir") << "Excluir";
    }

    void buttonsLeaveTheBlockPlanAlone()
    {
        QFETCH(QString, button);
        AppFixture f(registration);
        planStratumWithResults(f);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        const QString before = planAndResults(f);
        QWidget *blocks = findByCaption(work, QStringLiteral("Número de quarteirões no estrato :"));
        // The block count is edited to 120 but never left by Tab, so the re-plan that Tab triggers
        // must not happen.
        typeInto(work, QStringLiteral("Número de quarteirões no estrato :"), QStringLiteral("120"));
        // a click on a button leaves the focus in the box: no block plan runs
        clickCaption(work, button);
        // Focus stays in the block box for every button except Novo Estrato, which moves focus to
        // its own first box.
        QCOMPARE(QApplication::focusWidget() == blocks, button != QLatin1String("Novo Estrato"));
        // Only save or delete prompts and a "choose" dialog are allowed; the prompt about erasing
        // Consolidado results must never appear.
        for (const Dialogs::Shown &shown : Dialogs::shown())
            QVERIFY2(shown.text == QLatin1String("Deseja gravar o registro ?")
                         || shown.text == QLatin1String("Deletar este registro?") || shown.kind == "choose",
                     qPrintable(shown.text));
        // The stored plan and the typed results are identical even though the box now shows 120.
        QCOMPARE(planAndResults(f), before);
        if (button == QLatin1String("Novo Estrato"))
            QCOMPARE(text(work, QStringLiteral("Estrato :")), QStringLiteral("2"));
    }

    void tabbingThroughUnchangedBlocksKeepsThePlan()
    {
        AppFixture f(registration);
        planStratumWithResults(f);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        const QString before = planAndResults(f);
        QWidget *blocks = findByCaption(work, QStringLiteral("Número de quarteirões no estrato :"));
        // through both boxes without a change: nothing is asked, nothing changes
        findByCaption(work, QStringLiteral("Número de imóveis no estrato :"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), blocks);
        QTest::keyClick(blocks, Qt::Key_Tab);
        // value(0) yields an empty text when nothing was shown, so the failure message is safe to
        // build either way.
        QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(Dialogs::shown().value(0).text));
        QCOMPARE(planAndResults(f), before);
        QCOMPARE(text(work, QStringLiteral("Quarteirão inicial :")), QStringLiteral("4"));

        // a changed count asks first; "Não" keeps everything and shows the stored count again
        typeInto(work, QStringLiteral("Número de quarteirões no estrato :"), QStringLiteral("120"));
        Dialogs::answerNext(false);
        QTest::keyClick(blocks, Qt::Key_Tab);
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().last().text,
                 QStringLiteral("Os resultados digitados em Consolidado serão apagados. Deseja continuar?"));
        // Refusing restores the stored count, 100, in the box, not the typed 120.
        QCOMPARE(text(work, QStringLiteral("Número de quarteirões no estrato :")), QStringLiteral("100"));
        QCOMPARE(planAndResults(f), before);

        // "Sim" plans the stratum anew
        typeInto(work, QStringLiteral("Número de quarteirões no estrato :"), QStringLiteral("120"));
        Dialogs::answerNext(true);
        // The second answer goes to the input dialog that the new plan raises, just as in the
        // first plan.
        Dialogs::answerNext(QStringLiteral("2"));
        QTest::keyClick(blocks, Qt::Key_Tab);
        // Re-planning with 120 blocks stores the new count and estimate, and quote() shows the
        // typed 400 inspected dwellings became NULL.
        QCOMPARE(f.sql(QStringLiteral("select NumeroDeQuarteiroesNoEstrato, EstimativaDeImoveisPorQuart from "
                                      "PlanoAmostral; select quote(ImoveisInspecionados) from Consolidado")),
                 QStringLiteral("120|84.0\nNULL"));
    }

    // Uses a real QInputDialog instead of a queued answer, to check its title, its label and the
    // value it stores.
    void realNeighbourhoodQuestion()
    {
        AppFixture f(registration);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        clickCaption(work, QStringLiteral("Novo Estrato"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
        // Scripting is off only around the Tab that raises the dialog, and it is turned back on
        // right after.
        Dialogs::setScripted(false);
        QString title;
        QString label;
        // The handler ignores any modal that is not an input dialog by returning false. It types 4
        // and presses Return, so the dialog closes through its own accept path.
        TestSupport::whenModal([&](QWidget *w) {
            auto *input = qobject_cast<QInputDialog *>(w);
            if (!input)
                return false;
            title = input->windowTitle();
            label = input->labelText();
            QTest::keyClicks(input->findChild<QLineEdit *>(), QStringLiteral("4"));
            QTest::keyClick(input->findChild<QLineEdit *>(), Qt::Key_Return);
            return true;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Dialogs::setScripted(true);
        QCOMPARE(title, QStringLiteral("Obrigatório"));
        QCOMPARE(label, QStringLiteral("Informe o número de bairros a serem computados neste estrato"));
        // The typed answer is kept as text in WorkingValues.
        QCOMPARE(work->findChild<WorkingValues *>()->BairrosAnunciados, QStringLiteral("4"));
        QCOMPARE(f.sql(QStringLiteral("select Estrato, ImoveisProgramados from Consolidado")), QStringLiteral("1|231"));
    }

    // Three strata rows let all four move buttons reach every state. The flag string reads first,
    // previous, next, last.
    void strataMovesEnableEachOther()
    {
        AppFixture f(registration
                     + QStringLiteral("insert into PlanoAmostral (CodigoMunicipio, Estrato) values "
                                      "(2611606, 1), (2611606, 2), (2611606, 3);"));
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        const QStringList hints = {QStringLiteral("Primeiro estrato"), QStringLiteral("Estrato anterior"),
                                   QStringLiteral("Próximo estrato"), QStringLiteral("Último estrato")};
        const auto enabled = [&] {
            QString flags;
            for (const QString &h : hints)
                flags += findByCaption(work, h)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return flags;
        };
        clickCaption(work, hints[3]);
        // On the last row the forward moves go off: "1100".
        QCOMPARE(enabled(), QStringLiteral("1100"));
        QCOMPARE(text(work, QStringLiteral("Estrato :")), QStringLiteral("3"));
        clickCaption(work, hints[1]);
        QCOMPARE(enabled(), QStringLiteral("1111"));
        clickCaption(work, hints[1]);
        // The second "previous" reaches row 1, yet all stay enabled; only the third, failing move
        // hits the beginning and turns off first and previous.
        QCOMPARE(enabled(), QStringLiteral("1111")); // on the first row, the beginning not yet hit
        clickCaption(work, hints[1]);
        QCOMPARE(enabled(), QStringLiteral("0011"));
        clickCaption(work, hints[2]);
        QCOMPARE(enabled(), QStringLiteral("1111"));
        QCOMPARE(text(work, QStringLiteral("Estrato :")), QStringLiteral("2"));
        clickCaption(work, hints[0]);
        QCOMPARE(enabled(), QStringLiteral("0011"));
    }

    // Stratum 1 gets three items and stratum 2 one. The middle item of stratum 1 has a long block
    // list, to test row colour and wrapping.
    void neighbourhoodView()
    {
        const QString longList =
            QStringLiteral("1  -  4  -  7  -  10  -  13  -  16  -  19  -  22  -  25  -  28  -  31  -  34  -  "
                           "37  -  40  -  43  -  46  -  49  -  52  -  55  -  58  -  61  -  64");
        AppFixture f(
            registration
            + QStringLiteral("insert into PlanoAmostral (CodigoMunicipio, Estrato) values (2611606, 1), (2611606, 2);"
                             "insert into Consolidado (Estrato) values (1), (2);"
                             "insert into DefinicaoQuart (Estrato, Item, Bairro, QuarteiroesATrabalhar) values "
                             "(1, 1, 'Centro', '1  -  3'), (1, 2, 'Várzea', '%1'), (1, 3, 'Graças', '2'),"
                             "(2, 1, 'Boa Vista', '5  -  9');")
                  .arg(longList));
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        work->parametersPages()->setCurrentIndex(1);
        clickCaption(work, QStringLiteral("Visualizar total de bairros"));
        TFormVisualizarBairros *view = f.app->FormVisualizarBairros();
        QVERIFY(view->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QCOMPARE(view->windowTitle(), QStringLiteral("Visualização do total de bairros que compõe os estratos"));
        QCOMPARE(TestSupport::unnamedControls(view), QStringList());
        DataGrid *grid = view->grid();
        // The grid shows only the current stratum's items, 3 of them.
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Quarteiroes a trabalhar"));

        // the even record is painted light blue; the long list wraps in its cell
        view->resize(500, 400);
        // Lets the resize settle before columns are set and the viewport is grabbed.
        QTest::qWait(20);
        // A narrow first column forces the long list to wrap.
        grid->setColumnWidth(0, 120);
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect second = grid->visualRect(grid->model()->index(1, 0));
        // Row index 1, the long-list item, is the even record and must be painted with the
        // delegate's colour. Row 2 must not be.
        QCOMPARE(QColor(shot.pixel(second.left() + 2, second.top() + 2)), NeighbourhoodDelegate::evenRowColour());
        const QRect first = grid->visualRect(grid->model()->index(2, 0));
        QVERIFY(QColor(shot.pixel(first.left() + 2, first.top() + 2)) != NeighbourhoodDelegate::evenRowColour());
        // Wrapping is judged by height: the long row is at least twice the one-line row.
        QVERIFY2(grid->rowHeight(1) >= 2 * grid->rowHeight(2), "the long block list did not wrap");

        // choosing another stratum shows its items and leaves the plan where it was
        auto *chooser = qobject_cast<QComboBox *>(findByCaption(view, QStringLiteral("Selecionar um estrato :")));
        QCOMPARE(chooser->count(), 2);
        chooser->setFocus();
        // Typing "2" selects stratum 2 in the chooser. The grid then shows its single item, while
        // the plan table stays on stratum 1.
        QTest::keyClicks(chooser, QStringLiteral("2"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Boa Vista"));
        QCOMPARE(f.app->DataModule1()->ADOTablePlanoAmostral->asText(QStringLiteral("Estrato")), QStringLiteral("1"));

        // closing links the items to the current stratum again
        clickCaption(view, QStringLiteral("Fechar"));
        QVERIFY(!view->isVisible());
        // After closing, the items table again follows the plan's current stratum: 3 rows for
        // stratum 1, then 1 row once the plan moves to stratum 2.
        QCOMPARE(f.app->DataModule1()->ADOTableDefQuart->recordCount(), 3);
        f.app->DataModule1()->ADOTablePlanoAmostral->next();
        QCOMPARE(f.app->DataModule1()->ADOTableDefQuart->recordCount(), 1);

        // the view's moves go over the plan's strata and the grid follows
        view->show();
        // The view's own move buttons drive the plan's strata, and the grid row count follows
        // them.
        clickCaption(view, QStringLiteral("Primeiro estrato"));
        QCOMPARE(grid->model()->rowCount(), 3);
        clickCaption(view, QStringLiteral("Próximo estrato"));
        QCOMPARE(grid->model()->rowCount(), 1);
    }

private:
    // Temporary home folder owned by the test object; it lives until the test object is destroyed.
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_MAIN(TestSampling)
#include "tst_sampling.moc"
