#include "recordedrequest.h"

#include "headerfields.h"

#include <optional>
#include <utility>

RecordedRequest::RecordedRequest(std::string head)
    : m_raw(std::move(head))
{
}

std::string RecordedRequest::requestLine() const
{
    return m_raw.substr(0, m_raw.find("\r\n"));
}

std::vector<std::string> RecordedRequest::headerValues(std::string_view name) const
{
    std::vector<std::string> values;
    const std::string_view head = m_raw;
    for (std::size_t start = head.find('\n'); start != std::string_view::npos;) {
        ++start;
        const std::size_t end = head.find('\n', start);
        const std::string_view line =
            head.substr(start, end == std::string_view::npos ? end : end + 1 - start);
        start = end;
        if (line == "\r\n" || line == "\n")
            break; // the blank line that ends the head
        const std::optional<HeaderFields::Field> field = HeaderFields::split(line);
        if (field && HeaderFields::equalsIgnoringCase(field->name, name))
            values.emplace_back(field->value);
    }
    return values;
}
