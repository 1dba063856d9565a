/*
 * Lays out a state's reporting status for one period, both as a workbook and as a printed report.
 * blocks() turns the status into titled tables: pending municipalities, received ones with their
 * IIP and risk, and set-apart records when there are any. write() and Report both show those same
 * blocks under a title and the status summary.
 */
#include "state/ReportingDocuments.h"

#include "common/KavelFields.h"
#include "common/LibXlsx.h"
#include "common/NumberText.h"
#include "common/SafeFile.h"
#include "common/StepError.h"
#include "common/report/ReportCanvas.h"

#include <QFile>

namespace ReportingDocuments {

namespace {

struct Block
{
    QString title;
    QStringList headings;
    QVector<QStringList> rows;
};

QString iipText(const QVariant &iip)
{
    // An empty IIP leaves the cell blank. Otherwise the value is written with up to 12 significant
    // digits in the user's locale.
    return iip.isNull() ? QString() : NumberText::userLocale().toString(iip.toDouble(), 'g', 12);
}

QVector<Block> blocks(const ReportingStatus::Status &s)
{
    // The pending and received blocks appear even when empty, and their titles then show a count
    // of 0.
    Block missing{QStringLiteral("Municípios pendentes (%1)").arg(s.missing.size()),
                  {QStringLiteral("Código"), QStringLiteral("Município")},
                  {}};
    for (const MunicipalityTable::Municipality &m : s.missing)
        missing.rows.append({QString::number(m.code), m.name});
    Block received{QStringLiteral("Municípios recebidos (%1)").arg(s.received.size()),
                   {QStringLiteral("Código"), QStringLiteral("Município"), KavelFields::IIP, QStringLiteral("Risco")},
                   {}};
    for (const ReportingStatus::Received &r : s.received)
        received.rows.append({QString::number(r.municipality.code), r.municipality.name, iipText(r.iip), r.risk});
    QVector<Block> all{missing, received};
    // The set-apart block is added only when there are such records.
    if (!s.apart.isEmpty()) {
        Block apart{QStringLiteral("Registros à parte (%1)").arg(s.apart.size()),
                    {QStringLiteral("Código"), QStringLiteral("Município"), KavelFields::UF, QStringLiteral("Motivo")},
                    {}};
        for (const ReportingStatus::Apart &a : s.apart)
            apart.rows.append({a.codMun.toString(), a.municipio, a.uf, a.reason});
        all.append(apart);
    }
    return all;
}

QString title(const ReportingStatus::Status &s)
{
    return QStringLiteral("Pendências - %1 - período %2").arg(s.uf, s.periodo);
}

void checked(lxw_error error)
{
    // Any libxlsxwriter error code other than success becomes a StepError carrying the library's
    // message.
    if (error != LXW_NO_ERROR)
        throw StepError(
            QStringLiteral("Erro ao gravar a planilha: %1").arg(QString::fromUtf8(libxlsx().lxw_strerror(error))));
}

} // namespace

QString fileName(const ReportingStatus::Status &status)
{
    return SafeFile::cleanName(QStringLiteral("Pendências-%1-%2.xlsx").arg(status.uf, status.periodo));
}

void write(const ReportingStatus::Status &status, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A null workbook means the file could not be created, and nothing needs closing then.
    lxw_workbook *book = libxlsx().workbook_new(name.constData());
    if (!book)
        throw StepError(QStringLiteral("Não foi possível criar a planilha '%1'.").arg(path));
    try {
        lxw_worksheet *sheet = libxlsx().workbook_add_worksheet(book, "Pendências");
        lxw_format *bold = libxlsx().workbook_add_format(book);
        libxlsx().format_set_bold(bold);
        // Every cell write goes through checked(), so the first failure throws and leaves the
        // loops.
        const auto text = [&](lxw_row_t row, lxw_col_t column, const QString &value, lxw_format *f = nullptr) {
            checked(libxlsx().worksheet_write_string(sheet, row, column, value.toUtf8().constData(), f));
        };
        // Widths are set for the code, name and fourth columns, while the third keeps the default
        // width.
        libxlsx().worksheet_set_column(sheet, 0, 0, 10, nullptr);
        libxlsx().worksheet_set_column(sheet, 1, 1, 32, nullptr);
        libxlsx().worksheet_set_column(sheet, 3, 3, 60, nullptr);
        // The title goes on row 0 and the summary on row 1. Each block follows a blank row, with
        // its title, headings and rows, so the first block's headings sit on row 4 and its data
        // start on row 5.
        lxw_row_t row = 0;
        text(row++, 0, title(status), bold);
        text(row++, 0, status.summary());
        for (const Block &b : blocks(status)) {
            ++row;
            text(row++, 0, b.title, bold);
            for (int c = 0; c < b.headings.size(); ++c)
                text(row, lxw_col_t(c), b.headings[c], bold);
            ++row;
            for (const QStringList &line : b.rows) {
                for (int c = 0; c < line.size(); ++c)
                    text(row, lxw_col_t(c), line[c]);
                ++row;
            }
        }
    } catch (...) {
        // On failure the workbook is still closed to release it, and the original error is
        // rethrown.
        libxlsx().workbook_close(book);
        throw;
    }
    // libxlsxwriter writes the file out when the workbook is closed, so closing is checked as
    // well.
    checked(libxlsx().workbook_close(book));
}

void Report::header(ReportCanvas &c, const ReportParams &)
{
    // Offsets count down from the top margin: the title first, the summary 8 below, a rule at 14
    // and the body from 17.
    const qreal left = c.margin();
    const qreal width = c.pageWidth() - 2 * left;
    c.text(left, c.margin(), width, ReportingDocuments::title(m_status), ReportCanvas::font(14, true));
    c.text(left, c.margin() + 8, width, m_status.summary(), ReportCanvas::font(10));
    c.line(left, c.margin() + 14, c.pageWidth() - left, c.margin() + 14);
    c.setY(c.margin() + 17);
}

void Report::body(ReportCanvas &c, const ReportParams &)
{
    const qreal left = c.margin();
    const qreal right = c.pageWidth() - left;
    // Each column ends where the next begins, the last at the right margin.
    const qreal lefts[] = {left, left + 22, left + 90, left + 110, right};
    const auto columnWidth = [&](int i) { return lefts[i + 1] - lefts[i] - 1; };
    const QFont bold = ReportCanvas::font(9, true);
    const QFont regular = ReportCanvas::font(9);
    const qreal band = c.lineHeight(regular) + 1;
    for (const Block &b : blocks(m_status)) {
        // Three lines' room is requested before each block and one before each row, so a title and
        // its headings are kept with what follows.
        c.ensureSpace(3 * band);
        c.advance(band / 2);
        c.text(left, c.y(), right - left, b.title, ReportCanvas::font(11, true));
        c.advance(band + 1);
        for (int i = 0; i < b.headings.size(); ++i)
            c.text(lefts[i], c.y(), columnWidth(i), b.headings[i], bold);
        c.advance(band);
        for (const QStringList &line : b.rows) {
            c.ensureSpace(band);
            // A row prints only as many columns as it holds; the widest block has four.
            for (int i = 0; i < line.size(); ++i)
                c.text(lefts[i], c.y(), columnWidth(i), line[i], regular);
            c.advance(band);
        }
    }
}

} // namespace ReportingDocuments
