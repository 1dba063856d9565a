/*
 * Builds the work window: a tool bar, a header with the Cadastro row's municipality, state and
 * period, and nested tabs with the plan, blocks, needs, data entry and Índices pages. BuiltOnShow
 * builds the contents on first show, and each header getter builds them too, so reportParams works
 * before the window is ever shown. The plan and blocks pages share one WorkingValues over the plan
 * table. The plan, needs, entry and Índices pages get a callback that reads the header labels when
 * a report asks for them. Requests this window does not answer itself leave as its own signals for
 * the app to connect.
 */
#include "municipal/app/TFormDadosGerais.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/WindowPlacement.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/needs/NecessidadesPage.h"
#include "municipal/results/EntradaDeDadosPage.h"
#include "municipal/results/IndicesPage.h"
#include "municipal/sampling/DefinicaoQuartPage.h"
#include "municipal/sampling/PlanoAmostralPage.h"
#include "municipal/sampling/WorkingValues.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace MunicipalWindows {

TFormDadosGerais::TFormDadosGerais(TDataModule1 &dm, ReportEngine &reports, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dm(dm)
    , m_reports(reports)
    , m_values(new WorkingValues(*dm.ADOTablePlanoAmostral, this))
    , m_contents([this] { buildContents(); })
{
    setWindowTitle(QStringLiteral("Dados gerais"));
    resize(900, 640);
    // The entry grid and the plan want all the room the screen has.
    WindowPlacement::fillAvailableArea(this);
}

void TFormDadosGerais::setVisible(bool visible)
{
    // Contents are built before QWidget::setVisible, so the window never shows empty.
    if (visible)
        m_contents.ensure();
    QWidget::setVisible(visible);
}

void TFormDadosGerais::buildContents()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar());
    layout->addLayout(header());
    // The stretch factor 1 gives the tabs all spare height.
    layout->addWidget(pages(), 1);

    DataSet *cadastro = m_dm.ADOTableCadastro;
    Dialogs::connectStep(cadastro, &DataSet::recordChanged, this, &TFormDadosGerais::showHeader);
    Dialogs::connectStep(cadastro, &DataSet::rowsChanged, this, &TFormDadosGerais::showHeader);
    // Together the three signals cover moving to a record, reloading the rows and editing a field,
    // so the header follows Cadastro even during an edit.
    Dialogs::connectStep(cadastro, &DataSet::fieldChanged, this, &TFormDadosGerais::showHeader);
    showHeader();
}

// "Editar Cadastro", "Gerar dados para Kavel", "Ajuda", "Fechar" and the version.
QToolBar *TFormDadosGerais::toolBar()
{
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *editar = toolBar->addAction(QStringLiteral("Editar Cadastro"));
    // "K": the letters of the other words are taken by tabs and page buttons.
    QAction *kavel = toolBar->addAction(QStringLiteral("Gerar dados para &Kavel"));
    QAction *ajuda = toolBar->addAction(QStringLiteral("Ajuda"));
    QAction *fechar = toolBar->addAction(QStringLiteral("Fechar"));
    auto *spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    toolBar->addWidget(new QLabel(QStringLiteral("Nubrel - Versão 1.2"), toolBar));
    // The tool bar's commands are reached by Tab too, not only by the mouse.
    for (QAction *action : {editar, kavel, ajuda, fechar})
        toolBar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    connect(editar, &QAction::triggered, this, &TFormDadosGerais::editRegistrationRequested);
    connect(ajuda, &QAction::triggered, this, &TFormDadosGerais::helpRequested);
    connect(kavel, &QAction::triggered, this, &TFormDadosGerais::summaryRequested);
    // "Fechar" closes only this window; the others stay as they are.
    connect(fechar, &QAction::triggered, this, &QWidget::close);

    return toolBar;
}

// The registered municipality, its state and the survey period.
QHBoxLayout *TFormDadosGerais::header()
{
    auto *header = new QHBoxLayout;
    m_municipio = new QLabel(this);
    m_municipio->setObjectName(QStringLiteral("LabelMunicipio"));
    m_municipio->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    m_uf = new QLabel(this);
    m_uf->setObjectName(QStringLiteral("LabelUF"));
    m_uf->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto *periodoCaption = new QLabel(QStringLiteral("Período :"), this);
    m_periodo = new QLabel(this);
    m_periodo->setObjectName(QStringLiteral("LabelPeriodo"));
    header->addWidget(m_municipio);
    header->addWidget(m_uf);
    header->addStretch();
    header->addWidget(periodoCaption);
    header->addWidget(m_periodo);
    return header;
}

