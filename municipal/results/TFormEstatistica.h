#pragma once

#include "common/BuiltOnShow.h"
#include "common/report/ReportLayout.h"

#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class ReportEngine;
class TDataModule1;

namespace MunicipalWindows {

// "Dados estatísticos": the municipality's indices, the spread of the
// strata's indices, strata per risk class and the risk situation, with
// their report. The boxes can be typed over; what they show is printed.
class TFormEstatistica : public QWidget
{
    Q_OBJECT

public:
    // `headerParams` gives the work window's municipality, state and period.
    TFormEstatistica(TDataModule1 &dm, ReportEngine &reports, std::function<ReportParams()> headerParams,
                     QWidget *parent = nullptr);
    // Builds the window's contents before it first shows.
    void setVisible(bool visible) override;

    // "Estatística" on the page "Índices": shows the window, then fills it.
    // Throws StepError when a figure cannot be read: the button runs it as a
    // user action (Dialogs::runStep).
    void showStatistics();

    QLabel *riskPanel() const
    {
        m_contents.ensure();
        return m_panel;
    }

private:
    void buildContents();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void showMunicipality();

    TDataModule1 &m_dm;
    ReportEngine &m_reports;
    std::function<ReportParams()> m_headerParams;
    QLabel *m_municipio = nullptr;
    QLabel *m_uf = nullptr;
    QLabel *m_ano = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
    QLineEdit *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr,
              *Edit14 = nullptr, *Edit15 = nullptr;
    QLabel *m_panel = nullptr;
    mutable BuiltOnShow m_contents; // the last member: builds with every other in place
};

} // namespace MunicipalWindows
