#pragma once

#include "common/BuiltOnShow.h"
#include "common/report/ReportLayout.h"

#include <QWidget>

class DefinicaoQuartPage;
class NecessidadesPage;
class EntradaDeDadosPage;
class IndicesPage;
class PlanoAmostralPage;
class QHBoxLayout;
class QLabel;
class ReportEngine;
class WorkingValues;
class QTabWidget;
class QToolBar;
class TDataModule1;

namespace MunicipalWindows {

// The work window: the registered municipality in its header, the survey's
// pages in the order of the work, and a tool bar.
class TFormDadosGerais : public QWidget
{
    Q_OBJECT

public:
    TFormDadosGerais(TDataModule1 &dm, ReportEngine &reports, QWidget *parent = nullptr);

    // The header's texts: municipality name, state code, survey period.
    QString headerMunicipio() const;
    QString headerUF() const;
    QString headerPeriodo() const;
    // The parameters every print button passes: the header's three texts.
    ReportParams reportParams() const;
    // Builds the window's contents before it first shows.
    void setVisible(bool visible) override;

    // The pages, built on the first call when the window has not shown yet.

    QTabWidget *parametersPages() const
    {
        m_contents.ensure();
        return m_parameters;
    }
    PlanoAmostralPage *planPage() const
    {
        m_contents.ensure();
        return m_planPage;
    }
    DefinicaoQuartPage *blocksPage() const
    {
        m_contents.ensure();
        return m_blocksPage;
    }
    NecessidadesPage *needsPage() const
    {
        m_contents.ensure();
        return m_needsPage;
    }
    EntradaDeDadosPage *entryPage() const
    {
        m_contents.ensure();
        return m_entryPage;
    }
    IndicesPage *indicesPage() const
    {
        m_contents.ensure();
        return m_indicesPage;
    }

signals:
    void editRegistrationRequested();
    void helpRequested();
    void neighbourhoodViewRequested();
    void summaryRequested();
    // "Estatística", "Gráficos" and "Excel" on the page "Índices".
    void statisticsRequested();
    void chartsRequested();
    void spreadsheetRequested();

private:
    void buildContents();
    QToolBar *toolBar();
    QHBoxLayout *header();
    QTabWidget *pages();
    void showHeader();

    TDataModule1 &m_dm;
    ReportEngine &m_reports;
    QLabel *m_municipio = nullptr;
    QLabel *m_uf = nullptr;
    QLabel *m_periodo = nullptr;
    QTabWidget *m_parameters = nullptr;
    WorkingValues *m_values;
    PlanoAmostralPage *m_planPage = nullptr;
    DefinicaoQuartPage *m_blocksPage = nullptr;
    NecessidadesPage *m_needsPage = nullptr;
    EntradaDeDadosPage *m_entryPage = nullptr;
    IndicesPage *m_indicesPage = nullptr;
    mutable BuiltOnShow m_contents; // the last member: builds with every other in place
};

} // namespace MunicipalWindows
