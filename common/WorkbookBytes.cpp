/*
 * Produces the bytes of an xlsx workbook: the library creates the workbook on a path inside a
 * temporary folder, the caller's callback fills it, closing it writes the file, and the file is
 * read back before the QTemporaryDir removes its folder at the end of the scope.
 */
#include "common/WorkbookBytes.h"

#include "common/LibXlsx.h"
#include "common/StepError.h"

#include <QFile>
#include <QTemporaryDir>

namespace WorkbookBytes {

void check(int error)
{
    if (error != LXW_NO_ERROR)
        throw StepError(QStringLiteral("Erro ao montar a planilha: %1")
                            .arg(QString::fromUtf8(libxlsx().lxw_strerror(static_cast<lxw_error>(error)))));
}

QByteArray build(const std::function<void(lxw_workbook *)> &fill)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw StepError(QStringLiteral("Não foi possível criar uma pasta temporária para a planilha: %1")
                            .arg(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("planilha.xlsx"));
    const QByteArray nativePath = QFile::encodeName(path);
    lxw_workbook *workbook = libxlsx().workbook_new(nativePath.constData());
    if (!workbook)
        throw StepError(QStringLiteral("Não foi possível criar a planilha."));
    try {
        // A failing fill frees the workbook without closing it and lets the same exception go on
        // to the caller.
        fill(workbook);
    } catch (...) {
        libxlsx().lxw_workbook_free(workbook);
        throw;
    }
    // Closing writes the file; any library error code is turned into a StepError by check().
    check(libxlsx().workbook_close(workbook));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StepError(QStringLiteral("Não foi possível ler a planilha montada: %1").arg(file.errorString()));
    return file.readAll();
}

} // namespace WorkbookBytes
