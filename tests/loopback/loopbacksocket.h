#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

// The few socket calls the loopback test servers make, over POSIX sockets
// (loopbacksocket_posix.cpp) or Winsock (loopbacksocket_winsock.cpp); CMake
// builds the one for the platform. Every socket made here is non-blocking
// and bound to a loopback address.
namespace LoopbackSocket {

// A socket descriptor: a file descriptor, or a Winsock SOCKET, whose
// INVALID_SOCKET is all bits set, as -1 is.
using Handle = std::intptr_t;
inline constexpr Handle Invalid = -1;

// 127.0.0.1 or [::1].
enum class Family { IPv4, IPv6 };

// Sockets may be used while one of these lives: Winsock is started and
// stopped by count, so each user holds its own; POSIX needs nothing.
class Library
{
public:
    Library();
    ~Library() { stop(); }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    bool isStarted() const { return m_started; }

private:
    void stop();

    bool m_started = false;
};

// Listens on the family's loopback address, and there only, at `port` (0
// for one the system picks, which `boundPort` then gives), also while
// closed connections of an earlier listener there wait out TIME_WAIT.
// Invalid when that fails.
Handle listenOn(Family family, std::uint16_t port, int backlog, std::uint16_t &boundPort);

// A connection the listener has waiting, or Invalid when none is.
Handle acceptOne(Handle listener);

// What receiveSome and sendSome give besides a count of bytes moved (and 0
// from receiveSome for a peer that closed its side).
inline constexpr long Again = -1;  // nothing can move now: wait and try again
inline constexpr long Failed = -2; // the connection is broken

long receiveSome(Handle socket, char *buffer, std::size_t size);
long sendSome(Handle socket, const char *bytes, std::size_t size);

// Sends FIN: the peer reads to the end, and may still send.
void shutdownSending(Handle socket);

// Makes closing the socket drop what is unsent and answer with RST rather
// than FIN (SO_LINGER with a zero time).
void resetOnClose(Handle socket);

void close(Handle socket);

enum class Connecting { Done, Pending, Failed };

// Connects a new socket to the family's loopback address at `port` and
// waits at most `wait` for the connection to be made. `socket` is the new
// socket, which the caller closes, whatever the outcome.
Connecting connectWithin(Family family, std::uint16_t port, std::chrono::milliseconds wait,
                         Handle &socket);

// Ends every wait at once when raised, and keeps any from starting again.
class StopSignal
{
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal &) = delete;
    StopSignal &operator=(const StopSignal &) = delete;

    // False when no signal could be made; nothing then waits at all.
    bool isReady() const;

    void raise();

    // True when the whole duration passed; false when the signal was raised.
    bool sleep(std::chrono::milliseconds duration) const;

    enum class Direction { Read, Write };

    // True when the socket is ready to read from (or to write to); false
    // when the signal was raised or the wait itself failed.
    bool waitFor(Handle socket, Direction direction) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace LoopbackSocket
