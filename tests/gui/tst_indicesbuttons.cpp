/*
 * Checks two buttons of the "Índices" page: "Gráficos", whose charts and the page's grid filter
 * each other, and "Excel", which writes the listed strata to a spreadsheet in the user's documents
 * folder. Every test seeds the same survey of three strata stored in the order 3, 1, 2, shows the
 * work window with "Índices" in front and narrows the list by typing into one of the page's
 * editable choosers. The results are read back from the grid model, from the axis categories of
 * the charts, from the recorded dialogs and from the cells of the written file.
 */
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/results/IndicesPage.h"
#include "municipal/results/TFormGraficos.h"
#include "tests/gui/AppFixture.h"
#include "tests/support/XlsxReader.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace MunicipalWindows;

using TestSupport::findByCaption;

namespace {

// São José - SC with strata 1 (low), 2 (medium) and 3 (high risk), stored as 3, 1, 2.
const QString survey = QStringLiteral(
    "insert into Cadastro values (4216602, 'São José', 'SC', 80000, 'Jan/2026', '2026');"
    "insert into Indices (Estrato, ImoveisProgramados, ImoveisInspecionados, IIPaeg, IBaeg) values (3, 90, 80, 6.3, "
    "7.5);"
    "insert into Indices (Estrato, ImoveisProgramados, ImoveisInspecionados, IIPaeg, IBaeg) values (1, 70, 70, 0.5, "
    "0.5);"
    "insert into Indices (Estrato, ImoveisProgramados, ImoveisInspecionados, IIPaeg, IBaeg) values (2, 60, 50, 2, 4);");

// Brings the page with this tab caption to the front, at any depth.
void showTab(QWidget *root, const QString &caption)
{
    // Every tab widget below root is searched, so a tab inside another tab's page is also brought
    // forward.
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove(QLatin1Char('&')) == caption)
                tabs->setCurrentIndex(i);
}

// Shows the work window with the page "Índices" in front; false when it never appears.
bool showIndices(QWidget *work)
{
    work->show();
    // "Índices" is a tab inside the "Consolidado" page, so both tabs are set for the page to be in
    // front.
    showTab(work, QStringLiteral("Consolidado"));
    showTab(work, QStringLiteral("Índices"));
    return QTest::qWaitForWindowExposed(work);
}

// Types an item into an editable chooser and confirms it with Return.
void typeChoice(QComboBox *chooser, const QString &item)
{
    chooser->lineEdit()->selectAll();
    QTest::keyClicks(chooser->lineEdit(), item);
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Return);
}

QStringList strata(QChart *chart)
{
    // The first horizontal axis is taken as a category axis, and its categories are the strata the
    // chart plots.
    return qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Horizontal).value(0))->categories();
}

} // namespace

class TestIndicesButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_home = TestSupport::ownHome(); }

    void chartsFollowThePageAndThePageFollowsTheCharts()
    {
        AppFixture f(survey);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        QVERIFY(showIndices(work));
        QAbstractItemModel *grid = work->indicesPage()->DBGrid2()->model();
        QCOMPARE(grid->rowCount(), 3);

        // the page's IIP chooser picks the high class before the charts open
        auto *chooser =
            qobject_cast<QComboBox *>(findByCaption(work, QStringLiteral("N° de estratos para cada faixa de IIP :")));
        QVERIFY(chooser);
        // Only stratum 3, with IIP 6.3, reaches 4% or more, so one row remains.
        typeChoice(chooser, QStringLiteral("IIP >= 4%"));
        QCOMPARE(grid->rowCount(), 1);

        TFormGraficos *charts = f.app->FormGraficos();
        QVERIFY(!charts->isVisible());
        clickCaption(work, QStringLiteral("Gráficos"));
        QVERIFY(QTest::qWaitForWindowExposed(charts));
        QCOMPARE(strata(charts->DBChart1()), QStringList{"3"});

        // The medium-risk button charts stratum 2, the one with IIP 2, and also filters the page's
        // grid down to that stratum.
        clickCaption(charts, QStringLiteral("Estratos com médio risco"));
        QCOMPARE(strata(charts->DBChart3()), QStringList{"2"});
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->index(0, 0).data().toString(), QStringLiteral("2"));

        clickCaption(charts, QStringLiteral("Fechar"));
        QVERIFY(!charts->isVisible());
        // Closing the charts gives back all three rows and the page's query returns to selecting
        // every row.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(f.app->DataModule1()->ADOQueryIndices->statement(), QStringLiteral("Select * from Indices"));
    }

    void excelSavesTheListedStrataIntoTheDocumentsFolder()
    {
        AppFixture f(survey);
        TFormDadosGerais *work = f.app->FormDadosGerais();
        QVERIFY(showIndices(work));

        auto *chooser =
            qobject_cast<QComboBox *>(findByCaption(work, QStringLiteral("N° de estratos para cada faixa de IB :")));
        QVERIFY(chooser);
        // Strata 3 (IB 7.5) and 2 (IB 4) have an IB of 4 or more, and stratum 1 (IB 0.5) does not.
        typeChoice(chooser, QStringLiteral("IB >= 4%"));

        clickCaption(work, QStringLiteral("Excel"));
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath(QStringLiteral("São José-SC.xlsx"));
        const auto shown = Dialogs::shown();
        QCOMPARE(shown.size(), 2);
        // Two dialogs are recorded: the notice naming the file, then a "desktop" entry carrying
        // the full path of the written spreadsheet.
        QCOMPARE(shown[0].text, QStringLiteral("O arquivo sera salvo como São José-SC na pasta Meus Documentos"));
        QCOMPARE(shown[1].kind, QStringLiteral("desktop"));
        QCOMPARE(shown[1].text, path);

        const auto cells = TestSupport::xlsxCells(path);
        QCOMPARE(cells[QStringLiteral("D6")].value, QStringLiteral("São José"));
        QCOMPARE(cells[QStringLiteral("D7")].value, QStringLiteral("SC"));
        QCOMPARE(cells[QStringLiteral("D8")].value, QStringLiteral("Jan/2026"));
        // stored order, IB of 4 and more: strata 3 and 2
        QCOMPARE(cells[QStringLiteral("A12")].value, QStringLiteral("3"));
        QCOMPARE(cells[QStringLiteral("K12")].value.toDouble(), 7.5);
        QCOMPARE(cells[QStringLiteral("A13")].value, QStringLiteral("2"));
        QVERIFY(!cells.contains(QStringLiteral("A14")));
    }

private:
    // Kept for the whole run, because QTemporaryDir removes its directory once it is destroyed.
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_MAIN(TestIndicesButtons)
#include "tst_indicesbuttons.moc"
