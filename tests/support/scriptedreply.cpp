#include "scriptedreply.h"

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

ScriptedReply ScriptedReply::response(int status, const QByteArray &contentType,
                                      const QByteArray &body, const QByteArray &extraHeaders)
{
    QByteArray bytes =
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!contentType.isEmpty())
        bytes += "Content-Type: " + contentType + "\r\n";
    bytes += extraHeaders;
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    bytes += body;
    return raw(bytes);
}

ScriptedReply ScriptedReply::raw(const QByteArray &bytes)
{
    ScriptedReply reply;
    reply.then(Send{bytes});
    return reply;
}

ScriptedReply ScriptedReply::silence()
{
    ScriptedReply reply;
    reply.then(Hold{});
    return reply;
}

ScriptedReply &ScriptedReply::then(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

ScriptedReply &ScriptedReply::thenDripped(const QByteArray &bytes,
                                          std::chrono::milliseconds interval)
{
    for (const char byte : bytes) {
        then(Pause{interval});
        then(Send{QByteArray(1, byte)});
    }
    return *this;
}
