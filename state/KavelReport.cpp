#include "state/KavelReport.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/RiskBands.h"
#include "common/StepError.h"
#include "common/report/ReportCanvas.h"
#include "state/KavelTotals.h"

namespace {

// Inches from the printing area's corner, which lies 0.3 in from the left
// and 0.2 in from the top of the page, to millimetres on the page.
qreal x(qreal inches)
{
    return (0.3 + inches) * 25.4;
}
qreal y(qreal inches)
{
    return (0.2 + inches) * 25.4;
}

constexpr qreal headerHeight = 2.5;
constexpr qreal bandHeight = 0.3;
constexpr qreal areaHeight = 7.2;

// Inches kept free between the texts of neighbouring columns.
constexpr qreal gap = 0.03;

struct Column
{
    qreal left;
    qreal width; // up to the next column
    QString field;
};

const QVector<Column> columns = [] {
    using namespace KavelFields;
    QVector<Column> c{{0.0, 1.1, Municipio}, {1.1, 1.2, Periodo}, {2.4, 0.4, IIP},
                      {2.8, 0.3, IIPalb},    {3.1, 0.3, IB},      {3.4, 0.5, IBalb}};
    // The number and the share of each risk band, then of each container class.
    QStringList groups;
    for (const RiskBand &band : riskBands)
        groups << QString::fromUtf8(band.kavelGroup);
    for (QLatin1String cls : containerClasses)
        groups << cls;
    const qreal lefts[] = {3.9, 4.2, 4.6, 4.9, 5.4, 5.6, 6.2, 6.4, 6.8, 7.0,
                           7.4, 7.6, 8.0, 8.2, 8.6, 8.8, 9.3, 9.5, 9.9, 10.1};
    const qreal widths[] = {0.3, 0.4, 0.3, 0.5, 0.2, 0.6, 0.2, 0.4, 0.2, 0.4,
                            0.2, 0.4, 0.2, 0.4, 0.2, 0.5, 0.2, 0.4, 0.2, 0.4};
    for (int i = 0; i < groups.size(); ++i) {
        c.append({lefts[2 * i], widths[2 * i], count(groups[i])});
        c.append({lefts[2 * i + 1], widths[2 * i + 1], share(groups[i])});
    }
    return c;
}();

struct Label
{
    qreal left;
    qreal top;
    qreal width; // up to the next heading or the end of the heading's line
    QString text;
};

const QVector<Label> headings = [] {
    QVector<Label> h{
        {0.0, 1.7, 1.4, QStringLiteral("Município")},   {1.4, 1.7, 1.0, QStringLiteral("Período")},
        {2.8, 1.7, 0.7, QStringLiteral("Índices")},     {4.3, 1.7, 1.5, QStringLiteral("Classificação   dos   IIP")},
        {7.9, 1.7, 2.4, QStringLiteral("Criadouros")},  {2.6, 2.0, 0.6, QStringLiteral("IIP")},
        {3.2, 2.0, 0.6, QStringLiteral("IB")},          {3.9, 2.0, 0.6, QStringLiteral("IIP<=0,9")},
        {4.5, 2.0, 0.9, QStringLiteral("1<=IIP<=3,9")}, {5.4, 2.0, 0.7, QStringLiteral("IIP>=4")},
    };
    // One heading over the number and share of each container class.
    const qreal lefts[containerClasses.size()] = {6.3, 6.9, 7.5, 8.1, 8.7, 9.4, 10.0};
    const qreal widths[containerClasses.size()] = {0.6, 0.6, 0.6, 0.6, 0.7, 0.6, 0.5};
    for (std::size_t i = 0; i < containerClasses.size(); ++i)
        h.append({lefts[i], 2.0, widths[i], containerClasses[i]});
    return h;
}();

// A text of the table within its column.
void cell(ReportCanvas &c, qreal left, qreal width, qreal top, const QString &text, const QFont &font)
{
    c.text(x(left), top, (width - gap) * 25.4, text, font);
}

} // namespace

KavelReport::KavelReport(const DataSet &result) : m_result(result)
{
    if (!result.isActive())
        throw StepError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

int KavelReport::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_result.fieldCount(); ++i)
        if (m_result.field(i).name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1; // a result without this column prints nothing there
}

