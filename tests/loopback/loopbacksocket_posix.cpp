#include "loopbacksocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace LoopbackSocket {

namespace {

int fd(Handle socket)
{
    return int(socket);
}

socklen_t loopbackAddress(Family family, std::uint16_t port, sockaddr_storage &storage)
{
    storage = {};
    if (family == Family::IPv6) {
        auto *address = reinterpret_cast<sockaddr_in6 *>(&storage);
        address->sin6_family = AF_INET6;
        address->sin6_addr = in6addr_loopback;
        address->sin6_port = htons(port);
        return sizeof *address;
    }
    auto *address = reinterpret_cast<sockaddr_in *>(&storage);
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address->sin_port = htons(port);
    return sizeof *address;
}

std::uint16_t portOf(const sockaddr_storage &storage)
{
    return ntohs(storage.ss_family == AF_INET6
                     ? reinterpret_cast<const sockaddr_in6 *>(&storage)->sin6_port
                     : reinterpret_cast<const sockaddr_in *>(&storage)->sin_port);
}

bool passing(int error)
{
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

Library::Library()
    : m_started(true)
{
}

void Library::stop()
{
    m_started = false;
}

Handle listenOn(Family family, std::uint16_t port, int backlog, std::uint16_t &boundPort)
{
    sockaddr_storage storage;
    socklen_t length = loopbackAddress(family, port, storage);
    const int listener = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return Invalid;
    auto *address = reinterpret_cast<sockaddr *>(&storage);
    const int yes = 1;
    // A given port is taken again at once after an earlier server's
    // connections there (which wait out TIME_WAIT): the benchmarks' address
    // service started again. A port another socket listens on stays its.
    if (::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0
        || (family == Family::IPv6
            && ::setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes) != 0)
        || ::bind(listener, address, length) != 0 || ::listen(listener, backlog) != 0
        || ::getsockname(listener, address, &length) != 0) {
        ::close(listener);
        return Invalid;
    }
    boundPort = portOf(storage);
    return listener;
}

Handle acceptOne(Handle listener)
{
    const int connection = ::accept4(fd(listener), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    return connection < 0 ? Invalid : connection;
}

long receiveSome(Handle socket, char *buffer, std::size_t size)
{
    const ssize_t got = ::recv(fd(socket), buffer, size, 0);
    if (got >= 0)
        return long(got);
    return passing(errno) ? Again : Failed;
}

long sendSome(Handle socket, const char *bytes, std::size_t size)
{
    // A peer that has gone raises no SIGPIPE, only the error.
    const ssize_t sent = ::send(fd(socket), bytes, size, MSG_NOSIGNAL);
    if (sent >= 0)
        return long(sent);
    return passing(errno) ? Again : Failed;
}

void shutdownSending(Handle socket)
{
    ::shutdown(fd(socket), SHUT_WR);
}

void resetOnClose(Handle socket)
{
    const linger abort = {1, 0};
    ::setsockopt(fd(socket), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

void close(Handle socket)
{
    if (socket != Invalid)
        ::close(fd(socket));
}

Connecting connectWithin(Family family, std::uint16_t port, std::chrono::milliseconds wait,
                         Handle &socket)
{
    sockaddr_storage storage;
    const socklen_t length = loopbackAddress(family, port, storage);
    const int client = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    socket = client < 0 ? Invalid : client;
    if (client < 0)
        return Connecting::Failed;
    if (::connect(client, reinterpret_cast<const sockaddr *>(&storage), length) == 0)
        return Connecting::Done;
    if (errno != EINPROGRESS)
        return Connecting::Failed;
    pollfd done = {client, POLLOUT, 0};
    const int ready = ::poll(&done, 1, int(wait.count()));
    if (ready == 0)
        return Connecting::Pending;
    int error = 0;
    socklen_t size = sizeof error;
    if (ready < 0 || ::getsockopt(client, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return Connecting::Failed;
    return Connecting::Done;
}

// A pipe that is never read: once written, it wakes every poll on its
// reading end at once, and keeps doing so.
struct StopSignal::State
{
    int read = -1;
    int write = -1;
};

StopSignal::StopSignal()
    : m_state(std::make_unique<State>())
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_state->read = ends[0];
        m_state->write = ends[1];
    }
}

StopSignal::~StopSignal()
{
    for (const int end : {m_state->read, m_state->write}) {
        if (end >= 0)
            ::close(end);
    }
}

bool StopSignal::isReady() const
{
    return m_state->read >= 0;
}

void StopSignal::raise()
{
    if (m_state->write < 0)
        return;
    const char stop = 's';
    while (::write(m_state->write, &stop, 1) < 0 && errno == EINTR) {
    }
}

bool StopSignal::sleep(std::chrono::milliseconds duration) const
{
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return true;
        pollfd stop = {m_state->read, POLLIN, 0};
        const int ready = ::poll(&stop, 1, int(left.count()));
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return false;
    }
}

bool StopSignal::waitFor(Handle socket, Direction direction) const
{
    const short events = direction == Direction::Read ? POLLIN : POLLOUT;
    for (;;) {
        pollfd fds[2] = {{fd(socket), events, 0}, {m_state->read, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[1].revents != 0)
            return false;
        if (fds[0].revents != 0)
            return true;
    }
}

} // namespace LoopbackSocket
