#include "sessionclaim.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A first start takes the lock before it listens; a later start that finds
// the lock taken waits this long at most for the socket to answer.
constexpr auto ListenerWait = std::chrono::seconds(3);

bool fitsSocketAddress(const std::string &path)
{
    return path.size() < sizeof(sockaddr_un::sun_path);
}

sockaddr_un addressOf(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// Connects to the holder's socket and asks: the connection itself is the
// ask. False when nothing listens there.
bool askHolder(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const sockaddr_un address = addressOf(path);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    if (connected) {
        const char ask = '!';
        static_cast<void>(::send(fd, &ask, 1, MSG_NOSIGNAL));
    }
    ::close(fd);
    return connected;
}

int listenAt(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // What is left of a holder that ended without removing its socket; the
    // lock shows no holder is alive.
    ::unlink(path.c_str());
    const sockaddr_un address = addressOf(path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string SessionClaim::sessionName(const std::string &display)
{
    std::string name = display;
    for (char &c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                          || c == '.' || c == '-' || c == '_';
        if (!kept)
            c = '_';
    }
    return name.empty() ? "default" : name;
}

std::unique_ptr<SessionClaim> SessionClaim::claim(const std::string &folder,
                                                  const std::string &session, Outcome *outcome)
{
    *outcome = Outcome::Unclaimed;
    const std::string base = folder + "/shop-helper-" + sessionName(session);
    const std::string socketPath = base + ".socket";
    if (folder.empty() || !fitsSocketAddress(socketPath))
        return nullptr;

    const int lock = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return nullptr;
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
        const int fd = listenAt(socketPath);
        if (fd < 0) {
            ::close(lock);
            return nullptr;
        }
        *outcome = Outcome::Claimed;
        return std::unique_ptr<SessionClaim>(new SessionClaim(lock, fd, socketPath));
    }
    ::close(lock);

    // Held: the holder may still be between its lock and its listen.
    const auto deadline = std::chrono::steady_clock::now() + ListenerWait;
    do {
        if (askHolder(socketPath)) {
            *outcome = Outcome::AskedTheFirst;
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return nullptr;
}

SessionClaim::SessionClaim(int lock, int socket, std::string socketPath)
    : m_lock(lock)
    , m_socket(socket)
    , m_socketPath(std::move(socketPath))
{
}

SessionClaim::~SessionClaim()
{
    // The socket goes before the lock: a start that takes the lock next
    // finds no socket of ours left to connect to.
    ::unlink(m_socketPath.c_str());
    ::close(m_socket);
    ::close(m_lock);
}

bool SessionClaim::takeAsks()
{
    bool asked = false;
    for (;;) {
        const int fd = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return asked;
        ::close(fd);
        asked = true;
    }
}
