#pragma once

#include <QByteArray>
#include <QMetaType>

#include <variant>
#include <vector>

// What a LoopbackHttpServer does on a connection once the request head has
// arrived: steps run in order, after which the server closes its side.
// Further kinds of step (trickled bytes, an endless body, a reset) belong in
// Step, with their handling in LoopbackHttpServer.
class ScriptedReply
{
public:
    // Writes these bytes as they are.
    struct Send
    {
        QByteArray bytes;
    };
    // Writes nothing and keeps the connection open until the client closes
    // it or the server is destroyed.
    struct Hold
    {
    };
    using Step = std::variant<Send, Hold>;

    ScriptedReply() = default;

    // A complete HTTP/1.1 response with a matching Content-Length and
    // "Connection: close". contentType is left out when empty; extraHeaders
    // are whole header lines, each ending in CRLF.
    static ScriptedReply response(int status, const QByteArray &contentType,
                                  const QByteArray &body, const QByteArray &extraHeaders = {});

    // Exactly these bytes, for answers a well-behaved server would not give.
    static ScriptedReply raw(const QByteArray &bytes);

    // Accepts the request and never answers.
    static ScriptedReply silence();

    ScriptedReply &then(Step step);
    const std::vector<Step> &steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
};

Q_DECLARE_METATYPE(ScriptedReply)
