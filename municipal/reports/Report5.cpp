/*
 * Draws the statistics page from report parameters alone. It has a block for IIP and one for IB,
 * each with the municipal value for both species and four summary statistics, then the counts of
 * strata by risk and the municipality's situation. Each helper writes at the canvas's current y
 * and then advances it, so the blocks stack down the page in call order.
 */
#include "municipal/reports/Report5.h"

#include "common/report/ReportCanvas.h"

namespace {

// Writes one line in an 11-point font from x to the right margin, then moves down by its line
// height plus 2 units.
void sectionHeading(ReportCanvas &c, qreal x, const QString &text)
{
    const QFont font = ReportCanvas::font(11, true, true);
    c.text(x, c.y(), c.pageWidth() - c.margin() - x, text, font);
    c.advance(c.lineHeight(font) + 2);
}

// Two labels side by side, each with its value under it.
void twoColumns(ReportCanvas &c, qreal x, qreal secondX, const QString &leftLabel, const QString &leftValue,
                const QString &rightLabel, const QString &rightValue)
{
    const QFont bold = ReportCanvas::font(10, true);
    const QFont regular = ReportCanvas::font(10);
    // The left texts stop 2 units short of the second column, and the right texts run to the right
    // margin.
    const qreal leftWidth = secondX - x - 2;
    const qreal rightWidth = c.pageWidth() - c.margin() - secondX;
    c.text(x, c.y(), leftWidth, leftLabel, bold);
    c.text(secondX, c.y(), rightWidth, rightLabel, bold);
    c.advance(c.lineHeight(bold) + 1);
    c.text(x, c.y(), leftWidth, leftValue, regular);
    c.text(secondX, c.y(), rightWidth, rightValue, regular);
    c.advance(c.lineHeight(regular) + 3);
}

} // namespace

Report5::Report5() : MunicipalReport({QStringLiteral("Estatística")})
{}

void Report5::body(ReportCanvas &c, const ReportParams &p)
{
    const qreal left = c.margin() + 5;
    // The second column starts halfway across the printable width. With a page width of 210 and a
    // margin of 10 it is at 10 + 190 / 2 = 105.
    const qreal right = c.margin() + (c.pageWidth() - 2 * c.margin()) / 2;
    const qreal valueX = left + 60;
    const auto param = [&](const char *name) { return p.value(QString::fromLatin1(name)); };
    // Prints the four statistics of one index, each named parameter placed at valueX, then leaves
    // 5 units before the next section.
    const auto rows = [&](const char *mean, const char *variance, const char *deviation, const char *variation) {
        labelAndValue(c, left, valueX, QStringLiteral("Média :"), param(mean));
        labelAndValue(c, left, valueX, QStringLiteral("Variância :"), param(variance));
        labelAndValue(c, left, valueX, QStringLiteral("Desvio Padrâo :"), param(deviation));
        labelAndValue(c, left, valueX, QStringLiteral("Coeficiente de Variação :"), param(variation));
        c.advance(5);
    };

    sectionHeading(c, left, QStringLiteral("Ìndice de Infestação Predial (IIP)"));
    twoColumns(c, left, right, QStringLiteral("IIP do município para Aedes aegypti"), param("IIPMun"),
               QStringLiteral("IIP do município para Aedes albopictus"), param("IIPalb"));
    rows("MediaIIP", "VarianciaIIP", "DPIIP", "CVIIP");

    sectionHeading(c, left, QStringLiteral("Índice de Breteau (IB)"));
    twoColumns(c, left, right, QStringLiteral("IB do município para Aedes aegypti:"), param("IBMun"),
               QStringLiteral("IB do município para Aedes albopictus:"), param("IBalb"));
    rows("MediaIB", "VarianciaIB", "DPIB", "CVIB");

    sectionHeading(c, left, QStringLiteral("Situação dos estratos"));
    labelAndValue(c, left, valueX, QStringLiteral("N° de estratos com baixo risco :"), param("BaixoRisco"));
    labelAndValue(c, left, valueX, QStringLiteral("N° de estratos com médio risco :"), param("MedioRisco"));
    labelAndValue(c, left, valueX, QStringLiteral("N° de estratos com alto risco :"), param("AltoRisco"));
    c.advance(5);

    sectionHeading(c, left, QStringLiteral("Situação do Município"));
    const QFont situation = ReportCanvas::font(14, true);
    // The situation text is the last line of the page, in 14-point bold, and takes the whole width
    // up to the right margin.
    c.text(left, c.y(), c.pageWidth() - c.margin() - left, param("SituacaoMun"), situation);
    c.advance(c.lineHeight(situation));
}
