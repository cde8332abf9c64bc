/*
 * Turns an HTTP answer into one self-describing byte frame and back. The writer puts the sizes in
 * a text line ahead of the raw bytes, and the reader checks that line in full before it copies out
 * any content, so a bad frame yields nothing rather than a partial answer.
 */
#include "lookupframe.h"

#include "lookuplimits.h"

#include <charconv>
#include <cstdint>

namespace {

constexpr std::string_view Magic = "shop-helper-lookup 1 ";
// A Content-Type longer than this came from no answer worth reading.
constexpr std::size_t LongestType = 64 * 1024;
constexpr std::size_t LongestHead = 128;

// One decimal number and the space or end of line after it.
template<typename Number>
bool take(std::string_view &line, Number &number, char after)
{
    // With ' ' as the terminator, "200 10 2\n" gives 200 and leaves "10 2\n".
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    if (error != std::errc() || end == line.data() + line.size() || *end != after)
        return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()) + 1);
    return true;
}

} // namespace

std::size_t LookupFrame::longest()
{
    return LongestHead + LongestType + LookupLimits::Body;
}

std::string LookupFrame::write(const HttpAnswer &answer)
{
    std::string frame(Magic);
    frame += answer.arrived ? "1 " : "0 ";
    frame += std::to_string(answer.status) + ' ';
    frame += std::to_string(answer.contentType.size()) + ' ';
    frame += std::to_string(answer.body.size()) + '\n';
    frame += answer.contentType;
    frame += answer.body;
    return frame;
}

std::optional<HttpAnswer> LookupFrame::read(std::string_view frame)
{
    const std::size_t lineEnd = frame.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd >= LongestHead || !frame.starts_with(Magic))
        return std::nullopt;
    // The slice keeps the newline, which the last take() needs as its terminator.
    std::string_view line = frame.substr(Magic.size(), lineEnd + 1 - Magic.size());
    unsigned arrived = 0;
    long status = 0;
    std::size_t typeSize = 0;
    std::size_t bodySize = 0;
    if (!take(line, arrived, ' ') || arrived > 1 || !take(line, status, ' ') || status < 0
        || status > 999 || !take(line, typeSize, ' ') || !take(line, bodySize, '\n')
        || !line.empty() || typeSize > LongestType || bodySize > LookupLimits::Body)
        return std::nullopt;
    const std::string_view rest = frame.substr(lineEnd + 1);
    // Both sizes are within their limits by now, so the sum cannot wrap; a missing byte and a
    // surplus one are both refused.
    if (rest.size() != typeSize + bodySize)
        return std::nullopt;
    HttpAnswer answer;
    answer.arrived = arrived == 1;
    answer.status = status;
    answer.contentType = rest.substr(0, typeSize);
    answer.body = rest.substr(typeSize);
    return answer;
}
