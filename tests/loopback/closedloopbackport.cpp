/*
 * Finds a free loopback port by having the system pick one for a short-lived listener.
 */
#include "closedloopbackport.h"

#include "loopbacksocket.h"

std::uint16_t closedLoopbackPort()
{
    const LoopbackSocket::Library library;
    if (!library.isStarted())
        return 0;
    std::uint16_t port = 0;
    const LoopbackSocket::Handle listener =
        LoopbackSocket::listenOn(LoopbackSocket::Family::IPv4, 0, 1, port);
    if (listener == LoopbackSocket::Invalid)
        return 0;
    // Closed before returning, so connections to the port are refused.
    LoopbackSocket::close(listener);
    return port;
}