// The survey's pages in the order of the work.
QTabWidget *TFormDadosGerais::pages()
{
    ReportEngine &reports = m_reports;
    auto *tabs = new QTabWidget(this);
    m_parameters = new QTabWidget(tabs);
    // Document mode draws the inner tabs without a frame inside the outer page.
    m_parameters->setDocumentMode(true);
    tabs->addTab(m_parameters, QStringLiteral("Cálculo de parâmetros"));
    // The callback reads the labels each time it is called, so a report gets the header as it
    // stands when it is printed.
    const auto reportHeader = [this] { return reportParams(); };
    m_planPage = new PlanoAmostralPage(m_dm, *m_values, reports, reportHeader);
    m_parameters->addTab(m_planPage, QStringLiteral("Plano amostral"));
    m_blocksPage = new DefinicaoQuartPage(m_dm, *m_values, [this] {
        // The block list's header has the municipality and state, but no period.
        return BlockListPrinting::Header{headerMunicipio(), headerUF()};
    });
    m_parameters->addTab(m_blocksPage, QStringLiteral("Definição de quarteirões"));
    connect(m_blocksPage, &DefinicaoQuartPage::neighbourhoodViewRequested, this,
            &TFormDadosGerais::neighbourhoodViewRequested);
    m_needsPage = new NecessidadesPage(m_dm, reports, reportHeader);
    tabs->addTab(m_needsPage, QStringLiteral("Planejamento de necessidades"));
    auto *consolidated = new QTabWidget(tabs);
    consolidated->setDocumentMode(true);
    tabs->addTab(consolidated, QStringLiteral("Consolidado"));
    m_entryPage = new EntradaDeDadosPage(m_dm, reports, reportHeader);
    consolidated->addTab(m_entryPage, QStringLiteral("Entrada de dados"));
    m_indicesPage = new IndicesPage(m_dm, reports, reportHeader);
    consolidated->addTab(m_indicesPage, QStringLiteral("Índices"));
    connect(m_entryPage, &EntradaDeDadosPage::neighbourhoodViewRequested, this,
            &TFormDadosGerais::neighbourhoodViewRequested);
    // The owner of the work window answers the last buttons of "Índices".
    connect(m_indicesPage, &IndicesPage::statisticsRequested, this, &TFormDadosGerais::statisticsRequested);
    connect(m_indicesPage, &IndicesPage::chartsRequested, this, &TFormDadosGerais::chartsRequested);
    connect(m_indicesPage, &IndicesPage::spreadsheetRequested, this, &TFormDadosGerais::spreadsheetRequested);
    // The three buttons are enabled here, once their signals are connected.
    m_indicesPage->setStatisticsEnabled(true);
    m_indicesPage->setChartsEnabled(true);
    m_indicesPage->setSpreadsheetEnabled(true);
    return tabs;
}

void TFormDadosGerais::showHeader()
{
    DataSet &cadastro = *m_dm.ADOTableCadastro;
    // With no registration row, the labels show the data set's text for those fields.
    m_municipio->setText(cadastro.asText(MunicipalFields::Municipio));
    m_uf->setText(cadastro.asText(MunicipalFields::UF));
    m_periodo->setText(cadastro.asText(MunicipalFields::PeriodoDeExecucao));
}

QString TFormDadosGerais::headerMunicipio() const
{
    // A const getter can build the contents because m_contents is mutable. Without this,
    // m_municipio is still null before the first show.
    m_contents.ensure();
    return m_municipio->text();
}

QString TFormDadosGerais::headerUF() const
{
    m_contents.ensure();
    return m_uf->text();
}

QString TFormDadosGerais::headerPeriodo() const
{
    m_contents.ensure();
    return m_periodo->text();
}

ReportParams TFormDadosGerais::reportParams() const
{
    // The three entries are keyed by HeaderParams and come from the getters, so the labels are
    // built first if needed.
    return ReportParams{{HeaderParams::Municipio, headerMunicipio()},
                        {HeaderParams::UF, headerUF()},
                        {HeaderParams::Periodo, headerPeriodo()}};
}

} // namespace MunicipalWindows
