#pragma once

#include <chrono>
#include <string>
#include <variant>
#include <vector>

// What a LoopbackServer does on a connection once the request head has
// arrived: the steps run in order, after which the server closes its side,
// in an orderly way unless a step has reset the connection. The endless
// steps (Hold, Trickle, Flood) last until the client closes or the server is
// destroyed.
struct ScriptedReply
{
    // Writes these bytes as they are.
    struct Send
    {
        std::string bytes;
    };
    // Writes nothing and keeps the connection open until the client closes
    // it or the server is destroyed.
    struct Hold
    {
    };
    // Writes the bytes one at a time, the interval before each, over and
    // over: a peer that never stops and never finishes.
    struct Trickle
    {
        std::string bytes;
        std::chrono::milliseconds interval{100};
    };
    // Writes the bytes over and over as fast as the client reads them.
    struct Flood
    {
        std::string bytes;
    };
    // Drops the connection with a TCP reset (SO_LINGER 0) instead of an
    // orderly close; later steps do not run.
    struct Reset
    {
    };
    using Step = std::variant<Send, Hold, Trickle, Flood, Reset>;

    // A complete HTTP/1.1 response with a matching Content-Length and
    // "Connection: close". contentType is left out when empty; extraHeaders
    // are whole header lines, each ending in CRLF.
    static ScriptedReply response(int status, const std::string &contentType,
                                  const std::string &body, const std::string &extraHeaders = {});

    // Exactly these bytes, for answers a well-behaved server would not give.
    static ScriptedReply raw(std::string bytes);

    // Accepts the request and never answers.
    static ScriptedReply silence();

    ScriptedReply &then(Step step);

    std::vector<Step> steps;
};
