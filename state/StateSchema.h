#pragma once

#include "common/KavelFields.h"

#include <QString>

// The state database: one table `Kavel`, one row per imported summary record.
namespace StateSchema {

inline const QString fileName = QStringLiteral("Nubrel2012Estados.db");
inline const QString table = KavelFields::table;

// Writes a new, empty database. Refuses to touch an existing file. Throws StepError.
void create(const QString &fileName);

} // namespace StateSchema
