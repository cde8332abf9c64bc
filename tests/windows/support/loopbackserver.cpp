#include "loopbackserver.h"

#include "winsocksession.h"

// Winsock 2 before windows.h, which would bring the older winsock.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <thread>

namespace {

// A client that keeps sending header lines is not one this server serves.
constexpr std::size_t RequestHeadLimit = 64 * 1024;

// How long one wait on a socket lasts before the stop signal is looked at
// again: Winsock has no pipe to wake select() with, so a stopping server
// is noticed within this time.
constexpr long WaitSliceMs = 20;

// Pauses end at once when the server stops; the event is never reset.
class StopSignal
{
public:
    StopSignal()
        : m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~StopSignal()
    {
        if (m_event)
            CloseHandle(m_event);
    }
    StopSignal(const StopSignal &) = delete;
    StopSignal &operator=(const StopSignal &) = delete;

    void raise() const { SetEvent(m_event); }
    bool raised() const { return !m_event || WaitForSingleObject(m_event, 0) == WAIT_OBJECT_0; }

    // True when the whole duration passed; false when the server is stopping.
    bool sleep(std::chrono::milliseconds duration) const
    {
        return m_event
               && WaitForSingleObject(m_event, DWORD(std::max<long long>(0, duration.count())))
                      == WAIT_TIMEOUT;
    }

private:
    HANDLE m_event;
};

bool wouldBlock()
{
    const int error = WSAGetLastError();
    return error == WSAEWOULDBLOCK || error == WSAEINTR;
}

} // namespace

struct LoopbackServer::Server
{
    // How a connection goes on after a step: with the next step, with an
    // orderly close, or dropped as the step left it.
    enum class Next { Step, Close, Drop };

    Server(ScriptedReply reply, Family family);
    ~Server();

    bool listen();
    void acceptConnections();
    void serve(SOCKET connection);
    bool waitFor(SOCKET s, bool writing) const;
    bool sendAll(SOCKET connection, const char *bytes, std::size_t size) const;
    std::string readRequestHead(SOCKET connection) const;
    Next run(SOCKET connection, const ScriptedReply::Send &send) const;
    Next run(SOCKET connection, const ScriptedReply::Hold &hold) const;
    Next run(SOCKET connection, const ScriptedReply::Trickle &trickle) const;
    Next run(SOCKET connection, const ScriptedReply::Flood &flood) const;
    Next run(SOCKET connection, const ScriptedReply::Reset &reset) const;
    void waitUntilPeerCloses(SOCKET connection) const;

    const WinsockSession winsock;
    const ScriptedReply reply;
    const Family family;
    const StopSignal stop;
    SOCKET listener = INVALID_SOCKET;
    std::uint16_t port = 0;

    mutable std::mutex requestsMutex;
    std::vector<std::string> requests;

    std::vector<std::thread> connections; // touched by the accepting thread only
    std::thread acceptor;
};

LoopbackServer::Server::Server(ScriptedReply reply, Family family)
    : reply(std::move(reply))
    , family(family)
{
    if (winsock.isStarted() && listen())
        acceptor = std::thread([this] { acceptConnections(); });
}

LoopbackServer::Server::~Server()
{
    stop.raise();
    if (acceptor.joinable())
        acceptor.join();
    if (listener != INVALID_SOCKET)
        closesocket(listener);
}

bool LoopbackServer::Server::listen()
{
    const int domain = family == Family::IPv4 ? AF_INET : AF_INET6;
    listener = socket(domain, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
        return false;
    sockaddr_storage address{};
    int length = 0;
    if (family == Family::IPv4) {
        auto *v4 = reinterpret_cast<sockaddr_in *>(&address);
        v4->sin_family = AF_INET;
        v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof(sockaddr_in);
    } else {
        // Only [::1]: a client that tries IPv4 for the same name must not
        // reach this server.
        DWORD only = 1;
        setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char *>(&only),
                   sizeof only);
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(&address);
        v6->sin6_family = AF_INET6;
        v6->sin6_addr = in6addr_loopback;
        length = sizeof(sockaddr_in6);
    }
    u_long nonBlocking = 1;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(listener, 16) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ioctlsocket(listener, FIONBIO, &nonBlocking) != 0)
        return false;
    port = ntohs(family == Family::IPv4 ? reinterpret_cast<sockaddr_in *>(&address)->sin_port
                                        : reinterpret_cast<sockaddr_in6 *>(&address)->sin6_port);
    return true;
}

