#pragma once

#include "common/BuiltOnShow.h"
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
// rows that match no municipality of the state. Its boxes and lists are
// built the first time it is shown, or when it is asked to show a state.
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
    void setVisible(bool visible) override;

private:
    void build();
    void refresh();
    void exportWorkbook();
    void print();

    StateData &m_data;
    ReportEngine &m_reports;
    ReportingStatus::Status m_status;
    DialogQuestions m_questions{this};
    QComboBox *m_uf = nullptr;
    QComboBox *m_periodo = nullptr;
    QLabel *m_summary = nullptr;
    QTableWidget *m_missing = nullptr;
    QTableWidget *m_received = nullptr;
    QTableWidget *m_apart = nullptr;
    BuiltOnShow m_contents;
};

} // namespace StateWindows
