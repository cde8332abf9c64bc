#include "scriptedreply.h"

#include <string_view>
#include <utility>

namespace {

std::string_view reasonPhrase(int status)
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

ScriptedReply ScriptedReply::response(int status, const Bytes &contentType, const Bytes &body,
                                      const Bytes &extraHeaders)
{
    Bytes bytes;
    bytes += "HTTP/1.1 " + std::to_string(status) + ' ';
    bytes += reasonPhrase(status);
    bytes += "\r\n";
    if (!contentType.empty())
        bytes += "Content-Type: " + contentType + "\r\n";
    bytes += extraHeaders;
    bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    bytes += "Connection: close\r\n\r\n";
    bytes += body;
    return raw(std::move(bytes));
}

ScriptedReply ScriptedReply::raw(Bytes bytes)
{
    ScriptedReply reply;
    reply.then(Send{std::move(bytes)});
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

ScriptedReply &ScriptedReply::thenDripped(const Bytes &bytes, std::chrono::milliseconds interval)
{
    for (const char byte : bytes) {
        then(Pause{interval});
        then(Send{std::string(1, byte)});
    }
    return *this;
}
