/*
 * Draws the header and footer shared by the municipality reports, plus a helper for label/value
 * lines, all shaped by a Style. The header moves the canvas's y down through several rows. First
 * come the office line, a rule and the centred product title. Then three framed boxes hold
 * municipality, state and period from the parameters, followed by the report's title. The footer
 * is drawn at the canvas's fixed footer position and does not move y.
 */
#include "municipal/reports/MunicipalReport.h"

#include "common/report/ReportCanvas.h"
#include "municipal/data/MunicipalFields.h"

void MunicipalReport::header(ReportCanvas &c, const ReportParams &params)
{
    // The printable width is the page width less a margin on each side.
    const qreal left = c.margin();
    const qreal right = c.pageWidth() - c.margin();
    c.text(left, c.y(), right - left, QStringLiteral("Kavel  -  Pelvane "), ReportCanvas::font(10, true));
    c.advance(c.lineHeight(ReportCanvas::font(10, true)) + 1);
    c.line(left, c.y(), right, c.y());
    c.advance(3);

    const QFont title = ReportCanvas::font(18, true);
    c.text(QRectF(left, c.y(), right - left, c.lineHeight(title)), QStringLiteral("Nubrel"), title, Qt::AlignHCenter);
    c.advance(c.lineHeight(title) + 3);

    // The municipality, the state and the period, each in its frame.
    const qreal height = 9;
    const qreal width = right - left;
    // The municipality frame takes 45% of the width and the state frame 10%; the period takes the
    // rest after two 2-unit gaps. For a width of 180 that gives 81, 18 and 180 - 81 - 2 - 18 - 2 =
    // 77.
    const QRectF municipio(left, c.y(), width * 0.45, height);
    const QRectF uf(municipio.right() + 2, c.y(), width * 0.10, height);
    const QRectF periodo(uf.right() + 2, c.y(), right - uf.right() - 2, height);
    const QFont bold = ReportCanvas::font(12, true);
    const QFont regular = ReportCanvas::font(12);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    for (const QRectF &r : {municipio, uf, periodo})
        c.frame(r);
    // Text sits 2 units inside the frame's left edge and 1 unit inside its right.
    c.text(municipio.adjusted(2, 0, -1, 0), params.value(HeaderParams::Municipio), bold, flags);
    c.text(uf.adjusted(2, 0, -1, 0), params.value(HeaderParams::UF), bold, flags);
    qreal periodX = periodo.left() + 2;
    // When the label is printed, the period value starts after the label's measured width plus 2.
    if (m_style.periodLabel) {
        const QString label = QStringLiteral("Período :");
        c.text(QRectF(periodX, periodo.top(), periodo.width() - 3, height), label, bold, flags);
        periodX += c.textWidth(label, bold) + 2;
    }
    c.text(QRectF(periodX, periodo.top(), periodo.right() - periodX - 1, height), params.value(HeaderParams::Periodo),
           regular, flags);
    c.advance(height + 4);

    const QFont titleFont = ReportCanvas::font(m_style.titlePoints, true, m_style.titleUnderlined);
    c.text(QRectF(left, c.y(), width, c.lineHeight(titleFont)), m_style.title, titleFont, Qt::AlignHCenter);
    c.advance(c.lineHeight(titleFont) + 5);
}

void MunicipalReport::footer(ReportCanvas &c, const ReportParams &)
{
    const qreal left = c.margin();
    const qreal right = c.pageWidth() - c.margin();
    // The footer starts 3 units below footerTop, and the rule, when drawn, sits on that line.
    const qreal top = c.footerTop() + 3;
    if (m_style.footerRule)
        c.line(left, top, right, top);
    const QFont office = ReportCanvas::font(10, m_style.footerBold);
    const QFont number = ReportCanvas::font(10);
    // The office line at the left, the page number in the last fifth at the right.
    const qreal numberWidth = (right - left) / 5;
    c.text(left, top + 2, right - left - numberWidth - 2, QStringLiteral("Kavel  -  Pelvane"), office);
    c.text(QRectF(right - numberWidth, top + 2, numberWidth, c.lineHeight(number)), QString::number(c.pageNumber()),
           number, Qt::AlignRight | Qt::AlignTop);
}

// The label is clipped to end 2 units before valueX. The step down is the bold line height plus 1,
// which callers use to reserve space for a block.
void MunicipalReport::labelAndValue(ReportCanvas &c, qreal x, qreal valueX, const QString &label, const QString &value,
                                    qreal points)
{
    const QFont bold = ReportCanvas::font(points, true);
    c.text(x, c.y(), valueX - x - 2, label, bold);
    c.text(valueX, c.y(), c.pageWidth() - c.margin() - valueX, value, ReportCanvas::font(points));
    c.advance(c.lineHeight(bold) + 1);
}
