/*
 * Runs the state module's commands without a window. run strips --servidor, then dispatches on the
 * first word to one command function. Most commands parse their options, open the database with
 * its rows closed, and narrow the result set through select before writing CSV, a workbook, a PDF
 * or a PNG. importar and pendentes work on the connection without select. Errors become exit
 * statuses in run: UsageError prints the help and gives 2, ConnectionError gives 2, and any other
 * StepError gives 1.
 */
#include "state/cli/StateCommandLine.h"

#include "common/DataSet.h"
#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/SafeFile.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"
#include "common/report/ReportPainting.h"
#include "state/Classification.h"
#include "state/KavelBatch.h"
#include "state/KavelChecks.h"
#include "state/KavelImport.h"
#include "state/KavelReport.h"
#include "state/ReportingStatus.h"
#include "state/StateData.h"
#include "state/StateTrend.h"
#include "state/StateWorkbook.h"
#include "state/SurveyRows.h"
#include "state/map/MunicipalMesh.h"
#include "state/map/RiskMap.h"
#include "state/map/RiskMapReport.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QTextStream>

#include <algorithm>
#include <charconv>
#include <optional>

namespace StateCommandLine {

namespace {

// Printed for --help and after every usage error; the exit statuses it lists are those returned by
// run.
const QString usage = QStringLiteral(
    "Uso: Nubrel2012Estados [--servidor URL] [--init | COMANDO ...]\n"
    "Sem argumentos abre a janela. Os comandos usam o banco Nubrel2012Estados.db da pasta atual, ou com\n"
    "--servidor URL (ou a variável NUBREL_SERVIDOR) o banco de um servidor PostgreSQL,\n"
    "postgresql://usuario@servidor:porta/banco; a senha vem de ~/.pgpass ou PGPASSWORD.\n"
    "  importar [--simular] ARQUIVO_OU_PASTA...   importa arquivos .nubrel (de uma pasta: todos os *.nubrel)\n"
    "  listar [--classe CLASSE | --sql INSTRUCAO]  escreve os registros em CSV na saída padrão\n"
    "  exportar SAIDA.xlsx [--classe CLASSE | --sql INSTRUCAO] [--substituir] [--evolucao]\n"
    "                                              grava a planilha consolidada (--evolucao: e a folha Evolução)\n"
    "  relatorio SAIDA.pdf [--classe CLASSE | --sql INSTRUCAO] [--substituir]\n"
    "                                              grava o relatório em PDF\n"
    "  mapa SAIDA.pdf|SAIDA.png [--uf UF] [--periodo PERIODO] [--classe CLASSE | --sql INSTRUCAO] [--substituir]\n"
    "                                              grava o mapa de risco (UF: a única dos registros, ou BR)\n"
    "  pendentes --uf UF --periodo PERIODO         escreve em CSV os municípios que não enviaram\n"
    "  validar [--classe CLASSE | --sql INSTRUCAO] escreve em CSV os avisos dos registros\n"
    "  --help                                      mostra esta ajuda\n"
    "CLASSE: \"Todos\", \"IIP<=0,9\", \"1<=IIP<=3,9\" ou \"IIP>=4\".\n"
    "Saída: 0 tudo feito, 1 arquivo ou instrução recusados, 2 uso incorreto, instrução que altera dados,\n"
    "banco ausente ou servidor inacessível.\n");

// A usage error: the message and the help, exit status 2.
struct UsageError
{
    // Only the reason; run appends the help text after it.
    QString message;
};

// The options shared by the commands that read the result set.
struct Selection
{
    // At most one of className and statement is set: parseSelection refuses a second.
    std::optional<QString> className;
    std::optional<QString> statement;
    // Set only when the caller allows --substituir; otherwise the flag is refused as an unknown
    // option.
    bool replace = false;
    // The words that are not options, such as the output file.
    QStringList rest;
};

Selection parseSelection(const QStringList &args, bool allowReplace)
{
    Selection s;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--classe") || a == QLatin1String("--sql")) {
            // An option given as the last word has no value.
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("Falta o valor de %1.").arg(a)};
            // A repeated --classe is refused as well, not only a mix with --sql.
            if (s.className || s.statement)
                throw UsageError{QStringLiteral("Use só um de --classe e --sql.")};
            (a == QLatin1String("--classe") ? s.className : s.statement) = args[++i];
        } else if (allowReplace && a == QLatin1String("--substituir")) {
            s.replace = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            throw UsageError{QStringLiteral("Opção desconhecida: %1").arg(a)};
        } else {
            s.rest << a;
        }
    }
    // A class is known when Classification has a statement for it; an unknown name yields an empty
    // one.
    if (s.className && Classification::statementFor(*s.className).isEmpty())
        throw UsageError{QStringLiteral("Classe desconhecida: %1").arg(*s.className)};
    return s;
}

