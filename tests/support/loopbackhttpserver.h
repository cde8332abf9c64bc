#pragma once

#include "recordedrequest.h"
#include "scriptedreply.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A real HTTP server on 127.0.0.1 (or ::1) at a port the system picks, for
// tests and benchmarks of clients that block the thread they run on. It runs on
// threads of its own (one accepting, one per connection), so it needs no
// event loop from its user. Every connection gets the same ScriptedReply
// after the server has read and recorded the request head.
//
// Destruction stops it promptly, also while connections are open and idle.
class LoopbackHttpServer
{
public:
    // The loopback address the server listens on, and only there.
    enum class Family { IPv4, IPv6 };

    explicit LoopbackHttpServer(ScriptedReply reply, Family family = Family::IPv4);
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }

    // "http://127.0.0.1:<port>" (or "http://[::1]:<port>") followed by path.
    QString url(QStringView path = u"/json") const;

    // The request heads received so far, in order of arrival.
    QList<RecordedRequest> requests() const;

private:
    // How a connection goes on after a step: with the next step, with an
    // orderly close, or dropped as the step left it.
    enum class Next { Step, Close, Drop };

    void acceptConnections();
    void serve(int connection);
    bool waitFor(int fd, short events) const;
    bool pause(std::chrono::milliseconds duration) const;
    bool sendAll(int connection, const char *bytes, qsizetype size) const;
    QByteArray readRequestHead(int connection) const;
    Next run(int connection, const ScriptedReply::Send &send) const;
    Next run(int connection, const ScriptedReply::Hold &hold) const;
    Next run(int connection, const ScriptedReply::Pause &pauseStep) const;
    Next run(int connection, const ScriptedReply::Trickle &trickle) const;
    Next run(int connection, const ScriptedReply::Flood &flood) const;
    Next run(int connection, const ScriptedReply::Reset &reset) const;
    void waitUntilPeerCloses(int connection) const;

    const ScriptedReply m_reply;
    const Family m_family;
    int m_listener = -1;
    int m_stopRead = -1;
    int m_stopWrite = -1;
    quint16 m_port = 0;

    mutable std::mutex m_requestsMutex;
    QList<RecordedRequest> m_requests;

    std::vector<std::thread> m_connections; // touched by the accepting thread only
    std::thread m_acceptor;
};
