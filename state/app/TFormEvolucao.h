#pragma once

#include "common/BuiltOnShow.h"
#include "state/TrendPainter.h"

#include <QWidget>

class DataSet;
class QComboBox;
class QTableWidget;
class ReportEngine;

namespace StateWindows {

// The window "Evolução": for the chosen UF, the municipalities per risk class
// and the mean IIP per period; for the current municipality, its IIP and IB
// over its periods; the table of the bars. It follows the result set and its
// current row while it is shown.
class TFormEvolucao : public QWidget
{
    Q_OBJECT

public:
    TFormEvolucao(DataSet &result, ReportEngine &reports, QWidget *parent = nullptr);

    static QString reportName();
    const TrendPainter::Content &content() const { return m_content; }
    QTableWidget *table() const
    {
        m_contents.ensure();
        return m_table;
    }
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContents();
    void FormShow();
    void ComboUFChange();
    void BtnImprimirClick();
    void rebuild();

    DataSet &m_result;
    ReportEngine &m_reports;
    TrendPainter::Content m_content;
    QComboBox *m_uf = nullptr;
    QWidget *m_picture = nullptr;
    QTableWidget *m_table = nullptr;
    bool m_filling = false;
    mutable BuiltOnShow m_contents{[this] { buildContents(); }}; // the last member: builds with every other in place
};

} // namespace StateWindows
