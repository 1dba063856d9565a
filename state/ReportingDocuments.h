#pragma once

#include "common/report/ReportLayout.h"
#include "state/ReportingStatus.h"

#include <QString>

// The missing and the received municipalities of a state and a period, as a
// workbook and as a printed list.
namespace ReportingDocuments {

// "Pendências-<UF>-<período>.xlsx", a plain file name.
QString fileName(const ReportingStatus::Status &status);

// Writes the workbook: the summary line, then the missing municipalities,
// the received ones with their IIP and risk class, and the rows set apart,
// one block under the other. Throws StepError; nothing is written then.
void write(const ReportingStatus::Status &status, const QString &path);

// The printed list, A4 portrait, the same blocks as the workbook.
class Report : public ReportLayout
{
public:
    explicit Report(ReportingStatus::Status status) : m_status(std::move(status)) {}
    void header(ReportCanvas &canvas, const ReportParams &params) override;
    void body(ReportCanvas &canvas, const ReportParams &params) override;

private:
    ReportingStatus::Status m_status;
};

} // namespace ReportingDocuments
