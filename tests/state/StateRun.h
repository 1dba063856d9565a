#pragma once

#include "tests/support/TestSupport.h"

#include <QString>
#include <QStringList>

// The state module's command line, run as a user runs it.
namespace StateRun {

inline const QString program = QStringLiteral(NUBREL_BIN_DIR "/Nubrel2012Estados");

struct Run
{
    int code = -1;
    QString out;
    QString err;
};

inline Run state(const QString &folder, const QStringList &arguments)
{
    Run r;
    r.code = TestSupport::run(program, arguments, folder, &r.out, &r.err);
    return r;
}

} // namespace StateRun
