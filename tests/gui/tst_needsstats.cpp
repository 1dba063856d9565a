/*
 * Tests three parts of the work window: the needs planning page, its calculator window, and the
 * statistics window. The checks cover shown figures, stored rows, colours, keyboard order and
 * printed PDF text. The helpers find line edits by caption, by label buddy or inside a titled
 * group, and type by selecting a box's text and replacing it. The needs page's edits appear in the
 * Necessidades table once the page is left, so the tests switch tabs before querying with f.sql.
 * Reports print to a PDF whose path is scripted with TestSupport::answerPdfFile and is then read
 * back as text.
 */
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/needs/NecessidadesPage.h"
#include "municipal/needs/TFormCalcNecessidades.h"
#include "municipal/results/TFormEstatistica.h"
#include "tests/gui/AppFixture.h"
#include "tests/support/ReportAnswers.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace MunicipalWindows;

using TestSupport::findByCaption;
using TestSupport::local;

namespace {

// The registration row shared by every slot; the statistics labels and the proposed PDF names
// expect Recife and PE from it.
const QString registration =
    QStringLiteral("insert into Cadastro values (2611606, 'Recife', 'PE', 520000, 'Jan/2026', '2026');");

QLineEdit *box(QWidget *root, const QString &caption)
{
    return qobject_cast<QLineEdit *>(findByCaption(root, caption));
}

// Returns a marker naming the caption when no box matches. A missing box then fails the comparison
// with a readable value instead of dereferencing null.
QString text(QWidget *root, const QString &caption)
{
    QLineEdit *b = box(root, caption);
    return b ? b->text() : QStringLiteral("<no box '%1'>").arg(caption);
}

// Focuses the box and selects all of its text, so the typed keys replace what was there.
void typeInto(QWidget *root, const QString &caption, const QString &typed)
{
    QLineEdit *b = box(root, caption);
    QVERIFY2(b, qPrintable(caption));
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, typed);
}

// The box a label with this text names; for a box that shares its caption
// with the group around it.
QLineEdit *labelled(QWidget *root, const QString &caption)
{
    // Matches the exact label text and returns the buddy of the first such label that is a line
    // edit, or null.
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->text() == caption)
            if (auto *box = qobject_cast<QLineEdit *>(label->buddy()))
                return box;
    return nullptr;
}

// Returns the first group box whose title matches exactly, or null.
QGroupBox *group(QWidget *root, const QString &title)
{
    for (QGroupBox *g : root->findChildren<QGroupBox *>())
        if (g->title() == title)
            return g;
    return nullptr;
}

// Text of the last recorded dialog, or empty when none was shown.
QString lastShown()
{
    const auto shown = Dialogs::shown();
    return shown.isEmpty() ? QString() : shown.last().text;
}

// The eight computed figures, in the order of the expected values later compared with them.
const QStringList calculated = {
    "Dias previstos",      "Servidores necessários", "Supervisores necessários", "Rendimento tubito/hora/técnico",
    "Tubitos dia/técnico", "Técnicos necessários",   "Boletin diário campo/Lab", "Número de tubitos"};

} // namespace

class TestNeedsStats : public QObject
{
    Q_OBJECT

private slots:
    void needsPageWithItsCalculator()
    {
        AppFixture f(registration
                     + QStringLiteral("insert into Necessidades (CodigoMunicipio, QuantEstratosALevantar, "
                                      "SomaDosImoveisATrabalhar) values (2611606, 3, 1000);"));
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        NecessidadesPage *page = work->needsPage();
        // A QTabWidget keeps its pages inside an internal stacked widget, so the tab widget is the
        // page's grandparent.
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(tabs->indexOf(page)).remove(QLatin1Char('&')),
                 QStringLiteral("Planejamento de necessidades"));
        tabs->setCurrentWidget(page);
        QVERIFY(group(page, QStringLiteral("Recursos para execução das atividades")));
        QCOMPARE(TestSupport::unnamedControls(work), QStringList());
        // The focus starts on the first plan figure of the page.
        QCOMPARE(QApplication::focusWidget(), findByCaption(page, QStringLiteral("Quantidade de estratos a levantar")));
        QCOMPARE(text(page, QStringLiteral("Soma dos imóveis a trabalhar")), QStringLiteral("1000"));

