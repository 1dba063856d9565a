#include "common/Database.h"
#include "common/KavelFields.h"
#include "common/NumberText.h"
#include "common/StepError.h"
#include "common/SummaryFile.h"
#include "state/KavelBatch.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "import fuzz: %s\n", what);
    std::abort();
}

// The reader alone: it never claims more than the input held, and a table
// whose every cell the input held reads back the same after it is written
// out again, but for a lone CR, which the writer turns into a space. Tables
// read as UTF-8 are written in Windows-1252, so they are left out.
void checkReader(const QByteArray &bytes)
{
    SummaryFile::Table table;
    try {
        table = SummaryFile::parse(bytes);
    } catch (const StepError &) {
        return;
    }
    if (table.columns < 0 || table.rows < 0 || table.cells.size() > table.columns)
        fail("more columns than counted");
    qsizetype held = 0;
    for (const QStringList &column : table.cells) {
        if (column.size() > table.rows)
            fail("more rows than counted");
        held += column.size();
    }
    if (held > bytes.size())
        fail("more cells than bytes");
    if (table.utf8 || qint64(table.columns) * table.rows != held)
        return;
    const SummaryFile::Table again = SummaryFile::parse(SummaryFile::serialize(table));
    if (again.utf8)
        return;
    QVector<QStringList> expected = table.cells;
    for (QStringList &column : expected)
        column.replaceInStrings(QStringLiteral("\r"), QStringLiteral(" "));
    if (again.columns != table.columns || again.rows != table.rows || again.cells != expected)
        fail("table changed on the way through the writer");
}

// A state database in memory and a file to import, made once.
struct Import
{
    Import()
    {
        static int argc = 1;
        static char name[] = "import_fuzz";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            fail("no database in memory");
        QSqlQuery(db).exec(Database::createTable(KavelFields::table, KavelFields::columns()));
        batch = std::make_unique<KavelBatch>(db);
        path = folder.filePath(QStringLiteral("arquivo.nubrel"));
    }

    // The file's row under one locale: empty when refused.
    QVector<QVariant> importUnder(const QLocale &locale)
    {
        NumberText::useLocale(locale);
        const KavelImport::Result result = batch->run({path}, false);
        if (result.outcomes.size() != 1 || !result.stoppedBy.isEmpty())
            fail("an import into memory failed as a whole");
        if (!result.outcomes.first().reason.isEmpty())
            return {};
        QSqlQuery row(db);
        if (!row.exec(QStringLiteral("SELECT * FROM Kavel WHERE rowid = (SELECT max(rowid) FROM Kavel)"))
            || !row.next())
            fail("an imported row is not stored");
        QVector<QVariant> values;
        for (int i = 0; i < row.record().count(); ++i)
            values << row.value(i);
        return values;
    }

    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir folder;
    QSqlDatabase db;
    std::unique_ptr<KavelBatch> batch;
    QString path;
    int runs = 0;
};

} // namespace

// Any bytes as a summary file through the whole import: written to a file,
// read back with the import's own checks, converted under a decimal comma and
// under a decimal point, stored into a database in memory. Both locales must
// store the same row, or refuse the file both.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Import import;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    checkReader(bytes);
    {
        std::ofstream out(import.path.toStdString(), std::ios::binary | std::ios::trunc);
        out.write(bytes.constData(), bytes.size());
        if (!out)
            fail("cannot write the file to import");
    }
    const QVector<QVariant> comma = import.importUnder(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QVector<QVariant> point = import.importUnder(QLocale(QLocale::English, QLocale::UnitedStates));
    if (comma != point)
        fail("the file gives another row under another decimal separator");
    // The table stays small.
    if (++import.runs % 1000 == 0)
        QSqlQuery(import.db).exec(QStringLiteral("DELETE FROM Kavel"));
    return 0;
}
