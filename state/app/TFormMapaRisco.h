#pragma once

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

// The window "Mapa de risco": the municipalities of one UF, or of the whole
// country, filled by the risk class of their row in the current result set
// for the chosen period, with the legend and the municipalities that have no
namespace StateWindows {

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
    RiskMapView *view() const { return m_view; }

signals:
    // A click on a municipality made its row the current row.
    void rowChosen();

protected:
    void showEvent(QShowEvent *event) override;

private:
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
    QComboBox *m_uf;
    QComboBox *m_periodo;
    RiskMapView *m_view;
    QList<QLabel *> m_counts;
    QLabel *m_missingTitle;
    QListWidget *m_missing;
    bool m_filling = false;
};

} // namespace StateWindows
