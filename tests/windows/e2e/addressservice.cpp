// The address service of the end-to-end test: answers every request on
// 127.0.0.1:PORT with one JSON body, until it is ended, and writes a line
// "request N" for each one it has received. Given a status, it answers the
// first request with that status instead: a service not ready yet.
//   addressservice PORT BODY [FIRST-STATUS]
// Runs under Wine beside the program, so that the test needs nothing but
// what builds the program; the server is the tests' own loopback server.
#include "loopbackserver.h"
#include "scriptedreply.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: addressservice PORT BODY [FIRST-STATUS]\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "addressservice: no port %s\n", argv[1]);
        return 2;
    }
    std::vector<ScriptedReply> replies;
    if (argc == 4) {
        const int status = std::atoi(argv[3]);
        if (status < 100 || status > 999) {
            std::fprintf(stderr, "addressservice: no status %s\n", argv[3]);
            return 2;
        }
        replies.push_back(ScriptedReply::response(status, "text/plain", "not yet"));
    }
    replies.push_back(ScriptedReply::response(200, "application/json", argv[2]));
    const LoopbackServer server(std::move(replies), LoopbackServer::Family::IPv4,
                                std::uint16_t(port));
    if (server.port() == 0) {
        std::fprintf(stderr, "addressservice: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    std::size_t told = 0;
    for (;;) {
        const std::size_t received = server.requests().size();
        for (; told < received; ++told)
            std::printf("request %zu\n", told + 1);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
