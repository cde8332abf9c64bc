// bench-service: the address service on loopback, for the benchmarks. It
// answers every request with the same JSON body, as the real service
// answers a GET of /json, on 127.0.0.1 and ::1 at PORT, until it is ended.
//   bench-service PORT BODY
// The server is the tests' own loopback server (tests/loopback), one on
// each address; a family the machine lacks is left out.
#include "loopbackserver.h"
#include "scriptedreply.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-service PORT BODY\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "bench-service: no port %s\n", argv[1]);
        return 2;
    }
    const ScriptedReply reply = ScriptedReply::response(200, "application/json", argv[2]);
    const LoopbackServer v4(reply, LoopbackServer::Family::IPv4, std::uint16_t(port));
    const LoopbackServer v6(reply, LoopbackServer::Family::IPv6, std::uint16_t(port));
    if (v4.port() == 0 && v6.port() == 0) {
        std::fprintf(stderr, "bench-service: cannot listen on 127.0.0.1 or ::1 at %d\n", port);
        return 1;
    }
    // The servers answer on threads of their own; this one only waits for
    // the end (a signal).
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
