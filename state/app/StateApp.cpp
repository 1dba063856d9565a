/*
 * Builds the state module's objects in a fixed order and wires them together. The data comes
 * first, then the report engine with its "Report1" report, then the main window, the credits box,
 * the help window, and the map and trend windows. The last two share the data's query. Signals
 * from the main window open the other windows, and a row chosen on the map is shown in the main
 * window.
 */
#include "state/app/StateApp.h"

#include "common/Dialogs.h"
#include "common/Mnemonics.h"
#include "common/WindowPlacement.h"
#include "common/report/ReportEngine.h"
#include "state/KavelReport.h"
#include "state/StateData.h"
#include "state/app/TAboutBox.h"
#include "state/app/TFormAjuda.h"
#include "state/app/TFormEvolucao.h"
#include "state/app/TFormMapaRisco.h"
#include "state/app/TFormPrincipal.h"

namespace StateWindows {

StateApp::StateApp()
{
    // Both installs run before any window is constructed.
    WindowPlacement::install();
    Mnemonics::install();
    m_data = std::make_unique<StateData>();
    m_reports = std::make_unique<ReportEngine>(ReportCaptions{});
    StateData &data = *m_data;
    m_reports->addReport(QStringLiteral("Report1"),
                         [&data] { return std::make_unique<KavelReport>(*data.ADOQueryKavel); });
    m_principal = std::make_unique<TFormPrincipal>(data, *m_reports);
    // The credits box has the main window as its Qt parent but is owned here. Members are
    // destroyed in reverse order, so it is deleted before the main window. Qt removes a deleted
    // child from its parent, so it is never deleted twice.
    m_aboutBox = std::make_unique<TAboutBox>(m_principal.get());
    m_ajuda = std::make_unique<TFormAjuda>();
    m_mapaRisco = std::make_unique<TFormMapaRisco>(*data.ADOQueryKavel, *m_reports);
    m_evolucao = std::make_unique<TFormEvolucao>(*data.ADOQueryKavel, *m_reports);
    connect(m_principal.get(), &TFormPrincipal::helpRequested, m_ajuda.get(), &QWidget::show);
    // Showing alone would leave a window that is already open hidden behind others. Raising and
    // activating it also brings it to the front and gives it focus.
    const auto bringUp = [](QWidget *w) {
        w->show();
        w->raise();
        w->activateWindow();
    };
    connect(m_principal.get(), &TFormPrincipal::mapRequested, m_mapaRisco.get(),
            [this, bringUp] { bringUp(m_mapaRisco.get()); });
    connect(m_principal.get(), &TFormPrincipal::trendRequested, m_evolucao.get(),
            [this, bringUp] { bringUp(m_evolucao.get()); });
    // The map emits this only after it has moved the shared result set to the clicked record.
    connect(m_mapaRisco.get(), &TFormMapaRisco::rowChosen, m_principal.get(), &TFormPrincipal::showRecordView);
    connect(m_principal.get(), &TFormPrincipal::creditsRequested, this,
            [this] { Dialogs::choose(m_aboutBox->windowTitle(), [this] { return QVariant(m_aboutBox->exec()); }); });
}

StateApp::~StateApp() = default;

} // namespace StateWindows
