#pragma once

#include "loopbacksocket.h"
#include "recordedrequest.h"
#include "scriptedreply.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A real HTTP server on a loopback address, for tests of clients that block
// the thread they run on, and for the address services of the end-to-end
// test and the benchmarks. It runs on threads of its own (one accepting,
// one per connection, joined once the connection is served), so it needs
// no event loop from its user. Every connection gets the same ScriptedReply
// after the server has read and recorded the request head, or each the
// next of a list of them.
//
// Destruction stops it promptly, also while connections are open and idle.
class LoopbackServer
{
public:
    // 127.0.0.1 or [::1], and only that address: a client that tries the
    // other family for the same name does not reach this server.
    using Family = LoopbackSocket::Family;

    // At `port`, or at one the system picks when it is 0.
    explicit LoopbackServer(ScriptedReply reply, Family family = Family::IPv4,
                            std::uint16_t port = 0);
    // The n-th request received gets replies[n], and every one after the
    // last gets the last: a service that answers otherwise once it is up.
    explicit LoopbackServer(std::vector<ScriptedReply> replies, Family family = Family::IPv4,
                            std::uint16_t port = 0);
    ~LoopbackServer();

    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // 0 when the server could not listen.
    std::uint16_t port() const;

    // "http://127.0.0.1:<port>" (or "http://[::1]:<port>") followed by path.
    std::string url(std::string_view path = "/json") const;

    // The request heads received so far, in order of arrival.
    std::vector<RecordedRequest> requests() const;

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};
