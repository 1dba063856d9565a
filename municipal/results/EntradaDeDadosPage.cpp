/*
 * Builds the data entry page. It has a grid bound to the Consolidado data source with two rows of
 * group headings above it, boxes showing the stored totals of all strata, and buttons for the
 * calculation, the report and the neighbourhood view. "Cálculo" and "Relatório" both commit any
 * open cell editor first, so the data set holds the typed value before ConsolidadoCalculation::run
 * or the report reads it.
 */
#include "municipal/results/EntradaDeDadosPage.h"

#include "common/ContainerClasses.h"
#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/report/ReportEngine.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/results/ConsolidadoCalculation.h"
#include "municipal/results/ConsolidadoDelegate.h"
#include "municipal/results/GroupHeadings.h"
#include "municipal/results/ResultsPageParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The column order fixes the indices used below. The first nine columns take 0 to 8 and the
// container classes start at 9, followed by the deposit total, the verdict and the albopictus
// deposit total.
const QVector<DataSetModel::Column> columns = [] {
    QVector<DataSetModel::Column> c{
        {MunicipalFields::Estrato, QStringLiteral("Estrato")},
        {MunicipalFields::ImoveisProgramados, QStringLiteral("Prog.")},
        {MunicipalFields::ImoveisInspecionados, QStringLiteral("Insp.")},
        {MunicipalFields::ImoveisComAegTB, QStringLiteral("TB")},
        {MunicipalFields::ImoveisComAegOutros, QStringLiteral("Outros")},
        {MunicipalFields::ImoveisComAegTotal, QStringLiteral("Total")},
        {MunicipalFields::ImoveisComAlbTB, QStringLiteral("TB")},
        {MunicipalFields::ImoveisComAlbOutros, QStringLiteral("Outros")},
        {MunicipalFields::ImoveisComAlbTotal, QStringLiteral("Total")},
    };
    for (QLatin1String cls : containerClasses)
        c.append({MunicipalFields::DepositoAeg(cls), cls});
    c += QVector<DataSetModel::Column>{
        {MunicipalFields::DepositoAegTotal, QStringLiteral("Total")},
        {MunicipalFields::Critica, QStringLiteral("Critica")},
        {MunicipalFields::DepositoAlbTotal, QStringLiteral("Total")},
    };
    return c;
}();

// Each group gives a level (0 is the top row), the first and last grid columns it covers, and its
// text. With the class order that Report6 labels A1, A2, B, C, D1, D2, E, columns 9 and 10 are A1
// and A2, and columns 13 and 14 are D1 and D2.
const QVector<GroupHeadings::Group> groups{
    {0, 1, 8, QStringLiteral("Imóveis")},
    {0, 9, 17, QStringLiteral("Tipos de recipientes para Ae. aegypti")},
    {0, 18, 18, QStringLiteral("Recipientes")},
    {1, 3, 5, QStringLiteral("Ae. aegypti")},
    {1, 6, 8, QStringLiteral("Ae. albopictus")},
    {1, 9, 10, QStringLiteral("A")},
    {1, 13, 14, QStringLiteral("D")},
    {1, 18, 18, QStringLiteral("Ae. alb.")},
};

} // namespace

EntradaDeDadosPage::EntradaDeDadosPage(TDataModule1 &dm, ReportEngine &reports,
                                       std::function<ReportParams()> headerParams, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_reports(reports), m_headerParams(std::move(headerParams))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setAccessibleName(QStringLiteral("Entrada de dados"));
    m_grid->bind(dm.DataSourceConsolidado, columns);
    // The delegate receives the grid's model, through which it maps each column to its field.
    m_grid->setItemDelegate(new ConsolidadoDelegate(m_grid->dataModel(), m_grid));
    QPalette palette = m_grid->palette();
    // The base colour comes from the delegate class, so the grid and the delegate use the same
    // colours.
    palette.setColor(QPalette::Base, ConsolidadoDelegate::gridColour());
    m_grid->setPalette(palette);
    // Columns default to 52 pixels, and the verdict column and the last column are widened below.
    m_grid->horizontalHeader()->setDefaultSectionSize(52);
    m_grid->setWordWrap(false);
    m_grid->setColumnWidth(17, 170); // the verdict, with its leading blanks
    m_grid->setColumnWidth(18, 90);
    // GroupHeadings sits directly above the grid and follows its header. It is built after the
    // grid is bound, so it can name repeated headings from the grid's model.
    layout->addWidget(new GroupHeadings(m_grid, groups, this));
    layout->addWidget(m_grid, 1);
    layout->addSpacing(6);

    // The totals of all strata, as the last "Cálculo" stored them.
    DataSource *totals = dm.DataSourceTotalConsolidado;
    auto *counts = new QGridLayout;
    ResultsPageParts::addComputedBox(counts, 0, this, QStringLiteral("Total de estratos :"), totals,
                                     MunicipalFields::TotalEstratos);
    ResultsPageParts::addComputedBox(counts, 0, this, QStringLiteral("Total de imóveis programados :"), totals,
                                     MunicipalFields::TotalImoveisProgramados);
    ResultsPageParts::addComputedBox(counts, 0, this, QStringLiteral("Total de imóveis inspecionados :"), totals,
                                     MunicipalFields::TotalImoveisInspecionados);
    layout->addLayout(counts);
    auto *frequency =
        new QGroupBox(QStringLiteral("Frequência numérica de  criadouros de Ae. aegypti em todos os estratos"), this);
    auto *classes = new QGridLayout(frequency);
    // Adds one box per container class showing that class's total over all strata, then the
    // overall deposit total.
    for (QLatin1String cls : containerClasses)
        ResultsPageParts::addComputedBox(classes, 0, frequency, cls, totals, MunicipalFields::TotalDeposito(cls));
    ResultsPageParts::addComputedBox(classes, 0, frequency, QStringLiteral("Total"), totals,
                                     MunicipalFields::TotalDepositos);
    layout->addWidget(frequency);

    auto *buttons = new QHBoxLayout;
    QPushButton *calculo = ResultsPageParts::addButton(buttons, this, QStringLiteral("Cálculo"));
    QPushButton *relatorio = ResultsPageParts::addButton(buttons, this, QStringLiteral("Relatório"));
    QPushButton *bairros = ResultsPageParts::addButton(buttons, this, QStringLiteral("Visualizar Bairros"));
    buttons->addStretch();
    layout->addLayout(buttons);

    Dialogs::connectStep(calculo, &QPushButton::clicked, this, &EntradaDeDadosPage::SpBtnCalculoConsolidadoClick);
    Dialogs::connectStep(relatorio, &QPushButton::clicked, this, &EntradaDeDadosPage::SpBtnRelatorioConsolidadoClick);
    connect(bairros, &QPushButton::clicked, this, &EntradaDeDadosPage::neighbourhoodViewRequested);
}

void EntradaDeDadosPage::SpBtnCalculoConsolidadoClick()
{
    // If the cell editor cannot be committed, the calculation does not run.
    if (!m_grid->submitEditor())
        return;
    ConsolidadoCalculation::run(m_dm);
}

void EntradaDeDadosPage::SpBtnRelatorioConsolidadoClick()
{
    if (!m_grid->submitEditor())
        return;
    // Each header parameter named in HeaderParams::all is copied from the page's callback into the
    // report engine before Report3 runs.
    const ReportParams header = m_headerParams();
    for (const QString &name : HeaderParams::all)
        m_reports.setParam(name, header.value(name));
    m_reports.executeReport(QStringLiteral("Report3"), this);
}
