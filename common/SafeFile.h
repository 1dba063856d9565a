#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class UserQuestions;

// The one way the programs write a file the user keeps: whole or not at all,
// under a name that stays one plain file, never over a file without asking.
namespace SafeFile {

// `name` with the characters a file name cannot hold ('/', '\', ':', '*',
// '?', '"', '<', '>', '|') replaced by '_', and a leading dot too, so that it
// never names a hidden file.
QString cleanName(const QString &name);

// Writes `path` atomically: `fill` writes a temporary file beside it, given by
// its path, which is flushed to the disk and then moved over `path`. A fill
// that throws, a full disk or a killed process leaves any earlier file of that
// name as it was and no temporary file behind. Throws StepError when the
// folder cannot be written or the file cannot be moved into place; what
// `fill` throws goes on to the caller.
void writeThrough(const QString &path, const std::function<void(const QString &temporaryPath)> &fill);
// The same with `fill` writing into the open temporary file; a write that
// fails there (a full disk) throws StepError.
void writeTo(const QString &path, const std::function<void(QIODevice &out)> &fill);
// The same for bytes that are ready.
void writeBytes(const QString &path, const QByteArray &bytes);

// The question before a file is replaced.
QString replaceQuestion(const QString &path);
// True when nothing is at `path` or the user agrees to replace it. "Não" is
// the default button: a slip of the Enter key keeps the file.
bool mayReplace(UserQuestions &ask, const QString &path);

} // namespace SafeFile
