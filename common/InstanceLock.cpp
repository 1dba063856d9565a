#include "common/InstanceLock.h"

#include "common/StepError.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Whether the lock's content names a program that may still hold it: this
// process, or a Nubrel program that runs (QLockFile has already taken over a
// lock whose process is gone or runs another program under that number). An
// empty or unreadable lock names nobody.
bool namesNubrelProgram(qint64 pid, const QString &application)
{
    if (pid <= 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    return QFileInfo(application).fileName().startsWith(QLatin1String("Nubrel"));
}

} // namespace

InstanceLock::InstanceLock(const QString &databaseFile) : m_lock(databaseFile + QStringLiteral(".lock"))
{
    // Held for the program's lifetime: never stale by age, only when its owner is gone.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0))
        return;
    if (m_lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, application;
        const bool named = m_lock.getLockInfo(&pid, &host, &application);
        if (!named || !namesNubrelProgram(pid, application)) {
            // Left by something else, or written only in part: nobody holds it.
            m_lock.removeStaleLockFile();
            if (m_lock.tryLock(0))
                return;
            if (m_lock.getLockInfo(&pid, &host, &application) == false)
                pid = 0;
        }
        if (m_lock.error() == QLockFile::LockFailedError) {
            QString holder = QStringLiteral("processo %1").arg(pid);
            if (!application.isEmpty())
                holder = QFileInfo(application).fileName() + QStringLiteral(", ") + holder;
            if (!host.isEmpty())
                holder += QStringLiteral(", na máquina %1").arg(host);
            throw StepError(
                QStringLiteral("O banco de dados '%1' já está aberto por outro programa Nubrel. Quem o usa: %2.")
                    .arg(databaseFile, holder));
        }
    }
    throw StepError(
        QStringLiteral("Não foi possível reservar o banco de dados '%1' para este programa.").arg(databaseFile));
}
