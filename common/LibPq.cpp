#include "common/LibPq.h"

#include "common/LateLibrary.h"
#include "common/SqlEngine.h"

namespace {

QString missing(const QString &what)
{
    return QStringLiteral("O acesso a servidores PostgreSQL não está instalado (pacote libpq5): %1").arg(what);
}

LibPq load()
{
    // Never closed: the server driver keeps using the same library.
    const LateLibrary<ConnectionError> library("libpq.so.5", missing);
    LibPq calls;
#define NUBREL_LIBPQ_BIND(name) library.bind(calls.name, #name);
    NUBREL_LIBPQ_CALLS(NUBREL_LIBPQ_BIND)
#undef NUBREL_LIBPQ_BIND
    return calls;
}

} // namespace

const LibPq &libpq()
{
    static const LibPq calls = load();
    return calls;
}
