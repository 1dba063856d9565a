/*
 * Prints the needs dataset with one block of fourteen label/value rows per record. It shares the
 * municipality header with an underlined title and the period label, and prints no footer.
 */
#include "municipal/reports/Report2.h"

#include "common/DataSet.h"
#include "common/report/ReportCanvas.h"
#include "municipal/data/MunicipalFields.h"

namespace {

const struct
{
    const char *label;
    QString field;
} rows[] = {
    {"Quantidade de estratos a levantar :", MunicipalFields::QuantEstratosALevantar},
    {"Soma dos imóveis a trabalhar :", MunicipalFields::SomaDosImoveisATrabalhar},
    {"Rendimento imóveis/homem/dia :", MunicipalFields::RendImoveisHomenDia},
    {"Exame larva/hora/técnico :", MunicipalFields::ExameLarvaHoraTecnico},
    {"Média larvas/tubito :", MunicipalFields::MediaLarvasTubito},
    {"Horas de trabalho :", MunicipalFields::HorasDeTrabalho},
    {"Dias previstos :", MunicipalFields::DiasPrevistos},
    {"Servidores necessários :", MunicipalFields::ServidoresNecessarios},
    {"Supervisores :", MunicipalFields::Supervisores},
    {"Rendimento tubitos/hora/técnico :", MunicipalFields::RendTubitosHoraTecnico},
    {"Tubitos dia/técnico :", MunicipalFields::TubitosDiasTecnicos},
    {"Técnicos necessários :", MunicipalFields::TecnicosNecessarios},
    {"Boletins diários campo/lab :", MunicipalFields::BolDiarioCampoLab},
    {"Número de tubitos :", MunicipalFields::NumTubitos},
};

// hasFooter false makes footerHeight 0, so nothing is reserved at the page bottom.
MunicipalReport::Style style()
{
    MunicipalReport::Style s;
    s.title = QStringLiteral("Planejamento  de  necessidades");
    s.periodLabel = true;
    s.titleUnderlined = true;
    s.hasFooter = false;
    return s;
}

} // namespace

Report2::Report2(const DataSet &needs) : MunicipalReport(style()), m_needs(needs)
{}

void Report2::body(ReportCanvas &c, const ReportParams &)
{
    const qreal left = c.margin() + 5;
    // Matches body exactly: one bold line plus 1 per row, then 6. ensureSpace therefore moves a
    // block that does not fit to the next page as a whole.
    const qreal blockHeight = int(std::size(rows)) * (c.lineHeight(ReportCanvas::font(10, true)) + 1) + 6;
    for (int row = 0; row < m_needs.recordCount(); ++row) {
        c.ensureSpace(blockHeight);
        for (const auto &r : rows)
            labelAndValue(c, left, left + 80, QString::fromUtf8(r.label),
                          m_needs.textAt(row, m_needs.fieldIndex(r.field)));
        c.advance(6);
    }
}