// True when the socket is ready; false when the server is stopping or the
// wait itself failed.
bool LoopbackServer::Server::waitFor(SOCKET s, bool writing) const
{
    while (!stop.raised()) {
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(s, &ready);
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

void LoopbackServer::Server::acceptConnections()
{
    while (waitFor(listener, false)) {
        const SOCKET connection = accept(listener, nullptr, nullptr);
        if (connection == INVALID_SOCKET)
            continue;
        u_long nonBlocking = 1;
        ioctlsocket(connection, FIONBIO, &nonBlocking);
        connections.emplace_back([this, connection] { serve(connection); });
    }
    for (std::thread &t : connections)
        t.join();
}

void LoopbackServer::Server::serve(SOCKET connection)
{
    const std::string head = readRequestHead(connection);
    if (!head.empty()) {
        const std::lock_guard lock(requestsMutex);
        requests.push_back(head);
    }
    Next next = Next::Close;
    if (head.ends_with("\r\n\r\n")) {
        for (const ScriptedReply::Step &step : reply.steps) {
            next = std::visit([&](const auto &s) { return run(connection, s); }, step);
            if (next != Next::Step)
                break;
        }
    }
    if (next != Next::Drop) {
        // Closing while the client still sends would reset the connection
        // and could destroy the answer before the client has read it;
        // half-close and let the client finish first.
        shutdown(connection, SD_SEND);
        waitUntilPeerCloses(connection);
    }
    closesocket(connection);
}

std::string LoopbackServer::Server::readRequestHead(SOCKET connection) const
{
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < RequestHeadLimit) {
        if (!waitFor(connection, false))
            break;
        const int got = recv(connection, buffer, sizeof buffer, 0);
        if (got == SOCKET_ERROR && wouldBlock())
            continue;
        if (got <= 0)
            break;
        head.append(buffer, std::size_t(got));
    }
    const std::size_t end = head.find("\r\n\r\n");
    return end == std::string::npos ? head : head.substr(0, end + 4);
}

// False when the client has gone or the server is stopping.
bool LoopbackServer::Server::sendAll(SOCKET connection, const char *bytes, std::size_t size) const
{
    std::size_t sent = 0;
    while (sent < size) {
        if (!waitFor(connection, true))
            return false;
        const int n =
            send(connection, bytes + sent, int(std::min<std::size_t>(size - sent, INT_MAX)), 0);
        if (n == SOCKET_ERROR && wouldBlock())
            continue;
        if (n == SOCKET_ERROR)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

LoopbackServer::Server::Next LoopbackServer::Server::run(SOCKET connection,
                                                         const ScriptedReply::Send &send) const
{
    return sendAll(connection, send.bytes.data(), send.bytes.size()) ? Next::Step : Next::Close;
}

LoopbackServer::Server::Next LoopbackServer::Server::run(SOCKET connection,
                                                         const ScriptedReply::Hold &) const
{
    waitUntilPeerCloses(connection);
    return Next::Close;
}

LoopbackServer::Server::Next
LoopbackServer::Server::run(SOCKET connection, const ScriptedReply::Trickle &trickle) const
{
    if (trickle.bytes.empty())
        return Next::Step;
    // A closed client shows only when a write fails, at most two bytes
    // later; a stopping server ends the pause at once.
    for (std::size_t i = 0;; i = (i + 1) % trickle.bytes.size()) {
        if (!stop.sleep(trickle.interval) || !sendAll(connection, trickle.bytes.data() + i, 1))
            return Next::Close;
    }
}

LoopbackServer::Server::Next LoopbackServer::Server::run(SOCKET connection,
                                                         const ScriptedReply::Flood &flood) const
{
    if (flood.bytes.empty())
        return Next::Step;
    // Whole repetitions in one large buffer keep the system calls few and
    // the pattern unbroken from one write to the next.
    constexpr std::size_t BufferSize = 256 * 1024;
    std::string buffer;
    for (std::size_t i = 0; i < std::max<std::size_t>(1, BufferSize / flood.bytes.size()); ++i)
        buffer += flood.bytes;
    while (sendAll(connection, buffer.data(), buffer.size())) {
    }
    return Next::Close;
}

LoopbackServer::Server::Next LoopbackServer::Server::run(SOCKET connection,
                                                         const ScriptedReply::Reset &) const
{
    // With a zero linger time, closesocket() discards what is unsent and
    // answers with RST instead of FIN.
    const linger abort = {1, 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&abort),
               sizeof abort);
    return Next::Drop;
}

void LoopbackServer::Server::waitUntilPeerCloses(SOCKET connection) const
{
    char buffer[4096];
    while (waitFor(connection, false)) {
        const int got = recv(connection, buffer, sizeof buffer, 0);
        if (got == 0 || (got == SOCKET_ERROR && !wouldBlock()))
            return;
    }
}

LoopbackServer::LoopbackServer(ScriptedReply reply, Family family)
    : m_server(std::make_unique<Server>(std::move(reply), family))
{
}

LoopbackServer::~LoopbackServer() = default;

std::uint16_t LoopbackServer::port() const
{
    return m_server->acceptor.joinable() ? m_server->port : 0;
}

std::string LoopbackServer::url(std::string_view path) const
{
    const std::string host = m_server->family == Family::IPv4 ? "127.0.0.1" : "[::1]";
    return "http://" + host + ':' + std::to_string(port()) + std::string(path);
}

std::vector<std::string> LoopbackServer::requests() const
{
    const std::lock_guard lock(m_server->requestsMutex);
    return m_server->requests;
}
