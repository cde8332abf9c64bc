// The address service of the end-to-end test: answers every request on
// 127.0.0.1:PORT with one JSON body, until it is ended.
//   addressservice PORT BODY
// Runs under Wine beside the program, so that the test needs nothing but
// what builds the program.
#include <winsock2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads the request head, up to the blank line that ends it (or until the
// client gives up), so that the answer comes after the whole request.
void readHead(SOCKET client)
{
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const int got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
}

void sendAll(SOCKET client, const std::string &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int put = send(client, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
        if (put <= 0)
            return;
        sent += static_cast<std::size_t>(put);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: addressservice PORT BODY\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const std::string body = argv[2];
    const std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;

    WSADATA winsock;
    if (WSAStartup(MAKEWORD(2, 2), &winsock) != 0)
        return 1;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    if (listener == INVALID_SOCKET
        || bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
        || listen(listener, SOMAXCONN) != 0) {
        std::fprintf(stderr, "addressservice: cannot listen on 127.0.0.1:%d (%d)\n", port,
                     WSAGetLastError());
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    for (;;) {
        SOCKET client = accept(listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        readHead(client);
        sendAll(client, answer);
        shutdown(client, SD_SEND);
        closesocket(client);
    }
}
