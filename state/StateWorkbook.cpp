/*
 * Writes the consolidated workbook of a Kavel result set through the libxlsxwriter functions
 * reached by libxlsx(). The "Consolidado" sheet gets title lines, two heading rows, one row per
 * record in columnFields order and a totals block; an "Evolução" sheet of per-state period trends
 * can follow. Writer owns the workbook handle and turns every library error into a StepError.
 * fieldIndexes validates the result set before Writer creates any file. headings() and
 * columnFields() describe the same columns, left to right.
 */
#include "state/StateWorkbook.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/LibXlsx.h"
#include "common/RiskBands.h"
#include "common/StepError.h"
#include "state/KavelTotals.h"
#include "state/StateTrend.h"
#include "state/SurveyRows.h"

#include <QFile>
#include <QSet>
#include <QVector>

namespace StateWorkbook {

namespace {

// Sheet indexes are zero-based, so the two heading rows sit at indexes 10 and 11.
constexpr lxw_row_t firstDataRow = 12; // sheet row 13
// The first four fields are written as text and all the others as numbers.
constexpr int textColumns = 4;         // code, name, UF, period

struct Heading
{
    // With no titles, the group text is merged down over both heading rows. With titles, it is
    // merged across span columns in the upper row and the titles go below it.
    const char *group; // over a run of columns, or a heading over both heading rows
    int span;
    QStringList titles;
};

// The two heading rows (sheet rows 11 and 12), left to right.
const QVector<Heading> &headings()
{
    static const QVector<Heading> h = {
        {"Código", 1, {}},
        {"Município", 1, {}},
        {"UF", 1, {}},
        {"Período", 1, {}},
        {"Índices - Aedes aegypti", 2, {"IIP", "IB"}},
        {"Classificação dos estratos pelo IIP",
         6,
         {"IIP<=0,9 N°", "IIP<=0,9 %", "1<=IIP<=3,9 N°", "1<=IIP<=3,9 %", "IIP>=4 N°", "IIP>=4 %"}},
        {"Criadouros de Aedes aegypti",
         14,
         {"A1 N°", "A1 %", "A2 N°", "A2 %", "B N°", "B %", "C N°", "C %", "D1 N°", "D1 %", "D2 N°", "D2 %", "E N°",
          "E %"}},
        {"Índices - Aedes albopictus", 2, {"IIP", "IB"}},
    };
    return h;
}

// check throws before any lookup. The indexes follow columnFields order, so fields[1] is Municipio
// and fields[2] is UF.
QVector<int> fieldIndexes(const DataSet &result)
{
    check(result);
    QVector<int> fields;
    for (const QString &name : columnFields())
        fields << result.fieldIndex(name);
    return fields;
}

class Writer
{
public:
    // The encoded name is kept in a member so it stays alive as long as the workbook does.
    explicit Writer(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_book = libxlsx().workbook_new(m_path.constData());
        if (!m_book)
            throw StepError(QStringLiteral("Não foi possível criar a planilha '%1'.").arg(path));
        m_sheet = libxlsx().workbook_add_worksheet(m_book, "Consolidado");
    }
    ~Writer()
    {
        // Closes only a workbook that close() has not already closed, so an exception thrown
        // partway through still releases the handle.
        if (m_book)
            libxlsx().workbook_close(m_book);
    }
    // Every call adds a new format to the workbook. "Boxed" means a thin border, a light fill,
    // wrapped text and vertical centring.
    lxw_format *format(bool bold, double size, bool boxed, bool centred)
    {
        lxw_format *f = libxlsx().workbook_add_format(m_book);
        if (bold)
            libxlsx().format_set_bold(f);
        libxlsx().format_set_font_size(f, size);
        if (boxed) {
            libxlsx().format_set_border(f, LXW_BORDER_THIN);
            libxlsx().format_set_bg_color(f, 0xDFEFFF);
            libxlsx().format_set_text_wrap(f);
            libxlsx().format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        if (centred)
            libxlsx().format_set_align(f, LXW_ALIGN_CENTER);
        return f;
    }
    void text(lxw_row_t row, lxw_col_t column, const QString &value, lxw_format *f = nullptr)
    {
        // The library takes UTF-8, and bytes lives until the call returns.
        const QByteArray bytes = value.toUtf8();
        checked(libxlsx().worksheet_write_string(m_sheet, row, column, bytes.constData(), f));
    }
    void number(lxw_row_t row, lxw_col_t column, double value)
    {
        checked(libxlsx().worksheet_write_number(m_sheet, row, column, value, nullptr));
    }
    void merge(lxw_row_t r1, lxw_col_t c1, lxw_row_t r2, lxw_col_t c2, const QString &value, lxw_format *f)
    {
        const QByteArray bytes = value.toUtf8();
        checked(libxlsx().worksheet_merge_range(m_sheet, r1, c1, r2, c2, bytes.constData(), f));
    }
    lxw_worksheet *sheet() const { return m_sheet; }
    // Every later text, number and merge goes to the new sheet; the previous sheet is no longer
    // reachable through Writer.
    void addSheet(const char *name) { m_sheet = libxlsx().workbook_add_worksheet(m_book, name); }
    void number(lxw_row_t row, lxw_col_t column, double value, lxw_format *f)
    {
        checked(libxlsx().worksheet_write_number(m_sheet, row, column, value, f));
    }
    lxw_format *numberFormat(const char *pattern)
    {
        lxw_format *f = libxlsx().workbook_add_format(m_book);
        libxlsx().format_set_num_format(f, pattern);
        return f;
    }
    void close()
    {
        // m_book is cleared before the error is checked, so the destructor never closes the
        // workbook a second time, even when this throws.
        const lxw_error error = libxlsx().workbook_close(m_book);
        m_book = nullptr;
        checked(error);
    }

private:
    void checked(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw StepError(
                QStringLiteral("Erro ao gravar a planilha: %1").arg(QString::fromUtf8(libxlsx().lxw_strerror(error))));
    }

    QByteArray m_path;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
};

// The states of the rows, in order of first appearance.
QString statesOf(const DataSet &result, int ufField)
{
    QStringList states;
    // The linear contains keeps the states in order of first appearance.
    for (int row = 0; row < result.recordCount(); ++row) {
        const QString uf = result.textAt(row, ufField);
        if (!uf.isEmpty() && !states.contains(uf))
            states << uf;
    }
    return states.join(QStringLiteral(", "));
}

void writeHeadings(Writer &w, const DataSet &result, const QVector<int> &fields, const QDate &exported)
{
    lxw_worksheet *sheet = w.sheet();
    w.text(0, 0, QStringLiteral("Nubrel Versão 1.2 - Módulo do Estado"), w.format(true, 16, false, false));
    w.text(1, 0, QStringLiteral("Dados consolidados dos Municípios"), w.format(true, 12, false, false));
    lxw_format *label = w.format(true, 10, false, false);
    w.text(3, 0, QStringLiteral("Estado :"), label);
    // fields[2] is the UF column, following columnFields order.
    w.text(3, 1, statesOf(result, fields[2]));
    w.text(4, 0, QStringLiteral("Exportado em :"), label);
    w.text(4, 1, exported.toString(QStringLiteral("dd/MM/yyyy")));
    w.text(5, 0, QStringLiteral("Municípios :"), label);
    w.number(5, 1, result.recordCount());

    lxw_format *boxed = w.format(true, 9, true, true);
    // With a groupRow of 10, the headings fill sheet rows 11 and 12.
    const lxw_row_t groupRow = firstDataRow - 2;
    lxw_col_t column = 0;
    // The column advances by span in both cases: Código to Período take columns 0–3, the Aedes
    // aegypti indices 4–5, the IIP classes 6–11, the containers 12–25 and the albopictus indices
    // 26–27.
    for (const Heading &h : headings()) {
        const QString group = QString::fromUtf8(h.group);
        if (h.titles.isEmpty()) {
            w.merge(groupRow, column, groupRow + 1, column, group, boxed);
        } else {
            w.merge(groupRow, column, groupRow, column + h.span - 1, group, boxed);
            for (int i = 0; i < h.titles.size(); ++i)
                w.text(groupRow + 1, column + i, h.titles[i], boxed);
        }
        column += h.span;
    }
    libxlsx().worksheet_set_row(sheet, groupRow, 30, nullptr);
    libxlsx().worksheet_set_row(sheet, groupRow + 1, 30, nullptr);
    libxlsx().worksheet_set_column(sheet, 0, 0, 9, nullptr);
    libxlsx().worksheet_set_column(sheet, 1, 1, 28, nullptr);
    libxlsx().worksheet_set_column(sheet, 2, 2, 5, nullptr);
    libxlsx().worksheet_set_column(sheet, 3, 3, 22, nullptr);
    // Every numeric column, from E to the last field, gets the same narrow width.
    libxlsx().worksheet_set_column(sheet, 4, lxw_col_t(columnFields().size() - 1), 8, nullptr);
    // Printing: landscape Letter, one page wide, the heading rows on every page.
    libxlsx().worksheet_set_landscape(sheet);
    libxlsx().worksheet_set_paper(sheet, 1);
    libxlsx().worksheet_set_margins(sheet, 0.3, 0.3, 0.4, 0.4);
    libxlsx().worksheet_fit_to_pages(sheet, 1, 0);
    libxlsx().worksheet_repeat_rows(sheet, groupRow, groupRow + 1);
}

// One line per UF and period: the counts and shares of the bars and the mean IIP.
void writeTrend(Writer &w, const DataSet &result)
{
    w.addSheet("Evolução");
    // The trend sheet reads the same result set again, through SurveyRows.
    const QVector<SurveyRows::Row> rows = SurveyRows::read(result);
    lxw_format *boxed = w.format(true, 9, true, true);
    lxw_format *share = w.numberFormat("0.0");
    lxw_format *mean = w.numberFormat("0.00");
    w.text(0, 0, QStringLiteral("Evolução da classificação de risco pelo IIP"), w.format(true, 14, false, false));
    // The UF column is prepended, so each line below writes the UF before the period cells.
    const QStringList headings = QStringList{QStringLiteral("UF")} + StateTrend::tableHeadings();
    for (int c = 0; c < headings.size(); ++c)
        w.text(2, lxw_col_t(c), headings[c], boxed);
    // Data starts at index 3, leaving an empty row between the title and the headings.
    lxw_row_t line = 3;
    // states() skips rows with an empty UF, so those rows never appear on this sheet.
    for (const QString &uf : StateTrend::states(rows)) {
        for (const StateTrend::Period &p : StateTrend::ofState(rows, uf)) {
            lxw_col_t c = 0;
            w.text(line, c++, uf);
            w.text(line, c++, p.period);
            for (int k = 0; k < int(StateTrend::barClasses.size()); ++k) {
                w.number(line, c++, p.counts[size_t(k)]);
                w.number(line, c++, p.share(k), share);
            }
            w.number(line, c++, p.municipalities);
            // An absent mean leaves the last cell blank.
            if (p.meanIip)
                w.number(line, c, *p.meanIip, mean);
            ++line;
        }
    }
    libxlsx().worksheet_set_column(w.sheet(), 0, 0, 5, nullptr);
    libxlsx().worksheet_set_column(w.sheet(), 1, 1, 22, nullptr);
    libxlsx().worksheet_set_column(w.sheet(), 2, lxw_col_t(headings.size() - 1), 12, nullptr);
}

// The totals of the rows, below them after an empty line: the municipalities
// per risk class with their shares in columns E and F, the means under the
// IIP and IB columns, the container class found most often.
void writeTotals(Writer &w, const KavelTotals &t, lxw_row_t row)
{
    // The labels go in column B, the counts in column E and the shares in column F.
    lxw_format *bold = w.format(true, 10, false, false);
    w.text(row, 1, QStringLiteral("Totais"), bold);
    w.text(row, 4, QStringLiteral("Municípios"), bold);
    w.text(row, 5, QStringLiteral("%"), bold);
    w.text(++row, 1, QStringLiteral("Municípios"));
    w.number(row, 4, t.rows);
    // One line per risk band, followed by the unclassified line, so the block grows with
    // riskBands.
    for (std::size_t b = 0; b < riskBands.size(); ++b) {
        w.text(++row, 1, QStringLiteral("Risco %1").arg(QString::fromUtf8(riskBands[b].risk)));
        w.number(row, 4, t.perRisk[b]);
        w.number(row, 5, double(t.shareOf(t.perRisk[b])));
    }
    w.text(++row, 1, QStringLiteral("Sem classe"));
    w.number(row, 4, t.unclassified);
    w.number(row, 5, double(t.shareOf(t.unclassified)));
    w.text(++row, 1, QStringLiteral("Média (IIP, IB)"));
    if (t.meanIip)
        w.number(row, 4, double(*t.meanIip));
    if (t.meanIb)
        w.number(row, 5, double(*t.meanIb));
    w.text(++row, 1, QStringLiteral("Criadouro mais frequente"));
    w.text(row, 4, t.topContainer.isEmpty() ? QStringLiteral("—") : t.topContainer);
}

} // namespace

// Built once: six leading fields, then a count and a share for each risk band group followed by
// each container class, and finally IIPalb and IBalb. The order must match headings().
const QStringList &columnFields()
{
    static const QStringList fields = [] {
        using namespace KavelFields;
        QStringList f{CodMun, Municipio, UF, Periodo, IIP, IB};
        QStringList groups;
        for (const RiskBand &band : riskBands)
            groups << QString::fromUtf8(band.kavelGroup);
        for (QLatin1String cls : containerClasses)
            groups << cls;
        for (const QString &group : std::as_const(groups))
            f << count(group) << share(group);
        f << IIPalb << IBalb;
        return f;
    }();
    return fields;
}

void check(const DataSet &result)
{
    // A closed dataset is rejected before any field lookup; field names are then compared
    // case-insensitively.
    if (!result.isActive())
        throw StepError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    for (const QString &name : columnFields()) {
        bool found = false;
        for (int i = 0; i < result.fieldCount() && !found; ++i)
            found = result.field(i).name.compare(name, Qt::CaseInsensitive) == 0;
        if (!found)
            throw StepError(QStringLiteral("Field '%1' not found").arg(name));
    }
}

// The name comes from the last record's Municipio and UF: "Recife" and "PE" give
// "Recife-PE-Consolidado Estados.xlsx".
QString fileName(const DataSet &result)
{
    const QVector<int> fields = fieldIndexes(result);
    const int last = result.recordCount() - 1;
    return QStringLiteral("%1-%2-Consolidado Estados.xlsx")
        .arg(result.textAt(last, fields[1]), result.textAt(last, fields[2]));
}

void write(const DataSet &result, const QString &path, const QDate &exported, bool withTrend, const Progress &progress)
{
    // progress is called at rows 0, 250, 500 and so on. A false answer throws Cancelled, and the
    // Writer destructor then closes the partial workbook.
    constexpr int rowsBetweenReports = 250;
    const QVector<int> fields = fieldIndexes(result);
    // fieldIndexes runs before Writer, so a result set that fails check never creates a file.
    Writer w(path);
    writeHeadings(w, result, fields, exported);
    for (int row = 0; row < result.recordCount(); ++row) {
        if (progress && row % rowsBetweenReports == 0 && !progress(row))
            throw Cancelled{};
        // Record i goes to sheet row index 12 + i.
        const lxw_row_t sheetRow = firstDataRow + lxw_row_t(row);
        for (int column = 0; column < fields.size(); ++column) {
            if (column < textColumns)
                w.text(sheetRow, lxw_col_t(column), result.textAt(row, fields[column]));
            else
                w.number(sheetRow, lxw_col_t(column), double(result.floatAt(row, fields[column])));
        }
    }
    // Leaves one empty row: with 100 records occupying indexes 12–111, the totals start at index
    // 113.
    writeTotals(w, KavelTotals::of(result), firstDataRow + lxw_row_t(result.recordCount()) + 1);
    if (withTrend)
        writeTrend(w, result);
    // Closing is what writes the file, and a failure here surfaces as a StepError.
    w.close();
}

} // namespace StateWorkbook
