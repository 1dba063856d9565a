/*
 * Turns summary files into rows of the result set. readRecord() takes one text per Kavel column
 * from a file's first column, checkTexts() converts each without storing it, and appendRecord()
 * then adds them as one posted row. importFiles() runs these steps per file in one transaction: a
 * file that fails reading or conversion is refused before any row is started, while an error in
 * storing ends the import through stop(). importFiles() will not start with a pending row, so
 * callers settle one first with settlePendingRow().
 */
#include "state/KavelImport.h"

#include "common/DataSet.h"
#include "common/KavelFields.h"
#include "common/StepError.h"
#include "common/SummaryFile.h"
#include "common/Transaction.h"
#include "common/UserQuestions.h"
#include "state/KavelChecks.h"

#include <QFileInfo>

#include <algorithm>

namespace KavelImport {

Record readRecord(const QString &path)
{
    const SummaryFile::Table table = SummaryFile::read(path);
    const QVector<FieldDef> &columns = KavelFields::columns();
    Record record;
    record.utf8 = table.utf8;
    bool any = false;
    for (int row = 0; row < columns.size(); ++row) {
        // Cell (0, row) is column 0 with one row per field; a float text is rewritten in the
        // user's decimal format.
        const QString text = table.cell(0, row);
        any = any || !text.isEmpty();
        record.texts << (columns[row].type == FieldType::Float ? SummaryFile::userDecimal(text) : text);
    }
    // A file whose every text is empty is refused rather than stored as a blank row.
    if (!any)
        throw StepError(QStringLiteral("O arquivo '%1' não contém nenhum registro: nada foi importado.")
                            .arg(QFileInfo(path).fileName()));
    return record;
}

void checkTexts(const QStringList &texts)
{
    const QVector<FieldDef> &columns = KavelFields::columns();
    // The converted value is discarded; the call is made only so that a text that does not fit
    // throws.
    for (int i = 0; i < columns.size(); ++i)
        DataSet::converted(columns[i], texts.value(i));
}

bool settlePendingRow(DataSet &result, UserQuestions &questions)
{
    if (!result.isEditing())
        return true;
    const QString title = QStringLiteral("Importar dados");
    if (questions.question(title, QStringLiteral("Há um registro em edição que ainda não foi gravado.\n"
                                                 "Gravar este registro antes de importar?"))) {
        result.post();
        return true;
    }
    if (questions.question(title,
                           QStringLiteral("Descartar o registro em edição e importar os arquivos?\n"
                                          "Os valores digitados neste registro serão perdidos."),
                           true)) {
        result.cancel();
        return true;
    }
    questions.message(title, QStringLiteral("Nada foi importado. O registro em edição continua na tela para ser "
                                            "corrigido e gravado, ou cancelado."));
    return false;
}

void appendRecord(DataSet &result, const QStringList &texts, const Typist &type)
{
    // A result without some column of `Kavel` fails before any row is started.
    QVector<int> fields;
    // All indices are looked up before append(), so a missing column throws with no row started.
    for (const FieldDef &def : KavelFields::columns())
        fields << result.fieldIndex(def.name);
    result.append();
    for (int i = 0; i < fields.size(); ++i) {
        // Missing texts are put in as empty strings.
        const QString text = i < texts.size() ? texts[i] : QString();
        if (type)
            type(fields[i], text);
        else
            result.setText(fields[i], text);
    }
    result.post();
}

int Result::imported() const
{
    // Once an import stopped, nothing counts as imported and every outcome counts as refused.
    if (!stoppedBy.isEmpty())
        return 0;
    return int(std::count_if(outcomes.cbegin(), outcomes.cend(), [](const Outcome &o) { return o.reason.isEmpty(); }));
}

int Result::refused() const
{
    return int(outcomes.size()) - imported();
}

void stop(Result &result, const QString &error, const QStringList &paths)
{
    result.stoppedBy = error;
    const QString reason = QStringLiteral("não importado por causa do erro do banco de dados: %1").arg(error);
    // A row not stored has nothing to warn about.
    for (Outcome &o : result.outcomes)
        if (o.reason.isEmpty()) {
            // Only files that had succeeded get the database's reason; files refused for their own
            // fault keep theirs.
            o.reason = reason;
            o.warnings.clear();
        }
    // The files after the one the error came with were not even read.
    for (qsizetype i = result.outcomes.size(); i < paths.size(); ++i)
        result.outcomes.append({paths[i], reason, false});
}

Result importFiles(DataSet &result, const QSqlDatabase &db, const QStringList &paths, const RowCheck &check,
                   const GoOn &goOn)
{
    if (result.isEditing())
        throw StepError(QStringLiteral("Grave ou cancele o registro em edição antes de importar."));
    Result outcome;
    try {
        Transaction transaction(db, {&result});
        for (const QString &path : paths) {
            // goOn gets the number of files handled so far, 0 before the first.
            if (goOn && !goOn(int(outcome.outcomes.size()))) {
                outcome.cancelled = true;
                return outcome; // the transaction rolls back and the rows are read again
            }
            Outcome file{path, QString(), false, {}};
            Record record;
            try {
                record = readRecord(path);
                file.utf8 = record.utf8;
                // Converting before appendRecord() keeps a bad text from leaving a pending row
                // behind.
                checkTexts(record.texts);
            } catch (const StepError &e) {
                file.reason = e.message();
                outcome.outcomes << file;
                continue;
            }
            // The texts fit their columns: what fails from here is the database's.
            appendRecord(result, record.texts);
            if (check)
                file.warnings = check(KavelChecks::rowAt(result, result.recNo() - 1));
            outcome.outcomes << file;
        }
        transaction.commit();
    } catch (const StepError &e) {
        // Every file that had succeeded is marked with the database's error, and files never
        // reached are added.
        stop(outcome, e.message(), paths);
    }
    return outcome;
}

QString line(const Outcome &outcome, const QString &name)
{
    QString text =
        name + QStringLiteral(": ") + (outcome.reason.isEmpty() ? QStringLiteral("importado") : outcome.reason);
    // Notes when the file was read as UTF-8.
    if (outcome.utf8)
        text += QStringLiteral(" (lido como UTF-8)");
    return text;
}

QString summary(const Result &result, bool simulated)
{
    // simulated changes only the word; the counts come from the same outcomes.
    QString text = QStringLiteral("%1 %2, %3 recusados")
                       .arg(result.imported())
                       .arg(simulated ? QStringLiteral("importáveis") : QStringLiteral("importados"))
                       .arg(result.refused());
    if (!result.stoppedBy.isEmpty())
        text += QStringLiteral("; nada foi gravado: a importação parou no erro do banco de dados: %1")
                    .arg(result.stoppedBy);
    return text;
}

} // namespace KavelImport
