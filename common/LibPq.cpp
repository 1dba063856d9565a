/*
 * Gives the libpq calls, loaded on first use, and the text of a failure to load them.
 */
#include "common/LibPq.h"

#include "common/LateLibrary.h"
#include "common/SqlEngine.h"

QString LibPq::missing(const QString &reason)
{
    return QStringLiteral("O acesso a servidores PostgreSQL não está instalado (pacote libpq5): %1").arg(reason);
}

const LibPq &libpq()
{
    return lateCalls<LibPq>();
}
