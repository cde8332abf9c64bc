#include "fullbackloglistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Linux keeps one connection more than the backlog asked for.
constexpr int Backlog = 0;
// More than any backlog of 0 holds.
constexpr int MostFillers = 16;
// A connection to a listener with room completes on loopback at once; one
// still pending after this was dropped.
constexpr int FillerWaitMs = 300;

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

} // namespace

FullBacklogListener::FullBacklogListener()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        return;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, Backlog) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_full = fill();
}

FullBacklogListener::~FullBacklogListener()
{
    for (const int filler : m_fillers)
        ::close(filler);
    if (m_listener >= 0)
        ::close(m_listener);
}

QString FullBacklogListener::url(QStringView path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

// Connects until a connection does not complete: from then on the accept
// queue is full and every further attempt waits.
bool FullBacklogListener::fill()
{
    const sockaddr_in address = loopback(m_port);
    while (int(m_fillers.size()) < MostFillers) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (filler < 0)
            return false;
        m_fillers.push_back(filler);
        if (::connect(filler, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            continue;
        if (errno != EINPROGRESS)
            return false;
        pollfd done = {filler, POLLOUT, 0};
        const int ready = ::poll(&done, 1, FillerWaitMs);
        if (ready == 0)
            return true; // still waiting: the queue is full
        int error = 0;
        socklen_t size = sizeof error;
        if (ready < 0 || ::getsockopt(filler, SOL_SOCKET, SO_ERROR, &error, &size) != 0
            || error != 0)
            return false;
    }
    return false;
}