        // only the four inputs take the Tab key, in the order of the table
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // From there Tab visits only these four inputs, in this order; each is typed into before
        // the next Tab.
        for (const auto &[caption, typed] :
             {std::pair{"Rendimento imóveis/homem/dia", "20"}, std::pair{"Exame larva/hora/técnico", "30"},
              std::pair{"Média larvas/tubito", "3"}, std::pair{"Horas de trabalho", "8"}}) {
            QCOMPARE(QApplication::focusWidget(), findByCaption(page, QString::fromUtf8(caption)));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The computed boxes are read-only and take the focus by click only, which is why Tab
        // skips them.
        for (const QString &caption : calculated)
            QVERIFY2(box(page, caption)->isReadOnly() && box(page, caption)->focusPolicy() == Qt::ClickFocus,
                     qPrintable(caption));
        // plan figures light green, inputs white, computed figures grey
        for (const auto &[caption, colour] : {std::pair{"Quantidade de estratos a levantar", QColor(0xc8, 0xf0, 0xc8)},
                                              std::pair{"Média larvas/tubito", QColor(Qt::white)},
                                              std::pair{"Número de tubitos", QColor(0xc0, 0xc0, 0xc0)}}) {
            QLineEdit *b = box(page, QString::fromUtf8(caption));
            // The colour is sampled 4 pixels inside the right edge, at half height.
            QCOMPARE(b->grab().toImage().pixelColor(b->width() - 4, b->height() / 2), colour);
        }

        clickCaption(page, QStringLiteral("Cálculos necessários"));
        TFormCalcNecessidades *calc = page->calculator();
        QVERIFY(calc->isVisible());
        QCOMPARE(calc->windowTitle(), QStringLiteral("Cálculos necessários"));

        // days typed 0: the message, nothing computed
        typeInto(calc, QStringLiteral("Entre com os dias previstos"), QStringLiteral("0"));
        // Zero forecast days count as missing data: the message is shown and the result box stays
        // empty.
        clickCaption(group(calc, QStringLiteral("Servidores necessários")), QStringLiteral("Calcular"));
        QCOMPARE(lastShown(), QStringLiteral("Alguns dados necessários para o cálculo não foram informados no "
                                             "planejamento de necessidades. Verifique!"));
        QCOMPARE(labelled(calc, QStringLiteral("Servidores necessários"))->text(), QString());

        typeInto(calc, QStringLiteral("Entre com os dias previstos"), QStringLiteral("5"));
        clickCaption(group(calc, QStringLiteral("Servidores necessários")), QStringLiteral("Calcular"));
        // 10 servers is 1000 dwellings over 20 per man-day for 5 days, that is 1000 / (20 × 5).
        QCOMPARE(labelled(calc, QStringLiteral("Servidores necessários"))->text(), QStringLiteral("10"));
        QCOMPARE(text(calc, QStringLiteral("Supervisores necessários")), QStringLiteral("1"));
        QCOMPARE(text(page, QStringLiteral("Dias previstos")), QStringLiteral("5"));
        QCOMPARE(text(page, QStringLiteral("Servidores necessários")), QStringLiteral("10"));
        // The results are stored at once, together with the four inputs typed on the page.
        QCOMPARE(f.sql(QStringLiteral("select RendImoveisHomenDia, ExameLarvaHoraTecnico, MediaLarvasTubito, "
                                      "HorasDeTrabalho, DiasPrevistos, ServidoresNecessarios, Supervisores "
                                      "from Necessidades;")),
                 QStringLiteral("20.0|30.0|3.0|8.0|5.0|10.0|1.0"));

        clickCaption(group(calc, QStringLiteral("Recursos de laboratório")), QStringLiteral("Calcular"));
        QCOMPARE(text(calc, QStringLiteral("Técnicos necessários")), QStringLiteral("1"));
        QCOMPARE(text(calc, QStringLiteral("N° de tubitos")), QStringLiteral("250"));
        QCOMPARE(findByCaption(calc, QStringLiteral("Z")), nullptr); // hidden
        // The laboratory results reach the page too. The expected 10 and 80 agree with 30 larvae
        // per hour over 3 per tube, and with that 10 times 8 hours.
        const QStringList expected = {"5", "10", "1", "10", "80", "1", "100", "250"};
        for (int i = 0; i < calculated.size(); ++i)
            QCOMPARE(text(page, calculated[i]), expected[i]);

        // "Fechar" empties every box, the hidden ones too
        clickCaption(calc, QStringLiteral("Fechar"));
        QVERIFY(!calc->isVisible());
        // Every line edit of the calculator is emptied, hidden ones included, while the page keeps
        // its own copy.
        for (QLineEdit *e : calc->findChildren<QLineEdit *>())
            QVERIFY2(e->text().isEmpty(), qPrintable(e->accessibleName()));
        QCOMPARE(text(page, QStringLiteral("Número de tubitos")), QStringLiteral("250"));

        // a key in a computed box
        QLineEdit *tecnicos = box(page, QStringLiteral("Técnicos necessários"));
        // The click gives the focus to this click-focus box. The shown dialogs are then cleared,
        // so the warning is the only one recorded.
        QTest::mouseClick(tecnicos, Qt::LeftButton);
        Dialogs::clearShownAndAnswers();
        QTest::keyClicks(tecnicos, QStringLiteral("7"));
        QCOMPARE(lastShown(), QStringLiteral("Utilize o botão Cálculos necessários"));
        // The key is refused, and the box keeps its computed value.
        QCOMPARE(tecnicos->text(), QStringLiteral("1"));

        // a new total of dwellings empties the eight computed figures, stored when the page is left
        typeInto(page, QStringLiteral("Soma dos imóveis a trabalhar"), QStringLiteral("2000"));
        for (const QString &caption : calculated)
            QCOMPARE(text(page, caption), QString());
        // Moving to the next tab stores the page. The row keeps the four inputs, and its eight
        // trailing columns, the computed ones, are empty.
        tabs->setCurrentIndex(tabs->indexOf(page) + 1);
        QCOMPARE(f.sql(QStringLiteral("select * from Necessidades;")),
                 QStringLiteral("2611606|3.0|2000.0|20.0|30.0|3.0|8.0||||||||"));

        // the report of the page
        tabs->setCurrentWidget(page);
        const QString pdf = f.folder.file(QStringLiteral("necessidades.pdf"));
        TestSupport::answerPdfFile(pdf);
        clickCaption(page, QStringLiteral("Imprimir"));
        const QString report = TestSupport::pdfText(pdf);
        QVERIFY2(report.contains(QStringLiteral("Planejamento de necessidades")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Recife")), qPrintable(report));
        // The label and its value must sit on one line, with the value followed by the line end.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(Soma dos imóveis a trabalhar :\s+2000\s*\n)"))
                     .match(report)
                     .hasMatch(),
                 qPrintable(report));

        // "Limpar" empties the fourteen boxes; leaving the page stores them
        clickCaption(page, QStringLiteral("Limpar"));
        QCOMPARE(text(page, QStringLiteral("Quantidade de estratos a levantar")), QString());
        QCOMPARE(text(page, QStringLiteral("Horas de trabalho")), QString());
        tabs->setCurrentIndex(0);
        // After Limpar, all fourteen columns after the municipality code are empty, yet the row
        // itself remains.
        QCOMPARE(f.sql(QStringLiteral("select * from Necessidades;")), QStringLiteral("2611606||||||||||||||"));
    }

    void calculatorWithoutNeedsRecordCreatesNone()
    {
        AppFixture f(registration);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        NecessidadesPage *page = work->needsPage();
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        tabs->setCurrentWidget(page);
        clickCaption(page, QStringLiteral("Cálculos necessários"));
        // Opening and closing the calculator without a needs row, then leaving the page, must not
        // add one.
        clickCaption(page->calculator(), QStringLiteral("Fechar"));
        tabs->setCurrentIndex(0);
        QCOMPARE(f.sql(QStringLiteral("select count(*) from Necessidades;")), QStringLiteral("0"));
    }

    // "Limpar" with no needs record creates none, also after figures were typed into a new one.
    void clearingWithoutNeedsRecordCreatesNone()
    {
        AppFixture f(registration);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        NecessidadesPage *page = work->needsPage();
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        // The first pass clears an untouched page. The second clears after 8 hours was typed into
        // a record not yet stored.
        for (const QString &typed : {QString(), QStringLiteral("8")}) {
            tabs->setCurrentWidget(page);
            if (!typed.isEmpty())
                typeInto(page, QStringLiteral("Horas de trabalho"), typed);
            clickCaption(page, QStringLiteral("Limpar"));
            QCOMPARE(text(page, QStringLiteral("Horas de trabalho")), QString());
            tabs->setCurrentIndex(0);
            QCOMPARE(f.sql(QStringLiteral("select count(*) from Necessidades;")), QStringLiteral("0"));
        }
    }

    // A PDF is proposed in the documents folder, made when missing, named after the report and the municipality.
    void pdfNamesProposedInTheDocumentsFolder()
    {
        // The real HOME is saved so it can be put back before the comparison; a failing QCOMPARE
        // returns early and would otherwise skip that.
        const QByteArray home = qgetenv("HOME");
        const auto ownHome = TestSupport::ownHome();
        AppFixture f(registration + QStringLiteral("insert into Necessidades (CodigoMunicipio) values (2611606);"));
        const QString documents = ownHome->filePath(QStringLiteral("Documents"));
        // The documents folder must not exist yet, so the test also proves that it gets created.
        QVERIFY(!QFileInfo::exists(documents));
        TFormDadosGerais *work = f.app->FormDadosGerais();
        work->show();
        QVERIFY(QTest::qWaitForWindowExposed(work));
        NecessidadesPage *page = work->needsPage();
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        tabs->setCurrentWidget(page);
        const QString needsPdf = f.folder.file(QStringLiteral("n.pdf"));
        TestSupport::answerPdfFile(needsPdf);
        clickCaption(page, QStringLiteral("Imprimir"));
        f.app->FormEstatistica()->showStatistics();
        TestSupport::answerPdfFile(f.folder.file(QStringLiteral("e.pdf")));
        clickCaption(f.app->FormEstatistica(), QStringLiteral("Imprimir"));
        QStringList proposed;
        // Only save dialogs are kept; their recorded text is the proposed path.
        for (const Dialogs::Shown &s : Dialogs::shown())
            if (s.kind == QLatin1String("save"))
                proposed << s.text;
        qputenv("HOME", home);
        // Each proposal is the report title, a dash and municipality-UF, inside Documents.
        QCOMPARE(proposed, (QStringList{documents + QStringLiteral("/Planejamento de necessidades - Recife-PE.pdf"),
                                        documents + QStringLiteral("/Estatística - Recife-PE.pdf")}));
        QVERIFY(QFileInfo(documents).isDir());
        QVERIFY(QFileInfo::exists(needsPdf));
    }

    void statisticsWindow()
    {
        AppFixture f(registration
                     + QStringLiteral(
                         "insert into Consolidado (Estrato, ImoveisComAegTotal, ImoveisComAlbTotal, DepositoAegTotal, "
                         "DepositoAlbTotal) values (1, 1, 0, 2, 0), (2, 2, 1, 3, 1), (3, 2, 0, 4, 0);"
                         "insert into TotaisDoConsolidado (TotalImoveisInspecionados) values (200);"
                         "insert into Indices (Estrato, IIPaeg, IBaeg) values (1, 1.0, 2.0), (2, 2.0, 3.0), "
                         "(3, 4.0, 7.0);"));
        TFormEstatistica *stats = f.app->FormEstatistica();
        QCOMPARE(stats->windowTitle(), QStringLiteral("Dados estatísticos"));
        // Before showStatistics the window is hidden and its risk panel is empty.
        QVERIFY(!stats->isVisible());
        QVERIFY(stats->riskPanel()->text().isEmpty());
        stats->showStatistics();
        QVERIFY(QTest::qWaitForWindowExposed(stats));
        QCOMPARE(TestSupport::unnamedControls(stats), QStringList());
        QStringList top;
        for (QLabel *label : stats->findChildren<QLabel *>())
            top << label->text();
        for (const QString &shown : {QStringLiteral("Recife"), QStringLiteral("PE"), QStringLiteral("2026")})
            QVERIFY2(top.contains(shown), qPrintable(shown));

        // The municipal indices come from the Consolidado sums over 200 inspected dwellings.
        // Aegypti dwellings 1+2+2 = 5 give 2.5, deposits 2+3+4 = 9 give 4.5, and the single
        // albopictus dwelling and deposit give 0.5 each.
        QCOMPARE(text(stats, QStringLiteral("IIP do município: Aedes aegypti")), local("2.5"));
        QCOMPARE(text(stats, QStringLiteral("IIP do município: Aedes albopictus")), local("0.5"));
        QCOMPARE(text(stats, QStringLiteral("IB do município : Aedes aegypti")), local("4.5"));
        QCOMPARE(text(stats, QStringLiteral("IB do município: Aedes albopictus")), local("0.5"));
        QGroupBox *iip = group(stats, QStringLiteral("Índice de infestação predial (IIP)"));
        QGroupBox *ib = group(stats, QStringLiteral("Índice de Breteau (IB)"));
        QVERIFY(iip && ib);
        // The IIP strata are 1.0, 2.0 and 4.0: mean 7/3 ≈ 2.33, sample variance (1.78+0.11+2.78)/2
        // ≈ 2.33, deviation ≈ 1.53. The 65.2 is 1.5/2.3 × 100 from the rounded figures; the
        // unrounded ones would give about 65.5.
        QCOMPARE(text(iip, QStringLiteral("Média :")), local("2.3"));
        QCOMPARE(text(iip, QStringLiteral("Variância :")), local("2.3"));
        QCOMPARE(text(iip, QStringLiteral("Desvio padrão :")), local("1.5"));
        QCOMPARE(text(iip, QStringLiteral("Coeficiente de variação (%) :")), local("65.2"));
        // The IB strata are 2.0, 3.0 and 7.0: mean 4.0, variance (4+1+9)/2 = 7, deviation ≈ 2.65.
        // The 65.0 is 2.6/4.0 × 100.
        QCOMPARE(text(ib, QStringLiteral("Média :")), local("4.0"));
        QCOMPARE(text(ib, QStringLiteral("Coeficiente de variação (%) :")), local("65.0"));
        QCOMPARE(text(iip, QStringLiteral("N° de estratos com baixo risco :")), QStringLiteral("0"));
        QCOMPARE(text(iip, QStringLiteral("N° de estratos com médio risco :")), QStringLiteral("2"));
        QCOMPARE(text(iip, QStringLiteral("N° de estratos com alto risco :")), QStringLiteral("1"));
        QCOMPARE(stats->riskPanel()->text(), QStringLiteral("Médio Risco"));
        const QImage panel = stats->riskPanel()->grab().toImage();
        // The verdict is medium risk, and the panel's corner pixel must be pure yellow.
        QCOMPARE(panel.pixelColor(3, 3), QColor(255, 255, 0));

        // what the boxes show is printed, a figure typed over included
        typeInto(ib, QStringLiteral("Variância :"), QStringLiteral("99"));
        // The IB variance was overwritten with 99, so the report must print the box contents
        // rather than recomputed figures.
        const QString pdf = f.folder.file(QStringLiteral("estatistica.pdf"));
        TestSupport::answerPdfFile(pdf);
        clickCaption(stats, QStringLiteral("Imprimir"));
        const QString report = TestSupport::pdfText(pdf);
        // The heading line must hold the municipality, UF and period in that order, separated by
        // whitespace.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(Recife\s+PE\s+Jan/2026)")).match(report).hasMatch(),
                 qPrintable(report));
        // Each pattern checks labels and values on consecutive lines. Figures from local() are
        // regex-escaped, because their decimal separator may be a dot.
        for (const QString &row :
             {QStringLiteral(R"(Média :\s+%1\s*\n\s*Variância :\s+%2\s*\n)")
                  .arg(QRegularExpression::escape(local("2.3")), QRegularExpression::escape(local("2.3"))),
              QStringLiteral(R"(Média :\s+%1\s*\n\s*Variância :\s+99\s*\n)")
                  .arg(QRegularExpression::escape(local("4.0"))),
              QStringLiteral(R"(N° de estratos com médio risco :\s+2\s*\n)"),
              QStringLiteral(R"(Situação do Município\s*\n\s*Médio Risco)")})
            QVERIFY2(QRegularExpression(row).match(report).hasMatch(), qPrintable(row + QLatin1Char('\n') + report));

        // "Fechar" hides the window; its figures stay
        clickCaption(stats, QStringLiteral("Fechar"));
        QVERIFY(!stats->isVisible());
        // Hiding keeps the typed 99 and the verdict in place.
        QCOMPARE(text(ib, QStringLiteral("Variância :")), QStringLiteral("99"));
        QCOMPARE(stats->riskPanel()->text(), QStringLiteral("Médio Risco"));
    }
};

QTEST_MAIN(TestNeedsStats)
#include "tst_needsstats.moc"
