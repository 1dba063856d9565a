/*
 * Imports summary files straight into the table without a result set. The constructor reads the
 * column definitions once, and run() reads each file, converts its texts through rowOf(),
 * optionally checks the row and binds it into one prepared INSERT inside a single transaction. A
 * file that fails to read or convert gets a reason and is skipped while the rest go on. A
 * StepError raised while storing ends the whole import through KavelImport::stop(), and a
 * ConnectionError passes to the caller. expand() turns folder arguments into the path list that
 * run() takes.
 */
#include "state/KavelBatch.h"

#include "common/DataSet.h"
#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/SqlEngine.h"
#include "common/StepError.h"
#include "common/Transaction.h"
#include "state/KavelImport.h"
#include "state/StateSchema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

KavelBatch::KavelBatch(const QSqlDatabase &db) : m_db(db)
{
    // The limit 0 query fetches no rows but still gives the declared column definitions, kept in
    // the order of KavelFields::columns() that rowOf() and the INSERT placeholders share.
    DataSet columns(m_db);
    columns.setStatement(QStringLiteral("Select * from Kavel limit 0"));
    columns.open();
    for (const FieldDef &def : KavelFields::columns())
        m_fields << columns.field(columns.fieldIndex(def.name));
}

QVector<QVariant> KavelBatch::rowOf(const QStringList &texts) const
{
    QVector<QVariant> row;
    row.reserve(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        row << DataSet::converted(m_fields[i], texts.value(i));
    return row;
}

KavelImport::Result KavelBatch::run(const QStringList &paths, bool simulate, const KavelImport::RowCheck &check)
{
    KavelImport::Result result;
    try {
        Transaction transaction(m_db);
        const SqlEngine &engine = SqlEngine::of(m_db);
        QStringList columns, marks;
        for (const FieldDef &def : std::as_const(m_fields)) {
            columns << engine.quoted(def.name);
            marks << QStringLiteral("?");
        }
        // One statement prepared once, run for every file.
        const std::unique_ptr<EngineStatement> insert =
            engine.prepare(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(engine.quoted(StateSchema::table), columns.join(QLatin1String(", ")),
                                          marks.join(QLatin1String(", "))));
        for (const QString &path : paths) {
            KavelImport::Outcome file{path, QString(), false, {}};
            QVector<QVariant> row;
            try {
                const KavelImport::Record record = KavelImport::readRecord(path);
                file.utf8 = record.utf8;
                row = rowOf(record.texts);
            } catch (const StepError &e) {
                file.reason = e.message();
            }
            // Only a row that converted is checked; a refused file carries no warnings.
            if (file.reason.isEmpty() && check)
                file.warnings = check(row);
            result.outcomes << file;
            // Refused files, and every file in a simulation, are reported but never bound.
            if (!file.reason.isEmpty() || simulate)
                continue;
            // Bind positions are 1-based, so value i goes to placeholder i + 1.
            insert->reset();
            for (int i = 0; i < row.size(); ++i)
                insert->bind(i + 1, row[i]);
            // The database's error, not the file's: the import ends here.
            insert->step();
        }
        if (!simulate)
            transaction.commit();
    } catch (const ConnectionError &) {
        // The server is gone: nothing was stored, and the caller says so.
        throw;
    } catch (const StepError &e) {
        // Files that succeeded get the database's error as their reason, and paths never reached
        // are added with it.
        KavelImport::stop(result, e.message(), paths);
    }
    return result;
}

QStringList KavelBatch::expand(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        // Anything that is not a directory, a missing path included, is passed on as given so
        // run() reports it.
        if (!QFileInfo(argument).isDir()) {
            paths << argument;
            continue;
        }
        const QDir folder(argument);
        // System and hidden entries are listed too; only . and .. are left out.
        const QDir::Filters every = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString &name : folder.entryList({QStringLiteral("*.nubrel")}, every, QDir::Name))
            paths << folder.filePath(name);
    }
    return paths;
}