// The result set is opened by select(), with the command's own statement.
std::unique_ptr<StateData> openDatabase()
{
    // Rows::Closed keeps the result set shut until select has chosen its statement.
    try {
        return std::make_unique<StateData>(nullptr, StateData::Rows::Closed);
    } catch (const ConnectionError &) {
        throw;
    } catch (const StepError &e) {
        throw UsageError{e.message()};
    }
}

// Narrows the result set as the window's class list or statement box would.
// The commands only read: the connection refuses every write, and a statement
// that would change data is refused before it runs.
void select(StateData &data, const Selection &s)
{
    // Writes are refused on the connection before any statement runs.
    SqlEngine::of(data.ADOConnection1).refuseWrites(data.ADOConnection1);
    if (s.className) {
        Classification::classify(*data.ADOQueryKavel, *s.className);
    } else if (s.statement) {
        // The statement is tested before it runs, so a refused one never reaches the database.
        if (Classification::changesData(data.ADOConnection1, *s.statement))
            throw UsageError{QStringLiteral("Instrução recusada: ela altera os dados, e os comandos só leem os "
                                            "registros. Nada foi alterado.")};
        Classification::runQuery(*data.ADOQueryKavel, data.ADOConnection1, *s.statement, nullptr);
    }
    // With neither option, or when narrowing left the set closed, it is opened with whatever
    // statement it already holds.
    if (!data.ADOQueryKavel->isActive())
        data.ADOQueryKavel->open();
}

// --simular may appear anywhere; every other plain word is a file or folder, which
// KavelBatch::expand turns into the files to import. Each outcome is printed with its warnings,
// then the summary. The status is 1 when any file was refused.
int importar(const QStringList &args, QTextStream &out, QTextStream &err)
{
    bool simulate = false;
    QStringList named;
    for (const QString &a : args) {
        if (a == QLatin1String("--simular"))
            simulate = true;
        else if (a.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("Opção desconhecida: %1").arg(a)};
        else
            named << a;
    }
    if (named.isEmpty())
        throw UsageError{QStringLiteral("Indique os arquivos ou pastas a importar.")};
    const std::unique_ptr<StateData> data = openDatabase();
    KavelBatch batch(data->ADOConnection1);
    KavelChecks::ImportChecks checks(data->ADOConnection1);
    // Each row is checked by ImportChecks on the same connection the batch writes to.
    const KavelImport::Result result = batch.run(KavelBatch::expand(named), simulate,
                                                 [&checks](const KavelChecks::Row &row) { return checks.check(row); });
    for (const KavelImport::Outcome &o : result.outcomes) {
        out << KavelImport::line(o, o.path) << '\n';
        for (const QString &warning : o.warnings)
            out << "  aviso: " << warning << '\n';
    }
    out << KavelImport::summary(result, simulate) << '\n';
    out.flush();
    (void)err;
    return result.refused() == 0 ? 0 : 1;
}

// A field as CSV writes it: quoted, its quotes doubled, when it holds a comma, a quote or a line break.
void appendCsvField(QString &line, QStringView text)
{
    // Both carriage return and line feed force quoting, so a field never splits a CSV line.
    const auto special = [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    // The common case: a field without special characters is appended as it stands.
    if (std::none_of(text.begin(), text.end(), special)) {
        line += text;
        return;
    }
    // Example: a"b,c is written as "a""b,c".
    line += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            line += QLatin1Char('"');
        line += c;
    }
    line += QLatin1Char('"');
}

QString csvField(const QString &text)
{
    QString field;
    appendCsvField(field, text);
    return field;
}

