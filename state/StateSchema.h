#pragma once

#include "common/KavelFields.h"

#include <QString>

// The state database: one table `Kavel`, one row per imported summary record,
// in a file of the current folder or in a database on a PostgreSQL server.
namespace StateSchema {

inline const QString fileName = QStringLiteral("Nubrel2012Estados.db");
inline const QString table = KavelFields::table;

// Writes a new, empty database. Refuses to touch an existing file. Throws StepError.
void create(const QString &fileName);

// Creates the table in an empty database on a server (a URL, see
// Database::openServer); refuses a database that already holds it. Throws
// StepError, or ConnectionError when the server cannot be reached.
void createOnServer(const QString &url);

} // namespace StateSchema
