#pragma once

#include <QVector>

#include <functional>

class DataSet;
class QSqlDatabase;

// Runs `writes` as one transaction. When they fail, the database is rolled
// back, the `reread` data sets show the stored rows again, and the row that
// `editing` was editing or entering is put back in edit with its values, as
// it was before the action; the error goes on to the caller.
void storeTogether(const QSqlDatabase &db, DataSet &editing, const QVector<DataSet *> &reread,
                   const std::function<void()> &writes);
