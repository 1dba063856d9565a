#include "common/LibPq.h"

#include "common/SqlEngine.h"

#include <dlfcn.h>

namespace {

QString missing(const char *what)
{
    return QStringLiteral("O acesso a servidores PostgreSQL não está instalado (pacote libpq5): %1")
        .arg(QString::fromLocal8Bit(what));
}

LibPq load()
{
    // Never closed: the server driver keeps using the same library.
    void *library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw ConnectionError(missing(dlerror()));
    LibPq calls;
#define NUBREL_LIBPQ_LOOKUP(name)                                                                                      \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, #name));                                        \
    if (!calls.name)                                                                                                   \
        throw ConnectionError(missing(#name));
    NUBREL_LIBPQ_CALLS(NUBREL_LIBPQ_LOOKUP)
#undef NUBREL_LIBPQ_LOOKUP
    return calls;
}

} // namespace

const LibPq &libpq()
{
    static const LibPq calls = load();
    return calls;
}
