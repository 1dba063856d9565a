/*
 * Passes files from a second start of the program to one already running on the same working
 * folder, over a Unix-domain socket in the temporary folder. The constructor tries to become the
 * listener; send() is the client side. Each incoming connection goes through accept(), which gives
 * it a notifier and a buffer in m_senders; read() collects bytes until the blank-line end marker,
 * answers, drops the connection and then queues the import on the window. All sockets are
 * non-blocking, so any waiting happens only in poll with a deadline.
 */
#include "state/app/HandOver.h"

#include "state/app/TFormPrincipal.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

namespace {

// One path per line, percent-encoded, and an empty line at the end; the
// receiver answers "ok". A message never exceeds this many bytes.
constexpr qsizetype maxMessage = 1 << 20;
// The last path's newline followed by the empty line's newline.
const QByteArray endOfMessage = QByteArrayLiteral("\n\n");
const QByteArray answer = QByteArrayLiteral("ok\n");

QByteArray socketPath(const QString &folder)
{
    // encodeName gives the path in the byte form the file system expects.
    return QFile::encodeName(QDir::temp().filePath(HandOver::serverName(folder)));
}

// False when the path does not fit a socket address.
bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, hence the >=; the memset above supplies that
    // zero.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A socket descriptor closed when it goes out of scope.
class Socket
{
public:
    // Non-blocking from the start, and closed on exec so that started child processes do not
    // inherit it.
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }
    // Hands the descriptor to the caller; the destructor then no longer closes it.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Waits until the socket can be read or written; false at the deadline.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    pollfd p{fd, events, 0};
    for (;;) {
        // An expired deadline gives poll a timeout of 0, so it only checks once; a signal
        // interrupting poll restarts it with the time that remains.
        const int r = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// Connects to the program listening on `path`; false when none answers by the deadline.
bool connectTo(const Socket &socket, const QByteArray &path, const QDeadlineTimer &deadline)
{
    sockaddr_un address;
    if (socket.fd() < 0 || !addressOf(path, address))
        return false;
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return true;
    // An unfinished non-blocking connect reports EINPROGRESS, or EAGAIN when the listener's queue
    // is full; other errors such as ENOENT or ECONNREFUSED end the attempt.
    if (errno != EINPROGRESS && errno != EAGAIN)
        return false; // no socket there, or nobody listening on it
    if (!waitFor(socket.fd(), POLLOUT, deadline))
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    // Writability only says the attempt has ended; SO_ERROR tells whether it succeeded.
    return ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// Binds and listens on `path`, readable by this user only.
bool listenOn(const Socket &socket, const QByteArray &path)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return false;
    // With umask 0077 the socket file gets no group or other permissions; the previous mask is
    // restored at once because umask applies to the whole process.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(socket.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(previous);
    return bound && ::listen(socket.fd(), 16) == 0;
}

} // namespace

QString HandOver::serverName(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // Hashing the canonical path gives every spelling of one folder the same name of fixed length
    // (24 hex digits); the user id keeps users apart.
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(24);
    return QStringLiteral("nubrel-estados-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

HandOver::HandOver(StateWindows::TFormPrincipal &window) : m_window(window)
{
    const QByteArray path = socketPath(QDir::currentPath());
    Socket listener;
    if (listener.fd() < 0)
        return;
    if (!listenOn(listener, path)) {
        // Any failure other than an existing socket file leaves this program without a hand-over.
        if (errno != EADDRINUSE)
            return;
        Socket probe;
        // A one-second connection attempt tells a live listener from a leftover file.
        if (connectTo(probe, path, QDeadlineTimer(1000)))
            return;                 // another program on this folder listens here
        ::unlink(path.constData()); // nobody answers: a killed program's socket
        if (!listenOn(listener, path))
            return;
    }
    // m_path and m_listener are set only after listening succeeds, so the destructor removes only
    // a socket file this program bound.
    m_path = path;
    m_listener = listener.release();
    m_incoming = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
    connect(m_incoming.get(), &QSocketNotifier::activated, this, &HandOver::accept);
}

HandOver::~HandOver()
{
    // Each notifier goes before its descriptor is closed, so none watches a closed descriptor.
    for (auto &[socket, sender] : m_senders) {
        sender.notifier.reset();
        ::close(socket);
    }
    if (m_listener >= 0) {
        m_incoming.reset();
        ::close(m_listener);
        ::unlink(m_path.constData());
    }
}

void HandOver::accept()
{
    for (;;) {
        // Accepts until the queue is empty, since one notification may stand for several
        // connections; any error, EAGAIN included, ends the loop.
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0)
            return;
        Sender &sender = m_senders[socket];
        sender.notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
        connect(sender.notifier.get(), &QSocketNotifier::activated, this, [this, socket] { read(socket); });
    }
}

void HandOver::drop(int socket)
{
    const auto found = m_senders.find(socket);
    if (found == m_senders.end())
        return;
    found->second.notifier->setEnabled(false);
    // Deleted later rather than at once, because drop() may be running inside this notifier's own
    // activated signal.
    found->second.notifier.release()->deleteLater(); // its signal may be running now
    m_senders.erase(found);
    ::close(socket);
}

void HandOver::read(int socket)
{
    const auto found = m_senders.find(socket);
    if (found == m_senders.end())
        return;
    QByteArray &received = found->second.received;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n > 0) {
            received.append(buffer, n);
            // A sender whose data grows past maxMessage bytes is dropped before its end marker
            // arrives.
            if (received.size() > maxMessage)
                return drop(socket);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return drop(socket); // the sender left or failed before the end of its message
        // EAGAIN means everything available was read; if the marker has not arrived yet, the
        // buffer keeps the data for the next notification.
        break;
    }
    const qsizetype end = received.indexOf(endOfMessage);
    if (end < 0)
        return;
    QStringList paths;
    // Only the part before the marker counts; empty lines are skipped and each line is decoded
    // from percent-encoding back to a path.
    for (const QByteArray &line : received.left(end).split('\n'))
        if (!line.isEmpty())
            paths << QUrl::fromPercentEncoding(line);
    ::send(socket, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(socket);
    // The sender has its answer before the import asks anything.
    if (!paths.isEmpty())
        QMetaObject::invokeMethod(
            &m_window, [window = &m_window, paths] { window->importFiles(paths); }, Qt::QueuedConnection);
}

bool HandOver::send(const QStringList &paths, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    Socket socket;
    if (!connectTo(socket, socketPath(QDir::currentPath()), deadline))
        return false;
    QByteArray message;
    for (const QString &path : paths)
        message += QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath()) + '\n';
    message += '\n';
    // Partial sends advance `sent`; EINTR retries, EAGAIN waits for room until the deadline, and
    // any other error fails.
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t n = ::send(socket.fd(), message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno != EINTR && (errno != EAGAIN || !waitFor(socket.fd(), POLLOUT, deadline)))
            return false;
    }
    QByteArray reply;
    char buffer[16];
    // Reads until at least as many bytes as the answer have arrived; a closed connection or the
    // deadline means failure.
    while (reply.size() < answer.size()) {
        const ssize_t n = ::recv(socket.fd(), buffer, sizeof buffer, 0);
        if (n > 0)
            reply.append(buffer, n);
        else if (n == 0 || (errno != EINTR && (errno != EAGAIN || !waitFor(socket.fd(), POLLIN, deadline))))
            return false;
    }
    return reply.startsWith(answer);
}
