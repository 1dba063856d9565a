/*
 * Builds the municipality module as one object and wires its windows together with signals. The
 * constructor installs window placement and mnemonics, then creates the main window and data
 * module, then the report engine, then the other windows, then the connections. Windows never call
 * each other: this object routes "Entrar", the registration's save, the work window's tool bar and
 * the Índices buttons to the window that answers them. Reports are registered by name with
 * factories that build each report over one of the data module's data sets only when it is asked
 * for.
 */
#include "municipal/app/MunicipalApp.h"

#include "common/DialogQuestions.h"
#include "common/Dialogs.h"
#include "common/Mnemonics.h"
#include "common/WindowPlacement.h"
#include "common/report/ReportEngine.h"
#include "municipal/app/TCreditos.h"
#include "municipal/app/TFormAjuda.h"
#include "municipal/app/TFormCadastro.h"
#include "municipal/app/TFormDadosGerais.h"
#include "municipal/app/TFormPrincipal.h"
#include "municipal/data/MunicipalFields.h"
#include "municipal/data/TDataModule1.h"
#include "municipal/reports/Report1.h"
#include "municipal/reports/Report2.h"
#include "municipal/reports/Report3.h"
#include "municipal/reports/Report4.h"
#include "municipal/reports/Report5.h"
#include "municipal/reports/Report6.h"
#include "municipal/results/IndicesExport.h"
#include "municipal/results/TFormEstatistica.h"
#include "municipal/results/TFormGraficos.h"
#include "municipal/sampling/TFormVisualizarBairros.h"
#include "municipal/summary/TFormKavel.h"

namespace MunicipalWindows {

MunicipalApp::MunicipalApp()
{
    WindowPlacement::install();
    Mnemonics::install();
    // The main window comes first, then the data module; every other window
    // finds the data sets open.
    m_principal = std::make_unique<TFormPrincipal>();
    m_dataModule = std::make_unique<TDataModule1>();
    m_principal->setDataModule(m_dataModule.get());
    // The report engine must exist before createWindows, which hands *m_reports to most windows.
    createReports();
    createWindows();
    connectMainWindow();
    connectWorkWindow();
    connectIndicesPage();
}

MunicipalApp::~MunicipalApp() = default;

void MunicipalApp::createReports()
{
    ReportCaptions captions;
    // A PDF is proposed as "<report title> - <Município>-<UF>.pdf".
    captions.pdfNameParams = {MunicipalFields::Municipio, MunicipalFields::UF};
    m_reports = std::make_unique<ReportEngine>(captions);
    TDataModule1 &dm = *m_dataModule;
    // The factories keep a reference to the data module. This holds because m_reports is declared
    // after m_dataModule and so is destroyed first.
    m_reports->addReport(QStringLiteral("Report1"),
                         [&dm] { return std::make_unique<Report1>(*dm.ADOTablePlanoAmostral); });
    m_reports->addReport(QStringLiteral("Report2"),
                         [&dm] { return std::make_unique<Report2>(*dm.ADOTableNecessidades); });
    m_reports->addReport(QStringLiteral("Report3"),
                         [&dm] { return std::make_unique<Report3>(*dm.ADOTableConsolidado); });
    m_reports->addReport(QStringLiteral("Report4"), [&dm] { return std::make_unique<Report4>(*dm.ADOQueryIndices); });
    m_reports->addReport(QStringLiteral("Report5"), [] { return std::make_unique<Report5>(); });
    m_reports->addReport(QStringLiteral("Report6"), [&dm] { return std::make_unique<Report6>(*dm.ADOQueryKavel); });
}

// The other windows, hidden, in their fixed order.
void MunicipalApp::createWindows()
{
    TDataModule1 &dm = *m_dataModule;
    // The lambda reads m_dadosGerais only when it is called, so it can be built before the work
    // window exists on the next lines.
    const auto params = [this] { return m_dadosGerais->reportParams(); };
    m_cadastro = std::make_unique<TFormCadastro>(dm);
    m_dadosGerais = std::make_unique<TFormDadosGerais>(dm, *m_reports);
    m_visualizarBairros = std::make_unique<TFormVisualizarBairros>(dm);
    // The credits dialog is parented to the main window, so it is modal over it when exec runs.
    m_creditos = std::make_unique<TCreditos>(m_principal.get());
    m_estatistica = std::make_unique<TFormEstatistica>(dm, *m_reports, params);
    m_graficos = std::make_unique<TFormGraficos>(dm, *m_reports);
    m_kavel = std::make_unique<TFormKavel>(dm, *m_reports, params);
    m_ajuda = std::make_unique<TFormAjuda>();
}

void MunicipalApp::connectMainWindow()
{
    connect(m_principal.get(), &TFormPrincipal::enterRequested, this, &MunicipalApp::BtnEntrarClick);
    connect(m_principal.get(), &TFormPrincipal::creditsRequested, this,
            [this] { Dialogs::choose(m_creditos->windowTitle(), [this] { return QVariant(m_creditos->exec()); }); });
    connect(m_cadastro.get(), &TFormCadastro::municipalityLabelChanged, m_principal.get(),
            &TFormPrincipal::setMunicipalityLabel);
}

void MunicipalApp::connectWorkWindow()
{
    TFormDadosGerais *work = m_dadosGerais.get();
    // Emitted by the registration's "Fechar" only after a successful save, so the work window
    // opens on a posted row.
    connect(m_cadastro.get(), &TFormCadastro::workWindowRequested, work, &QWidget::show);
    connect(work, &TFormDadosGerais::editRegistrationRequested, m_cadastro.get(), &TFormCadastro::showForEditing);
    connect(work, &TFormDadosGerais::helpRequested, m_ajuda.get(), &QWidget::show);
    connect(work, &TFormDadosGerais::neighbourhoodViewRequested, m_visualizarBairros.get(), &QWidget::show);
    connect(work, &TFormDadosGerais::summaryRequested, this,
            [this, work] { Dialogs::runStep(work, [this] { m_kavel->generate(); }); });
}

void MunicipalApp::connectIndicesPage()
{
    TFormDadosGerais *work = m_dadosGerais.get();
    Dialogs::connectStep(work, &TFormDadosGerais::statisticsRequested, m_estatistica.get(),
                         &TFormEstatistica::showStatistics);
    // "Gráficos" shows the charts window beside the work window; "Excel" exports the listed strata.
    TFormGraficos *charts = m_graficos.get();
    // raise and activateWindow bring the charts to the front even when they are already open
    // behind the work window.
    connect(work, &TFormDadosGerais::chartsRequested, charts, [charts] {
        charts->show();
        charts->raise();
        charts->activateWindow();
    });
    connect(work, &TFormDadosGerais::spreadsheetRequested, this,
            [this, work] { Dialogs::runStep(work, [this] { SpeedButton28Click(); }); });
}

void MunicipalApp::BtnEntrarClick()
{
    // A current record number above zero means Cadastro holds a registration. The sample survey
    // inserts one row, so "Entrar" opens the work window; an empty table opens the registration
    // window instead.
    if (m_dataModule->ADOTableCadastro->recNo() > 0)
        m_dadosGerais->show();
    else
        m_cadastro->show();
}

void MunicipalApp::SpeedButton28Click()
{
    DialogQuestions ask(m_dadosGerais.get());
    const TFormDadosGerais &work = *m_dadosGerais;
    // The export takes the Índices query and the header texts shown by the work window, in the
    // order municipality, state and period.
    IndicesExport::run(ask, *m_dataModule->ADOQueryIndices,
                       {work.headerMunicipio(), work.headerUF(), work.headerPeriodo()});
}

} // namespace MunicipalWindows
