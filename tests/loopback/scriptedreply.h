#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

// What a LoopbackServer does on a connection once the request head has
// arrived: steps run in order, after which the server closes its side, in
// an orderly way unless a step has reset the connection. The endless steps
// (Hold, Trickle, Flood) last until the client closes or the server is
// destroyed. The waits (Pause, Trickle's intervals) keep the reply's own
// timeline, counted from the request's arrival: each ends its duration
// after the wait before it was due to end, however long the writes between
// took, so that a reply's waits add up to its script where writing is slow
// (under emulation) instead of each adding the time its writes took.
class ScriptedReply
{
public:
    // Bytes for the wire, copied from whatever holds them: a literal, a
    // std::string or std::string_view, or a toolkit's own byte array
    // (anything with data() and size()), so that each platform's tests write
    // their rows in their own types.
    struct Bytes : std::string
    {
        Bytes() = default;
        Bytes(const char *text)
            : std::string(text)
        {
        }
        template<class Run>
        requires requires(const Run &run)
        {
            {
                run.data()
                } -> std::convertible_to<const char *>;
            run.size();
        }
        Bytes(const Run &run)
            : std::string(run.data(), std::size_t(run.size()))
        {
        }
    };

    // Writes these bytes as they are.
    struct Send
    {
        Bytes bytes;
    };
    // Writes nothing and keeps the connection open until the client closes
    // it or the server is destroyed.
    struct Hold
    {
    };
    // Writes nothing for this long, then goes on with the next step: a slow
    // peer that does finish.
    struct Pause
    {
        std::chrono::milliseconds duration{0};
    };
    // Writes the bytes one at a time, the interval before each, over and
    // over: a peer that never stops and never finishes.
    struct Trickle
    {
        Bytes bytes;
        std::chrono::milliseconds interval{100};
    };
    // Writes the bytes over and over as fast as the client reads them.
    struct Flood
    {
        Bytes bytes;
    };
    // Drops the connection with a TCP reset (SO_LINGER 0) instead of an
    // orderly close; later steps do not run.
    struct Reset
    {
    };
    using Step = std::variant<Send, Hold, Pause, Trickle, Flood, Reset>;

    ScriptedReply() = default;

    // A complete HTTP/1.1 response with a matching Content-Length and
    // "Connection: close". contentType is left out when empty; extraHeaders
    // are whole header lines, each ending in CRLF.
    static ScriptedReply response(int status, const Bytes &contentType, const Bytes &body,
                                  const Bytes &extraHeaders = {});

    // Exactly these bytes, for answers a well-behaved server would not give.
    static ScriptedReply raw(Bytes bytes);

    // Accepts the request and never answers.
    static ScriptedReply silence();

    ScriptedReply &then(Step step);

    // Then these bytes, one at a time with `interval` before each: the last
    // goes out bytes.size() times the interval later.
    ScriptedReply &thenDripped(const Bytes &bytes, std::chrono::milliseconds interval);

    const std::vector<Step> &steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
};