// Writes a header of field names, then every row of the narrowed result set, each line ending in
// CRLF.
int listar(const QStringList &args, QTextStream &out)
{
    const Selection s = parseSelection(args, false);
    if (!s.rest.isEmpty())
        throw UsageError{QStringLiteral("Argumento inesperado: %1").arg(s.rest.first())};
    const std::unique_ptr<StateData> data = openDatabase();
    DataSet &rows = *data->ADOQueryKavel;
    // Each row is written as it is read: memory stays the same for any number of rows.
    rows.setForwardOnly(true);
    select(*data, s);
    const int columns = rows.fieldCount();
    QVector<FieldType> types;
    QString text;
    for (int f = 0; f < columns; ++f) {
        types << rows.field(f).type;
        if (f > 0)
            text += QLatin1Char(',');
        appendCsvField(text, rows.field(f).name);
    }
    out << text << "\r\n";
    // One buffer, sized by NumberText::significantSize, serves both floats and integers.
    char number[NumberText::significantSize];
    // hasRow ends the loop, so no row count is needed from a forward-only set.
    for (int r = 0; rows.hasRow(r); ++r) {
        text.clear();
        for (int f = 0; f < columns; ++f) {
            if (f > 0)
                text += QLatin1Char(',');
            const QVariant v = rows.valueAt(r, f);
            // A null leaves the field empty after its comma: three fields with a null middle give
            // a,,c.
            if (v.isNull())
                continue;
            // Float columns are chosen by declared type and written by NumberText::significant;
            // they contain no comma or quote, so they are never quoted.
            if (types[f] == FieldType::Float) {
                text += QLatin1StringView(number, NumberText::significant(v.toDouble(), number));
            } else if (v.typeId() == QMetaType::LongLong) {
                const char *end = std::to_chars(number, number + sizeof number, v.toLongLong()).ptr;
                text += QLatin1StringView(number, end);
            } else {
                // Anything else goes out as text, quoted when needed.
                appendCsvField(text, v.toString());
            }
        }
        text += QLatin1String("\r\n");
        out << text;
    }
    out.flush();
    return 0;
}

// Passes every field through csvField and ends the line with CRLF, as listar does.
QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << csvField(f);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

// Requires both --uf and --periodo. The municipalities still missing go to the output as CSV,
// while the counts and the records set apart go to the error stream, so the output stays plain
// CSV.
int pendentes(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString uf, periodo;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Only these two options are accepted; any other word is refused.
        if (a != QLatin1String("--uf") && a != QLatin1String("--periodo"))
            throw UsageError{QStringLiteral("Argumento inesperado: %1").arg(a)};
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("Falta o valor de %1.").arg(a)};
        (a == QLatin1String("--uf") ? uf : periodo) = args[++i];
    }
    if (uf.isEmpty() || periodo.isEmpty())
        throw UsageError{QStringLiteral("Indique --uf e --periodo.")};
    // The UF is checked against the built-in municipality table before the database is opened.
    if (MunicipalityTable::builtIn().ofState(uf).isEmpty())
        throw UsageError{QStringLiteral("UF desconhecida: %1").arg(uf)};
    const std::unique_ptr<StateData> data = openDatabase();
    const ReportingStatus::Status status = ReportingStatus::compute(data->ADOConnection1, uf, periodo);
    out << csvLine({KavelFields::CodMun, KavelFields::Municipio, KavelFields::UF});
    for (const MunicipalityTable::Municipality &m : status.missing)
        out << csvLine({QString::number(m.code), m.name, m.uf});
    out.flush();
    err << uf << ' ' << periodo << ": " << status.summary() << " recebidos, " << status.missing.size() << " pendentes";
    if (!status.apart.isEmpty())
        err << ", " << status.apart.size() << " registros à parte (código desconhecido ou divergente)";
    err << '\n';
    for (const ReportingStatus::Apart &a : status.apart)
        err << "  à parte: " << a.municipio << '-' << a.uf << ": " << a.reason << '\n';
    err.flush();
    return 0;
}

