#include "loopbacksocket.h"

// Winsock 2 before windows.h, which would bring the older winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <algorithm>
#include <climits>

namespace LoopbackSocket {

namespace {

// How long one wait on a socket lasts before the stop signal is looked at
// again: Winsock has no pipe to wake select() with, so a raised signal is
// noticed within this time.
constexpr long WaitSliceMs = 20;

SOCKET sock(Handle socket)
{
    return SOCKET(socket);
}

int loopbackAddress(Family family, std::uint16_t port, sockaddr_storage &storage)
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

bool makeNonBlocking(SOCKET s)
{
    u_long nonBlocking = 1;
    return ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
}

bool passing()
{
    const int error = WSAGetLastError();
    return error == WSAEWOULDBLOCK || error == WSAEINTR;
}

int clamped(std::size_t size)
{
    return int(std::min<std::size_t>(size, INT_MAX));
}

} // namespace

Library::Library()
{
    WSADATA data;
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void Library::stop()
{
    if (m_started)
        WSACleanup();
    m_started = false;
}

Handle listenOn(Family family, std::uint16_t port, int backlog, std::uint16_t &boundPort)
{
    sockaddr_storage storage;
    int length = loopbackAddress(family, port, storage);
    const SOCKET listener = socket(storage.ss_family, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
        return Invalid;
    auto *address = reinterpret_cast<sockaddr *>(&storage);
    const DWORD yes = 1;
    if ((family == Family::IPv6
         && setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char *>(&yes),
                       sizeof yes)
                != 0)
        || bind(listener, address, length) != 0 || listen(listener, backlog) != 0
        || getsockname(listener, address, &length) != 0 || !makeNonBlocking(listener)) {
        closesocket(listener);
        return Invalid;
    }
    boundPort = portOf(storage);
    return Handle(listener);
}

Handle acceptOne(Handle listener)
{
    const SOCKET connection = accept(sock(listener), nullptr, nullptr);
    if (connection == INVALID_SOCKET)
        return Invalid;
    makeNonBlocking(connection);
    return Handle(connection);
}

long receiveSome(Handle socket, char *buffer, std::size_t size)
{
    const int got = recv(sock(socket), buffer, clamped(size), 0);
    if (got != SOCKET_ERROR)
        return got;
    return passing() ? Again : Failed;
}

long sendSome(Handle socket, const char *bytes, std::size_t size)
{
    const int sent = send(sock(socket), bytes, clamped(size), 0);
    if (sent != SOCKET_ERROR)
        return sent;
    return passing() ? Again : Failed;
}

void shutdownSending(Handle socket)
{
    shutdown(sock(socket), SD_SEND);
}

void resetOnClose(Handle socket)
{
    const linger abort = {1, 0};
    setsockopt(sock(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&abort),
               sizeof abort);
}

void close(Handle socket)
{
    if (socket != Invalid)
        closesocket(sock(socket));
}

Connecting connectWithin(Family family, std::uint16_t port, std::chrono::milliseconds wait,
                         Handle &socket)
{
    sockaddr_storage storage;
    const int length = loopbackAddress(family, port, storage);
    const SOCKET client = ::socket(storage.ss_family, SOCK_STREAM, IPPROTO_TCP);
    socket = client == INVALID_SOCKET ? Invalid : Handle(client);
    if (client == INVALID_SOCKET || !makeNonBlocking(client))
        return Connecting::Failed;
    if (connect(client, reinterpret_cast<const sockaddr *>(&storage), length) == 0)
        return Connecting::Done;
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return Connecting::Failed;
    fd_set done;
    fd_set failed;
    FD_ZERO(&done);
    FD_SET(client, &done);
    FD_ZERO(&failed);
    FD_SET(client, &failed);
    timeval limit{long(wait.count() / 1000), long(wait.count() % 1000 * 1000)};
    const int count = select(0, nullptr, &done, &failed, &limit);
    if (count == 0)
        return Connecting::Pending;
    if (count < 0 || FD_ISSET(client, &failed))
        return Connecting::Failed;
    return Connecting::Done;
}

// A manual-reset event that is never reset.
struct StopSignal::State
{
    HANDLE event = nullptr;
};

StopSignal::StopSignal()
    : m_state(std::make_unique<State>())
{
    m_state->event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

StopSignal::~StopSignal()
{
    if (m_state->event)
        CloseHandle(m_state->event);
}

bool StopSignal::isReady() const
{
    return m_state->event != nullptr;
}

void StopSignal::raise()
{
    if (m_state->event)
        SetEvent(m_state->event);
}

bool StopSignal::sleep(std::chrono::milliseconds duration) const
{
    return m_state->event
           && WaitForSingleObject(m_state->event, DWORD(std::max<long long>(0, duration.count())))
                  == WAIT_TIMEOUT;
}

bool StopSignal::waitFor(Handle socket, Direction direction) const
{
    const bool writing = direction == Direction::Write;
    while (m_state->event && WaitForSingleObject(m_state->event, 0) == WAIT_TIMEOUT) {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(sock(socket), &ready);
        timeval slice{0, WaitSliceMs * 1000};
        const int count =
            select(0, writing ? nullptr : &ready, writing ? &ready : nullptr, nullptr, &slice);
        if (count > 0)
            return true;
        if (count < 0)
            return false;
    }
    return false;
}

} // namespace LoopbackSocket
