#include "state/app/HandOver.h"

#include "state/app/TFormPrincipal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include <unistd.h>

namespace {

// One path per line, percent-encoded, and an empty line at the end; the
// receiver answers "ok". A message never exceeds this many bytes.
constexpr qsizetype maxMessage = 1 << 20;
const QByteArray endOfMessage = QByteArrayLiteral("\n\n");
const QByteArray answer = QByteArrayLiteral("ok\n");

} // namespace

QString HandOver::serverName(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
    return QStringLiteral("nubrel-estados-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

HandOver::HandOver(StateWindows::TFormPrincipal &window) : m_window(window), m_server(new QLocalServer(this))
{
    const QString name = serverName(QDir::currentPath());
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (!probe.waitForConnected(1000)) {
            QLocalServer::removeServer(name); // nobody answers: a killed program's socket
            m_server->listen(name);
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &HandOver::accept);
}

bool HandOver::isListening() const
{
    return m_server->isListening();
}

void HandOver::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_received.remove(socket);
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        read(socket);
    }
}

void HandOver::read(QLocalSocket *socket)
{
    QByteArray &received = m_received[socket];
    received += socket->readAll();
    const qsizetype end = received.indexOf(endOfMessage);
    if (end < 0) {
        if (received.size() > maxMessage) {
            m_received.remove(socket);
            socket->abort();
        }
        return;
    }
    QStringList paths;
    for (const QByteArray &line : received.left(end).split('\n'))
        if (!line.isEmpty())
            paths << QUrl::fromPercentEncoding(line);
    m_received.remove(socket);
    socket->write(answer);
    socket->disconnectFromServer();
    // The sender has its answer before the import asks anything.
    if (!paths.isEmpty())
        QMetaObject::invokeMethod(
            &m_window, [window = &m_window, paths] { window->importFiles(paths); }, Qt::QueuedConnection);
}

bool HandOver::send(const QStringList &paths, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(QDir::currentPath()));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    for (const QString &path : paths)
        message += QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath()) + '\n';
    message += '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (reply.size() < answer.size() && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply.startsWith(answer);
}
