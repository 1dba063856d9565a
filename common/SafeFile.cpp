/*
 * Writes a user's file through a temporary file in the same folder. The file is filled, forced to
 * disk with fsync, given its permissions and then renamed over the target. writeTo opens the
 * temporary file for its callback, and writeBytes writes ready bytes through writeTo. cleanName
 * makes a name usable as a plain file name, and mayReplace asks before an existing file is
 * overwritten. Every failure is a StepError whose message names the target path, not the temporary
 * one.
 */
#include "common/SafeFile.h"

#include "common/StepError.h"
#include "common/UserQuestions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace SafeFile {

namespace {

QString failure(const QString &path, const QString &reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(path, reason);
}

QString systemError()
{
    // Must be called right after the failing call, before anything else can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes what was written to `path` reach the disk before it replaces anything.
void flushToDisk(const QString &path, const QString &target)
{
    // A read-only descriptor is enough for fsync to flush what was written to the file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StepError(failure(target, file.errorString()));
    if (::fsync(file.handle()) != 0)
        throw StepError(failure(target, systemError()));
}

} // namespace

QString cleanName(const QString &name)
{
    QString clean = name;
    // Each of these nine characters becomes '_': "a/b:c" gives "a_b_c".
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                          QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('|')})
        clean.replace(c, QLatin1Char('_'));
    // Only the first character is changed: ".config" gives "_config", and "..x" gives "_.x".
    if (clean.startsWith(QLatin1Char('.')))
        clean[0] = QLatin1Char('_'); // never a hidden file
    return clean;
}

void writeThrough(const QString &path, const std::function<void(const QString &temporaryPath)> &fill)
{
    const QFileInfo target(path);
    // A hidden name in the same folder, so that the move is one rename.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".nubrel-XXXXXX")));
    if (!temporary.open())
        throw StepError(failure(path, temporary.errorString()));
    // Closed so that fill opens it by its path; the object still owns the name and removes the
    // file if a later step throws.
    temporary.close();
    fill(temporary.fileName());
    flushToDisk(temporary.fileName(), path);
    // The kept file gets read and write for its owner and read for everyone else, whatever
    // permissions the temporary file was created with.
    QFile::setPermissions(temporary.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // On POSIX, rename replaces an existing target in one step, so readers see either the old file
    // or the new one.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw StepError(failure(path, systemError()));
    // The temporary name no longer exists after the rename, so the destructor must not try to
    // remove it.
    temporary.setAutoRemove(false); // it is the written file now
}

void writeTo(const QString &path, const std::function<void(QIODevice &out)> &fill)
{
    writeThrough(path, [&](const QString &temporaryPath) {
        QFile out(temporaryPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw StepError(failure(path, out.errorString()));
        fill(out);
        // Flushing and then checking the error catches failures of buffered writes, such as a full
        // disk, before fsync and rename.
        if (!out.flush() || out.error() != QFileDevice::NoError)
            throw StepError(failure(path, out.errorString()));
    });
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    writeTo(path, [&](QIODevice &out) {
        // A short write counts as a failure.
        if (out.write(bytes) != bytes.size())
            throw StepError(failure(path, out.errorString()));
    });
}

QString replaceQuestion(const QString &path)
{
    return QStringLiteral("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(QDir::toNativeSeparators(path));
}

bool mayReplace(UserQuestions &ask, const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    return ask.question(QStringLiteral("Atenção!"), replaceQuestion(path), true);
}

} // namespace SafeFile
