#include "loopbackserver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

using namespace LoopbackSocket;

namespace {

// A client that keeps sending header lines is not one this server serves.
constexpr std::size_t RequestHeadLimit = 64 * 1024;

constexpr int Backlog = 16;

} // namespace

struct LoopbackServer::Server
{
    // How a connection goes on after a step: with the next step, with an
    // orderly close, or dropped as the step left it.
    enum class Next { Step, Close, Drop };

    Server(std::vector<ScriptedReply> replies, Family family, std::uint16_t port);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    void acceptConnections();
    void serve(Handle connection);
    bool sendAll(Handle connection, const char *bytes, std::size_t size) const;
    std::string readRequestHead(Handle connection) const;
    // The time by which a reply's waits so far were due to end.
    using Due = std::chrono::steady_clock::time_point;
    bool sleepUntil(Due due) const;
    Next run(Handle connection, const ScriptedReply::Send &send) const;
    Next run(Handle connection, const ScriptedReply::Hold &hold) const;
    Next run(const ScriptedReply::Pause &pause, Due &due) const;
    Next run(Handle connection, const ScriptedReply::Trickle &trickle, Due &due) const;
    Next run(Handle connection, const ScriptedReply::Flood &flood) const;
    Next run(Handle connection, const ScriptedReply::Reset &reset) const;
    void waitUntilPeerCloses(Handle connection) const;

    const Library library;
    const std::vector<ScriptedReply> replies;
    const Family family;
    StopSignal stop;
    Handle listener = Invalid;
    std::uint16_t port = 0;

    mutable std::mutex requestsMutex;
    std::vector<RecordedRequest> requests;

    // A connection's thread, and whether it has served its connection.
    struct Connection
    {
        std::thread thread;
        std::unique_ptr<std::atomic<bool>> ended;
    };
    void joinEndedConnections();

    std::vector<Connection> connections; // touched by the accepting thread only
    std::thread acceptor;
};

LoopbackServer::Server::Server(std::vector<ScriptedReply> replies, Family family,
                               std::uint16_t wantedPort)
    : replies(std::move(replies))
    , family(family)
{
    if (!library.isStarted() || !stop.isReady() || this->replies.empty())
        return;
    listener = listenOn(family, wantedPort, Backlog, port);
    if (listener != Invalid)
        acceptor = std::thread([this] { acceptConnections(); });
}

LoopbackServer::Server::~Server()
{
    stop.raise();
    if (acceptor.joinable())
        acceptor.join();
    LoopbackSocket::close(listener);
}

void LoopbackServer::Server::acceptConnections()
{
    while (stop.waitFor(listener, StopSignal::Direction::Read)) {
        const Handle connection = acceptOne(listener);
        if (connection == Invalid)
            continue;
        joinEndedConnections();
        auto ended = std::make_unique<std::atomic<bool>>(false);
        std::thread thread([this, connection, ended = ended.get()] {
            serve(connection);
            ended->store(true);
        });
        connections.push_back({std::move(thread), std::move(ended)});
    }
    for (Connection &c : connections)
        c.thread.join();
}

// A server that runs long and answers many (the benchmarks' address
// service) keeps only the threads of connections still being served: each
// ended one, joined at the next connection, gives back its stack.
void LoopbackServer::Server::joinEndedConnections()
{
    std::erase_if(connections, [](Connection &c) {
        if (!c.ended->load())
            return false;
        c.thread.join();
        return true;
    });
}

void LoopbackServer::Server::serve(Handle connection)
{
    std::string head = readRequestHead(connection);
    const bool whole = head.ends_with("\r\n\r\n");
    // The reply goes by the request's place among those received: a
    // connection that sends nothing (a probe whether the server listens)
    // takes none of them.
    std::size_t place = 0;
    if (!head.empty()) {
        const std::lock_guard lock(requestsMutex);
        place = requests.size();
        requests.emplace_back(std::move(head));
    }
    const ScriptedReply &reply = replies[std::min(place, replies.size() - 1)];
    Next next = Next::Close;
    if (whole) {
        Due due = std::chrono::steady_clock::now();
        for (const ScriptedReply::Step &step : reply.steps()) {
            next = std::visit(
                [&](const auto &s) {
                    using Kind = std::decay_t<decltype(s)>;
                    if constexpr (std::is_same_v<Kind, ScriptedReply::Pause>)
                        return run(s, due);
                    else if constexpr (std::is_same_v<Kind, ScriptedReply::Trickle>)
                        return run(connection, s, due);
                    else
                        return run(connection, s);
                },
                step);
            if (next != Next::Step)
                break;
        }
    }
    if (next != Next::Drop) {
        // Closing while the client still sends would reset the connection
        // and could destroy the answer before the client has read it;
        // half-close and let the client finish first.
        shutdownSending(connection);
        waitUntilPeerCloses(connection);
    }
    LoopbackSocket::close(connection);
}

