#pragma once

#include "municipal/reports/MunicipalReport.h"

#include <QVector>

#include <utility>

class DataSet;

// "Consolidado geral do Município": the summary record on one page.
class Report6 : public MunicipalReport
{
public:
    explicit Report6(const DataSet &kavel);
    void body(ReportCanvas &canvas, const ReportParams &params) override;

private:
    QString value(const QString &field) const;
    void section(ReportCanvas &canvas, const QString &heading);
    // Rows of a label and the number and share columns of a group of the summary
    // record, under the column headings `number` and "Percentual".
    void numberAndShareRows(ReportCanvas &canvas, const QString &number,
                            const QVector<std::pair<const char *, QString>> &rows);

    const DataSet &m_kavel;
};
