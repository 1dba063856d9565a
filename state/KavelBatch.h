#pragma once

#include "common/DataSet.h"
#include "state/KavelImport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Summary files imported without a window: each file's 28 texts converted
// exactly as the record view converts them, then written with one prepared
// statement, all accepted rows in one transaction. Files are read one at a
// time, so memory does not grow with their number.
class KavelBatch
{
public:
    // Reads the columns of `Kavel` as the database declares them. Throws StepError.
    explicit KavelBatch(const QSqlDatabase &db);

    // The row of a file's texts, converted. Throws StepError with the message
    // the window would show.
    QVector<QVariant> rowOf(const QStringList &texts) const;

    // Imports the files in order, one outcome per file. With `simulate`
    // nothing is stored. An error of the database ends the import: nothing is
    // stored, and every file not refused for a fault of its own is told so.
    // `check` gives the warnings of each accepted row.
    KavelImport::Result run(const QStringList &paths, bool simulate, const KavelImport::RowCheck &check = {});

    // The files named: a folder stands for every entry named `*.nubrel` in it,
    // in name order, folders and broken links too, so that each one is told.
    static QStringList expand(const QStringList &arguments);

private:
    QSqlDatabase m_db;
    QVector<FieldDef> m_fields;
};
