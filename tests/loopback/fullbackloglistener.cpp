#include "fullbackloglistener.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The backlog asked for; the system keeps one or two connections more.
constexpr int Backlog = 1;
// More than any system keeps for a backlog of one.
constexpr int MostFillers = 16;
// A connection to a listener with room completes on loopback at once; one
// still pending after this was dropped.
constexpr std::chrono::milliseconds FillerWait = 300ms;

} // namespace

FullBacklogListener::FullBacklogListener()
{
    if (!m_library.isStarted())
        return;
    m_listener = LoopbackSocket::listenOn(LoopbackSocket::Family::IPv4, 0, Backlog, m_port);
    if (m_listener != LoopbackSocket::Invalid)
        m_full = fill();
}

FullBacklogListener::~FullBacklogListener()
{
    for (const LoopbackSocket::Handle filler : m_fillers)
        LoopbackSocket::close(filler);
    LoopbackSocket::close(m_listener);
}

std::string FullBacklogListener::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

// Connects until a connection does not complete: from then on the accept
// queue is full and every further attempt waits.
bool FullBacklogListener::fill()
{
    using LoopbackSocket::Connecting;
    while (int(m_fillers.size()) < MostFillers) {
        LoopbackSocket::Handle filler = LoopbackSocket::Invalid;
        const Connecting outcome =
            LoopbackSocket::connectWithin(LoopbackSocket::Family::IPv4, m_port, FillerWait, filler);
        if (filler != LoopbackSocket::Invalid)
            m_fillers.push_back(filler);
        if (outcome == Connecting::Pending)
            return true; // still waiting: the queue is full
        if (outcome == Connecting::Failed)
            return false;
    }
    return false;
}
