#pragma once

#include "state/TrendPainter.h"

#include <QWidget>

class DataSet;
class QComboBox;
class QTableWidget;
class ReportEngine;

// The window "Evolução": for the chosen UF, the municipalities per risk class
// and the mean IIP per period; for the current municipality, its IIP and IB
// over its periods; the table of the bars. It follows the result set and its
namespace StateWindows {

// current row while it is shown.
class TFormEvolucao : public QWidget
{
    Q_OBJECT

public:
    TFormEvolucao(DataSet &result, ReportEngine &reports, QWidget *parent = nullptr);

    static QString reportName();
    const TrendPainter::Content &content() const { return m_content; }
    QTableWidget *table() const { return m_table; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ComboUFChange();
    void BtnImprimirClick();
    void rebuild();

    DataSet &m_result;
    ReportEngine &m_reports;
    TrendPainter::Content m_content;
    QComboBox *m_uf;
    QWidget *m_picture;
    QTableWidget *m_table;
    bool m_filling = false;
};

} // namespace StateWindows
