#include "fullbackloglistener.h"

#include "winsocksession.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <vector>

namespace {

// The backlog asked for; the system may keep one or two more than this.
constexpr int Backlog = 1;
// More than any system keeps for a backlog of one.
constexpr int MostFillers = 16;
// A connection to a listener with room completes on loopback at once; one
// that has not completed by then was dropped.
constexpr long FillerWaitMs = 300;

} // namespace

struct FullBacklogListener::Sockets
{
    Sockets();
    ~Sockets();
    bool fill();

    const WinsockSession winsock;
    SOCKET listener = INVALID_SOCKET;
    sockaddr_in address{};
    std::vector<SOCKET> fillers;
    bool full = false;
};

FullBacklogListener::Sockets::Sockets()
{
    if (!winsock.isStarted())
        return;
    listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
        return;
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || listen(listener, Backlog) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    full = fill();
}

FullBacklogListener::Sockets::~Sockets()
{
    for (SOCKET filler : fillers)
        closesocket(filler);
    if (listener != INVALID_SOCKET)
        closesocket(listener);
}

// Connects until a connection does not complete: from then on the backlog
// is full and every further attempt waits.
bool FullBacklogListener::Sockets::fill()
{
    while (int(fillers.size()) < MostFillers) {
        const SOCKET filler = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (filler == INVALID_SOCKET)
            return false;
        fillers.push_back(filler);
        u_long nonBlocking = 1;
        ioctlsocket(filler, FIONBIO, &nonBlocking);
        if (connect(filler, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            continue;
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return false;
        fd_set done, failed;
        FD_ZERO(&done);
        FD_SET(filler, &done);
        FD_ZERO(&failed);
        FD_SET(filler, &failed);
        timeval wait{0, FillerWaitMs * 1000};
        const int count = select(0, nullptr, &done, &failed, &wait);
        if (count == 0)
            return true; // still waiting: the backlog is full
        if (count < 0 || FD_ISSET(filler, &failed))
            return false;
    }
    return false;
}

FullBacklogListener::FullBacklogListener()
    : m_sockets(std::make_unique<Sockets>())
{
}

FullBacklogListener::~FullBacklogListener() = default;

std::uint16_t FullBacklogListener::port() const
{
    return m_sockets->full ? ntohs(m_sockets->address.sin_port) : 0;
}

std::string FullBacklogListener::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}