std::string LoopbackServer::Server::readRequestHead(Handle connection) const
{
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < RequestHeadLimit) {
        if (!stop.waitFor(connection, StopSignal::Direction::Read))
            break;
        const long got = receiveSome(connection, buffer, sizeof buffer);
        if (got == Again)
            continue;
        if (got <= 0)
            break;
        head.append(buffer, std::size_t(got));
    }
    const std::size_t end = head.find("\r\n\r\n");
    return end == std::string::npos ? head : head.substr(0, end + 4);
}

// False when the client has gone or the server is stopping.
bool LoopbackServer::Server::sendAll(Handle connection, const char *bytes, std::size_t size) const
{
    std::size_t sent = 0;
    while (sent < size) {
        if (!stop.waitFor(connection, StopSignal::Direction::Write))
            return false;
        const long n = sendSome(connection, bytes + sent, size - sent);
        if (n == Again)
            continue;
        if (n < 0)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

LoopbackServer::Server::Next LoopbackServer::Server::run(Handle connection,
                                                         const ScriptedReply::Send &send) const
{
    return sendAll(connection, send.bytes.data(), send.bytes.size()) ? Next::Step : Next::Close;
}

LoopbackServer::Server::Next LoopbackServer::Server::run(Handle connection,
                                                         const ScriptedReply::Hold &) const
{
    waitUntilPeerCloses(connection);
    return Next::Close;
}

// False when the server is stopping. A due time already past returns at
// once.
bool LoopbackServer::Server::sleepUntil(Due due) const
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
    return stop.sleep(std::max(left, std::chrono::milliseconds(0)));
}

LoopbackServer::Server::Next LoopbackServer::Server::run(const ScriptedReply::Pause &pause,
                                                         Due &due) const
{
    due += pause.duration;
    return sleepUntil(due) ? Next::Step : Next::Close;
}

LoopbackServer::Server::Next LoopbackServer::Server::run(Handle connection,
                                                         const ScriptedReply::Trickle &trickle,
                                                         Due &due) const
{
    if (trickle.bytes.empty())
        return Next::Step;
    // A closed client shows only when a write fails, at most two bytes
    // later; a stopping server ends the pause at once.
    for (std::size_t i = 0;; i = (i + 1) % trickle.bytes.size()) {
        due += trickle.interval;
        if (!sleepUntil(due) || !sendAll(connection, trickle.bytes.data() + i, 1))
            return Next::Close;
    }
}

LoopbackServer::Server::Next LoopbackServer::Server::run(Handle connection,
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

LoopbackServer::Server::Next LoopbackServer::Server::run(Handle connection,
                                                         const ScriptedReply::Reset &) const
{
    resetOnClose(connection);
    return Next::Drop;
}

void LoopbackServer::Server::waitUntilPeerCloses(Handle connection) const
{
    char buffer[4096];
    while (stop.waitFor(connection, StopSignal::Direction::Read)) {
        const long got = receiveSome(connection, buffer, sizeof buffer);
        if (got == 0 || got == Failed)
            return;
    }
}

LoopbackServer::LoopbackServer(ScriptedReply reply, Family family, std::uint16_t port)
    : LoopbackServer(std::vector<ScriptedReply>{std::move(reply)}, family, port)
{
}

LoopbackServer::LoopbackServer(std::vector<ScriptedReply> replies, Family family,
                               std::uint16_t port)
    : m_server(std::make_unique<Server>(std::move(replies), family, port))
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

std::vector<RecordedRequest> LoopbackServer::requests() const
{
    const std::lock_guard lock(m_server->requestsMutex);
    return m_server->requests;
}
