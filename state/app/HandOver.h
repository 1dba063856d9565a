#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
namespace StateWindows {
class TFormPrincipal;
}

// Summary files opened from the desktop while the state module already runs
// on the same folder go to that program: it listens on a local socket named
// after the folder and imports what it receives, as "Importar dados" does.
class HandOver : public QObject
{
    Q_OBJECT

public:
    // Listens for the current folder and has `window` (which outlives this) import what arrives.
    // A socket left behind by a program that was killed is taken over; when
    // another running program already listens here, this one does not.
    explicit HandOver(StateWindows::TFormPrincipal &window);

    bool isListening() const;

    // Gives the files to the state module running on the current folder;
    // false when none is running there (or it did not answer in time).
    static bool send(const QStringList &paths, int timeoutMs = 5000);

    // The local socket's name for a working folder: one per user and folder.
    static QString serverName(const QString &folder);

private:
    void accept();
    void read(QLocalSocket *socket);

    StateWindows::TFormPrincipal &m_window;
    QLocalServer *m_server;
    QHash<QLocalSocket *, QByteArray> m_received; // what each sender sent so far
};
