#pragma once

#include "loopbacksocket.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A listener on 127.0.0.1 that never accepts and whose backlog is full: the
// system then drops a connection request instead of refusing it (Linux, and
// Wine on it, does so for a full accept queue; SYN cookies do not help, they
// are for a full SYN queue), and the client's retransmissions are dropped
// too, so connecting hangs until the client's own connect limit passes. It
// is the one way to make connecting itself slow on loopback.
class FullBacklogListener
{
public:
    FullBacklogListener();
    ~FullBacklogListener();

    FullBacklogListener(const FullBacklogListener &) = delete;
    FullBacklogListener &operator=(const FullBacklogListener &) = delete;

    // 0 when no listener could be set up, or its backlog not filled.
    std::uint16_t port() const { return m_full ? m_port : 0; }

    // "http://127.0.0.1:<port>" followed by path.
    std::string url(std::string_view path = "/json") const;

private:
    bool fill();

    const LoopbackSocket::Library m_library;
    LoopbackSocket::Handle m_listener = LoopbackSocket::Invalid;
    std::uint16_t m_port = 0;
    std::vector<LoopbackSocket::Handle> m_fillers;
    bool m_full = false;
};
