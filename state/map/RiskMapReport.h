#pragma once

#include "common/report/PictureReport.h"

class RiskMap;

// The risk map's page as a one-page report: printer, preview, PDF or PNG.
class RiskMapReport : public PictureReport
{
public:
    explicit RiskMapReport(const RiskMap &map);

    // Writes the page to `path` as PDF, or as PNG when `png`. Throws StepError.
    void save(const QString &path, bool png) const;
};
