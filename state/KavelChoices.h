#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The states and periods present in `Kavel`, for the lists that narrow the
// result set: read in one pass over the table, without sorting its rows.
namespace KavelChoices {

struct Lists
{
    QStringList ufs;     // in text order
    QStringList periods; // latest first: by the last row of each
};

// Null and blank texts are left out. Throws StepError with the engine's message.
Lists read(const QSqlDatabase &db);

} // namespace KavelChoices
