/*
 * Prints the municipal summary page from the first record of the data set given to the
 * constructor, which is held by reference and must outlive the report. Fields are found by name
 * through KavelFields. The index block pairs each index's Ae. aegypti and Ae. albopictus fields,
 * and numberAndShareRows prints each group's count and share fields under two column headings.
 * section draws a bold heading and a rule, and every block advances the canvas so the next one
 * starts below it.
 */
#include "municipal/reports/Report6.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/RiskBands.h"
#include "common/report/ReportCanvas.h"

#include <array>

namespace {

constexpr qreal labelIndent = 5;
// These are offsets from the indented left edge: counts start 70 units in and shares 110 units in.
constexpr qreal numberColumn = 70;
constexpr qreal shareColumn = 110;
constexpr qreal gap = 1; // mm kept free between neighbouring columns

} // namespace

// Only the title, its point size and the footer rule differ from a default Style.
Report6::Report6(const DataSet &kavel)
    : MunicipalReport([] {
        Style style;
        style.title = QStringLiteral("Consolidado geral do Município");
        style.titlePoints = 12;
        style.footerRule = false;
        return style;
    }())
    , m_kavel(kavel)
{}

// Reads record 0 by field index, so every value on the page comes from that single record.
QString Report6::value(const QString &field) const
{
    return m_kavel.textAt(0, m_kavel.fieldIndex(field));
}

void Report6::section(ReportCanvas &c, const QString &heading)
{
    const QFont bold = ReportCanvas::font(10, true);
    const qreal left = c.margin();
    c.text(left, c.y(), c.pageWidth() - c.margin() - left, heading, bold);
    c.advance(c.lineHeight(bold) + 1);
    c.line(left, c.y(), c.pageWidth() - c.margin(), c.y());
    c.advance(2);
}

void Report6::numberAndShareRows(ReportCanvas &c, const QString &number,
                                 const QVector<std::pair<const char *, QString>> &rows)
{
    const QFont regular = ReportCanvas::font(10);
    const QFont underlined = ReportCanvas::font(10, false, true);
    const qreal left = c.margin() + labelIndent;
    // Counts fill the space up to the share column, less the gap: 110 - 70 - 1 = 39.
    const qreal numberWidth = shareColumn - numberColumn - gap;
    const qreal shareWidth = c.pageWidth() - c.margin() - left - shareColumn;
    c.text(left + numberColumn, c.y(), numberWidth, number, underlined);
    c.text(left + shareColumn, c.y(), shareWidth, QStringLiteral("Percentual"), underlined);
    c.advance(c.lineHeight(regular) + 1);
    // Each label is printed as given, followed by the count and share fields that
    // KavelFields::count and KavelFields::share derive from the group name.
    for (const auto &[label, group] : rows) {
        c.text(left, c.y(), numberColumn - gap, QString::fromUtf8(label), regular);
        c.text(left + numberColumn, c.y(), numberWidth, value(KavelFields::count(group)), regular);
        c.text(left + shareColumn, c.y(), shareWidth, value(KavelFields::share(group)), regular);
        c.advance(c.lineHeight(regular) + 1);
    }
    c.advance(5);
}

void Report6::body(ReportCanvas &c, const ReportParams &)
{
    const QFont bold = ReportCanvas::font(10, true);
    const QFont regular = ReportCanvas::font(10);
    const qreal left = c.margin() + labelIndent;
    const qreal albopictus = left + numberColumn;
    const qreal aegyptiWidth = numberColumn - gap;
    const qreal albopictusWidth = c.pageWidth() - c.margin() - albopictus;

    section(c, QStringLiteral("Índices"));
    c.text(left, c.y(), aegyptiWidth, QStringLiteral("Aedes aegypti"), bold);
    c.text(albopictus, c.y(), albopictusWidth, QStringLiteral("Aedes albopictus"), bold);
    c.advance(c.lineHeight(bold) + 1);
    for (const auto &[text, aegypti, albopictusField] :
         {std::array<QString, 3>{QStringLiteral("IIP - "), KavelFields::IIP, KavelFields::IIPalb},
          std::array<QString, 3>{QStringLiteral("IB - "), KavelFields::IB, KavelFields::IBalb}}) {
        // c.text returns the width the label used, and the value starts 1 unit past it. The
        // albopictus column reuses that width because its label is the same text in the same font.
        const qreal width = c.text(left, c.y(), aegyptiWidth, text, bold);
        c.text(left + width + 1, c.y(), aegyptiWidth - width - 1, value(aegypti), regular);
        c.text(albopictus, c.y(), albopictusWidth, text, bold);
        c.text(albopictus + width + 1, c.y(), albopictusWidth - width - 1, value(albopictusField), regular);
        c.advance(c.lineHeight(bold) + 1);
    }
    c.advance(5);

    section(c, QStringLiteral("N° e percentual de estratos em faixas de IIP para Aedes aegypti"));
    // Prints the three risk bands, read through their summary group names.
    numberAndShareRows(c, QStringLiteral("Numero"),
                       {{"Estratos <= 0,9 - ", riskBands[0].kavelGroup},
                        {"1=< Estratos <=3,9 - ", riskBands[1].kavelGroup},
                        {"Estratos >= 4,0 - ", riskBands[2].kavelGroup}});

    section(c, QStringLiteral("N° e percentual de criadouros para Aedes aegypti"));
    // Prints the first seven container classes, in their table order.
    numberAndShareRows(c, QStringLiteral("Número"),
                       {{"A1 -", containerClasses[0]},
                        {"A2 - ", containerClasses[1]},
                        {"B - ", containerClasses[2]},
                        {"C - ", containerClasses[3]},
                        {"D1 - ", containerClasses[4]},
                        {"D2 - ", containerClasses[5]},
                        {"E - ", containerClasses[6]}});
}
