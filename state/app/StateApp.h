#pragma once

#include <QObject>

#include <memory>

class ReportEngine;
class StateData;

namespace StateWindows {

class TAboutBox;
class TFormAjuda;
class TFormEvolucao;
class TFormMapaRisco;
class TFormPrincipal;

// The state module's main window with its connection and result set, the
// credits and help windows (hidden) and the report engine.
class StateApp : public QObject
{
    Q_OBJECT

public:
    // Throws StepError when the database cannot be opened.
    StateApp();
    ~StateApp() override;

    StateData *Data() const { return m_data.get(); }
    ReportEngine *RvSystem1() const { return m_reports.get(); }
    TFormPrincipal *FormPrincipal() const { return m_principal.get(); }
    TAboutBox *AboutBox() const { return m_aboutBox.get(); }
    TFormAjuda *FormAjuda() const { return m_ajuda.get(); }
    TFormMapaRisco *FormMapaRisco() const { return m_mapaRisco.get(); }
    TFormEvolucao *FormEvolucao() const { return m_evolucao.get(); }

private:
    // Destroyed in the reverse order: the windows before what they use.
    std::unique_ptr<StateData> m_data;
    std::unique_ptr<ReportEngine> m_reports;
    std::unique_ptr<TFormPrincipal> m_principal;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TFormAjuda> m_ajuda;
    std::unique_ptr<TFormMapaRisco> m_mapaRisco;
    std::unique_ptr<TFormEvolucao> m_evolucao;
};

} // namespace StateWindows
