/*
 * Tests the chart window over the municipality's Indices query: bar charts of IIP, container-class
 * shares and IB per stratum. It also covers the risk choices that rewrite the query's statement,
 * closing, printing and what a screen reader reads. Each test seeds Indices through
 * IndicesFixture, builds TFormGraficos on the fixture's data module and report engine, shows it,
 * and checks series, axes and titles. The window and any grid bound to the same data source draw
 * from one query, so a filter chosen in the window reaches the page, and a statement set on the
 * page reaches the charts.
 */
#include "common/DataGrid.h"
#include "municipal/results/TFormGraficos.h"
#include "municipal/results/TextTitleChart.h"
#include "tests/municipal/IndicesFixture.h"
#include "tests/support/OffscreenScreen.h"
#include "tests/support/ReportAnswers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QValueAxis>

using namespace MunicipalWindows;

namespace {

// The statement the query returns to when the window is closed with Fechar.
const QString allIndices = QStringLiteral("Select * from Indices");
// The IIP title when the window first opens. It ends in a space, which the print tests trim before
// searching the PDF text.
const QString initialTitle =
    QStringLiteral("Índice de infestação predial (IIP) para Ae.aegypti em cada estrato do Município ");
// The IIP title after Fechar, without the Ae.aegypti part and the trailing space.
const QString shortTitle = QStringLiteral("Índice de infestação predial (IIP) em cada estrato do Município");
// The leading spaces are part of the title, so printed text is matched against its simplified
// form.
const QString classesTitle = QStringLiteral("                          Frequência percentual de criadouros positivos "
                                            "para Ae.aegypti em cada estrato do Município");

// Strata stored as 3, 1, 2: low, medium and high risk by IIP.
QString threeStrata()
{
    // Each class list gives A1, A2, B, C, D1, D2 and E in order, so stratum 3's 10.5 is A1 and its
    // final 30 is E.
    return IndicesFixture::stratum(3, QStringLiteral("4.5"), QStringLiteral("120.5"),
                                   QStringLiteral("10.5, 0, 20, 30, 0, 9.5, 30"))
           + IndicesFixture::stratum(1, QStringLiteral("0.9"), QStringLiteral("1.2"),
                                     QStringLiteral("100, 0, 0, 0, 0, 0, 0"))
           + IndicesFixture::stratum(2, QStringLiteral("1"), QStringLiteral("3.9"),
                                     QStringLiteral("0, 50, 0, 0, 50, 0, 0"));
}

QBarSeries *series(QChart *chart)
{
    // The first series, or null when the chart has none or it is not a bar series.
    return qobject_cast<QBarSeries *>(chart->series().value(0));
}

QStringList categories(QChart *chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    auto *axis = qobject_cast<QBarCategoryAxis *>(axes.value(0));
    // A missing category axis yields a one-item list that matches no expected strata, so the
    // comparison fails with a readable value.
    return axis ? axis->categories() : QStringList{QStringLiteral("no category axis")};
}

QList<double> values(const QBarSet *set)
{
    QList<double> out;
    for (int i = 0; i < set->count(); ++i)
        out << set->at(i);
    return out;
}

// The heights of the bars of one chart's only series.
QList<double> heights(QChart *chart)
{
    QBarSeries *s = series(chart);
    // Any count of bar sets other than one gives {-1}, which no expected height list contains.
    return s && s->count() == 1 ? values(s->barSets().first()) : QList<double>{-1};
}

void click(QWidget *window, const QString &caption)
{
    auto *button = qobject_cast<QAbstractButton *>(TestSupport::findByCaption(window, caption));
    QVERIFY2(button, qPrintable(caption));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestCharts : public QObject
{
    Q_OBJECT

private slots:
    void barsInStratumOrderWithTheirLook()
    {
        IndicesFixture f(threeStrata());
        TFormGraficos window(*f.dm, *f.reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Gráficos do Nubrel para Aedes aegypti"));
        QCOMPARE(TestSupport::unnamedControls(&window), QStringList());

        auto *label = window.findChild<QLabel *>(QStringLiteral("LabelMunicipio"));
        QVERIFY(label);
        // The municipality registered in Cadastro is shown as name, dash and state, in bold.
        QCOMPARE(label->text(), QStringLiteral("São José - SC"));
        QVERIFY(label->font().bold());

        // Stored as 3, 1, 2, the strata appear in ascending order on the axis of every chart.
        for (QChart *chart : {window.DBChart1(), window.DBChart2(), window.DBChart3()}) {
            QCOMPARE(categories(chart), QStringList({"1", "2", "3"}));
            QCOMPARE(chart->backgroundBrush().color(), QColor(Qt::white));
            for (QAbstractAxis *axis : chart->axes()) {
                QVERIFY(!axis->isGridLineVisible());
                QVERIFY(!axis->isMinorGridLineVisible());
            }
            QCOMPARE(chart->axes(Qt::Horizontal).value(0)->titleText(), QStringLiteral("Estratos"));
        }
        // The heights follow the axis order, not the insert order: stratum 1's 0.9 comes first
        // though it was stored second.
        QCOMPARE(heights(window.DBChart1()), QList<double>({0.9, 1.0, 4.5}));
        QCOMPARE(heights(window.DBChart3()), QList<double>({1.2, 3.9, 120.5}));

        QCOMPARE(window.DBChart1()->title(), initialTitle);
        QCOMPARE(window.DBChart3()->title(),
                 QStringLiteral("Índice de Breteau (IB) para Ae.aegypti em cada estrato do Município"));
        QCOMPARE(window.DBChart2()->title(), classesTitle);
        QCOMPARE(window.DBChart1()->axes(Qt::Vertical).value(0)->titleText(),
                 QStringLiteral("Índice de infestação predial (IIP)"));
        QCOMPARE(window.DBChart3()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Índice de Breteau (IB)"));
        QCOMPARE(window.DBChart2()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Frequência % "));

        // IIP and IB: one series with value labels, bars 40 % of the slot, their colours, no legend.
        for (QChart *chart : {window.DBChart1(), window.DBChart3()}) {
            QVERIFY(series(chart)->isLabelsVisible());
            QCOMPARE(series(chart)->barWidth(), 0.4);
            QVERIFY(!chart->legend()->isVisible());
        }
        QCOMPARE(series(window.DBChart1())->barSets().first()->brush().gradient()->stops().last().second,
                 QColor(0, 64, 64));
        // The IB bars have no outline, and their gradient includes a stop at 0.45 with a lighter
        // shade of its colour.
        QCOMPARE(series(window.DBChart3())->barSets().first()->pen().style(), Qt::NoPen);
        QVERIFY(series(window.DBChart3())
                    ->barSets()
                    .first()
                    ->brush()
                    .gradient()
                    ->stops()
                    .contains({0.45, QColor(0, 128, 192).lighter(150)}));

        // Container classes: seven series side by side, no value labels, a legend titled "Criadouros".
        QBarSeries *classes = series(window.DBChart2());
        QVERIFY(!classes->isLabelsVisible());
        QStringList names;
        for (const QBarSet *set : classes->barSets())
            names << set->label();
        QCOMPARE(names, QStringList({"A1", "A2", "B", "C", "D1", "D2", "E"}));
        // Each class set holds one value per stratum in axis order: A1 is 100 for stratum 1, 0 for
        // stratum 2 and 10.5 for stratum 3.
        QCOMPARE(values(classes->barSets()[0]), QList<double>({100, 0, 10.5}));
        QCOMPARE(values(classes->barSets()[1]), QList<double>({0, 50, 0}));
        QCOMPARE(values(classes->barSets()[4]), QList<double>({0, 50, 0}));
        QCOMPARE(values(classes->barSets()[5]), QList<double>({0, 0, 9.5}));
        QCOMPARE(values(classes->barSets()[6]), QList<double>({0, 0, 30}));
        // Seven distinct RGB values, so no two classes share a colour.
        QSet<QRgb> colours;
        for (QBarSet *set : classes->barSets())
            colours.insert(set->color().rgb());
        QCOMPARE(colours.size(), 7);
        auto *legend = window.findChild<QGroupBox *>(QStringLiteral("LegendaCriadouros"));
        QVERIFY(legend);
        QCOMPARE(legend->title(), QStringLiteral("Criadouros"));
        QStringList legendTexts;
        // Labels without text are skipped; the rest must name the classes in set order.
        for (const QLabel *l : legend->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                legendTexts << l->text();
        QCOMPARE(legendTexts, names);
    }

    void riskChoicesFilterTheChartsAndThePage_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("strata");
        QTest::addColumn<QList<double>>("iip");
        // Only stratum 1's 0.9 falls in the low band; stratum 2's IIP of 1 is medium, and stratum
        // 3's 4.5 is high.
        QTest::newRow("baixo") << "Estratos com baixo risco"
                               << "Select * from Indices where IIPaeg>=0 and IIPaeg<=0.9"
                               << "Estratos com 0%=<IIP<=0.9%" << QStringList{"1"} << QList<double>{0.9};
        QTest::newRow("médio") << "Estratos com médio risco"
                               << "Select * from Indices where IIPaeg>=1 and IIPaeg<=3.9"
                               << "Estratos com 1%=<IIP<=3.9%" << QStringList{"2"} << QList<double>{1.0};
        QTest::newRow("alto") << "Estratos com alto risco"
                              << "Select * from Indices where IIPaeg>=4"
                              << "Estratos com IIP>=4%" << QStringList{"3"} << QList<double>{4.5};
    }

    // A stratum whose IIP is empty is drawn among all strata only.
    void riskChoicesFilterTheChartsAndThePage()
    {
        QFETCH(QString, caption);
        QFETCH(QString, statement);
        QFETCH(QString, title);
        QFETCH(QStringList, strata);
        QFETCH(QList<double>, iip);
        // Stratum 4 stores no IIP. Among all strata it is drawn as a zero bar, but no band
        // statement selects it, because SQL comparisons with NULL are never true.
        IndicesFixture f(threeStrata()
                         + IndicesFixture::stratum(4, QString(), QString(), QStringLiteral("0, 0, 0, 0, 0, 0, 0")));
        TFormGraficos window(*f.dm, *f.reports);
        DataGrid grid; // the indices grid of the page, bound to the same query
        grid.bind(f.dm->DataSourceIndices);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(categories(window.DBChart1()), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(heights(window.DBChart1()), QList<double>({0.9, 1.0, 4.5, 0}));
        // The grid sees all four rows before any choice.
        QCOMPARE(grid.model()->rowCount(), 4);

        click(&window, caption);
        // The choice rewrites the shared query's statement, so the page grid drops to the one
        // matching row.
        QCOMPARE(f.indices().statement(), statement);
        QCOMPARE(window.DBChart1()->title(), title);
        // Only the IIP chart's title follows the band; the IB and class titles keep their text.
        QCOMPARE(window.DBChart3()->title(),
                 QStringLiteral("Índice de Breteau (IB) para Ae.aegypti em cada estrato do Município"));
        QCOMPARE(window.DBChart2()->title(), classesTitle);
        for (QChart *chart : {window.DBChart1(), window.DBChart2(), window.DBChart3()})
            QCOMPARE(categories(chart), strata);
        QCOMPARE(heights(window.DBChart1()), iip);
        QCOMPARE(grid.model()->rowCount(), 1);
        QVERIFY(window.isVisible());
    }

    void highRiskWithoutSuchStratumEmptiesEverything()
    {
        // IIPs of 0.5 and 3.9 leave no stratum at or above 4.
        IndicesFixture f(IndicesFixture::stratum(1, QStringLiteral("0.5"), QStringLiteral("0.5"),
                                                 QStringLiteral("100, 0, 0, 0, 0, 0, 0"))
                         + IndicesFixture::stratum(2, QStringLiteral("3.9"), QStringLiteral("8"),
                                                   QStringLiteral("0, 0, 100, 0, 0, 0, 0")));
        TFormGraficos window(*f.dm, *f.reports);
        DataGrid grid;
        grid.bind(f.dm->DataSourceIndices);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(grid.model()->rowCount(), 2);

        click(&window, QStringLiteral("Estratos com alto risco"));
        QCOMPARE(window.DBChart1()->title(), QStringLiteral("Estratos com IIP>=4%"));
        // All three charts keep their series, but with no categories and empty bar sets; the
        // shared query and the grid are empty too.
        for (QChart *chart : {window.DBChart1(), window.DBChart2(), window.DBChart3()}) {
            QCOMPARE(categories(chart), QStringList());
            for (const QBarSet *set : series(chart)->barSets())
                QCOMPARE(set->count(), 0);
        }
        QCOMPARE(f.indices().recordCount(), 0);
        QCOMPARE(grid.model()->rowCount(), 0);
    }

    // The page was filtered before "Gráficos"; the window was last closed by its frame.
    void opensOverTheFilterInForce()
    {
        IndicesFixture f(threeStrata());
        TFormGraficos window(*f.dm, *f.reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(&window, QStringLiteral("Estratos com médio risco"));
        window.close(); // by the frame: the filter and the title stay
        QCOMPARE(f.indices().statement(), QStringLiteral("Select * from Indices where IIPaeg>=1 and IIPaeg<=3.9"));
        QCOMPARE(f.indices().recordCount(), 1);

        // the page's IIP chooser picks the high class
        f.indices().setStatement(QStringLiteral("Select * from Indices where IIPaeg>=4"));
        // The page opens the high-band statement while the window is hidden.
        f.indices().open();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Shown again, the charts redraw from the query as it stands (stratum 3 only). The title
        // and the checked choice still name the medium band the window last applied.
        QCOMPARE(categories(window.DBChart1()), QStringList({"3"}));
        QCOMPARE(heights(window.DBChart3()), QList<double>({120.5}));
        QCOMPARE(window.DBChart1()->title(), QStringLiteral("Estratos com 1%=<IIP<=3.9%"));
        QVERIFY(qobject_cast<QRadioButton *>(
                    TestSupport::findByCaption(&window, QStringLiteral("Estratos com médio risco")))
                    ->isChecked());
    }

    void closeRestoresAllStrataAndTheShorterTitle()
    {
        IndicesFixture f(threeStrata());
        TFormGraficos window(*f.dm, *f.reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        click(&window, QStringLiteral("Estratos com alto risco"));
        QCOMPARE(f.indices().recordCount(), 1);

        // Fechar hides the window and restores the full statement, so the page sees all three
        // strata again.
        click(&window, QStringLiteral("Fechar"));
        QVERIFY(!window.isVisible());
        QCOMPARE(f.indices().statement(), allIndices);
        QCOMPARE(f.indices().recordCount(), 3);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Reopened after Fechar, the IIP chart shows all strata under the shorter title, yet the
        // high-band button stays checked.
        QCOMPARE(window.DBChart1()->title(), shortTitle);
        QCOMPARE(categories(window.DBChart1()), QStringList({"1", "2", "3"}));
        QCOMPARE(heights(window.DBChart1()), QList<double>({0.9, 1.0, 4.5}));
        QVERIFY(
            qobject_cast<QRadioButton *>(TestSupport::findByCaption(&window, QStringLiteral("Estratos com alto risco")))
                ->isChecked());
    }

    // Changes stored through the query (a new calculation) are drawn at once.
    void followsTheQueryWhileShown()
    {
        IndicesFixture f(threeStrata());
        TFormGraficos window(*f.dm, *f.reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DataSet &q = f.indices();
        // Editing stratum 2 through the same query and posting it is enough: the chart is redrawn
        // with 2.5 without reopening the window.
        QVERIFY(q.locate(QStringLiteral("Estrato"), 2));
        q.edit();
        q.setFloat(QStringLiteral("IIPaeg"), 2.5L);
        q.post();
        QCOMPARE(heights(window.DBChart1()), QList<double>({0.9, 2.5, 4.5}));
    }

    // The titles as printed: a title is text, never markup ("<IIP" is not a tag).
    void titlesAsPrinted_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("title");
        QTest::newRow("as opened") << QString() << initialTitle;
        QTest::newRow("low") << "Estratos com baixo risco"
                             << "Estratos com 0%=<IIP<=0.9%";
        QTest::newRow("medium") << "Estratos com médio risco"
                                << "Estratos com 1%=<IIP<=3.9%";
        QTest::newRow("high") << "Estratos com alto risco"
                              << "Estratos com IIP>=4%";
        QTest::newRow("after Fechar") << "Fechar" << shortTitle;
    }
    void titlesAsPrinted()
    {
        QFETCH(QString, choice);
        QFETCH(QString, title);
        IndicesFixture f(threeStrata());
        TFormGraficos window(*f.dm, *f.reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!choice.isEmpty())
            click(&window, choice);
        // Fechar hides the window, so it is shown again before Imprimir.
        if (!window.isVisible()) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        const QString pdf = f.folder.file(QStringLiteral("titulos.pdf"));
        // The PDF path is handed to TestSupport before printing, and the text is then read from
        // that file.
        TestSupport::answerPdfFile(pdf);
        click(&window, QStringLiteral("Imprimir"));
        // Whitespace is collapsed so line breaks in the PDF text do not matter; the expected title
        // is trimmed because the opening IIP title ends in a space.
        const QString flat = TestSupport::pdfText(pdf).simplified();
        for (const QString &expected :
             {title.trimmed(), QStringLiteral("Índice de Breteau (IB) para Ae.aegypti em cada estrato do Município"),
              classesTitle.simplified()})
            QVERIFY2(flat.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + flat));
    }

    // A screen reader reads each chart's title and, bar by bar, the stratum and its value.
    void chartsReadByScreenReader()
    {
        IndicesFixture f(threeStrata());
        TFormGraficos window(*f.dm, *f.reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto chart = [&](const char *name) {
            return QAccessible::queryAccessibleInterface(window.findChild<QChartView *>(QLatin1String(name)));
        };
        // Reads each bar of a chart as name, colon and value from its accessible children.
        const auto bars = [](QAccessibleInterface *iface) {
            QStringList out;
            for (int i = 0; i < iface->childCount(); ++i)
                out << iface->child(i)->text(QAccessible::Name) + QStringLiteral(": ")
                           + iface->child(i)->text(QAccessible::Value);
            return out;
        };
        using TestSupport::local;
        QAccessibleInterface *iip = chart("DBChart1");
        QAccessibleInterface *ib = chart("DBChart3");
        QAccessibleInterface *classes = chart("DBChart2");
        QVERIFY(iip && ib && classes);
        QCOMPARE(iip->text(QAccessible::Name), initialTitle);
        // Stratum 2's IIP of 1 is expected as 1.0, the same one-decimal form as the others.
        QCOMPARE(bars(iip), QStringList({"Estrato 1: " + local("0.9"), "Estrato 2: " + local("1.0"),
                                         "Estrato 3: " + local("4.5")}));
        QCOMPARE(ib->text(QAccessible::Name),
                 QStringLiteral("Índice de Breteau (IB) para Ae.aegypti em cada estrato do Município"));
        QCOMPARE(bars(ib).last(), "Estrato 3: " + local("120.5"));
        QCOMPARE(classes->text(QAccessible::Name), classesTitle);
        // 7 classes × 3 strata = 21 bars, ordered by stratum and then by class, so the first is
        // stratum 1's A1 and the last is stratum 3's E.
        QCOMPARE(classes->childCount(), 21);
        QCOMPARE(bars(classes).first(), "Estrato 1, A1: " + local("100.0"));
        QCOMPARE(bars(classes).last(), "Estrato 3, E: " + local("30.0"));

        click(&window, QStringLiteral("Estratos com médio risco"));
        // The interfaces fetched before the click now report the medium band's title and its
        // single bar.
        QCOMPARE(iip->text(QAccessible::Name), QStringLiteral("Estratos com 1%=<IIP<=3.9%"));
        QCOMPARE(bars(iip), QStringList({"Estrato 2: " + local("1.0")}));
    }

    void printsThePictureOfTheWindowToPdf()
    {
        IndicesFixture f(threeStrata());
        TFormGraficos window(*f.dm, *f.reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString pdf = f.folder.file(QStringLiteral("graficos.pdf"));
        TestSupport::answerPdfFile(pdf);
        click(&window, QStringLiteral("Imprimir"));
        // No dialog shown while printing may be an error.
        for (const Dialogs::Shown &s : Dialogs::shown())
            QVERIFY2(s.kind != QLatin1String("error"), qPrintable(s.text));

        const QString text = TestSupport::pdfText(pdf);
        QCOMPARE(text.count(QLatin1Char('\f')), 1); // one page
        const QString flat = text.simplified();
        for (const QString &expected :
             {QStringLiteral("São José - SC"), initialTitle.trimmed(),
              QStringLiteral("Índice de Breteau (IB) para Ae.aegypti em cada estrato do Município"),
              classesTitle.trimmed(), QStringLiteral("Criadouros"), QStringLiteral("Estratos")})
            QVERIFY2(flat.contains(expected), qPrintable(expected + QStringLiteral(" in: ") + flat));
        // the five controls are left out of the picture and shown again afterwards
        for (const QString &caption :
             {QStringLiteral("Estratos com baixo risco"), QStringLiteral("Fechar"), QStringLiteral("Imprimir")}) {
            // Each of these captions must be absent from the printed text, yet the control must
            // still be found in the window after printing.
            QVERIFY2(!flat.contains(caption), qPrintable(caption));
            QVERIFY(TestSupport::findByCaption(&window, caption));
        }
        // landscape page: wider than tall
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished());
        // pdfinfo reports 842 by 595 points, an A4 page with its long side horizontal.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("842 x 595 pts (A4)")));
    }
};

// The window is printed as large as it opens on a common laptop screen.
NUBREL_TEST_MAIN_ON_SCREEN(TestCharts, QSize(1280, 800))
#include "tst_charts.moc"
