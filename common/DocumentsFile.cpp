/*
 * Resolves the user's documents folder and saves a named file into it. Both save overloads go
 * through saveAs with a writer built on SafeFile. saveAs first checks the name and then lets
 * SafeFile::mayReplace ask about any file already there.
 */
#include "common/DocumentsFile.h"

#include "common/Dialogs.h"
#include "common/SafeFile.h"
#include "common/StepError.h"

#include <QDir>
#include <QStandardPaths>

namespace DocumentsFile {

QString folder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location means the platform has none; mkpath also succeeds when the folder already
    // exists.
    if (path.isEmpty() || !QDir().mkpath(path))
        throw StepError(QStringLiteral("A pasta de documentos do usuário não está disponível."));
    return path;
}

namespace {

// Asks before replacing, writes through `writeFile` and opens what it wrote.
QString saveAs(UserQuestions &ask, const QString &name, const std::function<void(const QString &path)> &writeFile)
{
    // Rejects separators and a leading dot, so names such as ../x or .hidden are refused.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        throw StepError(QStringLiteral("'%1' não serve como nome de arquivo.").arg(name));
    const QString path = QDir(folder()).filePath(name);
    if (!SafeFile::mayReplace(ask, path))
        return QString();
    writeFile(path);
    // The file is written before it is opened, so a failed open still leaves it saved.
    if (!Dialogs::openWithDesktop(path))
        throw StepError(QStringLiteral("O arquivo '%1' foi gravado, mas não pôde ser aberto.").arg(path));
    return path;
}

} // namespace

QString save(UserQuestions &ask, const QString &name, const std::function<void(const QString &path)> &write)
{
    return saveAs(ask, name, [&write](const QString &path) { SafeFile::writeThrough(path, write); });
}

QString save(UserQuestions &ask, const QString &name, const QByteArray &contents)
{
    return saveAs(ask, name, [&contents](const QString &path) { SafeFile::writeBytes(path, contents); });
}

} // namespace DocumentsFile
