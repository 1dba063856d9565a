#pragma once

#include "common/BuiltOnShow.h"
#include "state/SurveyRows.h"

#include <QWidget>

#include <memory>

class DataSet;
class QComboBox;
class QLabel;
class QListWidget;
class ReportEngine;
class RiskMap;
class RiskMapView;

namespace StateWindows {

// The window "Mapa de risco": the municipalities of one UF, or of the whole
// country, filled by the risk class of their row in the current result set
// for the chosen period, with the legend and the municipalities that have no
// outline. It follows the result set while it is shown.
class TFormMapaRisco : public QWidget
{
    Q_OBJECT

public:
    TFormMapaRisco(DataSet &result, ReportEngine &reports, QWidget *parent = nullptr);
    ~TFormMapaRisco() override;

    static QString reportName();
    // The UF item standing for the whole country.
    static QString wholeCountry();

    const RiskMap *map() const { return m_map.get(); }
    RiskMapView *view() const
    {
        m_contents.ensure();
        return m_view;
    }
    void setVisible(bool visible) override;

signals:
    // A click on a municipality made its row the current row.
    void rowChosen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildContents();
    void FormShow();
    void ComboUFChange();
    void ComboPeriodoChange();
    void BtnEstadoInteiroClick();
    void BtnImprimirClick();
    void MapRowChosen(int row);

    void readRows();
    void fillPeriods(const QString &wanted);
    void rebuild();

    DataSet &m_result;
    ReportEngine &m_reports;
    QVector<SurveyRows::Row> m_rows;
    std::unique_ptr<RiskMap> m_map;
    QComboBox *m_uf = nullptr;
    QComboBox *m_periodo = nullptr;
    RiskMapView *m_view = nullptr;
    QList<QLabel *> m_counts;
    QLabel *m_missingTitle = nullptr;
    QListWidget *m_missing = nullptr;
    bool m_filling = false;
    mutable BuiltOnShow m_contents{[this] { buildContents(); }}; // the last member: builds with every other in place
};

} // namespace StateWindows
