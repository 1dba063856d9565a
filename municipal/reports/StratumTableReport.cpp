/*
 * Draws a table with one column per Column entry, laid out from the left margin at the given
 * widths, with each text kept gap short of the next column. header adds, below the base header, a
 * row of group headings, a row of column headings and a rule. body writes one line per record of
 * the data set, finding each column's field by name.
 */
#include "municipal/reports/StratumTableReport.h"

#include "common/DataSet.h"
#include "common/report/ReportCanvas.h"

namespace {

// Millimetres kept free between the texts of neighbouring columns.
constexpr qreal gap = 1;

} // namespace

StratumTableReport::StratumTableReport(Style style, const DataSet &rows, QVector<Column> columns)
    : MunicipalReport(std::move(style)), m_rows(rows), m_columns(std::move(columns))
{}

void StratumTableReport::header(ReportCanvas &c, const ReportParams &params)
{
    MunicipalReport::header(c, params);
    const QFont plain = ReportCanvas::font(10);
    const QFont underlined = ReportCanvas::font(10, false, true);
    const qreal line = c.lineHeight(plain) + 1;
    qreal x = c.margin();
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &col = m_columns[i];
        // A group heading stands over the first of its columns and spans them all.
        if (!col.group.isEmpty() && (i == 0 || m_columns[i - 1].group != col.group)) {
            // The group heading's width is the sum of the widths of the run of columns that share
            // the group. In Report3, "Imóveis" spans 18 + 18 = 36 and is written in 35.
            qreal width = 0;
            for (int k = i; k < m_columns.size() && m_columns[k].group == col.group; ++k)
                width += m_columns[k].width;
            c.text(x, c.y(), width - gap, col.group, underlined);
        }
        c.text(x, c.y() + line, col.width - gap, col.heading, plain);
        x += col.width;
    }
    c.advance(2 * line + 1);
    c.line(c.margin(), c.y(), c.pageWidth() - c.margin(), c.y());
    c.advance(2);
}

void StratumTableReport::body(ReportCanvas &c, const ReportParams &)
{
    const QFont plain = ReportCanvas::font(10);
    const qreal line = c.lineHeight(plain) + 1;
    QVector<int> fields;
    // Field indices are looked up once, in column order, before any row is drawn.
    for (const Column &col : std::as_const(m_columns))
        fields << m_rows.fieldIndex(col.field);
    for (int row = 0; row < m_rows.recordCount(); ++row) {
        // Room for one line is requested before each row is drawn.
        c.ensureSpace(line);
        qreal x = c.margin();
        for (int i = 0; i < m_columns.size(); ++i) {
            c.text(x, c.y(), m_columns[i].width - gap, m_rows.textAt(row, fields[i]), plain);
            x += m_columns[i].width;
        }
        c.advance(line);
    }
}
