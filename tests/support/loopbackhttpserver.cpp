#include "loopbackhttpserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A client that keeps sending header lines is not one this server serves.
constexpr qsizetype RequestHeadLimit = 64 * 1024;

int openListener(LoopbackHttpServer::Family family, quint16 &port)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (family == LoopbackHttpServer::Family::IPv6) {
        auto *address = reinterpret_cast<sockaddr_in6 *>(&storage);
        address->sin6_family = AF_INET6;
        address->sin6_addr = in6addr_loopback;
        length = sizeof *address;
    } else {
        auto *address = reinterpret_cast<sockaddr_in *>(&storage);
        address->sin_family = AF_INET;
        address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof *address;
    }
    const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    auto *address = reinterpret_cast<sockaddr *>(&storage);
    if (::bind(fd, address, length) != 0 || ::listen(fd, 16) != 0
        || ::getsockname(fd, address, &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(family == LoopbackHttpServer::Family::IPv6
                     ? reinterpret_cast<sockaddr_in6 *>(&storage)->sin6_port
                     : reinterpret_cast<sockaddr_in *>(&storage)->sin_port);
    return fd;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(ScriptedReply reply, Family family)
    : m_reply(std::move(reply))
    , m_family(family)
{
    int stopPipe[2];
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_stopRead = stopPipe[0];
    m_stopWrite = stopPipe[1];
    quint16 port = 0;
    m_listener = openListener(m_family, port);
    if (m_listener < 0)
        return;
    m_port = port;
    m_acceptor = std::thread([this] { acceptConnections(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The pipe is never read, so once written it wakes every wait at once
    // and keeps them from starting again.
    if (m_stopWrite >= 0) {
        const char stop = 's';
        while (::write(m_stopWrite, &stop, 1) < 0 && errno == EINTR) {
        }
    }
    if (m_acceptor.joinable())
        m_acceptor.join();
    for (int fd : {m_listener, m_stopRead, m_stopWrite})
        if (fd >= 0)
            ::close(fd);
}

QString LoopbackHttpServer::url(QStringView path) const
{
    const QString host =
        m_family == Family::IPv6 ? QStringLiteral("[::1]") : QStringLiteral("127.0.0.1");
    return QStringLiteral("http://%1:%2%3").arg(host).arg(m_port).arg(path);
}

QList<RecordedRequest> LoopbackHttpServer::requests() const
{
    const std::lock_guard lock(m_requestsMutex);
    return m_requests;
}

// True when fd is ready for events; false when the server is stopping or
// the wait itself failed.
bool LoopbackHttpServer::waitFor(int fd, short events) const
{
    for (;;) {
        pollfd fds[2] = {{fd, events, 0}, {m_stopRead, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[1].revents != 0)
            return false;
        if (fds[0].revents != 0)
            return true;
    }
}

void LoopbackHttpServer::acceptConnections()
{
    while (waitFor(m_listener, POLLIN)) {
        const int connection =
            ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection >= 0)
            m_connections.emplace_back([this, connection] { serve(connection); });
    }
    for (std::thread &t : m_connections)
        t.join();
}

void LoopbackHttpServer::serve(int connection)
{
    const QByteArray head = readRequestHead(connection);
    if (!head.isEmpty()) {
        const std::lock_guard lock(m_requestsMutex);
        m_requests.append(RecordedRequest(head));
    }
    Next next = Next::Close;
    if (head.endsWith("\r\n\r\n")) {
        for (const ScriptedReply::Step &step : m_reply.steps()) {
            next = std::visit([&](const auto &s) { return run(connection, s); }, step);
            if (next != Next::Step)
                break;
        }
    }
    if (next != Next::Drop) {
        // Closing while the client still sends would reset the connection
        // and could destroy the answer before the client has read it;
        // half-close and let the client finish first.
        ::shutdown(connection, SHUT_WR);
        waitUntilPeerCloses(connection);
    }
    ::close(connection);
}

QByteArray LoopbackHttpServer::readRequestHead(int connection) const
{
    QByteArray head;
    char buffer[4096];
    while (!head.contains("\r\n\r\n") && head.size() < RequestHeadLimit) {
        if (!waitFor(connection, POLLIN))
            break;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            break;
        head.append(buffer, got);
    }
    const qsizetype end = head.indexOf("\r\n\r\n");
    return end < 0 ? head : head.left(end + 4);
}

// True when the whole duration passed; false when the server is stopping.
bool LoopbackHttpServer::pause(std::chrono::milliseconds duration) const
{
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        pollfd stop = {m_stopRead, POLLIN, 0};
        const int ready = ::poll(&stop, 1, int(left.count()));
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return false;
    }
}

// False when the client has gone or the server is stopping.
bool LoopbackHttpServer::sendAll(int connection, const char *bytes, qsizetype size) const
{
    qsizetype sent = 0;
    while (sent < size) {
        if (!waitFor(connection, POLLOUT))
            return false;
        const ssize_t n = ::send(connection, bytes + sent, size_t(size - sent), MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return false;
        sent += n;
    }
    return true;
}

LoopbackHttpServer::Next LoopbackHttpServer::run(int connection,
                                                 const ScriptedReply::Send &send) const
{
    return sendAll(connection, send.bytes.constData(), send.bytes.size()) ? Next::Step
                                                                          : Next::Close;
}

LoopbackHttpServer::Next LoopbackHttpServer::run(int connection, const ScriptedReply::Hold &) const
{
    waitUntilPeerCloses(connection);
    return Next::Close;
}

LoopbackHttpServer::Next LoopbackHttpServer::run(int, const ScriptedReply::Pause &pauseStep) const
{
    return pause(pauseStep.duration) ? Next::Step : Next::Close;
}

LoopbackHttpServer::Next LoopbackHttpServer::run(int connection,
                                                 const ScriptedReply::Trickle &trickle) const
{
    if (trickle.bytes.isEmpty())
        return Next::Step;
    // A closed client shows only when a write fails, at most two bytes
    // later; a stopping server ends the pause at once.
    for (qsizetype i = 0;; i = (i + 1) % trickle.bytes.size()) {
        if (!pause(trickle.interval) || !sendAll(connection, trickle.bytes.constData() + i, 1))
            return Next::Close;
    }
}

LoopbackHttpServer::Next LoopbackHttpServer::run(int connection,
                                                 const ScriptedReply::Flood &flood) const
{
    if (flood.bytes.isEmpty())
        return Next::Step;
    // Whole repetitions in one large buffer keep the system calls few and
    // the pattern unbroken from one write to the next.
    constexpr qsizetype BufferSize = 256 * 1024;
    const QByteArray buffer =
        flood.bytes.repeated(qMax<qsizetype>(1, BufferSize / flood.bytes.size()));
    while (sendAll(connection, buffer.constData(), buffer.size())) {
    }
    return Next::Close;
}

LoopbackHttpServer::Next LoopbackHttpServer::run(int connection, const ScriptedReply::Reset &) const
{
    // With a zero linger time, close() discards what is unsent and answers
    // with RST instead of FIN.
    const linger abort = {1, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    return Next::Drop;
}

void LoopbackHttpServer::waitUntilPeerCloses(int connection) const
{
    char buffer[4096];
    while (waitFor(connection, POLLIN)) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return;
    }
}
