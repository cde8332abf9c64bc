#pragma once

#include <string>
#include <string_view>
#include <vector>

// A request head as a LoopbackServer received it, byte for byte, up to and
// including the blank line that ends it, with just enough parsing to check
// what a client put on the wire.
class RecordedRequest
{
public:
    explicit RecordedRequest(std::string head);

    const std::string &raw() const { return m_raw; }

    // The first line without its CRLF, e.g. "GET /json HTTP/1.1".
    std::string requestLine() const;

    // Every value sent under this name (compared without case), each
    // without the blanks around it, in the order they came.
    std::vector<std::string> headerValues(std::string_view name) const;

private:
    std::string m_raw;
};
