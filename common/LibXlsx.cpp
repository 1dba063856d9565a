#include "common/LibXlsx.h"

#include "common/LateLibrary.h"
#include "common/StepError.h"

namespace {

QString missing(const QString &what)
{
    return QStringLiteral("A biblioteca de planilhas não está instalada (pacote libxlsxwriter4): %1").arg(what);
}

LibXlsx load()
{
    // Never closed: workbooks are written again later.
    const LateLibrary<StepError> library("libxlsxwriter.so.4", missing);
    LibXlsx calls;
#define NUBREL_XLSX_BIND(name) library.bind(calls.name, #name);
    NUBREL_XLSX_CALLS(NUBREL_XLSX_BIND)
#undef NUBREL_XLSX_BIND
    return calls;
}

} // namespace

const LibXlsx &libxlsx()
{
    static const LibXlsx calls = load();
    return calls;
}