// Lists the warnings of the narrowed rows as CSV; the status is 1 when there is any warning, 0
// when there are none.
int validar(const QStringList &args, QTextStream &out)
{
    const Selection s = parseSelection(args, false);
    if (!s.rest.isEmpty())
        throw UsageError{QStringLiteral("Argumento inesperado: %1").arg(s.rest.first())};
    const std::unique_ptr<StateData> data = openDatabase();
    select(*data, s);
    const QVector<KavelChecks::Finding> findings = KavelChecks::checkResult(*data->ADOQueryKavel);
    out << csvLine({QStringLiteral("Registro"), KavelFields::Municipio, KavelFields::Periodo, QStringLiteral("Aviso")});
    for (const KavelChecks::Finding &f : findings)
        out << csvLine({QString::number(f.row + 1), f.municipio, f.periodo, f.text});
    out.flush();
    return findings.isEmpty() ? 0 : 1;
}

// An existing file is replaced only when asked.
void checkReplace(const QString &target, bool replace)
{
    // Callers reach this after the rows have been read, so a problem with the rows is reported
    // before an existing file is.
    if (QFileInfo::exists(target) && !replace)
        throw StepError(QStringLiteral("O arquivo '%1' já existe; use --substituir para substituí-lo.").arg(target));
}

// report selects the PDF report (relatorio) over the workbook (exportar).
int exportar(QStringList args, bool report)
{
    // --evolucao is removed before parseSelection would refuse it; for relatorio it stays, and is
    // refused as an unknown option.
    const bool withTrend = !report && args.removeAll(QStringLiteral("--evolucao")) > 0;
    const Selection s = parseSelection(args, true);
    if (s.rest.size() != 1)
        throw UsageError{report ? QStringLiteral("Indique um arquivo de saída .pdf.")
                                : QStringLiteral("Indique um arquivo de saída .xlsx.")};
    const std::unique_ptr<StateData> data = openDatabase();
    select(*data, s);
    const DataSet &rows = *data->ADOQueryKavel;
    if (report) {
        KavelReport layout(rows);
        checkReplace(s.rest.first(), s.replace);
        // writeTo hands a device to the PDF writer, which draws at 600 dots per inch.
        SafeFile::writeTo(s.rest.first(), [&](QIODevice &out) {
            QPdfWriter writer(&out);
            writer.setTitle(QStringLiteral("Rave Report"));
            writer.setResolution(600);
            ReportPainting::paint(layout, writer, {});
        });
    } else {
        StateWorkbook::check(rows);
        checkReplace(s.rest.first(), s.replace);
        // writeThrough hands a path, since the workbook writer takes a file name.
        SafeFile::writeThrough(s.rest.first(), [&](const QString &path) {
            StateWorkbook::write(rows, path, QDate::currentDate(), withTrend);
        });
    }
    return 0;
}

// The risk map of one UF (or BR for the whole country) for one period:
// by default the UF of the rows when they are all of one, and their latest period.
int mapa(const QStringList &args)
{
    QStringList rest;
    std::optional<QString> uf;
    std::optional<QString> period;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--uf") || a == QLatin1String("--periodo")) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("Falta o valor de %1.").arg(a)};
            (a == QLatin1String("--uf") ? uf : period) = args[++i];
        } else {
            rest << a;
        }
    }
    const Selection s = parseSelection(rest, true);
    // With no output word, value(0) is empty, its suffix is empty, and the command is refused.
    const QString suffix = QFileInfo(s.rest.value(0)).suffix().toLower();
    if (s.rest.size() != 1 || (suffix != QLatin1String("pdf") && suffix != QLatin1String("png")))
        throw UsageError{QStringLiteral("Indique um arquivo de saída .pdf ou .png.")};
    QString state;
    if (uf) {
        state = uf->trimmed().toUpper();
        // BR or BRASIL clears the state, and an empty state maps the whole country.
        if (state == QLatin1String("BR") || state == QLatin1String("BRASIL"))
            state.clear();
        else if (!MunicipalMesh::states().contains(state))
            throw UsageError{QStringLiteral("UF desconhecida: %1").arg(*uf)};
    }
    const std::unique_ptr<StateData> data = openDatabase();
    select(*data, s);
    const QVector<SurveyRows::Row> rows = SurveyRows::read(*data->ADOQueryKavel);
    // Without --uf, the state is set only when all rows share one UF; otherwise the country is
    // mapped.
    if (!uf) {
        const QStringList states = StateTrend::states(rows);
        if (states.size() == 1)
            state = states.first();
    }
    // The periods are those of the chosen state, and the last one is used when no --periodo is
    // given.
    const QStringList periods = SurveyRows::periods(rows, state);
    if (periods.isEmpty())
        throw StepError(QStringLiteral("Não há registros com período para o mapa."));
    if (period && !periods.contains(*period))
        throw StepError(QStringLiteral("Período não encontrado: %1. Períodos: %2")
                            .arg(*period, periods.join(QStringLiteral(", "))));
    const RiskMap map(MunicipalMesh::country(), rows, state, period.value_or(periods.last()));
    const RiskMapReport report(map);
    checkReplace(s.rest.first(), s.replace);
    // A .png suffix saves an image; otherwise a PDF is written.
    SafeFile::writeThrough(s.rest.first(), [&](const QString &path) { report.save(path, suffix == "png"); });
    return 0;
}

} // namespace

