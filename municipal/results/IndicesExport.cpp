/*
 * Builds the indices workbook in memory, tells the user where it will go, then saves it under the
 * municipality-UF name with ".xlsx" and returns the path DocumentsFile::save gives back.
 */
#include "municipal/results/IndicesExport.h"

#include "common/DocumentsFile.h"
#include "common/SafeFile.h"
#include "common/UserQuestions.h"

namespace IndicesExport {

QString savingMessage(const IndicesWorkbook::Header &header)
{
    return QStringLiteral("O arquivo sera salvo como ") + IndicesWorkbook::baseName(header)
           + QStringLiteral(" na pasta Meus Documentos");
}

QString run(UserQuestions &ask, const DataSet &indices, const IndicesWorkbook::Header &header)
{
    // Built first, so a failure to build throws before the user is told anything is being saved.
    const QByteArray workbook = IndicesWorkbook::build(indices, header);
    ask.message(QStringLiteral("Nubrel2012Municipios"), savingMessage(header));
    return DocumentsFile::save(ask, SafeFile::cleanName(IndicesWorkbook::baseName(header) + QStringLiteral(".xlsx")),
                               workbook);
}

} // namespace IndicesExport