QString KavelReport::text(int row, const QString &field) const
{
    const int index = fieldIndex(field);
    return index < 0 ? QString() : m_result.textAt(row, index);
}

void KavelReport::header(ReportCanvas &c, const ReportParams &)
{
    const QFont office = ReportCanvas::font(18, true);
    c.text(x(0.0), y(0.0), 4.2 * 25.4, QStringLiteral("Kavel/Pelvane"), office);
    c.text(x(0.0), y(0.0) + c.lineHeight(office), 4.2 * 25.4, QStringLiteral("CEVA"), office);
    c.line(x(0.0), y(0.7) + c.lineHeight(office), x(3.0), y(0.7) + c.lineHeight(office));
    c.text(x(4.5), y(0.6), 3.6 * 25.4, QStringLiteral("Nubrel 1.2"), ReportCanvas::font(20, true));
    c.text(x(4.3), y(1.0), 3.8 * 25.4, QStringLiteral("Módulo do Estado"), ReportCanvas::font(16, true));
    // The logo: the product's name in a frame.
    const QRectF logo(x(8.2), y(0.0), 2.2 * 25.4, 0.6 * 25.4);
    c.frame(logo, 0.5);
    c.text(logo.adjusted(1, 0, -1, 0), QStringLiteral("NUBREL · Estados"), ReportCanvas::font(14, true),
           Qt::AlignCenter);
    c.text(x(9.7), y(0.8), 0.8 * 25.4, text(m_row, KavelFields::UF), ReportCanvas::font(22, true));

    c.line(x(0.0), y(1.4), x(10.5), y(1.4));
    const QFont bold = ReportCanvas::font(8, true);
    const QFont regular = ReportCanvas::font(8);
    for (const Label &h : headings)
        cell(c, h.left, h.width, y(h.top), h.text, bold);
    c.line(x(2.5), y(1.9), x(3.5), y(1.9));
    c.line(x(3.8), y(1.9), x(5.8), y(1.9));
    c.line(x(6.1), y(1.9), x(10.3), y(1.9));
    for (const qreal left : {3.9, 4.6, 5.4})
        c.line(x(left), y(2.15), x(left + 0.5), y(2.15));
    // The species under the indices, N° and % under the classes and containers.
    for (int i = 2; i < 6; ++i)
        cell(c, columns[i].left, columns[i].width, y(2.2),
             i == 2 || i == 4 ? QStringLiteral("aeg") : QStringLiteral("alb"), regular);
    for (int i = 6; i < int(columns.size()); i += 2) {
        cell(c, columns[i].left, columns[i].width, y(2.2), QStringLiteral("N°"), bold);
        cell(c, columns[i + 1].left, columns[i + 1].width, y(2.2), QStringLiteral("%"), bold);
    }
    c.line(x(0.0), y(2.4), x(10.5), y(2.4));
    c.setY(y(headerHeight));
}

void KavelReport::body(ReportCanvas &c, const ReportParams &)
{
    const QFont regular = ReportCanvas::font(8);
    const qreal band = bandHeight * 25.4;
    QVector<int> fields;
    for (const Column &column : columns)
        fields << fieldIndex(column.field);
    for (m_row = 0; m_row < m_result.recordCount(); ++m_row) {
        if (c.y() + band > y(areaHeight) + 0.01)
            c.newPage();
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i] >= 0)
                cell(c, columns[i].left, columns[i].width, c.y() + 0.1 * 25.4, m_result.textAt(m_row, fields[i]),
                     regular);
        c.advance(band);
    }
    // The totals of the rows, after them, from the period's column on, so
    // that the names' column holds names only.
    const qreal periodColumnLeft = columns[1].left;
    const QStringList totals = KavelTotals::of(m_result).lines();
    const QFont bold = ReportCanvas::font(8, true);
    if (c.y() + band * (totals.size() + 1) > y(areaHeight) + 0.01)
        c.newPage();
    c.advance(band / 2);
    for (const QString &line : totals) {
        cell(c, periodColumnLeft, 10.4 - periodColumnLeft, c.y() + 0.1 * 25.4, line, bold);
        c.advance(band);
    }
}