// Removes every --servidor option, whether written as two words or with "=", and the last one
// wins. i does not advance after a removal, so the next word is examined. Example: "--servidor X
// listar" leaves "listar" and returns X. "--servidor=" is 11 characters, hence mid(11).
QString takeServer(QStringList &arguments)
{
    QString url;
    for (int i = 0; i < arguments.size();) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--servidor")) {
            if (i + 1 >= arguments.size())
                throw StepError(QStringLiteral("Falta o endereço do servidor depois de --servidor."));
            url = arguments[i + 1];
            arguments.remove(i, 2);
        } else if (a.startsWith(QLatin1String("--servidor="))) {
            url = a.mid(11);
            arguments.remove(i);
        } else {
            ++i;
        }
    }
    return url;
}

bool isCommand(const QStringList &arguments)
{
    // Any first word is a command, so that a mistyped one is refused rather than
    // opening the window; options (--init, Qt's own) are left to the window.
    const QString first = arguments.value(0);
    // A first word such as "lsitar" counts as a command, so run refuses it with the help text.
    return first == QLatin1String("--help") || (!first.isEmpty() && !first.startsWith(QLatin1Char('-')));
}

// Only these two commands paint, so only they need the GUI application.
bool needsGui(const QStringList &arguments)
{
    return !arguments.isEmpty()
           && (arguments.first() == QLatin1String("relatorio") || arguments.first() == QLatin1String("mapa"));
}

// Takes --servidor again, so run works on arguments that still hold it. A missing address gives
// status 2 with the help text.
int run(const QStringList &given, QTextStream &out, QTextStream &err)
{
    QStringList arguments = given;
    try {
        const QString url = takeServer(arguments);
        if (!url.isEmpty())
            StateData::setServer(url);
    } catch (const StepError &e) {
        err << e.message() << '\n' << usage;
        return 2;
    }
    // With no arguments, command is empty and ends at "Comando desconhecido" with status 2.
    const QString command = arguments.value(0);
    const QStringList args = arguments.mid(1);
    try {
        if (command == QLatin1String("--help")) {
            out << usage;
            return 0;
        }
        if (command == QLatin1String("importar"))
            return importar(args, out, err);
        if (command == QLatin1String("pendentes"))
            return pendentes(args, out, err);
        if (command == QLatin1String("validar"))
            return validar(args, out);
        if (command == QLatin1String("listar"))
            return listar(args, out);
        if (command == QLatin1String("exportar") || command == QLatin1String("relatorio"))
            return exportar(args, command == QLatin1String("relatorio"));
        if (command == QLatin1String("mapa"))
            return mapa(args);
        throw UsageError{QStringLiteral("Comando desconhecido: %1").arg(command)};
    } catch (const UsageError &e) {
        err << e.message << '\n' << usage;
        return 2;
    } catch (const ConnectionError &e) {
        err << e.message() << '\n';
        // Each message LaterFailures::take returns is printed after the main one.
        for (const QString &later : LaterFailures::take())
            err << later << '\n';
        return 2;
    } catch (const StepError &e) {
        err << e.message() << '\n';
        for (const QString &later : LaterFailures::take())
            err << later << '\n';
        // A refused file, statement or step gives status 1, unlike usage and connection errors.
        return 1;
    }
}

} // namespace StateCommandLine
