/*
 * Prints the sample plan dataset one block per record. Each block has a "Estrato :" heading with
 * its value and a short rule, followed by eight label/value rows. The header uses the shared
 * municipality layout with this title and the period label on.
 */
#include "municipal/reports/Report1.h"

#include "common/DataSet.h"
#include "common/report/ReportCanvas.h"
#include "municipal/data/MunicipalFields.h"

namespace {

const struct
{
    const char *label;
    QString field;
} rows[] = {
    {"N° de imóveis no estrato :", MunicipalFields::NumeroDeImoveisNoEstrato},
    {"Tamanho da amostra :", MunicipalFields::TamanhoDaAmostra},
    {"N° de quarteirões no estrato :", MunicipalFields::NumeroDeQuarteiroesNoEstrato},
    {"Estimativa de imóveis por quarteirão :", MunicipalFields::EstimativaDeImoveisPorQuart},
    {"Quarteirões que comporão a amostra :", MunicipalFields::QuartQueComporaoAmostra},
    {"Percentual de quarteirões amostrados :", MunicipalFields::PercentualDeQuartAmostrado},
    {"Intervalo de quarteirões :", MunicipalFields::IntervaloDeQuart},
    {"Quarteirão inicial :", MunicipalFields::QuartInicial},
};

} // namespace

// Aggregate initialisation sets the title and, as the second member, periodLabel to true; the
// other Style members keep their defaults.
Report1::Report1(const DataSet &plan) : MunicipalReport({QStringLiteral("Plano  Amostral"), true}), m_plan(plan)
{}

void Report1::body(ReportCanvas &c, const ReportParams &)
{
    const qreal left = c.margin() + 5;
    const QFont heading = ReportCanvas::font(12, true);
    // Mirrors body's own steps: heading line plus 1, then 2 after the rule, then eight rows of
    // bold line plus 1, then 6. This lets ensureSpace keep a whole block on one page, and the 8
    // must track the size of rows.
    const qreal blockHeight = c.lineHeight(heading) + 3 + 8 * (c.lineHeight(ReportCanvas::font(10, true)) + 1) + 6;
    const int estrato = m_plan.fieldIndex(MunicipalFields::Estrato);
    for (int row = 0; row < m_plan.recordCount(); ++row) {
        c.ensureSpace(blockHeight);
        const qreal right = c.pageWidth() - c.margin();
        // The drawn heading's returned width places the stratum value 3 units after it.
        const qreal width = c.text(left, c.y(), right - left, QStringLiteral("Estrato  :"), heading);
        c.text(left + width + 3, c.y(), right - left - width - 3, m_plan.textAt(row, estrato), ReportCanvas::font(12));
        c.advance(c.lineHeight(heading) + 1);
        c.line(left, c.y(), left + 45, c.y());
        c.advance(2);
        // Labels start 4 units in and values at a column 90 units from the block's left edge.
        for (const auto &r : rows)
            labelAndValue(c, left + 4, left + 90, QString::fromUtf8(r.label),
                          m_plan.textAt(row, m_plan.fieldIndex(r.field)));
        c.advance(6);
    }
}
