#include "headerfields.h"

namespace HeaderFields {

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::optional<Field> split(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return Field{trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1))};
}

} // namespace HeaderFields

bool ContentLengthHeaders::take(std::string_view value)
{
    if (!m_first)
        m_first = std::string(value);
    else if (*m_first != value)
        m_disagree = true;
    return !m_disagree;
}

std::optional<std::string_view> ContentLengthHeaders::value() const
{
    if (m_disagree || !m_first)
        return std::nullopt;
    return std::string_view(*m_first);
}

void ContentLengthHeaders::clear()
{
    m_first.reset();
    m_disagree = false;
}

std::optional<std::uint64_t> contentLengthNumber(std::string_view value)
{
    if (value.empty())
        return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = std::uint64_t(c - '0');
        if (number > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}
