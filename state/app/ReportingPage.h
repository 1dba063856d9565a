#pragma once

#include "common/DialogQuestions.h"
#include "state/ReportingStatus.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;
class ReportEngine;
class StateData;

namespace StateWindows {

// The page "Pendências": for a state and a period, the municipalities that
// have not sent their file, those that have with their risk class, and the
// rows that match no municipality of the state.
class ReportingPage : public QWidget
{
    Q_OBJECT

public:
    // Adds the printed list to `reports` as "Pendencias".
    ReportingPage(StateData &data, ReportEngine &reports, QWidget *parent = nullptr);
    // Fills the choosers with the table's states and periods and their defaults.
    void reloadChoices();
    void show(const QString &uf, const QString &periodo);
    QString summary() const;

private:
    void refresh();
    void exportWorkbook();
    void print();

    StateData &m_data;
    ReportEngine &m_reports;
    ReportingStatus::Status m_status;
    DialogQuestions m_questions{this};
    QComboBox *m_uf;
    QComboBox *m_periodo;
    QLabel *m_summary;
    QTableWidget *m_missing;
    QTableWidget *m_received;
    QTableWidget *m_apart;
};

} // namespace StateWindows
