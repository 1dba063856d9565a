/*
 * Writes the indices workbook as one landscape A4 sheet. It holds a title, then municipality, UF
 * and period beside their labels, then two rows of merged group headings over a row of column
 * headings, then one row per record of the stratum query. The first three columns are whole
 * numbers and the rest have one decimal, each read from the field at the same position in
 * `fields`. Column widths follow the headings, and the heading rows repeat on each printed page.
 * WorkbookBytes::build hands the workbook to the callback and returns its bytes.
 */
#include "municipal/results/IndicesWorkbook.h"

#include "common/ContainerClasses.h"
#include "common/DataSet.h"
#include "common/LibXlsx.h"
#include "common/WorkbookBytes.h"
#include "municipal/data/MunicipalFields.h"

#include <algorithm>

namespace IndicesWorkbook {

namespace {

using WorkbookBytes::check;

// Zero-based, like every row and column passed to the library; the data start right after the
// column headings written at index 10.
constexpr lxw_row_t firstDataRow = 11; // row 12
// Only these leading columns use the whole-number format; all later ones use one decimal.
constexpr int integerColumns = 3;      // Estrato, ImoveisProgramados, ImoveisInspecionados

// The nineteen columns, in their order from column A, and their headings.
const QStringList fields = [] {
    using namespace MunicipalFields;
    QStringList f{Estrato,
                  ImoveisProgramados,
                  ImoveisInspecionados,
                  ImoveisComAegTB,
                  ImoveisComAegOutros,
                  ImoveisComAlbTB,
                  ImoveisComAlbOutros,
                  PerdaNaAmostra,
                  IIPaeg,
                  IIPalb,
                  IBaeg,
                  IBalb};
    for (QLatin1String cls : containerClasses)
        f << cls;
    return f;
}();
const QStringList headings = [] {
    QStringList h{QStringLiteral("Estrato"), QStringLiteral("Prog."),      QStringLiteral("Insp."),
                  QStringLiteral("TB"),      QStringLiteral("Outros"),     QStringLiteral("TB"),
                  QStringLiteral("Outros"),  QStringLiteral("% de perda"), QStringLiteral("aeg"),
                  QStringLiteral("alb"),     QStringLiteral("aeg"),        QStringLiteral("alb")};
    for (QLatin1String cls : containerClasses)
        h << cls;
    return h;
}();
// The twelve fixed fields plus one per container class; `fields` and `headings` hold this many
// entries in the same order.
constexpr int columnCount = 12 + int(containerClasses.size());

struct Formats
{
    lxw_format *title;
    lxw_format *label;
    lxw_format *headerText;
    lxw_format *heading;
    lxw_format *integer;
    lxw_format *percentage;
};

// Each format is added to the workbook, which owns it, so the pointers are used only while this
// workbook is being built.
Formats formats(lxw_workbook *workbook)
{
    Formats f{};
    f.title = libxlsx().workbook_add_format(workbook);
    libxlsx().format_set_bold(f.title);
    libxlsx().format_set_font_size(f.title, 14);

    f.label = libxlsx().workbook_add_format(workbook);
    libxlsx().format_set_bold(f.label);
    libxlsx().format_set_align(f.label, LXW_ALIGN_RIGHT);

    f.headerText = libxlsx().workbook_add_format(workbook);
    libxlsx().format_set_align(f.headerText, LXW_ALIGN_LEFT);

    f.heading = libxlsx().workbook_add_format(workbook);
    libxlsx().format_set_bold(f.heading);
    libxlsx().format_set_align(f.heading, LXW_ALIGN_CENTER);
    libxlsx().format_set_align(f.heading, LXW_ALIGN_VERTICAL_CENTER);
    libxlsx().format_set_text_wrap(f.heading);
    libxlsx().format_set_border(f.heading, LXW_BORDER_THIN);
    libxlsx().format_set_bg_color(f.heading, 0xD9D9D9);

    f.integer = libxlsx().workbook_add_format(workbook);
    libxlsx().format_set_num_format(f.integer, "0");
    libxlsx().format_set_border(f.integer, LXW_BORDER_THIN);

    f.percentage = libxlsx().workbook_add_format(workbook);
    libxlsx().format_set_num_format(f.percentage, "0.0");
    libxlsx().format_set_border(f.percentage, LXW_BORDER_THIN);
    return f;
}

void text(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QString &value, lxw_format *format)
{
    // The library takes UTF-8, so the text is converted; every write's error code goes through
    // check.
    check(libxlsx().worksheet_write_string(sheet, row, column, value.toUtf8().constData(), format));
}

void merged(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t first, lxw_col_t last, const char *value, lxw_format *format)
{
    check(libxlsx().worksheet_merge_range(sheet, row, first, row, last, value, format));
}

// Rows 1 to 11: title, labels beside D6 to D8, headings of the table.
void heading(lxw_worksheet *sheet, const Formats &f)
{
    text(sheet, 0, 0, QStringLiteral("Nubrel - Resultados e índices por estrato"), f.title);
    text(sheet, 5, 2, QStringLiteral("Município :"), f.label);
    text(sheet, 6, 2, QStringLiteral("UF :"), f.label);
    text(sheet, 7, 2, QStringLiteral("Período :"), f.label);

    // Sheet rows 9 and 10: merged cells take the heading format over their whole range.
    merged(sheet, 8, 1, 6, "Imóveis", f.heading);
    merged(sheet, 8, 7, 18, "Indicadores", f.heading);
    merged(sheet, 9, 3, 4, "Ae. aeg (%)", f.heading);
    merged(sheet, 9, 5, 6, "Ae. alb (%)", f.heading);
    merged(sheet, 9, 8, 9, "IIP (%)", f.heading);
    merged(sheet, 9, 10, 11, "IB (%)", f.heading);
    merged(sheet, 9, 12, 18, "ITR ( Ae.aegypti [%] )", f.heading);
    // Cells under no merged range are written blank with the heading format so shading and border
    // run unbroken: column A on the top row, and A, B, C and H, which have no sub-group, on the
    // row beneath.
    check(libxlsx().worksheet_write_blank(sheet, 8, 0, f.heading));
    for (const lxw_col_t c : {0, 1, 2, 7})
        check(libxlsx().worksheet_write_blank(sheet, 9, c, f.heading));
    for (lxw_col_t c = 0; c < columnCount; ++c)
        text(sheet, 10, c, headings[c], f.heading);

    // Each column as wide as its bold heading ("% de perda"), at least 8 characters.
    for (lxw_col_t c = 0; c < columnCount; ++c) {
        const double characters = headings[c].size();
        // Example: "% de perda" has 10 characters, 10 × 1.25 + 1.5 = 14; "TB" gives 4, raised to
        // the minimum of 8.
        check(libxlsx().worksheet_set_column(sheet, c, c, std::max(8.0, characters * 1.25 + 1.5), nullptr));
    }
    libxlsx().worksheet_set_landscape(sheet);
    libxlsx().worksheet_set_paper(sheet, 9); // A4
    // One page wide, as many pages tall as needed.
    libxlsx().worksheet_fit_to_pages(sheet, 1, 0);
    // Sheet rows 9 to 11, the three heading rows, print again on each page.
    check(libxlsx().worksheet_repeat_rows(sheet, 8, 10));
}

} // namespace

QString baseName(const Header &header)
{
    // Also the file name before ".xlsx" when exporting.
    return header.municipio + QLatin1Char('-') + header.uf;
}

QByteArray build(const DataSet &query, const Header &header)
{
    return WorkbookBytes::build([&](lxw_workbook *workbook) {
        lxw_worksheet *sheet = libxlsx().workbook_add_worksheet(workbook, nullptr);
        // A null sheet is turned into the library's allocation error so it fails through check
        // like any other call.
        if (!sheet)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        const Formats f = formats(workbook);
        // The headings go first; the header values then fill D6 to D8 beside their labels in C6 to
        // C8.
        heading(sheet, f);
        text(sheet, 5, 3, header.municipio, f.headerText);
        text(sheet, 6, 3, header.uf, f.headerText);
        text(sheet, 7, 3, header.periodo, f.headerText);

        // With the query closed the workbook still has its headings and header, but no rows.
        if (!query.isActive())
            return;
        // Field positions are looked up once, not per row.
        int columns[columnCount];
        for (int c = 0; c < columnCount; ++c)
            columns[c] = query.fieldIndex(fields[c]);
        const int rows = query.recordCount();
        for (int k = 0; k < rows; ++k) {
            const lxw_row_t row = firstDataRow + lxw_row_t(k);
            for (int c = 0; c < columnCount; ++c) {
                if (c < integerColumns)
                    check(libxlsx().worksheet_write_number(sheet, row, lxw_col_t(c),
                                                           double(query.integerAt(k, columns[c])), f.integer));
                else
                    check(libxlsx().worksheet_write_number(sheet, row, lxw_col_t(c),
                                                           double(query.floatAt(k, columns[c])), f.percentage));
            }
        }
    });
}

} // namespace IndicesWorkbook
