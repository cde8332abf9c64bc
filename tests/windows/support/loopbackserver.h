#pragma once

#include "scriptedreply.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A real HTTP server on the loopback address at a port the system picks,
// for tests of clients that block the thread they run on. It runs on threads
// of its own (one accepting, one per connection), so it needs no message
// loop from its user. Every connection gets the same ScriptedReply after the
// server has read and recorded the request head.
//
// Destruction stops it promptly, also while connections are open and idle.
class LoopbackServer
{
public:
    enum class Family { IPv4, IPv6 }; // 127.0.0.1 or [::1]

    explicit LoopbackServer(ScriptedReply reply, Family family = Family::IPv4);
    ~LoopbackServer();

    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // 0 when the server could not listen.
    std::uint16_t port() const;

    // "http://127.0.0.1:<port>" (or "http://[::1]:<port>") followed by path.
    std::string url(std::string_view path = "/json") const;

    // The request heads received so far, in order of arrival, each up to and
    // including the blank line that ends it.
    std::vector<std::string> requests() const;

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};
