#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// A listener on 127.0.0.1 that never accepts and whose backlog is full:
// the system drops further connection requests instead of refusing them,
// so a client trying to connect waits until its own connect limit passes.
// It is the one way to make connecting itself slow on loopback.
class FullBacklogListener
{
public:
    FullBacklogListener();
    ~FullBacklogListener();

    FullBacklogListener(const FullBacklogListener &) = delete;
    FullBacklogListener &operator=(const FullBacklogListener &) = delete;

    // 0 when no listener could be set up, or its backlog not filled.
    std::uint16_t port() const;

    // "http://127.0.0.1:<port>" followed by path.
    std::string url(std::string_view path = "/json") const;

private:
    struct Sockets;
    std::unique_ptr<Sockets> m_sockets;
};
