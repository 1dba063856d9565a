#pragma once

#include <QObject>

#include <memory>

class ReportEngine;
class TDataModule1;

namespace MunicipalWindows {

class TCreditos;
class TFormAjuda;
class TFormCadastro;
class TFormDadosGerais;
class TFormEstatistica;
class TFormGraficos;
class TFormKavel;
class TFormPrincipal;
class TFormVisualizarBairros;

// The municipality module's windows and data module, created hidden in
// their fixed order and wired together; they live as long as this object.
class MunicipalApp : public QObject
{
    Q_OBJECT

public:
    // Throws StepError when the database cannot be opened.
    MunicipalApp();
    ~MunicipalApp() override;

    TFormPrincipal *FormPrincipal() const { return m_principal.get(); }
    TDataModule1 *DataModule1() const { return m_dataModule.get(); }
    TFormCadastro *FormCadastro() const { return m_cadastro.get(); }
    TFormDadosGerais *FormDadosGerais() const { return m_dadosGerais.get(); }
    TFormVisualizarBairros *FormVisualizarBairros() const { return m_visualizarBairros.get(); }
    TFormEstatistica *FormEstatistica() const { return m_estatistica.get(); }
    TCreditos *Creditos() const { return m_creditos.get(); }
    TFormAjuda *FormAjuda() const { return m_ajuda.get(); }
    TFormKavel *FormKavel() const { return m_kavel.get(); }
    ReportEngine *RvSystem1() const { return m_reports.get(); }
    TFormGraficos *FormGraficos() const { return m_graficos.get(); }

private:
    void createReports();
    void createWindows();
    void connectMainWindow();
    void connectWorkWindow();
    void connectIndicesPage();
    void BtnEntrarClick();
    void SpeedButton28Click();

    // Destroyed in the reverse order: the windows before the report engine
    // and the data module they use.
    std::unique_ptr<TDataModule1> m_dataModule;
    std::unique_ptr<ReportEngine> m_reports;
    std::unique_ptr<TFormPrincipal> m_principal;
    std::unique_ptr<TCreditos> m_creditos;
    std::unique_ptr<TFormCadastro> m_cadastro;
    std::unique_ptr<TFormDadosGerais> m_dadosGerais;
    std::unique_ptr<TFormVisualizarBairros> m_visualizarBairros;
    std::unique_ptr<TFormEstatistica> m_estatistica;
    std::unique_ptr<TFormAjuda> m_ajuda;
    std::unique_ptr<TFormGraficos> m_graficos;
    std::unique_ptr<TFormKavel> m_kavel;
};

} // namespace MunicipalWindows
