#pragma once

#include <charconv>
#include <string_view>

// One address-service answer as the fuzzer and the sample files give it, in
// a form a person can read and write with any editor:
//
//   line 1  the status, as a decimal number ("200")
//   line 2  the Content-Type header value ("application/json; charset=utf-8")
//   rest    the body, byte for byte
//
// A line ends at the first LF, which is not part of it. A first line that is
// not a decimal number fitting a long gives status 0; a missing line or body
// is empty.
struct AnswerInput
{
    long status = 0;
    std::string_view contentType;
    std::string_view body;
};

inline std::string_view takeLine(std::string_view &rest)
{
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
        const std::string_view line = rest;
        rest = {};
        return line;
    }
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
}

inline AnswerInput splitAnswerInput(std::string_view bytes)
{
    AnswerInput input;
    const std::string_view statusLine = takeLine(bytes);
    long status = 0;
    const char *const last = statusLine.data() + statusLine.size();
    const auto [end, ec] = std::from_chars(statusLine.data(), last, status);
    if (ec == std::errc() && end == last)
        input.status = status;
    input.contentType = takeLine(bytes);
    input.body = bytes;
    return input;
}
