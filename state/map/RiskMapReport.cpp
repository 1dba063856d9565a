/*
 * Turns a RiskMap's page painting into a one-page PictureReport. save writes it as PNG from the
 * report's image, or as PDF through ReportPainting.
 */
#include "state/map/RiskMapReport.h"

#include "common/StepError.h"
#include "common/report/ReportPainting.h"
#include "state/map/RiskMap.h"
#include "state/map/RiskMapPainter.h"

#include <QPdfWriter>

RiskMapReport::RiskMapReport(const RiskMap &map)
    : PictureReport(RiskMapPainter::pageSize(), [&map](QPainter &painter) { RiskMapPainter::paintPage(painter, map); })
{}

void RiskMapReport::save(const QString &path, bool png) const
{
    if (png) {
        if (!image().save(path, "PNG"))
            throw StepError(QStringLiteral("Não foi possível gravar o arquivo '%1'.").arg(path));
        return;
    }
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Rave Report"));
    // The PDF is painted at 600 dots per inch.
    writer.setResolution(600);
    // Painting takes the layout as changeable; this one keeps no state between pages.
    ReportPainting::paint(const_cast<RiskMapReport &>(*this), writer, {});
}
