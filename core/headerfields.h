#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading the header lines of an HTTP response head, as both programs'
// clients need it. The blanks around a name or value are spaces and tabs,
// and names compare without regard to ASCII case.
namespace HeaderFields {

std::string_view trimmed(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

struct Field
{
    std::string_view name;
    std::string_view value;
};

// "Name: value" with the blanks around each part and the line's end (CRLF
// or a bare LF) left off; nothing for a line without a colon.
std::optional<Field> split(std::string_view line);

} // namespace HeaderFields

// The Content-Length headers of one response head, taken in the order they
// came. An answer whose lengths disagree has no trustworthy end, and
// HTTP/1.1 has the client drop it; left to themselves, libcurl believes the
// last of several and WinHTTP the first, and a body that the other calls
// cut short or too long would pass.
class ContentLengthHeaders
{
public:
    // Takes the next Content-Length value, as HeaderFields::split gives it.
    // False once two of the values taken differ: the answer is to be
    // dropped. Values agree when their text is the same.
    bool take(std::string_view value);

    bool disagree() const { return m_disagree; }

    // The value the head gives, while the values agree; nothing when none
    // was taken.
    std::optional<std::string_view> value() const;

    // Forgets what was taken: an interim answer's head (1xx) is over, and
    // the next answer's own lengths follow.
    void clear();

private:
    std::optional<std::string> m_first;
    bool m_disagree = false;
};

// A Content-Length value as a number: decimal digits only, at least one,
// no sign, within 64 bits. Nothing for any other text.
std::optional<std::uint64_t> contentLengthNumber(std::string_view value);
