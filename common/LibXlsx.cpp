#include "common/LibXlsx.h"

#include "common/StepError.h"

#include <dlfcn.h>

namespace {

QString missing(const char *what)
{
    return QStringLiteral("A biblioteca de planilhas não está instalada (pacote libxlsxwriter4): %1")
        .arg(QString::fromLocal8Bit(what));
}

LibXlsx load()
{
    // Never closed: workbooks are written again later.
    void *library = dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw StepError(missing(dlerror()));
    LibXlsx calls;
#define NUBREL_XLSX_LOOKUP(name)                                                                                       \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, #name));                                        \
    if (!calls.name)                                                                                                   \
        throw StepError(missing(#name));
    NUBREL_XLSX_CALLS(NUBREL_XLSX_LOOKUP)
#undef NUBREL_XLSX_LOOKUP
    return calls;
}

} // namespace

const LibXlsx &libxlsx()
{
    static const LibXlsx calls = load();
    return calls;
}
