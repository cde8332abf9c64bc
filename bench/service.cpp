// bench-service: the address service on loopback, for the benchmarks. It
// answers every request with the same JSON body, as the real service
// answers a GET of /json, on 127.0.0.1 and ::1 at PORT, until it is ended.
//   bench-service PORT BODY
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int listenOn(int family, const char *address, int port)
{
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_storage place{};
    socklen_t length = 0;
    if (family == AF_INET) {
        auto *v4 = reinterpret_cast<sockaddr_in *>(&place);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(uint16_t(port));
        inet_pton(AF_INET, address, &v4->sin_addr);
        length = sizeof *v4;
    } else {
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(&place);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(uint16_t(port));
        inet_pton(AF_INET6, address, &v6->sin6_addr);
        length = sizeof *v6;
    }
    if (bind(fd, reinterpret_cast<sockaddr *>(&place), length) != 0 || listen(fd, 64) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void answer(int connection, const std::string &reply)
{
    // The request head, up to its blank line; a client that sends less is
    // answered when it stops.
    std::string head;
    char buffer[2048];
    pollfd readable{connection, POLLIN, 0};
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536
           && poll(&readable, 1, 2000) > 0) {
        const ssize_t got = read(connection, buffer, sizeof buffer);
        if (got <= 0)
            break;
        head.append(buffer, size_t(got));
    }
    for (size_t sent = 0; sent < reply.size();) {
        const ssize_t put = write(connection, reply.data() + sent, reply.size() - sent);
        if (put <= 0)
            break;
        sent += size_t(put);
    }
    close(connection);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-service PORT BODY\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const std::string body = argv[2];
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: "
                              + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n"
                              + body;

    std::vector<pollfd> listeners;
    for (const int fd : {listenOn(AF_INET, "127.0.0.1", port), listenOn(AF_INET6, "::1", port)}) {
        if (fd >= 0)
            listeners.push_back({fd, POLLIN, 0});
    }
    if (listeners.empty()) {
        std::perror("bench-service: listen");
        return 1;
    }
    for (;;) {
        if (poll(listeners.data(), listeners.size(), -1) < 0)
            continue;
        for (const pollfd &listener : listeners) {
            if (listener.revents & POLLIN) {
                const int connection = accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection >= 0)
                    answer(connection, reply);
            }
        }
    }
}
