/*
 * Gives the workbook calls, loaded on first use, and the failure text naming the package.
 */
#include "common/LibXlsx.h"

#include "common/LateLibrary.h"
#include "common/StepError.h"

QString LibXlsx::missing(const QString &reason)
{
    return QStringLiteral("A biblioteca de planilhas não está instalada (pacote libxlsxwriter4): %1").arg(reason);
}

const LibXlsx &libxlsx()
{
    return lateCalls<LibXlsx>();
}
