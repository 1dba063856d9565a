#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <map>
#include <memory>

class QSocketNotifier;
namespace StateWindows {
class TFormPrincipal;
}

// Summary files opened from the desktop while the state module already runs
// on the same folder go to that program: it listens on a local socket named
// after the folder and imports what it receives, as "Importar dados" does.
// The socket is a plain Unix-domain one, so that the program does not load
// a network library (and the Kerberos and proxy libraries it needs) at start.
class HandOver : public QObject
{
    Q_OBJECT

public:
    // Listens for the current folder and has `window` (which outlives this) import what arrives.
    // A socket left behind by a program that was killed is taken over; when
    // another running program already listens here, this one does not.
    explicit HandOver(StateWindows::TFormPrincipal &window);
    ~HandOver() override;

    // Gives the files to the state module running on the current folder;
    // false when none is running there (or it did not answer in time).
    static bool send(const QStringList &paths, int timeoutMs = 5000);

    // The local socket's name for a working folder: one per user and folder,
    // in the folder of temporary files.
    static QString serverName(const QString &folder);

private:
    struct Sender
    {
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
    };

    void accept();
    void read(int socket);
    void drop(int socket);

    StateWindows::TFormPrincipal &m_window;
    QByteArray m_path; // the socket file this program listens on; empty when it does not
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_incoming;
    std::map<int, Sender> m_senders; // what each connected sender sent so far
};
